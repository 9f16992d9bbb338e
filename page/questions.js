// The questions of predict mode. Before the page shows what a statement did to the lists or the
// console, the learner guesses it. A question and its answer are read from the run's record, the
// step before and the step after, and what the record says the statement does; nothing here works
// out what a list would do. No DOM here: the tests run it in Node on native runs' records.

import { ascending, elementsText, lastPrintBefore, liveNodes, namesOf, PRINTS,
         printsSomethingNew, sameWrite, writtenBy } from "./reading.js";

// Why a step did what it did, and the mistake a wrong guess makes, are its claims' (claims.js).
export { beliefOf, claimKeys, reasonFitsGuess, reasonHolds, reasonsOf, ruleOf } from "./claims.js";
export { sameWrite };

// Which steps the questions are about: null for the default (what a list operation decides),
// "all" for everything that can be asked, or the indices of the steps to ask.
const asks = (ask, index) => ask === null || ask === "all" || ask.includes(index);

// What the standard fixes of assign is what the list holds after, not which nodes hold it: which
// nodes a library keeps is not asked. What *it writes is the value of the node drawn under it, and
// is not asked either.
const UNFIXED = ["assign", "print_value"];

// Where an iterator a step leaves points: "one c", or "one end" at a list's head node; "" for one
// never set.
const placeOf = (held) => (held && held.list !== undefined ? `${held.list} ${held.node ?? "end"}` : "");
// What a pick of a place is known by: the node's name, or "end one" for one's head node.
const pickOf = (held) => held.node ?? `end ${held.list}`;
const heldBy = (step) => new Map((step.iterators || []).map((held) => [held.name, held]));

// The iterator the statement set, moved or declared, valid after it; null if none. An iterator
// whose node a splice took to another list was not set: it points at the same node. Iterators are
// recorded from the first one held on, so one is declared only where others were recorded before.
function setBy(before, after) {
  if (!before.iterators) return null;
  const was = heldBy(before);
  // A node's iterator is set where its node differs; end()'s where its list does.
  const moved = (held, then) => !then ||
    (held.node === null ? placeOf(held) !== placeOf(then) : held.node !== then.node);
  const set = (after.iterators || []).filter((held) => held.valid && held.list !== undefined &&
    moved(held, was.get(held.name)));
  return set.length === 1 ? set[0] : null;
}

// A link as the questions know it, from the cost's "one a next": "a next", or "end one next" for
// a head node's, since a node keeps its name in any list and a head node its list's.
const linkId = (changed) => {
  const [list, node, dir] = changed.split(" ");
  return node === "end" ? `end ${list} ${dir}` : `${node} ${dir}`;
};

// The links the step at index changed that were there before it: a node's that lived, or a head
// node's of a list there was. The links of a node it made are new, not changed.
function changedLinks(run, index) {
  const before = run.steps[index - 1];
  const cost = run.steps[index].cost;
  if (!cost) return [];
  const alive = new Set(before.lists.flatMap((list) => namesOf(liveNodes(list))));
  const lists = new Set(before.lists.map((list) => list.name));
  return cost[4].filter((changed) => {
    const [list, node] = changed.split(" ");
    return node === "end" ? lists.has(list) : alive.has(node);
  }).map(linkId).sort();
}

// Which iterators a statement may leave invalid, or take to another list, is asked where it made,
// destroyed or moved nodes while an iterator pointed at a node: each iterator valid before, and
// where it stands after ("" where it is invalid).
function heldQuestion(index, before, after) {
  const was = (before.iterators || []).filter((held) => held.valid && held.list !== undefined);
  if (!was.some((held) => held.node !== null)) return null;
  const listOfNode = (lists) => new Map(lists.flatMap((list) => namesOf(liveNodes(list)).map((name) => [name, list.name])));
  const then = listOfNode(before.lists);
  const now = listOfNode(after.lists);
  const moved = [...then].some(([name, list]) => now.has(name) && now.get(name) !== list);
  const changed = moved || then.size !== now.size || [...now.keys()].some((name) => !then.has(name)) ||
    after.lists.some((list) => list.nodes.some((node) => node.ghost));
  if (!changed) return null;
  const nowHeld = heldBy(after);
  const answer = Object.fromEntries(was.map((held) => {
    const it = nowHeld.get(held.name);
    return [held.name, it && it.valid ? it.list : ""];
  }));
  return {
    index, kind: "held", answer, moved,
    was: Object.fromEntries(was.map((held) => [held.name, held.list])),
    at: Object.fromEntries(was.map((held) => [held.name, held.node])),
    lists: after.lists.map((list) => list.name),
    marked: {},
  };
}

// The question that the step at index asks, or null: where the iterator it sets points; in the
// links view, which links it changes; which iterators stay valid where it makes, destroys or moves
// nodes while one points at a node; which nodes it destroys, in what order it leaves the nodes it
// moves, or what it writes. A statement that makes nodes asks only of the links or the iterators.
export function questionOf(run, index, ask = null, links = false) {
  if (index < 1 || index >= run.steps.length || !asks(ask, index)) return null;
  if (UNFIXED.includes(run.steps[index].op)) return null;
  const before = run.steps[index - 1];
  const after = run.steps[index];
  const set = setBy(before, after);
  if (set) {
    return {
      index, kind: "point", iterator: set.name, answer: pickOf(set), choice: null,
      lists: before.lists.map((list) => ({ name: list.name, nodes: liveNodes(list) })),
    };
  }
  const relinked = links ? changedLinks(run, index) : [];
  if (relinked.length) {
    return {
      index, kind: "links", answer: relinked, picked: [],
      lists: before.lists.map((list) => ({ name: list.name, nodes: liveNodes(list) })),
    };
  }
  const held = heldQuestion(index, before, after);
  if (held) return held;
  const destroyed = after.lists.flatMap((list) => namesOf(list.nodes.filter((node) => node.ghost)));
  if (destroyed.length) {
    return {
      index, kind: "destroy", answer: destroyed, picked: [],
      lists: before.lists.map((list) => ({ name: list.name, nodes: liveNodes(list) }))
        .filter((list) => list.nodes.length),
    };
  }
  const was = new Map(before.lists.map((list) => [list.name, liveNodes(list)]));
  const alive = new Set(before.lists.flatMap((list) => namesOf(liveNodes(list))));
  const born = after.lists.some((list) => liveNodes(list).some((node) => !alive.has(node.node)));
  const changed = after.lists.filter((list) =>
    namesOf(liveNodes(list)).join(" ") !== namesOf(was.get(list.name) || []).join(" "));
  if (changed.length && !born) {
    return {
      index, kind: "order",
      answer: Object.fromEntries(changed.map((list) => [list.name, namesOf(liveNodes(list))])),
      pool: changed.flatMap((list) => was.get(list.name) || []),
      placed: Object.fromEntries(changed.map((list) => [list.name, []])),
      into: changed[0].name,
    };
  }
  const write = writtenBy(run, index);
  if (!write || (ask === null && !printsSomethingNew(run, index, write))) return null;
  const print = PRINTS.includes(run.steps[index].op);
  // The other choices: for a print, its list's elements as the beliefs about a print have them
  // (the last print's text, backwards, sorted, only the first); for the rest, what the statements
  // before it really wrote, the nearest first. None that a later step writes, so that no choice
  // gives away what the run has not shown yet.
  const others = [];
  const later = run.steps.slice(index + 1).map((step, k) => writtenBy(run, index + 1 + k)).filter(Boolean);
  const offer = (other) => {
    if (other && !sameWrite(other, write) && !others.some((each) => sameWrite(each, other)) &&
        !later.some((each) => sameWrite(each, other))) others.push(other);
  };
  if (print) {
    const nodes = liveNodes(after.lists.find((list) => elementsText(liveNodes(list)) === write.text) || after.lists[0]);
    offer(lastPrintBefore(run, index) ?? null);
    for (const order of [(all) => [...all].reverse(), ascending, (all) => all.slice(0, 1)]) {
      offer({ text: elementsText(order(nodes)) });
    }
  } else {
    // Nothing at all, as if the output waited for std::endl; for std::endl, a space.
    offer({ text: "" });
    if (run.steps[index].op === "endl") offer({ text: " " });
    for (let j = index - 1; j > 0; j--) offer(writtenBy(run, j));
  }
  const all = [write, ...others.slice(0, 3)];
  const turn = index % all.length;
  const choices = [...all.slice(turn), ...all.slice(0, turn)];
  return { index, kind: "print", answer: write, choices, choice: null };
}

// The learner's guess, as kept: the nodes picked, the nodes placed in each list, or the choice.
export function guessOf(question) {
  if (question.kind === "destroy" || question.kind === "links") return question.picked;
  if (question.kind === "order") return question.placed;
  if (question.kind === "held") {
    return Object.fromEntries(Object.keys(question.answer).map((name) => [name, question.marked[name] ?? ""]));
  }
  if (question.kind === "point") return question.choice;
  return question.choice === null ? null : question.choices[question.choice];
}

export function isRight(question, guess) {
  if (question.kind === "point") return guess === question.answer;
  if (question.kind === "held") {
    return Object.entries(question.answer).every(([name, list]) => (guess[name] ?? "") === list);
  }
  if (question.kind === "destroy" || question.kind === "links") {
    return guess.length === question.answer.length &&
           question.answer.every((name) => guess.includes(name));
  }
  if (question.kind === "order") {
    return Object.entries(question.answer).every(([name, order]) =>
      (guess[name] || []).join(" ") === order.join(" "));
  }
  return guess !== null && sameWrite(guess, question.answer);
}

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
  if (question.kind === "destroy") {
    return lists.flatMap((list) => liveNodes(list)).length > question.answer.length;
  }
  // Asked only where the order changed, an iterator was set, links changed or an iterator
  // pointed at a node while nodes were made, destroyed or moved.
  if (["order", "point", "links", "held"].includes(question.kind)) return true;
  const write = question.answer;
  return PRINTS.includes(after.op) && !write.pause && printsSomethingNew(run, index, write);
}

// The steps of a run that ask a question.
export const askedSteps = (run, ask = null, links = false) =>
  run.steps.map((step, index) => index).filter((index) => questionOf(run, index, ask, links) !== null);
