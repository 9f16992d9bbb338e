// The kinds of question predict mode asks, one entry a kind, in the order a step is asked them:
// the first whose make() gives a question is the step's. Only an entry's draw() touches the page:
// the tests run the rest in Node on native runs' records. Each entry has
//
//   kind          the question's kind, as its answers are kept and as the tests know it
//   make(run, index, before, after, ask, links)
//                 the question the step at index asks, from the run's steps, or null
//   guess(q)      the learner's guess as kept; isRight(q, guess) judges it
//   worth(q, t)   whether the question is worth asking on another run (questions.js'
//                 interesting(), after each operation's own test): t is { run, index, lists }
//   asStep(t, q, guess)
//                 the step as the guess has it, for the claims' checks; null where the claims
//                 say nothing of such a guess
//   guesses(q)    the guesses it allows, where a claim can be guessed only among them
//   beliefs       how a wrong guess is named: "operation" (its operation's beliefs),
//                 "iterators" (the beliefs about iterators), or null
//   draw(body, q, run, w, ui)
//                 the question asked, drawn into body with predict.js' parts (ui); returns its text
//   said(q, value, w, ui)
//                 a guess or the answer on the stage once answered; compared(q, kept, w), where
//                 the two are not said side by side
//   covers        whether the lists are covered while it is asked, as they would give it away
//   text(q, value, run, w)
//                 a guess or the answer as the record's text
//   lms           { type, response(q, guess) }: its SCORM 1.2 interaction type and the response
//                 for a guess, before the reason
//   sheet         { ask(w, code, q), part(q, w, paper), answer(q, w, letters), marked }: its
//                 question on the worksheet, what is printed under it, its answer in the key, and
//                 whether it is answered by marking the lists drawn

import destroy from "./destroy.js";
import held from "./held.js";
import links from "./links.js";
import order from "./order.js";
import point from "./point.js";
import print from "./print.js";

export const KINDS = [point, links, held, destroy, order, print];

const byKind = new Map(KINDS.map((entry) => [entry.kind, entry]));
export const kindOf = (question) => byKind.get(question.kind);
