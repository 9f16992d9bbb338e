// The handout (view=handout): every step of the run one after another, for printing, with main's
// statements once at the start. Each step shows its statement, its note and what it wrote; a step
// that changes what the drawing shows (a list's nodes, an iterator) also its lists, drawn from the
// run's record as the stage draws them.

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

// main's statements as they ran, from the first step's line to the last's: the source's lines
// without their comments and runs of blank lines, each step's line as the statement it ran.
export function mainLines(run) {
  const ran = new Map();
  for (const step of run.steps) ran.set(step.line, [...(ran.get(step.line) ?? []), step.code]);
  const lines = [];
  for (let n = run.steps[0].line; n <= run.steps[run.steps.length - 1].line; n++) {
    const line = run.sourceLines[n - 1];
    const indent = line.match(/^\s*/)[0];
    if (ran.has(n)) lines.push(indent + ran.get(n).join(" "));
    else if (line.trim() === "") lines.push("");
    // A comment after a statement goes too; "//" inside a string (a quote after it) stays.
    else if (!line.trim().startsWith("//")) lines.push(line.replace(/\s*\/\/[^"]*$/, ""));
  }
  const kept = lines.filter((line, i) => line !== "" || (i > 0 && lines[i - 1] !== ""));
  const margin = Math.min(...kept.filter(Boolean).map((line) => line.match(/^\s*/)[0].length));
  return kept.map((line) => line.slice(margin));
}

// What a step leaves in the drawing: each list's live nodes and the iterators held.
const drawing = (step) => JSON.stringify([
  step.lists.map((list) => [list.name, list.nodes.filter((node) => !node.ghost).map((node) => node.node)]),
  step.iterators ?? [],
]);

// back: the address of the run's first step in the default view; info: what the run is.
export function drawHandout(s, w, back, info) {
  const handout = document.getElementById("handout");
  handout.hidden = s.view !== "handout";
  const key = handout.hidden ? null : [s.language, back, s.run.steps.length, s.links, info].join(" ");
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
    const before = run.steps[i - 1];
    const changes = !before || drawing(step) !== drawing(before);
    const item = element("li", changes ? "handout-step" : "handout-step handout-text");
    const title = element("h3", null, w.position(i + 1, run.steps.length) + " ");
    title.append(element("code", null, step.code));
    item.append(title, element("p", "handout-note", step[s.language]));
    if (changes) item.append(listRows(step, run.madeFor, w, false, s.links));
    const text = written(step, before, w);
    if (text) {
      const output = element("div", "handout-output");
      // A line feed alone would be an empty box: it is said instead.
      const shown = text.replace(/\n$/, "") || `\u21B5 ${w.newline}`;
      output.append(element("span", null, w.handoutWrote), element("pre", "written", shown));
      item.append(output);
    }
    return item;
  }));
  // main's lines, one block each, so that a long one wraps indented under itself.
  const source = element("pre", "handout-source");
  source.append(...mainLines(run).map((line) => element("span", null, line)));
  handout.replaceChildren(heading, links, element("p", "intro", info), element("p", "legend", w.paperLegend),
                          element("h2", null, w.handoutSource),
                          source, steps);
}
