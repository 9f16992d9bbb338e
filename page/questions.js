// The questions of predict mode. Before the page shows what a statement did to the lists or the
// console, the learner guesses it. A question and its answer are read from the run's record, the
// step before and the step after, and what the record says the statement does; nothing here works
// out what a list would do. No DOM here: the tests run it in Node on native runs' records.

const liveNodes = (list) => list.nodes.filter((node) => !node.ghost);
const namesOf = (nodes) => nodes.map((node) => node.node);
const ascending = (nodes) => [...nodes].sort((a, b) => a.value - b.value);
const descending = (nodes) => [...nodes].sort((a, b) => b.value - a.value);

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

// A list's elements as a print writes them: each value and a space.
const elementsText = (nodes) => nodes.map((node) => `${node.value} `).join("");

export const sameWrite = (a, b) => Boolean(a.pause) === Boolean(b.pause) && a.text === b.text;

// What writes a list's elements: the questions ask what it writes only if that changed since the
// last of them. Headings, line ends and the pause are shown, not asked, unless everything is.
const PRINTS = ["print", "copy"];

// What the run's last print before the step at index wrote; undefined if none, null if it wrote
// nothing.
function lastPrintBefore(run, index) {
  for (let j = index - 1; j > 0; j--) {
    if (PRINTS.includes(run.steps[j].op)) return writtenBy(run, j);
  }
  return undefined;
}

function printsSomethingNew(run, index, write) {
  if (!PRINTS.includes(run.steps[index].op) || write.pause) return false;
  const last = lastPrintBefore(run, index);
  return !last || !sameWrite(last, write);
}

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
// ---------------------------------------------------------------------------------------------
// Why: after a guess, the learner chooses the reason the step did what it did. Each operation has
// a set of claims, the rule first and then beliefs people hold about it, each with a check on the
// record: does what this step did, from the step before to the step after, agree with the claim?
// The rule must agree; the beliefs offered are those this step refutes, so that what the learner
// sees decides it.

// The step's lists before and after (live nodes by list name), the nodes it destroyed, what it
// wrote, and what the run's last earlier print wrote (undefined if none).
function stepOf(run, index) {
  const before = run.steps[index - 1];
  const after = run.steps[index];
  return {
    was: new Map(before.lists.map((list) => [list.name, liveNodes(list)])),
    now: new Map(after.lists.map((list) => [list.name, liveNodes(list)])),
    gone: after.lists.flatMap((list) => list.nodes.filter((node) => node.ghost)),
    write: writtenBy(run, index),
    lastPrint: lastPrintBefore(run, index),
  };
}

const same = (a, b) => namesOf(a).join(" ") === namesOf(b).join(" ");
const valuesOf = (nodes) => nodes.map((node) => node.value).join(" ");
const numbersIn = (write) => ((write && write.text) || "").match(/-?\d+/g)?.join(" ") ?? "";
// Sorted with equal values in the reverse of their order.
const tiesReversed = (nodes, order) => order([...nodes].reverse());
const without = (nodes, gone) => nodes.filter((node) => !gone.includes(node));
const everyName = (lists) => [...lists.values()].flatMap(namesOf).sort().join(" ");
const listOf = (lists, name) => [...lists].find(([, nodes]) => nodes.some((node) => node.node === name))?.[0];

// The claim that each list is f of what it was, or untouched (the statement works on one list);
// where f would change a list, one list at least is changed so: a step that changed nothing does
// not agree with a claim that something changes.
const eachList = (f) => (t) => {
  const lists = [...t.now].map(([name, nodes]) => [nodes, t.was.get(name), f(t.was.get(name))]);
  return lists.every(([now, was, then]) => same(now, was) || same(now, then)) &&
    (lists.every(([, was, then]) => same(was, then)) ||
     lists.some(([now, was, then]) => !same(was, then) && same(now, then)));
};
// Nodes kept if keep(node, i, nodes) says so, the others destroyed.
const keeping = (keep) => eachList((nodes) => nodes.filter(keep));
const runStarts = (node, i, nodes) => i === 0 || nodes[i - 1].value !== node.value;
const runEnds = (node, i, nodes) => i === nodes.length - 1 || nodes[i + 1].value !== node.value;
const firstOfValue = (node, i, nodes) => nodes.findIndex((other) => other.value === node.value) === i;
const alone = (node, i, nodes) => runStarts(node, i, nodes) && runEnds(node, i, nodes);
// No node made or destroyed, and at least one node in another list than before.
const sameNodes = (t) => everyName(t.was) === everyName(t.now);
const crossed = (t) => [...t.now].some(([name, nodes]) =>
  nodes.some((node) => listOf(t.was, node.node) !== name));
// Every list still holds its nodes in their order, perhaps with others among them.
const keptAll = (t) => [...t.was].every(([name, nodes]) => {
  const now = namesOf(t.now.get(name) || []);
  let at = 0;
  return nodes.every((node) => (at = now.indexOf(node.node, at) + 1) > 0);
});
const destroyedOne = (pick) => (t) => {
  const [name] = t.gone.length === 1 ? [listOf(t.was, t.gone[0].node)] : [];
  return name !== undefined && pick(t.was.get(name)).node === t.gone[0].node;
};
const destroyedSome = (t) => t.gone.length > 0;
// Each list now holds what the other held.
const traded = (t) => [...t.now].every(([name, nodes]) =>
  [...t.was].some(([other, was]) => other !== name && same(nodes, was)));
// One list emptied into the other: its nodes among the other's, in order, the other's kept.
const emptiedInto = (t) => sameNodes(t) && crossed(t) && keptAll({ was: new Map(
  [...t.was].filter(([name]) => t.now.get(name).length > 0)), now: t.now }) &&
  [...t.was].some(([name, nodes]) => nodes.length > 0 && t.now.get(name).length === 0);
// Exactly one node is somewhere else: without it, every list is as it was, and with it one is not.
const oneMoved = (t) => sameNodes(t) && [...t.now].some(([name, nodes]) => !same(nodes, t.was.get(name))) && [...t.was].flatMap(([, nodes]) => nodes).some((moved) =>
  [...t.now].every(([name, nodes]) => same(without(nodes, nodes.filter((node) => node.node === moved.node)),
                                           without(t.was.get(name), [moved]))));
const written = (text) => (t) => Boolean(t.write && t.write.text === text);
// What a print wrote is some list's elements, in the given order.
const printed = (order) => (t) => [...t.now.values()].some((nodes) => valuesOf(order(nodes)) === numbersIn(t.write));

const PRINT_REASONS = [
  ["printNow", printed((nodes) => nodes)],
  ["printLast", (t) => t.lastPrint === undefined || numbersIn(t.lastPrint) === numbersIn(t.write)],
  ["printBackwards", printed((nodes) => [...nodes].reverse())],
  ["printSorted", printed(ascending)],
  ["printFirst", printed((nodes) => nodes.slice(0, 1))],
];
// resize(n) and resize(n, v) destroy alike: from the end.
const RESIZE_REASONS = [
  ["resizeBack", (t) => destroyedSome(t) && eachList((nodes) => nodes.slice(0, nodes.length - t.gone.length))(t)],
  ["resizeFront", (t) => destroyedSome(t) && eachList((nodes) => nodes.slice(t.gone.length))(t)],
  ["resizeLargest", (t) => destroyedSome(t) && eachList((nodes) => ascending(nodes).slice(0, nodes.length - t.gone.length)
    .sort((a, b) => nodes.indexOf(a) - nodes.indexOf(b)))(t)],
  ["destroysNothing", (t) => !destroyedSome(t)],
];
const REASONS = {
  reverse: [
    ["reverseRelinks", eachList((nodes) => [...nodes].reverse())],
    ["reverseSorts", eachList(ascending)],
    ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
  ],
  sort: [
    ["sortStable", eachList(ascending)],
    ["sortTiesSwap", eachList((nodes) => tiesReversed(nodes, ascending))],
    ["sortReverses", eachList((nodes) => [...nodes].reverse())],
    ["sortDescending", eachList(descending)],
    ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
  ],
  sort_greater: [
    ["greaterStable", eachList(descending)],
    ["greaterAscending", eachList(ascending)],
    ["sortTiesSwap", eachList((nodes) => tiesReversed(nodes, descending))],
    ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
  ],
  unique: [
    ["uniqueAdjacent", keeping(runStarts)],
    ["uniqueEverywhere", keeping(firstOfValue)],
    ["uniqueKeepsLast", keeping(runEnds)],
    ["uniqueDropsAll", keeping(alone)],
  ],
  remove: [
    ["removeEvery", (t) => destroyedSome(t) && t.gone.every((node) => node.value === (t.v ?? t.gone[0].value)) &&
      keeping((node) => node.value !== (t.v ?? t.gone[0].value))(t)],
    // v, where a guess is checked, is the value the statement really removed.
    ["removeFirst", (t) => t.gone.length === 1 && (t.v === undefined || t.gone[0].value === t.v)],
    ["removeAtIndex", (t) => t.gone.length === 1 &&
      [...t.was.values()].some((nodes) => nodes[t.v ?? t.gone[0].value]?.node === t.gone[0].node)],
    ["destroysNothing", (t) => !destroyedSome(t)],
  ],
  clear: [
    ["clearNow", (t) => destroyedSome(t) && [...t.now].every(([name, nodes]) =>
      same(nodes, t.was.get(name)) || (nodes.length === 0 && t.was.get(name).every((node) =>
        t.gone.some((each) => each.node === node.node))))],
    ["clearAtEnd", (t) => !destroyedSome(t)],
    ["clearFirst", (t) => t.gone.length === 1],
  ],
  pop_front: [
    ["popFront", destroyedOne((nodes) => nodes[0])],
    ["popFrontLast", destroyedOne((nodes) => nodes[nodes.length - 1])],
    ["popKeeps", (t) => !destroyedSome(t)],
  ],
  pop_back: [
    ["popBack", destroyedOne((nodes) => nodes[nodes.length - 1])],
    ["popBackFirst", destroyedOne((nodes) => nodes[0])],
    ["popKeeps", (t) => !destroyedSome(t)],
  ],
  erase: [
    ["eraseOne", (t) => t.gone.length === 1 && keeping((node) => node.node !== t.gone[0].node)(t)],
    ["eraseToEnd", (t) => destroyedSome(t) && eachList((nodes) => {
      const at = nodes.findIndex((node) => node.node === t.gone[0].node);
      return at === -1 ? nodes : nodes.slice(0, at);
    })(t)],
    ["eraseValue", (t) => destroyedSome(t) && keeping((node) => node.value !== t.gone[0].value)(t)],
    ["destroysNothing", (t) => !destroyedSome(t)],
  ],
  // erase(first, last): the run from first, last itself kept; where a guess is checked, range is the
  // run that first and last really make.
  erase_range: [
    ["eraseRangeHalfOpen", (t) => destroyedSome(t) && (!t.range || same(t.gone, t.range)) && [...t.was].every(([, nodes]) => {
      const at = nodes.flatMap((node, i) => (t.gone.some((gone) => gone.node === node.node) ? [i] : []));
      return at.every((i, k) => k === 0 || i === at[k - 1] + 1);
    }) && keeping((node) => !t.gone.some((gone) => gone.node === node.node))(t)],
    ["eraseToEnd", (t) => destroyedSome(t) && eachList((nodes) => {
      const at = nodes.findIndex((node) => node.node === t.gone[0].node);
      return at === -1 ? nodes : nodes.slice(0, at);
    })(t)],
    ["eraseOne", (t) => t.gone.length === 1 && keeping((node) => node.node !== t.gone[0].node)(t)],
    ["destroysNothing", (t) => !destroyedSome(t)],
  ],
  resize: RESIZE_REASONS,
  resize_value: RESIZE_REASONS,
  splice_all: [
    ["spliceMoves", emptiedInto],
    ["spliceCopies", keptAll],
    ["spliceSwaps", traded],
  ],
  splice_one: [
    ["spliceOneMoves", oneMoved],
    ["spliceCopies", keptAll],
    ["spliceOneAll", emptiedInto],
  ],
  splice_range: [
    // Where a guess is checked, truth is where first and last really take the run.
    ["spliceRangeMoves", (t) => sameNodes(t) && (!t.truth || [...t.now].every(([name, nodes]) => same(nodes, t.truth.get(name))))],
    ["spliceCopies", keptAll],
    ["spliceOneAll", emptiedInto],
  ],
  merge: [
    ["mergeMoves", (t) => emptiedInto(t) && [...t.now.values()].every((nodes) => same(nodes, ascending(nodes)))],
    ["mergeAppends", (t) => [...t.now].every(([name, nodes]) => nodes.length === 0 || same(nodes, t.was.get(name)) ||
      [...t.was].some(([other, was]) => other !== name && same(nodes, [...t.was.get(name), ...was])))],
    ["spliceCopies", keptAll],
  ],
  swap: [
    ["swapTrades", (t) => sameNodes(t) && traded(t)],
    ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
    ["spliceMoves", emptiedInto],
  ],
  print: PRINT_REASONS,
  copy: PRINT_REASONS,
  endl: [
    ["endlBreak", written("\n")],
    ["endlNothing", (t) => !t.write],
    ["endlSpace", written(" ")],
  ],
  heading: [
    // Some text, and not a list's elements.
    ["headingText", (t) => Boolean(t.write && t.write.text) && !(numbersIn(t.write) !== "" && printed((nodes) => nodes)(t))],
    ["headingNothing", (t) => !t.write],
    ["headingList", (t) => numbersIn(t.write) !== "" && printed((nodes) => nodes)(t)],
  ],
  pause: [
    ["pausePrompt", (t) => Boolean(t.write && t.write.pause)],
    ["pauseEnds", (t) => !t.write],
  ],
};

// The rule of what the step at index does, the right reason wherever its question is asked; null
// for a statement that has none.
// it = one.erase(pos) destroys as erase(pos) does.
REASONS.erase_set = REASONS.erase;

export const ruleOf = (run, index) => REASONS[run.steps[index].op]?.[0][0] ?? null;

// Whether the claim key agrees with what the step at index did, by the record.
export function reasonHolds(run, index, key) {
  const found = (REASONS[run.steps[index].op] || []).find(([each]) => each === key);
  return Boolean(found) && found[1](stepOf(run, index));
}

// The step as the learner's guess has it: the nodes picked destroyed, the nodes placed in the
// order placed, or the choice written; null for a guess of iterators or links, of which the
// reasons say nothing.
function guessedStep(t, question, guess) {
  const byName = new Map([...t.was.values()].flat().map((node) => [node.node, node]));
  if (question.kind === "destroy") {
    return { ...t, v: t.gone[0]?.value, range: t.gone, gone: guess.map((name) => byName.get(name)).filter(Boolean),
             now: new Map([...t.was].map(([name, nodes]) => [name, nodes.filter((node) => !guess.includes(node.node))])) };
  }
  if (question.kind === "order") {
    return { ...t, truth: t.now, gone: [], now: new Map([...t.was].map(([name, nodes]) =>
      [name, name in guess ? guess[name].map((each) => byName.get(each)) : nodes])) };
  }
  if (question.kind === "print") return { ...t, write: guess && (guess.pause || guess.text) ? guess : null };
  return null;
}

// Whether the reason key agrees with the learner's own guess at the step at index: false where,
// by that reason, the statement would not have done what they guessed.
export function reasonFitsGuess(run, index, key, guess, links = false) {
  const question = questionOf(run, index, "all", links);
  const found = (REASONS[run.steps[index].op] || []).find(([each]) => each === key);
  if (!question || !found || guess === null || guess === undefined) return true;
  const t = guessedStep(stepOf(run, index), question, guess);
  return t === null || found[1](t);
}

// Whether some guess the question allows agrees with the claim: any set of nodes picked or order
// placed may, but of a print only its choices can.
const guessable = (t, question, claim) => question.kind !== "print" ||
  question.choices.some((choice) => claim(guessedStep(t, question, choice)));

// The reasons offered at a step that asks a question: { choices, right }, the rule among up to
// three beliefs the record refutes and a guess could hold, in an order that changes from step to
// step; or null.
export function reasonsOf(run, index) {
  const set = REASONS[run.steps[index]?.op];
  const question = set && questionOf(run, index, "all");
  if (!question) return null;
  const t = stepOf(run, index);
  const [right, check] = set[0];
  const wrong = set.slice(1).filter(([, claim]) => !claim(t) && guessable(t, question, claim))
    .map(([key]) => key).slice(0, 3);
  if (!check(t) || wrong.length === 0) return null;
  const choices = [right, ...wrong];
  const turn = index % choices.length;
  return { choices: [...choices.slice(turn), ...choices.slice(0, turn)], right };
}

// ---------------------------------------------------------------------------------------------
// A wrong guess, named: the belief it matches, where one does. Each belief is checked against the
// guess and the record.

const picked = (guess) => (Array.isArray(guess) ? guess : []);
const pickedIn = (t, guess) => [...t.was].flatMap(([, nodes]) =>
  nodes.filter((node) => picked(guess).includes(node.node)).map((node) => ({ node, nodes })));
// The guess puts in each changed list the nodes f makes of what that list was.
const placedAs = (f) => (t, guess, question) => Object.entries(question.answer).every(([name]) =>
  (guess[name] || []).join(" ") === namesOf(f(t.was.get(name) || [])).join(" "));
const singlePick = (pick) => (t, guess, question) => picked(guess).length === 1 &&
  question.answer.length === 1 && [...t.was.values()].some((nodes) =>
  nodes.length > 1 && nodes.some((node) => node.node === question.answer[0]) && pick(nodes).node === guess[0]);
// The guess has equal values in another order than the answer's.
const tiesSwapped = (t, guess, question) => Object.entries(question.answer).every(([name, order]) => {
  const value = new Map((t.was.get(name) || []).map((node) => [node.node, node.value]));
  const mine = guess[name] || [];
  return mine.length === order.length && mine.every((each, i) => value.get(each) === value.get(order[i]));
});
// The guess leaves a node in the list it was in, where the answer takes it to another.
const leftBehind = (t, guess, question) => Object.entries(guess || {}).some(([name, nodes]) =>
  nodes.some((node) => listOf(t.was, node) === name && !question.answer[name].includes(node)));

const RESIZE_BELIEFS = [["resizeFront", (t, guess, question) => picked(guess).length === question.answer.length &&
  [...t.was.values()].some((nodes) => same(nodes.slice(0, question.answer.length), pickedIn(t, guess).map((each) => each.node)))]];

// A print guessed as the last print's text, or as a list's elements backwards, sorted or only
// the first: the beliefs its reasons offer.
const guessedAs = (order) => (t, guess) => guess !== null && !guess.pause &&
  [...t.now.values()].some((nodes) => nodes.length > 1 && guess.text === elementsText(order(nodes)));
const PRINT_BELIEFS = [
  ["printLast", (t, guess) => guess !== null && t.lastPrint !== undefined && t.lastPrint !== null &&
    sameWrite(guess, t.lastPrint)],
  ["printBackwards", guessedAs((nodes) => [...nodes].reverse())],
  ["printSorted", guessedAs(ascending)],
  ["printFirst", guessedAs((nodes) => nodes.slice(0, 1))],
];

const BELIEFS = {
  unique: [
    ["uniqueEverywhere", (t, guess) => pickedIn(t, guess).some(({ node, nodes }) => {
      const i = nodes.indexOf(node);
      return runStarts(node, i, nodes) && !firstOfValue(node, i, nodes);
    })],
    // A run's first node destroyed and its last kept.
    ["uniqueKeepsLast", (t, guess) => pickedIn(t, guess).some(({ node, nodes }) => {
      const i = nodes.indexOf(node);
      let end = i;
      while (!runEnds(nodes[end], end, nodes)) end++;
      return runStarts(node, i, nodes) && end > i && !picked(guess).includes(nodes[end].node);
    })],
  ],
  remove: [["removeFirst", (t, guess, question) => question.answer.length > 1 && picked(guess).length === 1 &&
    question.answer.includes(guess[0])]],
  clear: [
    ["clearAtEnd", (t, guess) => picked(guess).length === 0],
    ["clearFirst", (t, guess, question) => picked(guess).length < question.answer.length],
  ],
  pop_front: [["popFrontLast", singlePick((nodes) => nodes[nodes.length - 1])]],
  pop_back: [["popBackFirst", singlePick((nodes) => nodes[0])]],
  // Exactly the nodes from pos to the end.
  erase: [["eraseToEnd", (t, guess, question) => picked(guess).length > 1 && [...t.was.values()].some((nodes) => {
    const at = nodes.findIndex((each) => each.node === question.answer[0]);
    return at !== -1 && namesOf(nodes.slice(at)).sort().join(" ") === [...picked(guess)].sort().join(" ");
  })]],
  resize: RESIZE_BELIEFS,
  resize_value: RESIZE_BELIEFS,
  reverse: [["reverseSorts", placedAs(ascending)]],
  sort: [["sortReverses", placedAs((nodes) => [...nodes].reverse())], ["sortDescending", placedAs(descending)],
    ["sortTiesSwap", tiesSwapped]],
  sort_greater: [["greaterAscending", placedAs(ascending)], ["sortTiesSwap", tiesSwapped]],
  splice_all: [["spliceCopies", leftBehind]],
  splice_one: [["spliceCopies", leftBehind]],
  merge: [["spliceCopies", leftBehind], ["mergeAppends", (t, guess, question) =>
    Object.entries(question.answer).some(([name, order]) => order.length > 0 && (guess[name] || []).join(" ") ===
      [...t.was].sort(([a]) => (a === name ? -1 : 1)).flatMap(([, nodes]) => namesOf(nodes)).join(" "))]],
  swap: [["valuesMove", placedAs((nodes) => nodes)]],
  print: PRINT_BELIEFS,
  copy: PRINT_BELIEFS,
};

BELIEFS.erase_set = BELIEFS.erase;

// Beliefs about iterators carried over from vectors, where every element after an erase or an
// insert moves: an erase leaves none valid, an insert leaves none valid, and a splice copies, so an
// iterator stays in the list it was in.
const wasValid = (question) => Object.keys(question.answer);
const HELD_BELIEFS = [
  ["eraseInvalidatesAll", (t, guess, question) => t.gone.length > 0 &&
    wasValid(question).some((name) => question.answer[name]) && wasValid(question).every((name) => !guess[name])],
  ["insertMoves", (t, guess, question) => t.gone.length === 0 && !question.moved &&
    wasValid(question).some((name) => question.at[name] !== null && question.answer[name] && !guess[name])],
  ["spliceIteratorStays", (t, guess, question) => question.moved && wasValid(question).some((name) =>
    question.answer[name] && question.answer[name] !== question.was[name] && guess[name] === question.was[name])],
];

// The belief a wrong guess at the step at index matches, or null.
export function beliefOf(run, index, guess, links = false) {
  const question = questionOf(run, index, "all", links);
  if (!question || guess === undefined || isRight(question, guess)) return null;
  const t = stepOf(run, index);
  if (question.kind === "held") {
    const held = HELD_BELIEFS.find(([, matches]) => matches(t, guess, question));
    return held ? held[0] : null;
  }
  if (question.kind !== "destroy" && question.kind !== "order" && question.kind !== "print") return null;
  const found = (BELIEFS[run.steps[index].op] || []).find(([, matches]) => matches(t, guess, question));
  if (found) return found[0];
  // Else a wrong reason the record refutes and the guess agrees with.
  const [, ...wrong] = REASONS[run.steps[index].op] || [];
  const guessed = guessedStep(t, question, guess);
  const held = wrong.find(([, claim]) => !claim(t) && claim(guessed));
  return held ? held[0] : null;
}

// The keys of every reason and every belief, whose words words.js must have.
export const claimKeys = () => ({
  reasons: new Set(Object.values(REASONS).flatMap((set) => set.map(([key]) => key))),
  beliefs: new Set([...Object.values(BELIEFS), HELD_BELIEFS, ...Object.values(REASONS).map((set) => set.slice(1))]
    .flatMap((set) => set.map(([key]) => key))),
});
