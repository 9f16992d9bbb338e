// The actions of answering: a guess, a pick in the question, a reason, predict mode on or off and
// again from the start, and the record of the set of questions answered and every try at them
// (page/record.js), kept in sessionStorage.

import { runAddress, withAsk, withLinks } from "../address.js";
import { beliefOf, guessOf, isRight, reasonsOf } from "../questions.js";
import { newSet, withTry } from "../record.js";
import { reportAnswers } from "../scorm.js";
import { answersKey, runAnswers } from "../state.js";
import { describe } from "../teaching.js";
import { words } from "../words.js";
import { byId, keep, s, show } from "./common.js";
import { goTo } from "./steps.js";

// The record: the set of questions answered and every try at them (page/record.js).

export const keepSets = () => keep(sessionStorage, "list_demo.sets", JSON.stringify({ sets: s.sets, set: s.set }));

// The set the run shown answers to, made where there is none. A link's (fromLink) is its own
// address's, or, opened again at another question of it, the set that holds that run; answers
// given elsewhere while a link's set is open stay out of it, so that no set question can be
// dropped by leaving it.
export function openSet(fromLink) {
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
// both languages, as the record is written in either, and the reason chosen with the guess.
function keepTry(question, result, guess, reason) {
  const set = openSet(false);
  if (!set || !set.asked.includes(question.index)) return;
  const both = (value) => Object.fromEntries(Object.keys(words).map((language) =>
    [language, describe(question, value, s.run, words[language])]));
  const belief = result === "wrong" ? beliefOf(s.run, question.index, guess, s.links) : null;
  s.sets[s.set] = withTry(set, question.index, {
    key: answersKey(s), numbers: s.run.numbers, result, at: new Date().toISOString(), belief,
    guess: result === "skipped" ? null : both(guess), actual: result === "skipped" ? null : both(question.answer),
    ...reason,
  });
  keepSets();
}

// After an answer (with its reason) or a fresh start, a learning management system is told (scorm.js).
function report() {
  const reported = reportAnswers(s);
  if (!reported) return;
  s.lms = reported.lms;
  s.lmsError = reported.error;
}

// Who hands the record in, kept for the tab's session only.
export function setLearner(name, id) {
  s.learner = { name, id };
  keep(sessionStorage, "list_demo.learner", JSON.stringify(s.learner));
  s.summaryStatus = null;
  show();
}

// A guess with the reason chosen for it, or a skip, which takes none. A guess at a step that asks
// why waits, asking for a reason, until one is chosen: the result would give the reason away.
export function answer(skip) {
  const question = s.question;
  const reasons = skip ? null : reasonsOf(s.run, question.index);
  if (reasons && !reasons.choices.includes(s.reasonChoice)) {
    s.reasonMissing = true;
    show({ focusOn: () => document.querySelector("#reason input:checked, #reason input") });
    return;
  }
  const guess = guessOf(question);
  const result = skip ? "skipped" : isRight(question, guess) ? "right" : "wrong";
  const reason = reasons ? { reason: s.reasonChoice, reasonRight: s.reasonChoice === reasons.right } : {};
  s.answers[answersKey(s)] = { ...runAnswers(s), [question.index]: { result, guess, ...reason } };
  keep(sessionStorage, "list_demo.answers", JSON.stringify(s.answers));
  keepTry(question, result, guess, reason);
  report();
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
    show({ focus: { pick: name } });
  } else if (action === "place") {
    question.placed[question.into].push(name);
    show({ focus: { pool: at } });
  } else if (action === "unplace") {
    question.placed[list] = question.placed[list].filter((each) => each !== name);
    show({ focus: { row: list, at } });
  } else if (action === "into") {
    question.into = name;
  } else if (action === "choose") {
    question.choice = Number(name);
  } else if (action === "place-at") {
    question.choice = name;
    show({ focus: { pick: name } });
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

export function setPredicting(on) {
  s.predicting = on;
  keep(localStorage, "list_demo.predict", on ? "on" : "off");
  goTo(s.index, false);  // a question on screen is put away unanswered
}

export function predictAgain() {
  s.answers[answersKey(s)] = {};
  keep(sessionStorage, "list_demo.answers", JSON.stringify(s.answers));
  report();
  goTo(0);
}
