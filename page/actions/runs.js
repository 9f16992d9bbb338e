// The actions of runs: the lesson's, on the learner's numbers, of the learner's program, and the
// address that asks for one.

import { withShown } from "../another.js";
import { programAddress, readAddress, readNumbers, splitAsk, splitLinks, splitView, splitWalk, withoutStep } from "../address.js";
import { readStatements, runLesson, runProgram } from "../engine.js";
import { facts, lessonData } from "../facts.js";
import { nodeBoxes } from "../lists.js";
import { questionOf } from "../questions.js";
import { makeProgramRun, makeRun, readingText, refusalText, statementSteps } from "../runs.js";
import { packageShown } from "../scorm.js";
import { byId, clamp, fromEngine, lessonRun, s, sayAddress, sayBuilder, sayNumbers, show } from "./common.js";
import { goTo, settleAsk, settleWalk } from "./steps.js";

// Shows a run from the step at index. The lists keep their nodes on screen, so that with motion
// the nodes that the new run changes are the ones that move. push: the run is a new entry in the
// browser's history, which Back leaves; runs opened from the address replace theirs.
// asking: the step's question is asked at once. focus: { focusOn, focusAfter }, what the draw
// focuses before the page is laid out, or after it (draw() in draw.js).
// link: { run, address, said }, a program's link that did not all run, whose address the page keeps
// and whose message it shows at the top of the stage while its run is shown.
export function showRun(run, index, animate, push, asking = false, focus = {}, link = null) {
  const boxes = nodeBoxes();
  s.link = link;
  if (run !== s.run) {
    s.chosen = null;
    s.anotherMessage = null;
    // Steps that this run cannot ask are no longer asked.
    if (Array.isArray(s.ask) && !s.askToCheck) {
      const kept = s.ask.filter((i) => questionOf(run, i, "all", s.links) !== null);
      s.ask = kept.length ? kept : null;
    }
  }
  s.run = run;
  if (run.numbers) s.seen = withShown(s.seen, run.numbers);
  s.index = clamp(index);
  s.question = asking ? questionOf(run, s.index, s.ask, s.links) : null;
  // A learning management system's package opens at its next question.
  const opened = packageShown(s);
  if (opened) {
    s.lms = opened.lms;
    s.answers[opened.lms.key] = opened.answers;
    if (opened.next !== null) {
      s.index = opened.next;
      s.question = questionOf(run, opened.next, s.ask, s.links);
    }
  }
  s.editing = null;
  settleAsk();
  s.walk = null;
  settleWalk();
  show({ animate, boxes, push, ...focus });
}

// The lesson on numbers, run by the engine, or why it cannot be: what was shown stays shown.
// Whether they run, or will once the engine is ready.
export function runNumbers(numbers, index, animate, push, focus = {}) {
  if (s.engine !== "ready") {
    if (s.engine === "failed") {
      sayNumbers((w) => w.engineFailed);
    } else {
      s.waiting = { numbers, index };
      s.index = clamp(index);
      s.question = null;
      s.walk = null;
    }
    show({ animate, ...(s.engine === "failed" ? {} : focus) });
    return s.engine !== "failed";
  }
  const data = fromEngine(runLesson(numbers), sayNumbers);
  if (data === null) {
    show();
    return false;
  }
  if (!s.engineAgrees || data.steps.length !== lessonData.steps.length) {
    sayNumbers((w) => w.disagrees);
    show();
    return false;
  }
  sayNumbers(null);
  showRun(makeRun(data), index, animate, push, false, focus);
  return true;
}

// With no statements, the run on the program's numbers: the lesson's own, or the learner's.
function runOfNumbers(numbers) {
  if (numbers === null || numbers.join(",") === lessonData.numbers.join(",")) return lessonRun;
  const data = fromEngine(runLesson(numbers), sayBuilder);
  return data && s.engineAgrees ? makeRun(data) : lessonRun;
}

// Runs a program through the engine: { run } with the statements that ran, and stop, what is said
// of the first that did not (a function of the page's words); null after a trap.
export function recordProgram(numbers, statements, say = sayBuilder) {
  const data = fromEngine(runProgram(numbers, statements), say);
  if (data === null) return null;
  const codes = statementSteps(data).map((i) => data.steps[i].code);
  const address = `#nums=${(numbers || []).join(",")}&prog=${programAddress(codes)}`;
  const stop = data.ran < statements.length
    ? (w) => refusalText(w, data, statements[data.ran]) : null;
  return { run: makeProgramRun(data, statements, address), stop, ran: data.ran };
}

// Whether the engine cannot take a program now; if so, the builder says why.
export function engineAbsent() {
  if (s.engine === "ready") return false;
  sayBuilder((w) => (s.engine === "failed" ? w.engineFailed : w.loading));
  show();
  return true;
}

// Runs the program with these statements, from this start, and shows the step of statement shown
// (the last by default), as a new entry in the history. Shows nothing new, and says why, when a
// statement would not run. focus: as showRun() takes it; also: what else changes once they run.
export function changeProgram(numbers, statements, shown = statements.length - 1, focus = {}, also = () => {}) {
  if (engineAbsent()) return false;
  const made = recordProgram(numbers, statements);
  if (made === null || made.stop) {
    if (made) sayBuilder(made.stop);
    show();
    return false;
  }
  sayBuilder(null);
  also();
  if (statements.length === 0) showRun(runOfNumbers(numbers), 0, true, true, false, focus);
  else showRun(made.run, made.run.at[shown], true, true, false, focus);
  return true;
}

// The text after the first count statements of a program's text (each ends at its semicolon), or
// the whole text where those do not read back as the same statements.
function textAfter(text, count, read) {
  let at = 0;
  for (let i = 0; i < count; i++) {
    at = text.indexOf(";", at) + 1;
    if (at === 0) return text;
  }
  const before = fromEngine(readStatements(text.slice(0, at)), sayBuilder);
  const same = before && before.error === "read_all" &&
    JSON.stringify(before.statements) === JSON.stringify(read.statements.slice(0, count));
  return same ? text.slice(at).trim() : text;
}

// A program from the address (given: the address as it came, without its step): what runs of it
// is shown, and what does not is said at the top of the stage and in the builder. Where not all of
// it ran, the run keeps the address as given, and the text box holds the statements left out.
export function openProgram(numbers, text, index, animate, given) {
  if (s.engine !== "ready") {
    if (s.engine === "failed") {
      sayBuilder((w) => w.engineFailed);
    } else {
      s.waiting = { numbers, program: text, index, given };
      s.index = clamp(index ?? 0);
      s.question = null;
      s.walk = null;
    }
    show({ animate });
    return;
  }
  sayNumbers(null);
  s.builder = { ...s.builder, open: true, start: numbers ? "numbers" : "empty" };
  const read = fromEngine(readStatements(text), sayBuilder);
  if (read === null) {
    show();
    return;
  }
  // Past the last statement the page takes, the program is long enough: nothing is left out. Past
  // the bytes the engine reads, the rest is cut off, which is said before what the cut left.
  const bytes = new TextEncoder().encode(text).length;
  const cut = bytes > facts.maxText && read.error !== "too_many"
    ? (w) => w.programTooLong(bytes, facts.maxText) : null;
  const unread = read.error === "read_all" ? cut
    : read.error === "too_many" ? (w) => readingText(w, read)
    : (w) => (cut ? cut(w) : "") + w.inAddress(readingText(w, read));
  const made = read.statements.length === 0 ? null : recordProgram(numbers, read.statements);
  if (read.statements.length !== 0 && made === null) {
    show();
    return;
  }
  const said = made && made.stop ? (w) => (cut ? cut(w) : "") + w.inAddress(made.stop(w)) : unread;
  sayBuilder(said);
  const run = made ? made.run : runOfNumbers(numbers);
  // What did not run is the learner's still: the address stays as given, and the text box holds
  // the statements left out, to mend.
  let link = null;
  if (said && read.error !== "too_many" && given) {
    const left = made && made.stop ? made.ran : read.statements.length;
    s.builder = { ...s.builder, text: textAfter(text, left, read) };
    s.typedWrong = true;
    link = { run, address: given, said };
  }
  // With no step, a program opens at its first statement.
  showRun(run, index ?? (made ? made.run.first : 0), animate, false, false, {}, link);
}

// What the address asks for, shown; a wrong address shows the lesson and says what is wrong.
export function followAddress(animate) {
  const viewed = splitView(location.hash.slice(1));
  s.view = viewed.view;
  const linked = splitLinks(viewed.fragment);
  s.links = linked.links;
  const asking = splitAsk(linked.fragment);
  const fresh = String(asking.ask) !== String(s.ask);
  s.ask = asking.ask;
  s.askToCheck = asking.error ? { error: asking.error } : asking.ask ? { fresh } : null;
  const walking = splitWalk(asking.fragment);
  s.walkToCheck = walking.error || walking.walk !== null ? walking : null;
  const hash = "#" + walking.fragment;
  const asked = viewed.error ? { step: 0, error: viewed.error } : readAddress(walking.fragment);
  if (asked.text !== undefined && asked.text !== null) s.numbersText = asked.text;
  if (asked.error) {
    s.ask = null;
    s.askToCheck = null;
    s.walkToCheck = null;
    sayBuilder(null);
    sayAddress(asked.error);
    showRun(lessonRun, 0, animate);
    return;
  }
  if (asked.program !== undefined) {
    const shown = s.link ? s.link.address : s.run.built ? s.run.address : null;
    const same = shown !== null && (hash === shown || hash.startsWith(shown + "&step="));
    if (same) goTo(asked.step ?? (s.run.built ? s.run.first : 0), animate);
    else openProgram(asked.numbers, asked.program, asked.step, animate, "#" + withoutStep(walking.fragment));
    return;
  }
  if (asked.numbers) {
    const same = s.run.own && !s.run.built && s.run.numbers.join(",") === asked.numbers.join(",");
    if (same) goTo(asked.step, animate);
    else runNumbers(asked.numbers, asked.step, animate);
    return;
  }
  sayNumbers(null);
  showRun(lessonRun, asked.step, animate);
}

// The numbers in the field: the lesson on them, or the learner's program from them. Once they
// run, the focus leaves the field for the step buttons, where the arrow keys step at once; a
// message keeps it in the field.
export function submitNumbers(text) {
  s.numbersText = text;
  const read = readNumbers(text);
  if (read.error) {
    sayNumbers(read.error);
    show();
    return;
  }
  sayNumbers(null);
  if (s.run.built) s.builder = { ...s.builder, start: "numbers" };
  const focus = { focusAfter: () => byId(byId("next").disabled ? "previous" : "next") };
  if (s.run.built) changeProgram(read.numbers, s.run.statements, undefined, focus);
  else runNumbers(read.numbers, s.index, true, true, focus);
}

export function backToLesson() {
  sayNumbers(null);
  s.numbersText = "";
  showRun(lessonRun, s.index, true, true);
}

// The numbers field as typed: the state follows it, and the field already shows it.
export function setNumbersText(text) {
  s.numbersText = text;
}
