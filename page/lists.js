// The lists' nodes as boxes: each with its value and name, coloured by the list that made it,
// read by screen readers as text; a ghost is a node the step destroyed.

// Text set only where it differs, so that what has not changed is not laid out again.
export function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// What a node box holds: its value and name as drawn, and what a screen reader reads instead (the
// name, the value, and whether the node was destroyed). Its class names the list it was made for.
// A box that holds a node already keeps its parts and takes the new node's text.
export function nodeFace(box, node, ghost, madeFor, w) {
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
  const [value, name, text] = box.children;
  setText(value, String(node.value));
  setText(name, node.node);
  setText(text, w.node(node.node, node.value, ghost));
  box.classList.toggle("from-two", madeFor.get(node.node) === "two");
  return box;
}

// Where each node on screen is, for the move that follows: read before anything is changed, while
// the page's layout is still the last frame's and reading it costs nothing.
export function nodeBoxes() {
  const before = new Map();
  for (const element of document.querySelectorAll("#lists [data-node]")) {
    before.set(element.dataset.node, {
      box: element.getBoundingClientRect(), ghost: element.hasAttribute("data-ghost"),
    });
  }
  return before;
}

// How each node of a list is linked: a live node on to the next live one ("link"), past any
// destroyed between them, which the chain passes over ("bypass"); null for neither.
function linksOf(nodes) {
  const live = nodes.map((node) => !node.ghost);
  const first = live.indexOf(true);
  const last = live.lastIndexOf(true);
  return nodes.map((node, i) => (i < last && (live[i] || i > first) ? (live[i] ? "link" : "bypass") : null));
}

// A list item as a node in its chain: a new one, or one on screen made over.
function chainItem(item, node, link, madeFor, w) {
  nodeFace(item, node, node.ghost, madeFor, w);
  item.dataset.node = node.node;
  item.toggleAttribute("data-ghost", Boolean(node.ghost));
  item.toggleAttribute("data-link", link === "link");
  item.toggleAttribute("data-bypass", link === "bypass");
  return item;
}

// A list's nodes as boxes in a chain.
export function chain(nodes, madeFor, w) {
  const links = linksOf(nodes);
  return nodes.map((node, i) => chainItem(document.createElement("li"), node, links[i], madeFor, w));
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
  row.append(name, nodes);
  return row;
}

// The nodes' moves that glide() started, until the next draw of the lists.
const moving = [];

// Draws the lists of a step over those on screen: each box takes the node now at its place, and
// boxes are made or removed only where a list grew or shrank, since a frame lays out new text in
// old boxes far faster than new boxes. Returns what reads where the nodes are now and returns
// what moves them. With motion (before: the boxes nodeBoxes() read; null for none), every node
// that was on screen glides from where it was to where it is now, a node the step destroyed fades
// to a ghost, and a new node fades in.
export function drawLists(step, before, madeFor, w) {
  const lists = document.getElementById("lists");
  const rows = lists.children;
  step.lists.forEach((list, i) => {
    if (!rows[i] || rows[i].dataset.list !== list.name) {
      if (rows[i]) rows[i].replaceWith(listRow(list.name));
      else lists.append(listRow(list.name));
    }
    const nodes = rows[i].lastElementChild;
    const items = nodes.children;
    if (list.nodes.length === 0) {
      if (items.length !== 1 || !items[0].classList.contains("empty")) {
        const empty = document.createElement("li");
        empty.className = "empty";
        nodes.replaceChildren(empty);
      }
      setText(items[0], w.emptyList);
      return;
    }
    if (items[0] && items[0].classList.contains("empty")) items[0].remove();
    const links = linksOf(list.nodes);
    list.nodes.forEach((node, k) => {
      if (items[k]) chainItem(items[k], node, links[k], madeFor, w);
      else nodes.append(chainItem(document.createElement("li"), node, links[k], madeFor, w));
    });
    while (items.length > list.nodes.length) items[list.nodes.length].remove();
  });
  while (rows.length > step.lists.length) lists.lastElementChild.remove();
  // A box made over may still be gliding as the node it held: it stops, and glides, if at all, as
  // the node it holds now. The moves are the ones glide() started: asking the page for its
  // animations would work out its style in the middle of the draw.
  for (const animation of moving.splice(0)) animation.cancel();
  if (before === null) return () => () => {};
  // What moves is read once the caller has changed all it changes, so that the page is laid out
  // once; the moves start only when the caller has read all it reads, as a started animation
  // would make the next read lay the page out again.
  return () => glide(lists, before);
}

// Reads where each node is now, and returns what starts its move.
function glide(lists, before) {
  const moves = [...lists.querySelectorAll("[data-node]")].map((element) => {
    const was = before.get(element.dataset.node);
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
