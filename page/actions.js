// The actions: everything that changes the page's state, each a named thing the reader does (go
// to a step, run numbers, change the program, answer a question, switch language) or the engine
// does (be ready, fail). Each changes the state, then draws it once.

import { TRIES, drawAnother, withShown } from "./another.js";
import { checkAsk, programAddress, readAddress, readNumbers, runAddress, splitAsk, splitLinks,
         splitView, splitWalk, withAsk, withLinks } from "./address.js";
import { builderStatement, startNumbers } from "./builder.js";
import { draw } from "./draw.js";
import { engineReady as instanceReady, readStatements, readTree, runLesson, runProgram,
         spellStatements } from "./engine.js";
import { facts, lessonData, takes } from "./facts.js";
import { nodeBoxes } from "./lists.js";
import { askedSteps, beliefOf, guessOf, interesting, isRight, questionOf, reasonsOf } from "./questions.js";
import { newSet, withReason, withTry } from "./record.js";
import { collect, csvText, teacherSet } from "./collect.js";
import { isLessonRun, makeProgramRun, makeRun, readingText, refusalText } from "./runs.js";
import { connect, packageShown, reportAnswers } from "./scorm.js";
import { answersKey, runAnswers, state } from "./state.js";
import { chosenSteps, describe, linkOf, summaryOf } from "./teaching.js";
import { words } from "./words.js";
import { turnsOf, walkOffered } from "./walk.js";

const s = state;
const byId = (id) => document.getElementById(id);
const lessonRun = makeRun(lessonData);

function keep(storage, key, value) {
  try {
    storage.setItem(key, value);
  } catch {
    // Not kept: storage is off in this browser.
  }
}

// The engine's answer, or null after a trap, which is said as the message that say() sets; the
// engine makes a new instance meanwhile.
function fromEngine(result, say) {
  if (!result.trapped) return result.value;
  s.engine = "loading";
  say((w) => w.trapped);
  return null;
}
const sayNumbers = (message) => {
  s.numbersMessage = message;
  s.addressWrong = false;
};
// What is wrong with the address: said by the numbers field, as the numbers are, and at the top of
// the stage, where the learner who followed the link is looking.
const sayAddress = (message) => {
  s.numbersMessage = (w) => w.address + message(w);
  s.addressWrong = true;
};
const sayBuilder = (message) => { s.builderMessage = message; };

const clamp = (index) => Math.max(0, Math.min(s.run.steps.length - 1, index));

// ---------------------------------------------------------------------------------------------
// Steps and predict mode.

// focusOn: what takes the focus, found once the step is drawn.
export function goTo(index, animate = true, focusOn = null) {
  s.index = clamp(index);
  s.question = null;
  settleAsk();
  s.walk = null;
  settleWalk();
  s.reasonChoice = null;
  draw(s, { animate, focusOn });
}

// An address's ask=, checked against the run it opened: a step outside the run or one that asks
// nothing is said as a wrong address, and asks nothing. A new ask turns predict mode on for this
// visit only, and the step shown asks its question as → would.
function settleAsk() {
  const check = s.askToCheck;
  if (!check) return;
  s.askToCheck = null;
  const error = check.error ||
    checkAsk(s.ask, s.run.steps.length, (index) => questionOf(s.run, index, "all", s.links) !== null);
  if (error) {
    s.ask = null;
    sayAddress(error);
    return;
  }
  // The collector reads the set; it answers nothing.
  if (!check.fresh || s.view === "collect") return;
  openSet(true);
  s.predicting = true;
  if (!runAnswers(s)[s.index]) s.question = questionOf(s.run, s.index, s.ask, s.links);
}

// An address's walk=, checked against the step it opened: a step that is no print, or a turn its
// loop does not have, is said as a wrong address. A print whose question is still to be answered
// keeps its walk closed.
function settleWalk() {
  const check = s.walkToCheck;
  if (!check) return;
  s.walkToCheck = null;
  const step = s.run.steps[s.index];
  const n = s.index + 1;
  const turns = step.walk ? turnsOf(step) : 0;
  const error = check.error || (!step.walk ? (w) => w.walkNone(n)
    : check.walk >= turns ? (w) => w.walkOutside(check.walk + 1, turns) : null);
  if (error) sayAddress(error);
  else if (walkOffered(s)) s.walk = check.walk;
}

// Inside the print shown: print_list's loop at turn k, or closed (null). The step stays, so
// nothing moves. The focus stays on the walk's controls, on one still enabled, and goes back to
// the control that opens it once it is closed.
export function walkTo(k) {
  if (k !== null && !walkOffered(s)) return;
  s.walk = k === null ? null : Math.max(0, Math.min(turnsOf(s.run.steps[s.index]) - 1, k));
  const focusOn = () => {
    if (k === null) return byId("walk-open");
    const at = document.activeElement;
    if (at && at.closest("#walk") && !at.disabled) return at;
    return ["walk-next", "walk-prev", "walk-close"].map(byId).find((button) => !button.disabled);
  };
  draw(s, { focusOn });
}

// Ask about everything, or only where a list operation decides; the address follows.
export function setAskAll(on) {
  s.ask = on ? "all" : null;
  goTo(s.index, false);
}

// The next step, or in predict mode its question first; while a question is asked, its answer.
export function forward() {
  if (s.question) {
    answer(true);
    return;
  }
  const index = clamp(s.index + 1);
  const question = s.predicting && !runAnswers(s)[index] ? questionOf(s.run, index, s.ask, s.links) : null;
  if (!question) {
    goTo(index);
    return;
  }
  s.index = index;
  s.question = question;
  s.walk = null;
  draw(s, { focusOn: () => byId("question") });
}

// ---------------------------------------------------------------------------------------------
// The record: the set of questions answered and every try at them (page/record.js).

const keepSets = () => keep(sessionStorage, "list_demo.sets", JSON.stringify({ sets: s.sets, set: s.set }));

// The set the run shown answers to, made where there is none. A link's (fromLink) is its own
// address's, or, opened again at another question of it, the set that holds that run; answers
// given elsewhere while a link's set is open stay out of it, so that no set question can be
// dropped by leaving it.
function openSet(fromLink) {
  const key = answersKey(s);
  const address = withLinks(withAsk(runAddress(s.run), s.ask), s.links);
  const current = s.sets[s.set];
  if (current && current.runs.includes(key) && (!fromLink || current.address === address ||
                                                current.runs[0] !== key)) return current;
  const held = s.sets[address] ||
    Object.values(s.sets).find((set) => set.runs.slice(1).includes(key));
  if (held) {
    s.set = held.address;
  } else if (fromLink || !current || !current.fromLink) {
    s.sets[address] = { ...newSet(address, s.run, s.ask, s.links, key, new Date().toISOString()), fromLink };
    s.set = address;
  } else {
    return null;
  }
  keepSets();
  return s.sets[s.set];
}

// A guess or a skip kept as a try at its set question, with what it guessed and what happened in
// both languages, as the record is written in either.
function keepTry(question, result, guess) {
  const set = openSet(false);
  if (!set || !set.asked.includes(question.index)) return;
  const both = (value) => Object.fromEntries(Object.keys(words).map((language) =>
    [language, describe(question, value, s.run, words[language])]));
  const belief = result === "wrong" ? beliefOf(s.run, question.index, guess, s.links) : null;
  s.sets[s.set] = withTry(set, question.index, {
    key: answersKey(s), numbers: s.run.numbers, result, at: new Date().toISOString(), belief,
    guess: result === "skipped" ? null : both(guess), actual: result === "skipped" ? null : both(question.answer),
  });
  keepSets();
}

// Who hands the record in, kept for the tab's session only.
export function setLearner(name, id) {
  s.learner = { name, id };
  keep(sessionStorage, "list_demo.learner", JSON.stringify(s.learner));
  s.summaryStatus = null;
  draw(s);
}

export function answer(skip) {
  const question = s.question;
  const guess = guessOf(question);
  const result = skip ? "skipped" : isRight(question, guess) ? "right" : "wrong";
  s.answers[answersKey(s)] = { ...runAnswers(s), [question.index]: { result, guess } };
  keep(sessionStorage, "list_demo.answers", JSON.stringify(s.answers));
  keepTry(question, result, guess);
  reportAnswers(s);
  const focused = byId("question").contains(document.activeElement);
  goTo(question.index, true, focused ? () => byId("question") : null);
}

// A pick in the question: a node to destroy picked or put back, a node placed in a list or taken
// back out, the list the next node goes into, the line the statement writes; a link picked or put
// back, where an iterator points, whether an iterator is still valid and in which list.
export function pick(action, name, list, at) {
  const question = s.question;
  if (action === "toggle" || action === "toggle-link") {
    question.picked = question.picked.includes(name) ? question.picked.filter((each) => each !== name)
                                                     : [...question.picked, name];
    draw(s, { focus: { pick: name } });
  } else if (action === "place") {
    question.placed[question.into].push(name);
    draw(s, { focus: { pool: at } });
  } else if (action === "unplace") {
    question.placed[list] = question.placed[list].filter((each) => each !== name);
    draw(s, { focus: { row: list, at } });
  } else if (action === "into") {
    question.into = name;
  } else if (action === "choose") {
    question.choice = Number(name);
  } else if (action === "place-at") {
    question.choice = name;
    draw(s, { focus: { pick: name } });
  } else if (action === "mark") {
    question.marked = { ...question.marked, [name]: question.marked[name] ? "" : question.was[name] };
  } else if (action === "mark-as") {
    const [iterator, into = ""] = name.split(" ");
    question.marked = { ...question.marked, [iterator]: into };
  }
}

export function chooseReason(key) {
  s.reasonChoice = key;
}

// The reason chosen after a guess, checked and kept with it; with none chosen, nothing happens.
export function answerReason() {
  const kept = runAnswers(s)[s.index];
  const reasons = reasonsOf(s.run, s.index);
  if (!kept || !reasons || !reasons.choices.includes(s.reasonChoice)) return;
  s.answers[answersKey(s)] = { ...runAnswers(s),
    [s.index]: { ...kept, reason: s.reasonChoice, reasonRight: s.reasonChoice === reasons.right } };
  keep(sessionStorage, "list_demo.answers", JSON.stringify(s.answers));
  const set = s.sets[s.set];
  if (set && set.runs.includes(answersKey(s))) {
    s.sets[s.set] = withReason(set, s.index, answersKey(s), s.reasonChoice, s.reasonChoice === reasons.right);
    keepSets();
  }
  reportAnswers(s);
  s.reasonChoice = null;
  draw(s, { focusOn: () => byId("question") });
}

export function setPredicting(on) {
  s.predicting = on;
  keep(localStorage, "list_demo.predict", on ? "on" : "off");
  goTo(s.index, false);  // a question on screen is put away unanswered
}

export function predictAgain() {
  s.answers[answersKey(s)] = {};
  keep(sessionStorage, "list_demo.answers", JSON.stringify(s.answers));
  reportAnswers(s);
  goTo(0);
}

// The class view's QR code shown or put away (closed by Escape, the dialog is closed already).
export function setQr(open) {
  if (s.qrOpen === open) return;
  s.qrOpen = open;
  draw(s);
}

// The view for a class, on or off; the handout is an address of its own.
export function setView(view) {
  s.view = view;
  draw(s);
}

// The links view asks its own questions: one on screen is put away unanswered.
export function setLinks(on) {
  s.links = on;
  if (s.question) goTo(s.index, false);
  else draw(s);
}

export function switchLanguage() {
  s.language = s.language === "zh" ? "en" : "zh";
  keep(localStorage, "list_demo.language", s.language);
  s.copyStatus = null;
  s.linkStatus = null;
  s.summaryStatus = null;
  draw(s);
}

// ---------------------------------------------------------------------------------------------
// Runs: the lesson's, on the learner's numbers, of the learner's program.

// Shows a run from the step at index. The lists keep their nodes on screen, so that with motion
// the nodes that the new run changes are the ones that move. push: the run is a new entry in the
// browser's history, which Back leaves; runs opened from the address replace theirs.
// asking: the step's question is asked at once.
function showRun(run, index, animate, push, asking = false, focusOn = null) {
  const boxes = nodeBoxes();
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
  const resume = packageShown(s);
  if (resume !== null) {
    s.index = resume;
    s.question = questionOf(run, resume, s.ask, s.links);
  }
  s.editing = null;
  settleAsk();
  s.walk = null;
  settleWalk();
  draw(s, { animate, boxes, push, focusOn });
}

// The lesson on numbers, run by the engine, or why it cannot be: what was shown stays shown.
// Whether they run, or will once the engine is ready.
export function runNumbers(numbers, index, animate, push) {
  if (s.engine !== "ready") {
    if (s.engine === "failed") {
      sayNumbers((w) => w.engineFailed);
    } else {
      s.waiting = { numbers, index };
      s.index = clamp(index);
      s.question = null;
      s.walk = null;
    }
    draw(s, { animate });
    return s.engine !== "failed";
  }
  const data = fromEngine(runLesson(numbers), sayNumbers);
  if (data === null) {
    draw(s);
    return false;
  }
  if (!s.engineAgrees || data.steps.length !== lessonData.steps.length) {
    sayNumbers((w) => w.disagrees);
    draw(s);
    return false;
  }
  sayNumbers(null);
  showRun(makeRun(data), index, animate, push);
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
function recordProgram(numbers, statements, say = sayBuilder) {
  const data = fromEngine(runProgram(numbers, statements), say);
  if (data === null) return null;
  const codes = data.steps.slice(data.first, data.first + data.ran).map((step) => step.code);
  const address = `#nums=${(numbers || []).join(",")}&prog=${programAddress(codes)}`;
  const stop = data.ran < statements.length
    ? (w) => refusalText(w, data, statements[data.ran]) : null;
  return { run: makeProgramRun(data, statements, address), stop, ran: data.ran };
}

// Whether the engine cannot take a program now; if so, the builder says why.
function engineAbsent() {
  if (s.engine === "ready") return false;
  sayBuilder((w) => (s.engine === "failed" ? w.engineFailed : w.loading));
  draw(s);
  return true;
}

// Runs the program with these statements, from this start, and shows the step of statement shown
// (the last by default), as a new entry in the history. Shows nothing new, and says why, when a
// statement would not run.
export function changeProgram(numbers, statements, shown = statements.length - 1, focusOn = null) {
  if (engineAbsent()) return false;
  const made = recordProgram(numbers, statements);
  if (made === null || made.stop) {
    if (made) sayBuilder(made.stop);
    draw(s);
    return false;
  }
  sayBuilder(null);
  if (statements.length === 0) showRun(runOfNumbers(numbers), 0, true, true, false, focusOn);
  else showRun(made.run, made.run.first + shown, true, true, false, focusOn);
  return true;
}

// A program from the address: what runs of it is shown, and what does not is said.
function openProgram(numbers, text, index, animate) {
  if (s.engine !== "ready") {
    if (s.engine === "failed") {
      sayBuilder((w) => w.engineFailed);
    } else {
      s.waiting = { numbers, program: text, index };
      s.index = clamp(index ?? 0);
      s.question = null;
      s.walk = null;
    }
    draw(s, { animate });
    return;
  }
  sayNumbers(null);
  byId("builder").open = true;
  byId(numbers ? "start-numbers" : "start-empty").checked = true;
  const read = fromEngine(readStatements(text), sayBuilder);
  if (read === null) {
    draw(s);
    return;
  }
  // Past the last statement the page takes, the program is long enough: nothing is left out.
  const unread = read.error === "read_all" ? null
    : read.error === "too_many" ? (w) => readingText(w, read)
    : (w) => w.inAddress(readingText(w, read));
  if (read.statements.length === 0) {
    sayBuilder(unread);
    showRun(runOfNumbers(numbers), index ?? 0, animate);
    return;
  }
  const made = recordProgram(numbers, read.statements);
  if (made === null) {
    draw(s);
    return;
  }
  sayBuilder(made.stop ? (w) => w.inAddress(made.stop(w)) : unread);
  // With no step, a program opens at its first statement.
  showRun(made.run, index ?? made.run.first, animate);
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
  if (asked.text !== undefined && asked.text !== null) byId("numbers").value = asked.text;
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
    const same = s.run.built &&
      (hash === s.run.address || hash.startsWith(s.run.address + "&step="));
    if (same) goTo(asked.step ?? s.run.first, animate);
    else openProgram(asked.numbers, asked.program, asked.step, animate);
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
  const read = readNumbers(text);
  if (read.error) {
    sayNumbers(read.error);
    draw(s);
    return;
  }
  sayNumbers(null);
  if (s.run.built) byId("start-numbers").checked = true;
  if (s.run.built ? changeProgram(read.numbers, s.run.statements) : runNumbers(read.numbers, s.index, true, true)) {
    byId(byId("next").disabled ? "previous" : "next").focus();
  }
}

export function backToLesson() {
  sayNumbers(null);
  byId("numbers").value = "";
  showRun(lessonRun, s.index, true, true);
}

// ---------------------------------------------------------------------------------------------
// The builder.

const lessonNumbers = lessonData.numbers;

// The builder's fields changed: the statement they make, as the engine spells it.
export function builderChanged() {
  const made = builderStatement();
  s.preview = "";
  if (made.statement && instanceReady()) {
    const codes = fromEngine(spellStatements([made.statement]), sayBuilder);
    if (codes) s.preview = codes[0];
  }
  draw(s);
}

// New statements where the learner asked: at the end, before a statement, or in place of one.
// The text box keeps its text until they run, and is then cleared.
function place(statements, typed) {
  const now = s.run.built ? s.run.statements : [];
  const { at = now.length, replace = false } = s.editing || {};
  const program = [...now];
  program.splice(at, replace ? 1 : 0, ...statements);
  s.typedWrong = typed;
  if (program.length > facts.maxStatements) {
    sayBuilder((w) => w.tooManyStatements(facts.maxStatements));
    draw(s);
  } else if (changeProgram(startNumbers(s.run, lessonNumbers), program, at + statements.length - 1) && typed) {
    byId("b-text").value = "";
  }
}

export function addStatement() {
  const made = builderStatement();
  if (!made.error && takes(made.statement.operation).includes("name") && !engineAbsent()) {
    // The name given is read back as a typed one is: C++'s keywords, the program's own names and
    // what is no name are refused as typed.
    const read = fromEngine(readTree([made.statement]), sayBuilder);
    if (read && read.error !== "read_all") {
      sayBuilder((w) => readingText(w, read, (s.editing ? s.editing.at : s.run.built ? s.run.statements.length : 0) + 1));
    }
    if (!read || read.error !== "read_all") {
      s.typedWrong = false;
      draw(s);
      return;
    }
  }
  if (!made.error) {
    place([made.statement], false);
    return;
  }
  sayBuilder(made.error);
  s.typedWrong = false;
  draw(s);
}

// Statements typed as C++, read by the engine as an address's are.
export function addTyped(text) {
  if (engineAbsent()) return;
  const read = fromEngine(readStatements(text), sayBuilder);
  if (read && read.error !== "read_all") {
    const first = (s.editing ? s.editing.at : s.run.built ? s.run.statements.length : 0) + 1;
    sayBuilder((w) => readingText(w, read, first));
    s.typedWrong = true;
  }
  if (!read || read.error !== "read_all" || read.statements.length === 0) {
    draw(s);
    return;
  }
  place(read.statements, true);
}

// A statement of the program to change in place (replace) or to insert before, in the text box.
export function editStatement(at, replace) {
  s.editing = { at, replace };
  byId("b-text").value = replace ? s.run.steps[s.run.first + at].code : "";
  sayBuilder(null);
  draw(s);
  byId("b-text").focus();
}

export function cancelEdit() {
  s.editing = null;
  byId("b-text").value = "";
  sayBuilder(null);
  draw(s);
}

// The focus goes to the statement that took the removed one's place, or to the last, or to the
// text box when none is left, rather than to nowhere with the removed button.
export function removeStatement(i) {
  const code = s.run.steps[s.run.first + i].code;
  const statements = s.run.statements.filter((each, j) => j !== i);
  const next = () => {
    const buttons = byId("b-statements").querySelectorAll("[data-remove]");
    return buttons[Math.min(i, buttons.length - 1)] || byId("b-text");
  };
  if (changeProgram(s.run.numbers, statements, statements.length - 1, next)) return;
  // A later statement would not run without this one: the program stays as it was.
  const stop = s.builderMessage;
  if (stop) sayBuilder((w) => w.cannotRemove(code, stop(w)));
  draw(s);
}

export const resetProgram = () => changeProgram(s.run.numbers, []);

// The start changed: the program again from there, or back to where it started if it does not
// run from there.
export function changeStart() {
  if (s.run.built && !changeProgram(startNumbers(s.run, lessonNumbers), s.run.statements)) {
    byId(s.run.numbers ? "start-numbers" : "start-empty").checked = true;
  }
  builderChanged();
}

// A node clicked while the builder is open chooses the position it stands at, or for a splice of
// one node, the node to move.
export function pickPosition(list, index) {
  const operation = Number(byId("b-operation").value);
  if (takes(operation).includes("from") && list === Number(byId("b-other").value) &&
      list !== Number(byId("b-list").value)) {
    byId("b-from").value = index;
  } else if (takes(operation).includes("position")) {
    byId("b-list").value = list;
    draw(s);  // the positions of that list
    byId("b-position").value = index === 0 ? facts.atBegin : index;
  }
  builderChanged();
}

// ---------------------------------------------------------------------------------------------
// Taking the program away.

function copyStatus(word) {
  s.copyStatus = word;
  draw(s);
}

// Copies text, then says(word): copied or notCopied.
function copyText(text, says) {
  const fallback = () => {
    // Where the clipboard API is not offered (older browsers, some pages from disk).
    const scratch = document.createElement("textarea");
    scratch.value = text;
    document.body.append(scratch);
    scratch.select();
    const done = document.execCommand("copy");
    scratch.remove();
    says(done ? "copied" : "notCopied");
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(() => says("copied"), fallback);
  } else {
    fallback();
  }
}

function saveText(text, type, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

export const copyProgram = () => copyText(s.run.program, copyStatus);

export function saveProgram() {
  saveText(s.run.program, "text/x-c++src", "list_demo.cpp");
  copyStatus("saved");
}

// ---------------------------------------------------------------------------------------------
// Teaching: the questions a teacher sets, another question like this one, the results handed in.

// The questions panel opened or closed: its steps are drawn only while it is open.
export const showQuestionsPanel = () => draw(s);

// A step ticked or not in the questions panel.
export function tickStep(index, on) {
  const steps = chosenSteps(s).filter((each) => each !== index);
  s.chosen = on ? [...steps, index].sort((a, b) => a - b) : steps;
  s.linkStatus = null;
  draw(s);
}

// Every step that can ask ticked in the questions panel, or none.
export function tickAllSteps(on) {
  s.chosen = on ? askedSteps(s.run, "all", s.links) : [];
  s.linkStatus = null;
  draw(s);
}

// Where the browser does not copy, the text is on screen to select.
const shownText = (word) => (word === "notCopied" ? "selectIt" : word);

export const copyLink = () => copyText(linkOf(s.run, chosenSteps(s), s.links), (word) => {
  s.linkStatus = shownText(word);
  draw(s);
});

const summaryStatus = (word) => {
  s.summaryStatus = shownText(word);
  draw(s);
};
// A record is handed in with a name and a student number: without them, the field wanting one is
// focused and the page says so.
function learnerMissing() {
  const missing = ["learner-name", "learner-id"].map(byId).find((field) => !field.value.trim());
  if (!missing) return false;
  summaryStatus("needName");
  missing.focus();
  return true;
}

export function copySummary() {
  if (!learnerMissing()) copyText(summaryOf(s), summaryStatus);
}

// The collector's text: typed or pasted, or files chosen or dropped, added at its end.
export function setCollectText(text) {
  s.collectText = text;
  draw(s);
}

export async function addCollectFiles(files) {
  const texts = await Promise.all([...files].map((file) => file.text()));
  const kept = s.collectText.trim();
  setCollectText([...(kept ? [kept] : []), ...texts.map((text) => text.replace(/^\uFEFF/, "").trim())].join("\n\n"));
}

export function saveCollectCsv() {
  // csvText starts with the byte-order mark.
  saveText(csvText(collect(s.collectText, teacherSet(s)), s.language), "text/csv;charset=utf-8", "list_demo-records.csv");
}

export function saveSummary() {
  if (learnerMissing()) return;
  saveText(summaryOf(s), "text/plain;charset=utf-8", "list_demo-results.txt");
  summaryStatus("savedSummary");
}

// The same statements on other numbers, chosen at random and run by the engine until the record
// makes this step's question worth asking; numbers this visit has shown are not taken again. The
// run is a new entry in the history, opened at the question.
export function anotherLike() {
  const run = s.run;
  const index = s.question ? s.question.index : s.index;
  const sayAnother = (message) => { s.anotherMessage = message; };
  if (!run.numbers) return;
  if (s.engine !== "ready" || !s.engineAgrees) {
    sayAnother((w) => (s.engine === "failed" ? w.engineFailed : w.anotherWait));
    draw(s);
    return;
  }
  // A run, null after a trap (said; a new instance is on its way), or undefined to draw again.
  const found = drawAnother(run.numbers.length, withShown(s.seen, run.numbers), (numbers) => {
    let made;
    if (run.built) {
      const recorded = recordProgram(numbers, run.statements, sayAnother);
      made = recorded && (recorded.stop ? undefined : recorded.run);
    } else {
      const data = fromEngine(runLesson(numbers), sayAnother);
      made = data && (data.steps.length === lessonData.steps.length ? makeRun(data) : undefined);
    }
    if (made === null) return null;
    return made && made.steps.length === run.steps.length && interesting(made, index, s.ask, s.links) ? made : undefined;
  });
  if (found === null) {
    sayAnother((w) => w.anotherNone(TRIES));
  } else if (found.made !== null) {
    if (!run.built) byId("numbers").value = found.numbers.join(" ");
    // Its tries are tries at the set's question.
    const set = s.sets[s.set];
    const key = answersKey({ run: found.made, links: s.links });
    if (set && set.runs.includes(answersKey(s)) && !set.runs.includes(key)) {
      s.sets[s.set] = { ...set, runs: [...set.runs, key] };
      keepSets();
    }
    showRun(found.made, index, true, true, true);
    byId("question").focus();
    return;
  }
  draw(s);
}

// ---------------------------------------------------------------------------------------------
// The engine.

// An instance is ready, the first or a new one after a trap: the first time, its run of the
// lesson's numbers tells its library and whether it runs the lesson's statements; then what was
// asked for meanwhile runs.
export function engineIsReady() {
  s.engine = "ready";
  document.documentElement.dataset.engine = "ready";
  if (!s.engineChecked) {
    const data = fromEngine(runLesson(lessonData.numbers), sayNumbers);
    if (data === null) return;  // a new instance is on its way
    s.engineChecked = true;
    s.engineLibrary = data.library;
    s.engineAgrees = isLessonRun(data);
    performance.mark("list_demo:engine-ready");
  }
  const waiting = s.waiting;
  s.waiting = null;
  if (waiting && waiting.program !== undefined) {
    openProgram(waiting.numbers, waiting.program, waiting.index, false);
  } else if (waiting) {
    runNumbers(waiting.numbers, waiting.index, false);
  } else {
    builderChanged();
  }
}

export function engineFailed() {
  s.engine = "failed";
  document.documentElement.dataset.engine = "failed";
  if (s.waiting) {
    s.waiting = null;
    sayNumbers((w) => w.engineFailed);
  }
  draw(s);
}

// The page as the address asks for it, at once: the lesson's own run needs no engine.
export function start() {
  s.run = lessonRun;
  try {
    if (localStorage.getItem("list_demo.language") === "en") s.language = "en";
    s.predicting = localStorage.getItem("list_demo.predict") === "on";
    s.answers = JSON.parse(sessionStorage.getItem("list_demo.answers")) || {};
    const kept = JSON.parse(sessionStorage.getItem("list_demo.sets"));
    if (kept) Object.assign(s, { sets: kept.sets, set: kept.set });
    s.learner = JSON.parse(sessionStorage.getItem("list_demo.learner")) || s.learner;
  } catch {
    // Chinese, not predicting.
  }
  // Under a learning management system, the questions its package asks, unless the address asks.
  const lms = connect(s);
  if (lms && lms.address && location.hash.length <= 1) history.replaceState(null, "", lms.address);
  followAddress(false);
}

