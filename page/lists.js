// The lists' nodes as boxes: each with its value and name, coloured by the list that made it,
// read by screen readers as text; a ghost is a node the step destroyed.

// What a node box holds: its value and name as drawn, and what a screen reader reads instead (the
// name, the value, and whether the node was destroyed). Its class names the list it was made for.
export function nodeFace(box, node, ghost, madeFor, w) {
  box.classList.add("node");
  if (madeFor.get(node.node) === "two") box.classList.add("from-two");
  const value = document.createElement("span");
  value.className = "value";
  value.textContent = node.value;
  const name = document.createElement("span");
  name.className = "name";
  name.textContent = node.node;
  value.setAttribute("aria-hidden", "true");
  name.setAttribute("aria-hidden", "true");
  const text = document.createElement("span");
  text.className = "sr-only";
  text.textContent = w.node(node.node, node.value, ghost);
  box.append(value, name, text);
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

// A list's nodes as boxes in a chain: a live node is linked on to the next live one, past any
// destroyed between them, which the chain passes over.
export function chain(nodes, madeFor, w) {
  const live = nodes.map((node) => !node.ghost);
  const first = live.indexOf(true);
  const last = live.lastIndexOf(true);
  return nodes.map((node, i) => {
    const item = nodeFace(document.createElement("li"), node, node.ghost, madeFor, w);
    item.dataset.node = node.node;
    if (node.ghost) item.dataset.ghost = "";
    if (i < last && (live[i] || i > first)) item.dataset[live[i] ? "link" : "bypass"] = "";
    return item;
  });
}

// Draws the lists of a step, and returns what reads where the nodes are now and returns what moves
// them. With motion (before: the boxes nodeBoxes() read; null for none), every node that was on
// screen glides from where it was to where it is now, a node the step destroyed fades to a ghost,
// and a new node fades in.
export function drawLists(step, before, madeFor, w) {
  const lists = document.getElementById("lists");
  lists.replaceChildren(...step.lists.map((list) => {
    const row = document.createElement("div");
    row.className = "list";
    row.dataset.list = list.name;
    const name = document.createElement("span");
    name.className = "list-name";
    name.textContent = list.name;
    name.id = "list-" + list.name;
    const nodes = document.createElement("ol");
    nodes.className = "nodes";
    nodes.setAttribute("aria-labelledby", name.id);
    nodes.append(...chain(list.nodes, madeFor, w));
    if (list.nodes.length === 0) {
      const empty = document.createElement("li");
      empty.className = "empty";
      empty.textContent = w.emptyList;
      nodes.append(empty);
    }
    row.append(name, nodes);
    return row;
  }));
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
      element.animate([{ opacity: 0 }, {}], timing);
      return;
    }
    const dx = was.box.left - box.left;
    const dy = was.box.top - box.top;
    const frames = [{ transform: `translate(${dx}px, ${dy}px)` }, { transform: "none" }];
    if (opacity !== null) {
      frames[0].opacity = 1;
      frames[1].opacity = opacity;
    }
    if (dx !== 0 || dy !== 0 || opacity !== null) element.animate(frames, timing);
  });
}
