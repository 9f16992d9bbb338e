// The questions of predict mode. Before the page shows what a statement did to the lists or the
// console, the learner guesses it. A question and its answer are read from the run's record, the
// step before and the step after, and what the record says the statement does; nothing here works
// out what a list would do. No DOM here: the tests run it in Node on native runs' records.

import { KINDS, kindOf } from "./kinds/index.js";
import { liveNodes, namesOf, sameWrite } from "./reading.js";
import { runAnswers } from "./state.js";

// Why a step did what it did, and the mistake a wrong guess makes, are its claims' (claims.js).
export { beliefOf, claimKeys, reasonFitsGuess, reasonHolds, reasonsOf, ruleOf } from "./claims.js";
export { sameWrite };

// Which steps the questions are about: null for the default (what a list operation decides),
// "all" for everything that can be asked, or the indices of the steps to ask.
const asks = (ask, index) => ask === null || ask === "all" || ask.includes(index);

// What the standard fixes of assign is what the list holds after, not which nodes hold it: which
// nodes a library keeps is not asked. What *it writes is the value of the node drawn under it, and
// is not asked either. The engine's table marks the same operations (the facts' "unfixed"), which
// a test holds this list to; it stays here since the tests run this module in Node without facts.
export const UNFIXED = ["assign", "print_value"];

// The question that the step at index asks, or null: the first its kinds make (kinds/index.js),
// in their order: where the iterator it sets points; in the links view, which links it changes;
// which iterators stay valid where it makes, destroys or moves nodes while one points at a node;
// which nodes it destroys, in what order it leaves the nodes it moves, or what it writes. A
// statement that makes nodes asks only of the links or the iterators.
export function questionOf(run, index, ask = null, links = false) {
  if (index < 1 || index >= run.steps.length || !asks(ask, index)) return null;
  if (UNFIXED.includes(run.steps[index].op)) return null;
  const before = run.steps[index - 1];
  const after = run.steps[index];
  for (const kind of KINDS) {
    const question = kind.make(run, index, before, after, ask, links);
    if (question) return question;
  }
  return null;
}

// The learner's guess, as kept: the nodes picked, the nodes placed in each list, or the choice.
export const guessOf = (question) => kindOf(question).guess(question);

export const isRight = (question, guess) => kindOf(question).isRight(question, guess);

// Whether the question at index is worth asking on this run, judged from its record: unique with a
// run of equal neighbours and an equal value that is not a neighbour, remove destroying several,
// sort with equal values whose order changes; for the rest, a question whose answer is not the
// list before it (not every node destroyed, a print that differs from the last print).
export function interesting(run, index, ask = "all", links = false) {
  const question = questionOf(run, index, ask, links);
  if (!question) return false;
  const before = run.steps[index - 1];
  const after = run.steps[index];
  // The lists the statement changed, whose live nodes differ before and after it.
  const lists = before.lists.filter((list) => namesOf(liveNodes(list)).join(" ") !==
    namesOf(liveNodes(after.lists.find((each) => each.name === list.name))).join(" "));
  const values = (list) => liveNodes(list).map((node) => node.value);
  const ghosts = after.lists.flatMap((list) => list.nodes.filter((node) => node.ghost));
  if (after.op === "unique") {
    return lists.some((list) => {
      const v = values(list);
      const neighbours = v.some((value, i) => i > 0 && v[i - 1] === value);
      const apart = v.some((value, i) => v.some((other, j) => j > i + 1 && other === value &&
                                                               v.slice(i + 1, j).some((x) => x !== value)));
      return neighbours && apart;
    });
  }
  if (after.op === "remove") return ghosts.length >= 2;
  if (after.op === "sort" || after.op === "sort_greater") {
    return lists.some((list) => new Set(values(list)).size < values(list).length);
  }
  // Else as its kind says: asked only where the order changed, an iterator was set, links
  // changed or an iterator pointed at a node while nodes were made, destroyed or moved.
  return kindOf(question).worth(question, { run, index, lists });
}

// The steps of a run that ask a question.
export const askedSteps = (run, ask = null, links = false) =>
  run.steps.map((step, index) => index).filter((index) => questionOf(run, index, ask, links) !== null);

// Whether the step shown offers its walk: a print, but not while its question is unanswered,
// since the walk would give the answer away.
export function walkOffered(s) {
  const step = s.run.steps[s.index];
  if (!step.walk || s.question) return false;
  return !(s.predicting && !runAnswers(s)[s.index] && questionOf(s.run, s.index, s.ask, s.links) !== null);
}
