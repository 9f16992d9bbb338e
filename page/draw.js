// draw(): the page as the state says it is. It is the only code that changes what the page shows;
// it changes no state. What it drew last is remembered only to leave alone what has not changed,
// since laying out the whole source or every word again would take a frame.

import { addressOf, withAsk, withLinks, withView, withWalk } from "./address.js";
import { drawBuilder } from "./builder.js";
import { lessonData } from "./facts.js";
import { drawHandout } from "./handout.js";
import { kindOf } from "./kinds/index.js";
import { drawWorksheet } from "./worksheet.js";
import { drawCollect, teacherSet } from "./collect.js";
import { drawShare } from "./share.js";
import { nodeBoxes, setText } from "./lists.js";
import { drawQuestion } from "./predict.js";
import { walkOffered } from "./questions.js";
import { programIn } from "./runs.js";
import { drawLms } from "./scorm.js";
import { runAnswers } from "./state.js";
import { drawLanguage, drawSource, drawStep, drawWordsIn, runInfo, sourceLine } from "./stage.js";
import { drawTeaching } from "./teaching.js";
import { words } from "./words.js";

const byId = (id) => document.getElementById(id);
const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");

const drawn = { language: null };

// The page's own words, where the markup asks for them.
function drawWords(language, w) {
  if (drawn.language === language) return;
  drawn.language = language;
  drawLanguage(language, w);
  drawWordsIn(w);
}

// What a printed sheet is about, said as a statement of it rather than of what the screen shows.
const paperInfo = (s, w) =>
  runInfo(s, { ...w, lessonInfo: w.lessonPaper, yourInfo: w.yourPaper, programInfo: w.programPaper });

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

// The run's source, and what the source pane says of it.
function drawCode(run, w, language, view, ask, links) {
  const program = run.built ? programIn(run.program, language) : null;
  drawSource(run, program, view, ask, links);
  setText(byId("code-heading"), run.built ? w.programHeading : "src/main.cpp");
  setText(byId("take-away-text"), run.built ? w.takeAwayProgram : w.takeAwayText);
  setText(byId("program"), program ?? run.program);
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
  drawCode(s.run, w, s.language, s.view, s.ask, s.links);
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
  drawAround(s.run, s.run.steps[s.index], s.view === "class", s.language);
  const { shown, look } = drawStep(s, w, before, {
    offered: walkOffered(s),
    covered: Boolean(s.question) && kindOf(s.question).covers,
    answered: s.predicting && Boolean(answers[s.index]),
  });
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

