// The questions of predict mode. Before the page shows what a statement did to the lists or the
// console, the learner guesses it. A question and its answer are read from the run's record, the
// step before and the step after, and what the record says the statement does; nothing here works
// out what a list would do. No DOM here: the tests run it in Node on native runs' records.

const liveNodes = (list) => list.nodes.filter((node) => !node.ghost);
const namesOf = (nodes) => nodes.map((node) => node.node);

// What the step at index wrote: the text it added to the console, or the command interpreter's
// prompt ({ pause: true }); null if it wrote nothing.
function writtenBy(run, index) {
  const before = run.steps[index - 1];
  const after = run.steps[index];
  if (after.pause && !before.pause) return { pause: true };
  if (after.console.length > before.console.length && after.console.startsWith(before.console)) {
    return { text: after.console.slice(before.console.length) };
  }
  return null;
}

const sameWrite = (a, b) => Boolean(a.pause) === Boolean(b.pause) && a.text === b.text;

// What writes a list's elements: the questions ask what it writes only if that changed since the
// last of them. Headings, line ends and the pause are shown, not asked, unless everything is.
const PRINTS = ["print", "copy"];

function printsSomethingNew(run, index, write) {
  if (!PRINTS.includes(run.steps[index].op) || write.pause) return false;
  for (let j = index - 1; j > 0; j--) {
    if (PRINTS.includes(run.steps[j].op)) {
      const last = writtenBy(run, j);
      return !last || !sameWrite(last, write);
    }
  }
  return true;
}

// Which steps the questions are about: null for the default (what a list operation decides),
// "all" for everything that can be asked, or the indices of the steps to ask.
const asks = (ask, index) => ask === null || ask === "all" || ask.includes(index);

// The question that the step at index asks, or null: which nodes it destroys, in what order it
// leaves the nodes it moves, or what it writes. A statement that makes nodes asks nothing.
export function questionOf(run, index, ask = null) {
  if (index < 1 || index >= run.steps.length || !asks(ask, index)) return null;
  const before = run.steps[index - 1];
  const after = run.steps[index];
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
  // The other choices are what the run's other statements really wrote, the nearest first; for a
  // print, what the other prints wrote first, so that no choice is ruled out at a glance.
  const others = [];
  for (let j = 1; j < run.steps.length; j++) {
    const other = j === index ? null : writtenBy(run, j);
    if (other && !sameWrite(other, write) && !others.some((each) => sameWrite(each.write, other))) {
      others.push({ write: other, at: j });
    }
  }
  const print = PRINTS.includes(run.steps[index].op);
  const kin = (at) => (print && PRINTS.includes(run.steps[at].op) ? 0 : 1);
  others.sort((a, b) => kin(a.at) - kin(b.at) || Math.abs(a.at - index) - Math.abs(b.at - index));
  const choices = [...others.slice(0, 3), { write, at: index }]
    .sort((a, b) => a.at - b.at).map((each) => each.write);
  return { index, kind: "print", answer: write, choices, choice: null };
}

// The learner's guess, as kept: the nodes picked, the nodes placed in each list, or the choice.
export function guessOf(question) {
  if (question.kind === "destroy") return question.picked;
  if (question.kind === "order") return question.placed;
  return question.choice === null ? null : question.choices[question.choice];
}

export function isRight(question, guess) {
  if (question.kind === "destroy") {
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
export function interesting(run, index, ask = "all") {
  const question = questionOf(run, index, ask);
  if (!question) return false;
  const before = run.steps[index - 1];
  const after = run.steps[index];
  const name = (after.code.match(/^(\w+)\./) || [])[1];
  const lists = before.lists.filter((list) => list.name === name);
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
    return lists.some((list) => {
      const v = values(list);
      const order = namesOf(liveNodes(after.lists.find((each) => each.name === list.name)));
      return new Set(v).size < v.length && order.join(" ") !== namesOf(liveNodes(list)).join(" ");
    });
  }
  if (question.kind === "destroy") {
    return before.lists.flatMap((list) => liveNodes(list)).length > question.answer.length;
  }
  if (question.kind === "order") return true;  // asked only where the order changed
  const write = question.answer;
  return PRINTS.includes(after.op) && !write.pause && printsSomethingNew(run, index, write);
}

// The steps of a run that ask a question.
export const askedSteps = (run, ask = null) =>
  run.steps.map((step, index) => index).filter((index) => questionOf(run, index, ask) !== null);
