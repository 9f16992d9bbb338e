// draw(): the page as the state says it is. It is the only code that changes what the page shows;
// it changes no state. What it drew last is remembered only to leave alone what has not changed,
// since laying out the whole source or every word again would take a frame.

import { addressOf, withAsk, withLinks, withView, withWalk } from "./address.js";
import { drawBuilder } from "./builder.js";
import { facts, lessonData, lessonPrinting, lessonSource } from "./facts.js";
import { drawHandout } from "./handout.js";
import { kindOf } from "./kinds/index.js";
import { drawWorksheet } from "./worksheet.js";
import { drawCollect, teacherSet } from "./collect.js";
import { drawShare } from "./share.js";
import { drawLists, nodeBoxes, setText } from "./lists.js";
import { drawQuestion } from "./predict.js";
import { programIn } from "./runs.js";
import { drawLms } from "./scorm.js";
import { runAnswers } from "./state.js";
import { drawTeaching } from "./teaching.js";
import { atTurn, loopLines, turnLine, turnSaid, turnsOf, walkOffered } from "./walk.js";
import { words } from "./words.js";

const byId = (id) => document.getElementById(id);
const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");

const drawn = { language: null, program: undefined, changed: new Set(), links: [], linksFor: null };

// The page's own words, where the markup asks for them.
function drawWords(language, w) {
  if (drawn.language === language) return;
  drawn.language = language;
  document.documentElement.lang = language === "zh" ? "zh-CN" : "en";
  document.title = w.title;
  // A key such as "record.nameLabel" names a word in a group.
  const word = (key) => {
    const found = key.split(".").reduce((group, part) => group[part], w);
    return typeof found === "function" ? found(facts) : found;
  };
  for (const element of document.querySelectorAll("[data-word]")) {
    element.textContent = word(element.dataset.word);
  }
  for (const element of document.querySelectorAll("[data-word-label]")) {
    element.setAttribute("aria-label", word(element.dataset.wordLabel));
  }
  const switcher = byId("language");
  switcher.textContent = w.language;
  switcher.lang = language === "zh" ? "en" : "zh-CN";
}

function runInfo(s, w) {
  const run = s.run;
  if (s.engine === "loading" && s.waiting) return w.loading;
  if (run.built) return w.programInfo(run.numbers && run.numbers.join(" "));
  return run.own ? w.yourInfo(run.numbers.join(" ")) : w.lessonInfo(lessonData.numbers.join(" "));
}

// What a printed sheet is about, said as a statement of it rather than of what the screen shows.
const paperInfo = (s, w) =>
  runInfo(s, { ...w, lessonInfo: w.lessonPaper, yourInfo: w.yourPaper, programInfo: w.programPaper });

// The source, one item a line; a line that holds a statement links to its step.
// A line of source as the source pane and the class view show it: its number, then its text.
function sourceLine(number, text, tag, className = null) {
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

// The run's source: a learner's program, its comments in the page's language, or the lesson's with
// the run's numbers in it. Only the lines that change are touched.
function drawSource(run, w, language, view, ask, links) {
  const list = byId("source");
  const program = run.built ? programIn(run.program, language) : null;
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
  setText(byId("code-heading"), run.built ? w.programHeading : "src/main.cpp");
  setText(byId("take-away-text"), run.built ? w.takeAwayProgram : w.takeAwayText);
  setText(byId("program"), program ?? run.program);
}

let drawnConsole = null;

// In the class view, the run's source lines around the step's line: AROUND before it and after
// it, each with its number, indented as they stand beside the statement's own line.
const AROUND = 2;
let drawnAround = null;

function drawAround(run, step, shown, language) {
  const key = shown ? [run.sourceLines, step.line, language] : null;
  if (drawnAround && key && drawnAround.every((each, i) => each === key[i])) return;
  if (!drawnAround && !key) return;
  drawnAround = key;
  const statement = byId("statement");
  const before = byId("lines-before");
  const after = byId("lines-after");
  if (!key) {
    before.replaceChildren();
    after.replaceChildren();
    statement.removeAttribute("data-line");
    return;
  }
  const lines = run.built ? programIn(run.program, language).split("\n") : run.sourceLines;
  const indent = (text) => text.match(/^ */)[0].length;
  const own = indent(lines[step.line - 1] ?? "");
  const item = (number) => {
    const text = lines[number - 1];
    return sourceLine(number, text.slice(Math.min(own, indent(text))), "span", "line");
  };
  const numbers = (from, to) => Array.from({ length: Math.max(0, to - from + 1) }, (unused, i) => from + i);
  before.replaceChildren(...numbers(Math.max(1, step.line - AROUND), step.line - 1).map(item));
  after.replaceChildren(...numbers(step.line + 1, Math.min(lines.length, step.line + AROUND)).map(item));
  statement.dataset.line = step.line;
}

// Inside a print, or the control that opens it where the step offers it.
function drawWalk(s, w) {
  const step = s.run.steps[s.index];
  const open = s.walk !== null;
  byId("walk-open").hidden = open || !walkOffered(s);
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

// The step: its statement and line, its note, the lists and the console; with a question, the
// lists and the console as they were before it; inside a print, as they are at the turn shown.
function drawStep(s, w, before) {
  const run = s.run;
  const step = run.steps[s.index];
  const shown = s.question ? run.steps[s.index - 1]
    : s.walk !== null ? atTurn(step, run.steps[s.index - 1], s.walk) : step;
  setText(byId("position"), w.position(s.index + 1, run.steps.length));
  byId("previous").disabled = s.index === 0;
  byId("next").disabled = s.index === run.steps.length - 1;
  setText(byId("statement").firstElementChild, step.code);
  drawAround(run, step, s.view === "class", s.language);
  drawWalk(s, w);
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
  const covered = Boolean(s.question) && kindOf(s.question).covers;
  byId("lists").toggleAttribute("data-covered", covered);
  byId("covered").hidden = !covered;
  // What the statement cost, once it is shown: not while its result is being guessed, nor beside
  // how the guess went, which takes its room on the stage (and says the links changed itself).
  const cost = byId("cost");
  const answered = s.predicting && Boolean(runAnswers(s)[s.index]);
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

// What waits until the frame that shows a change is drawn, as the reader would otherwise wait for
// it: writing the address, which takes a browser a millisecond or more, and what a screen reader is
// told, whose text takes about as long to lay out. A replace folds into the address write waiting
// before it; a push does not. A write whose address the reader has left meanwhile (Back, or one
// they typed) is dropped, as theirs is the newer.
const later = { address: null, said: null, asked: false };

function afterFrame() {
  if (later.asked) return;
  later.asked = true;
  requestAnimationFrame(() => setTimeout(flushLater));
}

function flushLater() {
  later.asked = false;
  if (later.said !== null) setText(byId("announce"), later.said);
  later.said = null;
  if (!later.address) return;
  const { address, push, from } = later.address;
  later.address = null;
  if (location.hash === from && from !== address) history[push ? "pushState" : "replaceState"](null, "", address);
}

function writeAddress(address, push) {
  if (later.address && push) flushLater();
  if (later.address) later.address.address = address;
  else later.address = { address, push, from: location.hash };
  afterFrame();
}

function announce(text) {
  later.said = text;
  afterFrame();
}

// Draws the page. options: animate, to move the nodes from where they were (unless the reader
// asked for reduced motion); boxes, where they were, when the caller read that before a change
// that moves them; focus, where the focus goes in a question drawn again; focusOn, what finds the
// element that takes the focus once all is drawn; focusAfter, likewise once the page is laid out
// and the nodes set moving, where the focus must not stop the source's pane following the step;
// push, to make the run a new entry in the browser's history (a step only replaces its run's
// entry).
// A link's step as the link was given: its own address, and the step where it is not the first.
const linkAddress = (link, index) =>
  (index === (link.run.built ? link.run.first : 0) ? link.address : `${link.address}&step=${index + 1}`);

export function draw(s, options = {}) {
  const w = words[s.language];
  const before = options.animate && !reducedMotion.matches ? options.boxes || nodeBoxes() : null;
  drawWords(s.language, w);
  setText(byId("made-text"), w.made(lessonData.library, s.engineLibrary));
  setText(byId("run-info"), runInfo(s, w));
  // A link's own numbers or program, until the engine runs them: never the lesson's in their place.
  document.documentElement.toggleAttribute("data-waiting", Boolean(s.waiting));
  setText(byId("waiting"), !s.waiting ? ""
    : s.waiting.program !== undefined ? w.waitingProgram : w.waitingNumbers(s.waiting.numbers.join(" ")));
  const field = byId("numbers");
  if (field.value !== s.numbersText) field.value = s.numbersText;
  if (s.engineMark) document.documentElement.dataset.engine = s.engineMark;
  setText(byId("numbers-message"), s.numbersMessage ? s.numbersMessage(w) : "");
  // About the address, the alert is at the top of the stage; the field's message is then its echo.
  const linkSaid = s.link && s.link.run === s.run ? s.link.said : null;
  setText(byId("address-message"), s.numbersMessage && s.addressWrong ? s.numbersMessage(w)
    : linkSaid ? linkSaid(w) : "");
  // Said at the top of the stage, the builder's message is its echo.
  if (linkSaid && linkSaid === s.builderMessage) byId("b-message").removeAttribute("role");
  else byId("b-message").setAttribute("role", "alert");
  if (s.addressWrong) byId("numbers-message").removeAttribute("role");
  else byId("numbers-message").setAttribute("role", "alert");
  if (s.numbersMessage) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
  setText(byId("copy-status"), s.copyStatus ? w[s.copyStatus] : "");
  byId("predict").setAttribute("aria-pressed", String(s.predicting));
  if (s.view) document.documentElement.dataset.view = s.view;
  else delete document.documentElement.dataset.view;
  byId("view-class").setAttribute("aria-pressed", String(s.view === "class"));
  drawSource(s.run, w, s.language, s.view, s.ask, s.links);
  byId("links-view").setAttribute("aria-pressed", String(s.links));
  document.documentElement.toggleAttribute("data-links", s.links);
  const first = addressOf(s.run, 0);
  byId("handout-link").href = withView(withLinks(first, s.links), "handout");
  // The page's one main landmark: the stage and the source, or a page to print.
  document.querySelector("main").hidden = ["handout", "worksheet", "collect"].includes(s.view);
  drawHandout(s, w, withLinks(first, s.links), paperInfo(s, w));
  drawWorksheet(s, w, withLinks(withAsk(first, s.ask), s.links), paperInfo(s, w));
  drawCollect(s, w, teacherSet(s), withLinks(withAsk(first, s.ask), s.links));
  const answers = runAnswers(s);
  const { shown, look } = drawStep(s, w, before);
  const predicted = drawQuestion(s, answers, w, options.focus);
  drawTeaching(s, w);
  drawShare(s);
  drawLms(s, w);
  drawBuilder(s, lessonData.numbers, w);
  // Said to a screen reader when the step changes: where, the statement, the question or how the
  // guess went, the note, the lists.
  const step = s.run.steps[s.index];
  const lists = shown.lists.map((list) =>
    w.listState(list.name, list.nodes.map((node) => w.node(node.node, node.value, node.ghost))));
  const said = s.question ? predicted : [...predicted, step[s.language], ...lists];
  announce([w.position(s.index + 1, s.run.steps.length), step.code, ...said].join("\n"));
  // The focus moves before the page is laid out and the nodes set moving: moved after, it would
  // have the page's style and layout worked out again.
  if (options.focusOn) options.focusOn().focus();
  look();
  if (options.focusAfter) options.focusAfter().focus();
  // What waits for the engine keeps the address that asked for it.
  if (!s.waiting) {
    const address = withWalk(linkSaid ? linkAddress(s.link, s.index) : addressOf(s.run, s.index), s.walk);
    writeAddress(withView(withLinks(withAsk(address, s.ask), s.links), s.view), options.push);
  }
}

