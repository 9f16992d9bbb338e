// The handout (view=handout): every step of the run one after another, for printing, with the
// source once at the start. Each step shows its statement, its note, the lists after it and what
// it wrote; it is drawn from the run's record as the stage draws one step.

import { chain } from "./lists.js";

const drawn = { key: null };

export function element(name, className, text) {
  const made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// The lists of a step, drawn as the stage draws them, with their head nodes and the iterators held
// and, with links, their links; live: without the ghosts of nodes destroyed.
export function listRows(step, madeFor, w, live = false, links = false) {
  const lists = element("div", "handout-lists");
  lists.append(...step.lists.map((list) => {
    const row = element("div", "list");
    const shown = live ? { ...list, nodes: list.nodes.filter((node) => !node.ghost) } : list;
    const nodes = chain(shown, step, madeFor, w, links);
    nodes.setAttribute("aria-label", list.name);
    row.append(element("span", "list-name", list.name), nodes);
    return row;
  }));
  return lists;
}

// The top of a page to print: its title (a heading with this id), and a way back to stepping and
// a button that prints, which are not printed.
export function printedTop(title, id, back, w) {
  const heading = element("h1", null, title);
  heading.id = id;
  const links = element("p", "handout-links");
  const link = element("a", null, w.handoutBack);
  link.href = back;
  const print = element("button", null, w.print);
  print.type = "button";
  print.dataset.print = "";
  links.append(link, " ", print);
  return [heading, links];
}

// What a step wrote: the console after it, less what was there before it.
function written(step, before, w) {
  const text = step.console.slice(before ? before.console.length : 0);
  return text + (step.pause && !(before && before.pause) ? w.pause : "");
}

// back: the address of the run's first step in the default view; info: what the run is.
export function drawHandout(s, w, back, info) {
  const handout = document.getElementById("handout");
  handout.hidden = s.view !== "handout";
  const key = handout.hidden ? null : [s.language, back, s.run.steps.length, s.links].join(" ");
  if (drawn.key === key) return;
  drawn.key = key;
  if (key === null) {
    handout.replaceChildren();
    return;
  }
  const run = s.run;
  const [heading, links] = printedTop(w.title, "handout-heading", back, w);
  const steps = element("ol", "handout-steps");
  steps.append(...run.steps.map((step, i) => {
    const item = element("li", "handout-step");
    const title = element("h3", null, w.position(i + 1, run.steps.length) + " ");
    title.append(element("code", null, step.code));
    item.append(title, element("p", "handout-note", step[s.language]), listRows(step, run.madeFor, w, false, s.links));
    const text = written(step, run.steps[i - 1], w);
    if (text) item.append(element("pre", "written", text.replace(/\n$/, "")));
    return item;
  }));
  handout.replaceChildren(heading, links, element("p", "intro", info),
                          element("h2", null, w.handoutSource),
                          element("pre", "handout-source", run.sourceLines.join("\n")), steps);
}
