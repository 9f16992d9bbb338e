// The step as the page shows it: the words of the header and the stage, the run line, the source
// with the step's line, and the stage itself (the statement, its note, the lists and the console).
// draw.js draws it with the rest of the page; first.js draws it alone, before the rest of the
// page's script is parsed, so that the two draw the same page. It needs no words but the stage's
// (stage_words.js) and no module that needs more.

import { addressOf, withAsk, withLinks, withView } from "./address.js";
import { facts, lessonData, lessonPrinting, lessonSource } from "./facts.js";
import { drawLists, setText } from "./lists.js";
import { atTurn, loopLines, turnLine, turnSaid, turnsOf } from "./walk.js";

const byId = (id) => document.getElementById(id);

// The page's language, its title and the language switcher.
export function drawLanguage(language, w) {
  document.documentElement.lang = language === "zh" ? "zh-CN" : "en";
  document.title = w.title;
  const switcher = byId("language");
  switcher.textContent = w.language;
  switcher.lang = language === "zh" ? "en" : "zh-CN";
}

// The words where the markup asks for them, those that w holds (the stage's alone, or all). A key
// such as "record.nameLabel" names a word in a group.
export function drawWordsIn(w) {
  const word = (key) => {
    const found = key.split(".").reduce((group, part) => group?.[part], w);
    return typeof found === "function" ? found(facts) : found;
  };
  for (const element of document.querySelectorAll("[data-word]")) {
    const text = word(element.dataset.word);
    if (text !== undefined) element.textContent = text;
  }
  for (const element of document.querySelectorAll("[data-word-label]")) {
    const text = word(element.dataset.wordLabel);
    if (text !== undefined) element.setAttribute("aria-label", text);
  }
}

// What the run line says of the run shown.
export function runInfo(s, w) {
  const run = s.run;
  if (s.engine === "loading" && s.waiting) return w.loading;
  if (run.built) return w.programInfo(run.numbers && run.numbers.join(" "));
  return run.own ? w.yourInfo(run.numbers.join(" ")) : w.lessonInfo(lessonData.numbers.join(" "));
}

// What the source drew last, to leave alone what has not changed.
const drawn = { program: undefined, changed: new Set(), links: [], linksFor: null };

// The source, one item a line; a line that holds a statement links to its step.
// A line of source as the source pane and the class view show it: its number, then its text.
export function sourceLine(number, text, tag, className = null) {
  const line = document.createElement("li");
  const label = document.createElement("span");
  label.className = "number";
  label.textContent = number;
  const code = document.createElement(tag);
  if (className) code.className = className;
  code.textContent = text;
  line.append(label, code);
  return line;
}

function buildSource(lines, steps) {
  drawn.links = [];
  drawn.linksFor = null;
  const list = byId("source");
  const items = list.children;
  const stepAt = new Map();
  steps.forEach((step, i) => { if (!stepAt.has(step.line)) stepAt.set(step.line, i); });
  // A line that stands as it stood is left alone: a statement added to a program makes one line
  // and moves those after it, not the whole source.
  lines.forEach((text, i) => {
    const step = stepAt.has(i + 1) ? stepAt.get(i + 1) : -1;
    const tag = step === -1 ? "span" : "a";
    let item = items[i];
    if (!item || item.lastChild.localName !== tag || item.lastChild.textContent !== text) {
      const made = sourceLine(i + 1, text, tag);
      if (item) item.replaceWith(made);
      else list.append(made);
      item = made;
    }
    if (step !== -1) drawn.links[step] = item.lastChild;
  });
  while (items.length > lines.length) items[lines.length].remove();
}

// The run's source: a learner's program (program, its comments in the page's language), or the
// lesson's with the run's numbers in it (program null). Only the lines that change are touched.
export function drawSource(run, program, view, ask, links) {
  const list = byId("source");
  if (drawn.program !== program) {
    buildSource(run.built ? program.replace(/\n$/, "").split("\n") : lessonSource.replace(/\n$/, "").split("\n"), run.steps);
    drawn.program = program;
  }
  for (const line of new Set([...drawn.changed, ...run.changed])) {
    const item = list.children[line - 1];
    if (!item) continue;
    item.classList.toggle("yours", run.changed.has(line));
    setText(item.lastChild, run.sourceLines[line - 1]);
  }
  drawn.changed = run.changed;
  // The links change with the run, the questions asked and the view, not with the step.
  const linksFor = [run, String(ask), view === "class", links];
  if (!drawn.linksFor || drawn.linksFor.some((each, i) => each !== linksFor[i])) {
    drawn.linksFor = linksFor;
    drawn.links.forEach((link, step) => {
      const address = withView(withLinks(withAsk(addressOf(run, step), ask), links), view === "class" ? view : null);
      if (link.getAttribute("href") !== address) link.href = address;
    });
  }
}

// Inside a print, or the control that opens it where the step offers it (offered).
function drawWalk(s, w, offered) {
  const step = s.run.steps[s.index];
  const open = s.walk !== null;
  byId("walk-open").hidden = open || !offered;
  byId("walk").hidden = !open;
  setText(byId("walk-said"), open ? turnSaid(step, s.walk, w) : "");
  const loop = byId("walk-loop");
  loop.hidden = !open;
  if (!open) return;
  if (!loop.firstChild.childElementCount) {
    loop.firstChild.append(...loopLines(lessonPrinting).map((text) => {
      const line = document.createElement("span");
      line.textContent = text + "\n";
      return line;
    }));
  }
  [...loop.firstChild.children].forEach((line, i) => line.classList.toggle("current", i === turnLine(step, s.walk)));
  setText(byId("walk-position"), w.walkPosition(s.walk + 1, turnsOf(step)));
  byId("walk-prev").disabled = s.walk === 0;
  byId("walk-next").disabled = s.walk === turnsOf(step) - 1;
}

let drawnConsole = null;

// The step: its statement and line, its note, the lists and the console; with a question, the
// lists and the console as they were before it; inside a print, as they are at the turn shown.
// What predict mode decides is given: whether the step offers its walk, whether the question
// covers the lists, and whether the step was answered.
export function drawStep(s, w, before, { offered, covered, answered }) {
  const run = s.run;
  const step = run.steps[s.index];
  const shown = s.question ? run.steps[s.index - 1]
    : s.walk !== null ? atTurn(step, run.steps[s.index - 1], s.walk) : step;
  setText(byId("position"), w.position(s.index + 1, run.steps.length));
  byId("previous").disabled = s.index === 0;
  byId("next").disabled = s.index === run.steps.length - 1;
  setText(byId("statement").firstElementChild, step.code);
  drawWalk(s, w, offered);
  setText(byId("note"), s.question ? "" : step[s.language]);
  setText(byId("nodes-heading"), s.question ? w.nodesBefore : w.nodes);

  const source = byId("source");
  for (const line of source.querySelectorAll("[aria-current]")) line.removeAttribute("aria-current");
  const line = source.children[step.line - 1];
  line.setAttribute("aria-current", "step");

  // One child, which the console's reversed column keeps scrolled to its end; made again only when
  // what it shows changes, as a long console is costly to lay out.
  const written = shown.console + (shown.pause ? w.pause : "");
  if (drawnConsole !== written) {
    drawnConsole = written;
    const out = document.createElement("span");
    out.className = "out";
    out.textContent = shown.console;
    if (shown.pause) {
      const prompt = document.createElement("span");
      prompt.className = "prompt";
      prompt.textContent = w.pause;
      out.append(prompt);
    }
    byId("console").replaceChildren(out);
  }
  const glide = drawLists(shown, before, run.madeFor, w, s.links && (s.question ? "plain" : true));
  // While a print is asked, the lists it prints would show the answer: they are covered.
  byId("lists").toggleAttribute("data-covered", covered);
  byId("covered").hidden = !covered;
  // What the statement cost, once it is shown: not while its result is being guessed, nor beside
  // how the guess went, which takes its room on the stage (and says the links changed itself).
  const cost = byId("cost");
  cost.hidden = !s.links || Boolean(s.question) || answered;
  if (!cost.hidden) setText(cost, w.cost(...step.cost));
  // Once everything is drawn, the page is laid out once: the nodes' new places and where the
  // step's line is are read, and only then is the line scrolled into view and the nodes moved, as
  // a read after either would lay the page out again. While the reader works in the source's pane
  // (in the builder, say), the pane stays where they are.
  const look = () => {
    const move = glide();
    const pane = byId("code");
    const top = line.offsetTop - pane.offsetTop;
    const working = pane.contains(document.activeElement);
    if (!working && (top < pane.scrollTop + 40 || top > pane.scrollTop + pane.clientHeight - 40)) {
      pane.scrollTop = top - pane.clientHeight / 2;
    }
    move();
  };
  return { shown, look };
}


