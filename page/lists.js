// The lists' nodes as boxes: each with its value and name, coloured by the list that made it,
// read by screen readers as text; a ghost is a node the step destroyed.

// Text set only where it differs, so that what has not changed is not laid out again.
export function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// What a node box holds: its value and name as drawn, and what a screen reader reads instead (the
// name, the value, and whether the node was destroyed). Its class names the list it was made for.
// A box that holds a node already keeps its parts and takes the new node's text.
// A box's parts, made the first time: its value and name, drawn, and its text for a screen reader.
function faceOf(box) {
  if (!box.classList.contains("node")) {
    box.classList.add("node");
    const value = document.createElement("span");
    value.className = "value";
    const name = document.createElement("span");
    name.className = "name";
    value.setAttribute("aria-hidden", "true");
    name.setAttribute("aria-hidden", "true");
    const text = document.createElement("span");
    text.className = "sr-only";
    box.append(value, name, text);
  }
  return box.children;
}

export function nodeFace(box, node, ghost, madeFor, w) {
  const [value, name, text] = faceOf(box);
  setText(value, String(node.value));
  setText(name, node.node);
  setText(text, w.node(node.node, node.value, ghost));
  box.classList.toggle("from-two", madeFor.get(node.node) === "two");
  return box;
}

// What a box is known by as it moves: its node's name, or its list's head node.
const boxKey = (element) => element.dataset.node || "head " + element.dataset.head;

// Where each node on screen is, for the move that follows: read before anything is changed, while
// the page's layout is still the last frame's and reading it costs nothing.
export function nodeBoxes() {
  const before = new Map();
  for (const element of document.querySelectorAll("#lists :is([data-node], [data-head])")) {
    before.set(boxKey(element), {
      box: element.getBoundingClientRect(), ghost: element.hasAttribute("data-ghost"),
    });
  }
  return before;
}

// How each node of a list is linked: a live node on to the next live one, or to the head node
// after the last ("link"), past any destroyed between them, which the chain passes over
// ("bypass"); null for neither (a ghost before the first live node).
function linksOf(nodes) {
  const first = nodes.findIndex((node) => !node.ghost);
  return nodes.map((node, i) => (!node.ghost ? "link" : first !== -1 && i > first ? "bypass" : null));
}

// Where each iterator held is drawn in a step: at the node it points at (its ghost, for one whose
// node the step destroyed), at its list's head node for end(), beside its list for an invalid one
// whose node is gone, or under the lists for one never set. Keys: "node a", "head one",
// "beside one", "unset".
export function iteratorPlaces(step) {
  const places = new Map();
  const drawn = new Set(step.lists.flatMap((list) => list.nodes.map((node) => node.node)));
  for (const it of step.iterators || []) {
    const key = !it.list ? "unset"
      : it.node === null ? (it.valid ? `head ${it.list}` : `beside ${it.list}`)
      : drawn.has(it.node) ? `node ${it.node}` : `beside ${it.list}`;
    if (!places.has(key)) places.set(key, []);
    places.get(key).push(it);
  }
  return places;
}

// The marks of the iterators at one place, in an element of their own inside it; none, none.
// Returns what a screen reader is told of them after the place's own text ("" for none). In a
// node or head node the marks are hidden from it, and the node's text says it: a list item made of
// parts laid out apart would be read with spaces put in by some browsers.
function drawMarks(item, its, w, inItem = true) {
  let marks = item.querySelector(":scope > .marks");
  if (!its || its.length === 0) {
    if (marks) marks.remove();
    return "";
  }
  if (!marks) {
    marks = document.createElement("span");
    marks.className = "marks";
    if (inItem) marks.setAttribute("aria-hidden", "true");
    item.append(marks);
  }
  const said = its.map((it) => w.iteratorSaid(it.name, it.valid)).join("");
  if (marks.dataset.drawn !== said) {
    marks.dataset.drawn = said;
    marks.replaceChildren(...its.map((it) => {
      const mark = document.createElement("span");
      mark.className = "iterator";
      mark.dataset.iterator = it.name;
      mark.toggleAttribute("data-invalid", !it.valid);
      mark.textContent = it.name;
      return mark;
    }));
  }
  return said;
}

// The two links of a node or of a head node (from is "end"), in the links view: each an arrow with
// data-link "FROM TO", data-changed where the statement changed it, and where it does not point at
// a neighbour in the drawing (round the circle), the name of what it points at. Returns what a
// screen reader is told of them, which the node's own text says.
function drawLinksOf(item, list, from, next, prev, wraps, changed, w) {
  let arrows = item.querySelector(":scope > .links");
  if (next === null) {
    if (arrows) arrows.remove();
    return "";
  }
  if (!arrows) {
    arrows = document.createElement("span");
    arrows.className = "links";
    arrows.setAttribute("aria-hidden", "true");
    for (const dir of ["next", "prev"]) {
      const arrow = document.createElement("span");
      arrow.className = "link " + dir;
      arrow.dataset.dir = dir;
      const to = document.createElement("span");
      to.className = "to";
      arrow.append(to);
      arrows.append(arrow);
    }
    item.append(arrows);
  }
  return [["next", next], ["prev", prev]].map(([dir, to], i) => {
    const arrow = arrows.children[i];
    const link = `${from} ${to}`;
    if (arrow.dataset.link !== link) arrow.dataset.link = link;
    arrow.toggleAttribute("data-changed", changed.has(`${list} ${from} ${dir}`));
    arrow.toggleAttribute("data-wraps", wraps[i]);
    setText(arrow.firstChild, wraps[i] ? w.linkTarget(to) : "");
    return w.linkSaid(from, dir, to);
  }).join("");
}

// The head node at the end of a list's row, which end() points at.
function headItem(listName) {
  const item = document.createElement("li");
  item.classList.add("head");
  item.dataset.head = listName;
  faceOf(item)[0].textContent = "end()";
  return item;
}

// The one item of an empty list's nodes, which says so.
function emptyItem(w) {
  const empty = document.createElement("li");
  empty.className = "empty";
  empty.textContent = w.emptyList;
  return empty;
}

// The head node, the iterators and, in the links view, the links of a list's row, whose items are
// its nodes' (an empty list's one item says so) and then its head node's.
function drawStructure(nodes, list, step, places, links, w) {
  let head = nodes.lastElementChild;
  if (!head || head.dataset.head !== list.name) {
    if (head && head.hasAttribute("data-head")) head.remove();
    head = headItem(list.name);
    nodes.append(head);
  }
  setText(head.children[1], w.headNode);
  // "plain": the links as they stand, none marked as changed (the lists before a question).
  const changed = new Set(links === true && step.cost ? step.cost[4] : []);
  // The circle the links run round: the head node, then the live nodes.
  const circle = ["end", ...list.nodes.filter((node) => !node.ghost).map((node) => node.node)];
  // A node's or the head node's links (k its place in the circle) and what a screen reader is told
  // of them. The head node's next, the first node's prev and an empty list's head node's prev go
  // round the circle rather than to a neighbour in the drawing.
  const linksAt = (item, k) => {
    if (!links || k === -1) return drawLinksOf(item, list.name, "", null);
    const n = circle.length;
    return drawLinksOf(item, list.name, circle[k], circle[(k + 1) % n], circle[(k + n - 1) % n],
                       [k === 0, k === 1 || n === 1], changed, w);
  };
  const items = [...nodes.children];
  list.nodes.forEach((node, k) => {
    const item = items[k];
    const said = drawMarks(item, places.get(`node ${node.node}`), w) + linksAt(item, circle.indexOf(node.node));
    setText(item.children[2], w.node(node.node, node.value, node.ghost) + said);
  });
  const said = drawMarks(head, places.get(`head ${list.name}`), w) + linksAt(head, 0);
  setText(head.children[2], w.headNodeSaid(list.name) + said);
}

// The destroyed nodes that follow a live node, which a row must not wrap away from it: for each
// node, { keep } on a live node, the count of those after it; { hang } on each of them, its count
// of them from itself on; and for both, the most characters of a value among them, which sets
// their width. The style (.node[data-bypass]) gives the live node their room and hangs each in it.
function ghostRuns(nodes, marks) {
  const runs = nodes.map(() => null);
  for (let start = 0; start < nodes.length; start++) {
    if (marks[start] !== "link" || marks[start + 1] !== "bypass") continue;
    let end = start + 1;
    while (marks[end] === "bypass") end++;
    const chars = Math.max(...nodes.slice(start + 1, end).map((node) => String(node.value).length));
    runs[start] = { keep: end - start - 1, chars };
    for (let k = start + 1; k < end; k++) runs[k] = { hang: end - k, chars };
  }
  return runs;
}

// Sets a custom property of an element's style, or takes it away (null), only where it differs.
function setProperty(element, name, value) {
  const text = value === null || value === undefined ? "" : String(value);
  if (element.style.getPropertyValue(name) === text) return;
  if (text) element.style.setProperty(name, text);
  else element.style.removeProperty(name);
}

// A list item as a node in its chain: a new one, or one on screen made over; run: its place in a
// run of destroyed nodes after a live one (ghostRuns()), or null.
function chainItem(item, node, link, madeFor, w, run = null) {
  nodeFace(item, node, node.ghost, madeFor, w);
  item.dataset.node = node.node;
  item.toggleAttribute("data-ghost", Boolean(node.ghost));
  item.toggleAttribute("data-linked", link === "link");
  item.toggleAttribute("data-bypass", link === "bypass");
  setProperty(item, "--keep", run?.keep);
  setProperty(item, "--hang", run?.hang);
  setProperty(item, "--chars", run?.chars);
  return item;
}

// A list's nodes as boxes in a chain, in an ol, with its head node, the iterators held and, with
// links (true, or "plain" for none marked as changed), the links: as the stage draws them, for the
// handout and the worksheet.
export function chain(list, step, madeFor, w, links = false) {
  const nodes = document.createElement("ol");
  nodes.className = "nodes";
  const marks = linksOf(list.nodes);
  const runs = ghostRuns(list.nodes, marks);
  nodes.append(...list.nodes.map((node, i) => chainItem(document.createElement("li"), node, marks[i], madeFor, w, runs[i])));
  if (list.nodes.length === 0) nodes.append(emptyItem(w));
  drawStructure(nodes, list, step, iteratorPlaces(step), links, w);
  return nodes;
}

// A list's row: its name, and its nodes' list, named by it.
function listRow(listName) {
  const row = document.createElement("div");
  row.className = "list";
  row.dataset.list = listName;
  const name = document.createElement("span");
  name.className = "list-name";
  name.textContent = listName;
  name.id = "list-" + listName;
  const nodes = document.createElement("ol");
  nodes.className = "nodes";
  nodes.setAttribute("aria-labelledby", name.id);
  const beside = document.createElement("span");
  beside.className = "beside";
  row.append(name, nodes, beside);
  return row;
}

// What the invalid iterators beside a list are: ones whose node is gone, or end()s, which only a
// swap invalidates, and no node was destroyed for them.
function besideLabel(its, w) {
  const ends = (its || []).filter((it) => it.node === null).length;
  return ends === 0 ? w.besideList : ends === its.length ? w.besideEnd : w.besideBoth;
}

// The iterators drawn beside a list, or under the lists, with what they are.
function drawLoose(element, its, label, w) {
  element.hidden = !its || its.length === 0;
  if (element.hidden) {
    drawMarks(element, null, w, false);
    return;
  }
  if (!element.firstElementChild || !element.firstElementChild.classList.contains("loose-label")) {
    const text = document.createElement("span");
    text.className = "loose-label";
    element.prepend(text);
  }
  setText(element.firstElementChild, label);
  drawMarks(element, its, w, false);
}

// The nodes' moves that glide() started, until the next draw of the lists.
const moving = [];

// Draws the lists of a step over those on screen: each box takes the node now at its place, and
// boxes are made or removed only where a list grew or shrank, since a frame lays out new text in
// old boxes far faster than new boxes. Returns what reads where the nodes are now and returns
// what moves them. With motion (before: the boxes nodeBoxes() read; null for none), every node
// that was on screen glides from where it was to where it is now, a node the step destroyed fades
// to a ghost, and a new node fades in.
export function drawLists(step, before, madeFor, w, links = false) {
  const lists = document.getElementById("lists");
  const rows = lists.children;
  const places = iteratorPlaces(step);
  step.lists.forEach((list, i) => {
    if (!rows[i] || rows[i].dataset.list !== list.name) {
      if (rows[i]) rows[i].replaceWith(listRow(list.name));
      else lists.append(listRow(list.name));
    }
    const nodes = rows[i].children[1];
    const items = nodes.children;
    // The nodes' items come before the head node's, which stays last once it is drawn.
    const headNow = nodes.lastElementChild?.hasAttribute("data-head") ? nodes.lastElementChild : null;
    const count = () => items.length - (headNow ? 1 : 0);
    if (list.nodes.length === 0) {
      if (count() !== 1 || !items[0].classList.contains("empty")) {
        nodes.replaceChildren(emptyItem(w), ...(headNow ? [headNow] : []));
      }
      setText(items[0], w.emptyList);
    }
    else {
      if (items[0] && items[0].classList.contains("empty")) items[0].remove();
      const marks = linksOf(list.nodes);
      const runs = ghostRuns(list.nodes, marks);
      list.nodes.forEach((node, k) => {
        if (k < count()) chainItem(items[k], node, marks[k], madeFor, w, runs[k]);
        else nodes.insertBefore(chainItem(document.createElement("li"), node, marks[k], madeFor, w, runs[k]), headNow);
      });
      while (count() > list.nodes.length) items[list.nodes.length].remove();
    }
    drawStructure(nodes, list, step, places, links, w);
    drawLoose(rows[i].children[2], places.get(`beside ${list.name}`), besideLabel(places.get(`beside ${list.name}`), w), w);
  });
  while (rows.length > step.lists.length) lists.lastElementChild.remove();
  drawLoose(document.getElementById("unset-iterators"), places.get("unset"), w.unsetIterators, w);
  // A box made over may still be gliding as the node it held: it stops, and glides, if at all, as
  // the node it holds now. The moves are the ones glide() started: asking the page for its
  // animations would work out its style in the middle of the draw.
  for (const animation of moving.splice(0)) animation.cancel();
  if (before === null) return () => wrappedHeads(lists);
  // What moves is read once the caller has changed all it changes, so that the page is laid out
  // once; the moves start only when the caller has read all it reads, as a started animation
  // would make the next read lay the page out again.
  return () => {
    const move = glide(lists, before);
    const mark = wrappedHeads(lists);
    return () => {
      mark();
      move();
    };
  };
}

// A head node that a row break put below the node before it starts its row: it is marked, so a
// link is drawn into it there. Reads the layout, and returns what marks them.
function wrappedHeads(lists) {
  const heads = [...lists.querySelectorAll(".nodes > [data-head]")].map((head) => {
    const before = head.previousElementSibling;
    return [head, Boolean(before) && head.getBoundingClientRect().top >= before.getBoundingClientRect().bottom - 1];
  });
  return () => heads.forEach(([head, wrapped]) => head.toggleAttribute("data-wrapped", wrapped));
}

// Reads where each node is now, and returns what starts its move.
function glide(lists, before) {
  const moves = [...lists.querySelectorAll(":is([data-node], [data-head])")].map((element) => {
    const was = before.get(boxKey(element));
    const box = element.getBoundingClientRect();
    const fades = was && element.hasAttribute("data-ghost") && !was.ghost;
    return { element, was, box, opacity: fades ? getComputedStyle(element).opacity : null };
  });
  const timing = { duration: 450, easing: "ease-in-out" };
  return () => moves.forEach(({ element, was, box, opacity }) => {
    if (!was) {
      moving.push(element.animate([{ opacity: 0 }, {}], timing));
      return;
    }
    const dx = was.box.left - box.left;
    const dy = was.box.top - box.top;
    const frames = [{ transform: `translate(${dx}px, ${dy}px)` }, { transform: "none" }];
    if (opacity !== null) {
      frames[0].opacity = 1;
      frames[1].opacity = opacity;
    }
    if (dx !== 0 || dy !== 0 || opacity !== null) moving.push(element.animate(frames, timing));
  });
}
