// Predict mode's questions in Node.js, on native records, with what is true worked out here from
// the standard's rules for each operation rather than from page/questions.js:
//
//   - the belief named after a wrong guess: for every belief of every operation, a guess made here
//     from what the belief claims gets that belief named, and a guess that claims none gets none;
//   - whether another question is worth asking, where the list the statement did not change holds
//     what would make it so;
//   - which steps predict mode asks by default on the lesson's run of several numbers, a print that
//     writes what the last print wrote among them;
//   - the right reason among those offered, not always in the same place;
//   - another question's numbers, drawn by a scripted draw through every kind of collision: never
//     a set the visit has shown or has tried.
//
// The records: list_nodes --numbers (the lesson on other numbers, natively) and list_steps (one
// operation at a time on the real std::list, traced by the nodes' addresses).
//
//     node tests/questions_logic.mjs --list-nodes LIST_NODES --list-steps LIST_STEPS
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { parseArgs } from "node:util";
import { nativeSteps } from "./lesson_page.mjs";
import { TRIES, drawAnother, withShown } from "../page/another.js";
import { askedSteps, beliefOf, claimKeys, interesting, isRight, questionOf, reasonFitsGuess, reasonsOf, ruleOf } from "../page/questions.js";

const { values: options } = parseArgs({
  options: { "list-nodes": { type: "string" }, "list-steps": { type: "string" } },
});
const LIST_NODES = options["list-nodes"];
const CASES = JSON.parse(execFileSync(options["list-steps"], { encoding: "utf8" }));

const live = (list) => list.nodes.filter((node) => !node.ghost);
const names = (nodes) => nodes.map((node) => node.node);

// A list_steps case as the recorder records a statement: the step before and the step after, the
// nodes named for life by their addresses, each destroyed node a ghost after the node that stood
// before it, and its code as the page spells it. The statement's step is index 1.
function recordOf({ op, code, before, after }) {
  const named = new Map();
  const lists = (traced) => traced.map((nodes, l) => ({
    name: ["one", "two"][l],
    nodes: nodes.map(([address, value]) => {
      if (!named.has(address)) named.set(address, String.fromCharCode(97 + named.size));
      return { node: named.get(address), value };
    }),
  }));
  const was = lists(before);
  const now = lists(after);
  const alive = new Set(now.flatMap((list) => names(list.nodes)));
  was.forEach((list, l) => {
    let place = 0;
    for (const node of list.nodes) {
      const at = now[l].nodes.findIndex((each) => each.node === node.node);
      if (!alive.has(node.node)) now[l].nodes.splice(place++, 0, { ...node, ghost: true });
      else if (at !== -1) place = at + 1;
    }
  });
  return { steps: [{ code: "", op: "", lists: was, console: "" }, { code, op, lists: now, console: "" }] };
}

const RECORDS = Object.fromEntries(Object.entries(CASES).map(([name, each]) => [name, recordOf(each)]));

// The record with iterators held at these nodes before the statement, as i0, i1..., and p at one's
// end(), each after it as the standard says of a list: valid while its node lives, in the list
// that holds the node now; invalid once its node is destroyed. end() stays with its list.
function holding(record, at) {
  const [before, after] = record.steps;
  const listOf = (step, name) => step.lists.find((list) => live(list).some((node) => node.node === name))?.name;
  const p = { name: "p", list: "one", node: null, valid: true };
  const its = (step) => [p, ...at.map((node, k) => {
    const list = listOf(step, node);
    return { name: "i" + k, list: list ?? listOf(before, node), node, valid: list !== undefined };
  })];
  return { steps: [{ ...before, iterators: its(before) }, { ...after, iterators: its(after) }] };
}
// The live nodes of a list before the case's statement.
const was = (name, list = "one") => live(RECORDS[name].steps[0].lists.find((each) => each.name === list));

// Sorted by value, smallest first or (greater) largest first; equal values in their order, or in
// the reverse of it (tiesSwapped). Written as insertion, not with Array.prototype.sort.
function byValue(nodes, { greater = false, tiesSwapped = false } = {}) {
  const out = [];
  for (const node of nodes) {
    const goesBefore = (other) => (greater ? node.value > other.value : node.value < other.value) ||
                                  (tiesSwapped && node.value === other.value);
    const at = out.findIndex(goesBefore);
    out.splice(at === -1 ? out.length : at, 0, node);
  }
  return out;
}

// What was written at step i of a record: what the console gained.
const wroteAt = (steps, i) => steps[i].console.slice(steps[i - 1].console.length);
const PRINTS = ["print", "copy"];

// The lesson on numbers, natively recorded.
const lessonOn = (numbers) => ({ steps: nativeSteps(LIST_NODES, numbers) });
const LESSON = lessonOn([3, 3, 1, 3]);
const stepOf = (op, nth = 1) => LESSON.steps.map((step, i) => (step.op === op ? i : -1)).filter((i) => i >= 0)[nth - 1];

// Each belief, the operation it is held about, and a guess that holds it, made from what the belief
// claims: what the statement would have done were the belief true. `none` is a wrong guess that
// holds no belief about the operation.
const BELIEFS = [
  // unique on 1 1 2 1 (a b c d): a repeat far apart destroyed too; a run keeping its last.
  { belief: "uniqueEverywhere", record: "unique",
    guess: () => names(was("unique").filter((node, i, all) => all.slice(0, i).some((o) => o.value === node.value))) },
  { belief: "uniqueKeepsLast", record: "unique",
    guess: () => names(was("unique").filter((node, i, all) => all[i + 1]?.value === node.value)) },
  // remove(1) on 1 2 1 3: only the first 1.
  { belief: "removeFirst", record: "remove", guess: () => names(was("remove").filter((node) => node.value === 1).slice(0, 1)) },
  // clear on 1 2 3: nothing destroyed yet; only the first node.
  { belief: "clearAtEnd", record: "clear", guess: () => [] },
  { belief: "clearFirst", record: "clear", guess: () => names(was("clear").slice(0, 1)) },
  // pop_front and pop_back on 1 2 3: the other end.
  { belief: "popFrontLast", record: "pop_front", guess: () => names(was("pop_front").slice(-1)) },
  { belief: "popBackFirst", record: "pop_back", guess: () => names(was("pop_back").slice(0, 1)) },
  // erase at the second node of 1 2 3 4: from there to the end.
  { belief: "eraseToEnd", record: "erase", guess: () => names(was("erase").slice(1)) },
  // resize(2) of 1 2 3 4: the front two.
  { belief: "resizeFront", record: "resize", guess: () => names(was("resize").slice(0, 2)) },
  // reverse of 3 1 2: sorted instead.
  { belief: "reverseSorts", record: "reverse", guess: () => ({ one: names(byValue(was("reverse"))) }) },
  // sort of 2 1 2 0: reversed instead; equal values swapped.
  { belief: "sortReverses", record: "sort", guess: () => ({ one: names([...was("sort")].reverse()) }) },
  { belief: "sortTiesSwap", record: "sort", guess: () => ({ one: names(byValue(was("sort"), { tiesSwapped: true })) }) },
  { belief: "sortDescending", record: "sort", guess: () => ({ one: names(byValue(was("sort"), { greater: true })) }) },
  // sort(std::greater<int>()) of 1 2 1 3: smallest first; equal values swapped.
  { belief: "greaterAscending", record: "sort_greater", guess: () => ({ one: names(byValue(was("sort_greater"))) }) },
  { belief: "sortTiesSwap", record: "sort_greater",
    guess: () => ({ one: names(byValue(was("sort_greater"), { greater: true, tiesSwapped: true })) }) },
  // splice and merge copying: every node stays in its own list.
  ...["splice_all", "splice_one", "merge"].map((record) => ({
    belief: "spliceCopies", record, guess: () => ({ one: names(was(record)), two: names(was(record, "two")) }) })),
  // merge of 1 4 with 2 3: x's nodes after one's.
  { belief: "mergeAppends", record: "merge", guess: () => ({ one: names([...was("merge"), ...was("merge", "two")]), two: [] }) },
  // swap copying values: each list keeps its own nodes.
  { belief: "valuesMove", record: "swap", guess: () => ({ one: names(was("swap")), two: names(was("swap", "two")) }) },
  // The wrong reasons offered, each held by a guess made as the reason claims.
  // unique on 1 1 2 1: the repeated value's nodes all gone.
  { belief: "uniqueDropsAll", record: "unique", guess: () => names(was("unique").slice(0, 2)) },
  // remove(1) on 1 2 1 3: the node at index 1 instead.
  { belief: "removeAtIndex", record: "remove", guess: () => names(was("remove").slice(1, 2)) },
  ...["remove", "erase", "resize", "erase_range"].map((record) => ({ belief: "destroysNothing", record, guess: () => [] })),
  ...["pop_front", "pop_back"].map((record) => ({ belief: "popKeeps", record, guess: () => [] })),
  // erase(first, last) on 1 2 3 4, destroying 2 3: first alone.
  { belief: "eraseOne", record: "erase_range", guess: () => names(was("erase_range").slice(1, 2)) },
  // erase at the first 2 of 2 1 2 3: both 2s.
  { belief: "eraseValue", record: "erase_twos", guess: () => names(was("erase_twos").filter((node) => node.value === 2)) },
  // resize(2) of 4 1 3 2: the largest two.
  { belief: "resizeLargest", record: "resize_largest", guess: () => names(was("resize_largest").filter((node) => node.value >= 3)) },
  // splice(end, two) of 1 2 and 3 4: the lists trading their nodes.
  { belief: "spliceSwaps", record: "splice_all", guess: () => ({ one: names(was("splice_all", "two")), two: names(was("splice_all")) }) },
  // A splice of one node, or of a range, taking all of two.
  { belief: "spliceOneAll", record: "splice_one", guess: () => ({ one: names([...was("splice_one", "two"), ...was("splice_one")]), two: [] }) },
  { belief: "spliceOneAll", record: "splice_range", guess: () => ({ one: names([...was("splice_range"), ...was("splice_range", "two")]), two: [] }) },
  // swap of 1 2 and 3: one emptied into the other.
  { belief: "spliceMoves", record: "swap", guess: () => ({ one: names([...was("swap"), ...was("swap", "two")]), two: [] }) },
  // Iterators at a and c of 1 2 3 4 when erase destroys b: none left valid, as in a vector.
  { belief: "eraseInvalidatesAll", record: "erase", holding: ["a", "c"], guess: () => ({ p: "", i0: "", i1: "" }) },
  ...["remove", "unique", "pop_front"].map((record) => ({ belief: "eraseInvalidatesAll", record, holding: ["b"],
    guess: () => ({ p: "", i0: "" }) })),
  // An iterator at c of 1 2 3 when 9 goes in before b: moved, as a vector's would be.
  { belief: "insertMoves", record: "insert", holding: ["a", "c"], guess: () => ({ p: "one", i0: "one", i1: "" }) },
  // An iterator at c, the node splice_one takes from two into one: left in two, as if copied.
  { belief: "spliceIteratorStays", record: "splice_one", holding: ["c"], guess: () => ({ p: "one", i0: "two" }) },
  { belief: "spliceIteratorStays", record: "splice_all", holding: ["c", "a"], guess: () => ({ p: "one", i0: "two", i1: "one" }) },
];

// A wrong guess for each operation that holds none of the beliefs about it (clear has none: any
// wrong guess there leaves nodes, which clearFirst names).
const NONE = [
  { record: "unique", guess: ["c"] },                       // the 2, repeated nowhere
  { record: "unique", guess: [] },                          // nothing destroyed: no claim of unique's
  { record: "remove", guess: ["d"] },                       // the 3, neither a 1 nor at index 1
  { record: "pop_front", guess: ["b"] },                    // the middle
  { record: "pop_back", guess: ["b"] },
  { record: "erase", guess: ["a"] },                        // before pos
  { record: "resize", guess: ["c"] },                       // one of the two at the end
  { record: "reverse", guess: { one: ["b", "a", "c"] } },   // 1 3 2: neither reversed nor sorted
  { record: "sort", guess: { one: ["d", "a", "b", "c"] } },  // 0 2 1 2
  { record: "sort_greater", guess: { one: ["b", "d", "a", "c"] } },
  { record: "splice_all", guess: { one: ["c", "d", "a", "b"], two: [] } },  // two's nodes first
  { record: "splice_one", guess: { one: ["a", "b", "c"], two: ["d"] } },    // moved to the end
  { record: "merge", guess: { one: ["a", "d", "c", "b"], two: [] } },
  { record: "swap", guess: { one: ["c", "a"], two: ["b"] } },
  // Iterators: the one at the destroyed node kept valid; one at end() left out; one moved to the
  // wrong list that is not its old one.
  { record: "erase", holding: ["a", "b"], guess: { p: "one", i0: "one", i1: "one" } },
  { record: "insert", holding: ["a"], guess: { p: "", i0: "one" } },
  { record: "swap", holding: ["a"], guess: { p: "two", i0: "two" } },
];

// The beliefs about a print, each with a print of the lesson on 3 3 1 3 where it makes a wrong
// guess, and the guess made of the list's values as the belief has them.
const PRINT_GUESSES = [
  { belief: "printLast" },
  { belief: "printBackwards", op: "copy", nth: 1, values: (values) => [...values].reverse() },
  { belief: "printSorted", op: "print", nth: 2, values: (values) => [...values].sort((a, b) => a - b) },
  { belief: "printFirst", op: "copy", nth: 1, values: (values) => values.slice(0, 1) },
];

// What a heading, std::endl or the pause writes, guessed as nothing, a space or the list's elements,
// at the lesson's first of each on 3 3 1 3, with every choice offered.
const WRITE_GUESSES = [
  { belief: "endlNothing", op: "endl", guess: () => ({ text: "" }) },
  { belief: "endlSpace", op: "endl", guess: () => ({ text: " " }) },
  { belief: "headingNothing", op: "heading", guess: () => ({ text: "" }) },
  { belief: "headingList", op: "heading",
    guess: (index) => ({ text: live(LESSON.steps[index].lists[0]).map((node) => `${node.value} `).join("") }) },
  { belief: "pauseEnds", op: "pause", guess: () => ({ text: "" }) },
];

describe("the belief a wrong guess is told", () => {
  test("every belief is made here", () => {
    const made = new Set([...BELIEFS, ...PRINT_GUESSES, ...WRITE_GUESSES].map((each) => each.belief));
    assert.deepEqual([...claimKeys().beliefs].filter((key) => !made.has(key)), [], "never made");
    assert.deepEqual([...made].filter((key) => !claimKeys().beliefs.has(key)), [], "no such belief");
  });

  for (const { belief, record, guess, holding: at } of BELIEFS) {
    test(`${record}${at ? " with iterators" : ""}: a guess that ${belief} holds`, () => {
      const run = at ? holding(RECORDS[record], at) : RECORDS[record];
      const question = questionOf(run, 1, "all");
      assert.notEqual(question, null, "nothing asked");
      assert.equal(question.kind === "held", Boolean(at), `asked of ${question.kind}`);
      const made = guess();
      assert.equal(isRight(question, made), false, `the guess ${JSON.stringify(made)} is right`);
      assert.equal(beliefOf(run, 1, made), belief, JSON.stringify(made));
      assert.equal(beliefOf(run, 1, question.answer), null, "a right guess named");
    });
  }

  // A guess made from a belief fits the reason that states it, and not the rule; the answer fits
  // the rule.
  test("a reason fits a guess when, by it, the statement would do what was guessed", () => {
    let checked = 0;
    for (const { belief, record, guess, holding: at } of BELIEFS) {
      const run = RECORDS[record];
      if (at || !claimKeys().reasons.has(belief) || !(reasonsOf(run, 1)?.choices ?? []).includes(belief)) continue;
      const where = `${record}, ${belief}`;
      assert.equal(reasonFitsGuess(run, 1, belief, guess()), true, `${where}: the belief's reason, its guess`);
      assert.equal(reasonFitsGuess(run, 1, ruleOf(run, 1), guess()), false, `${where}: the rule, the belief's guess`);
      assert.equal(reasonFitsGuess(run, 1, ruleOf(run, 1), questionOf(run, 1, "all").answer), true, `${where}: the rule, the answer`);
      checked++;
    }
    assert.ok(checked >= 8, `only ${checked} beliefs offered as reasons`);
  });

  test("a wrong guess that holds no belief is told none", () => {
    for (const { record, guess, holding: at } of NONE) {
      const run = at ? holding(RECORDS[record], at) : RECORDS[record];
      assert.equal(isRight(questionOf(run, 1, "all"), guess), false, `${record}: the guess is right`);
      assert.equal(beliefOf(run, 1, guess), null, `${record}: ${JSON.stringify(guess)}`);
    }
  });

  // A print guessed as the list's elements backwards, sorted or only its first, at the lesson's
  // print after reverse (3 1 3 3) and its std::copy after sort (1 3 3 3), each written here.
  test("a print guessed backwards, sorted or as its first element alone", () => {
    const text = (values) => values.map((value) => `${value} `).join("");
    for (const { op, nth, belief, values } of PRINT_GUESSES.filter((each) => each.values)) {
      const index = stepOf(op, nth);
      const guess = { text: text(values(live(LESSON.steps[index].lists[0]).map((node) => node.value))) };
      assert.notEqual(guess.text, wroteAt(LESSON.steps, index), `${belief}: the guess is what it wrote`);
      assert.equal(beliefOf(LESSON, index, guess), belief, `${op} at step ${index + 1}: ${guess.text}`);
    }
  });

  test("what a heading, std::endl or the pause writes, guessed from a belief offered as a reason", () => {
    for (const { belief, op, guess } of WRITE_GUESSES) {
      const index = stepOf(op);
      const question = questionOf(LESSON, index, "all");
      const made = guess(index);
      assert.ok(question.choices.some((choice) => choice.text === made.text && !choice.pause), `${belief}: not a choice`);
      assert.ok(reasonsOf(LESSON, index).choices.includes(belief), `${belief}: not offered at ${op}`);
      assert.equal(beliefOf(LESSON, index, made), belief, `${op} at step ${index + 1}: ${JSON.stringify(made)}`);
      assert.equal(beliefOf(LESSON, index, question.answer), null, `${op}: the answer named`);
    }
  });

  // A print guessed to write what the last print wrote: at the lesson's print after reverse and its
  // std::copy after sort, on numbers whose order each changes.
  test("a print guessed as the last print's text", () => {
    for (const [op, nth] of [["print", 2], ["copy", 1]]) {
      const index = stepOf(op, nth);
      let last = index - 1;
      while (!PRINTS.includes(LESSON.steps[last].op)) last--;
      const lastText = wroteAt(LESSON.steps, last);
      assert.notEqual(lastText, wroteAt(LESSON.steps, index), `${op}: writes what the last print wrote`);
      assert.equal(beliefOf(LESSON, index, { text: lastText }), "printLast", `${op} at step ${index + 1}`);
      // The heading before it: wrong, and no print's text.
      assert.equal(beliefOf(LESSON, index, { text: wroteAt(LESSON.steps, index - 1) }), null, `${op}: the heading`);
    }
  });
});

// A print's choices give nothing away: none is what a later step writes, and each but the last
// print's text is made of the printed list's own values, on the lesson's run of several numbers.
test("no choice of a print is what a later step writes, or holds a value its list does not", () => {
  for (const numbers of [[3, 3, 1, 3], [0, 1, 2, 3, 4, 5], [5, -1, 5, 2, 0, 0, 7]]) {
    const run = lessonOn(numbers);
    for (let i = 1; i < run.steps.length; i++) {
      const question = questionOf(run, i, "all");
      if (question?.kind !== "print" || !PRINTS.includes(run.steps[i].op)) continue;
      const where = `${numbers}, step ${i + 1}`;
      const later = run.steps.slice(i + 1).map((step, k) => wroteAt(run.steps, i + 1 + k));
      const values = live(run.steps[i].lists[0]).map((node) => node.value).sort((a, b) => a - b);
      let last = i - 1;
      while (last > 0 && !PRINTS.includes(run.steps[last].op)) last--;
      for (const choice of question.choices.filter((each) => each !== question.answer)) {
        assert.ok(choice.text !== undefined && !later.includes(choice.text), `${where}: ${JSON.stringify(choice)} comes later`);
        if (last > 0 && choice.text === wroteAt(run.steps, last)) continue;
        const used = choice.text.trim().split(" ").map(Number).sort((a, b) => a - b);
        const count = (all, value) => all.filter((each) => each === value).length;
        assert.ok(used.every((value) => count(values, value) >= count(used, value)),
                  `${where}: ${choice.text} holds values that ${values} does not`);
      }
      assert.ok(question.choices.length >= 2, `${where}: one choice`);
    }
  }
});

// The reasons offered after a guess: the rule among wrong ones, in a place that changes from step
// to step, so that where it stands does not give it away.
test("the right reason does not always stand in the same place", () => {
  const places = new Set();
  for (const numbers of [[3, 3, 1, 3], [1, 2, 1]]) {
    const run = lessonOn(numbers);
    for (const index of askedSteps(run, "all")) {
      const reasons = reasonsOf(run, index);
      if (!reasons) continue;
      assert.equal(new Set(reasons.choices).size, reasons.choices.length, `step ${index + 1}: a reason twice`);
      assert.ok(reasons.choices.length >= 2, `step ${index + 1}: nothing to choose`);
      places.add(reasons.choices.indexOf(reasons.right));
    }
  }
  assert.ok(places.size > 1, `the right reason always at ${[...places]}`);
  assert.ok(!places.has(-1), "a step's right reason not offered");
});

// Whether another question is worth asking. unique: a run of equal neighbours, and a value met again
// after a different one; sort: equal values; remove: two or more destroyed; the rest that destroy:
// not every node of the list. Each on the list the statement changed, whatever the other holds.
test("another question is worth asking by the list the statement changed", () => {
  const cases = [
    ["unique_two_apart", false],   // one 1 1 2; two 0 0 5 0
    ["unique_apart", true],        // one 0 0 5 0
    ["sort_two_equal", false],     // one 3 1 2; two 2 2 1
    ["sort_equal", true],          // one 2 1 2
    ["sort_greater_two_equal", false],
    ["sort_greater_equal", true],
    ["remove_two_zeros", false],   // one 0 1; two 0 0
    ["remove_zeros", true],        // one 0 1 0
    ["clear_two_full", false],     // every node of one; two 5 6 untouched
    ["pop_front_two_full", false],  // one 7 alone; two 1 2
    ["pop_front_more", true],      // one 7 8
    ["pop_back_one_full", false],  // two 7 alone; one 1 2
    ["erase_two_full", false],     // one 7 alone; two 1 2
    ["erase", true],
  ];
  for (const [name, worth] of cases) {
    assert.equal(interesting(RECORDS[name], 1), worth, `${name}: ${JSON.stringify(CASES[name].before.map((list) => list.map(([, v]) => v)))}`);
  }
});

// The steps asked by default, worked out from the record: a statement that destroys nodes, one
// that leaves live nodes in a new order and makes none, and a print or std::copy that writes
// something other than what the last of them wrote.
function askedByDefault(steps) {
  const asked = [];
  let lastPrint;
  for (let i = 1; i < steps.length; i++) {
    const before = new Map(steps[i - 1].lists.map((list) => [list.name, names(live(list))]));
    const after = new Map(steps[i].lists.map((list) => [list.name, names(live(list))]));
    const wasLive = [...before.values()].flat();
    const nowLive = [...after.values()].flat();
    const destroyed = wasLive.some((node) => !nowLive.includes(node));
    const made = nowLive.some((node) => !wasLive.includes(node));
    const moved = [...after].some(([name, nodes]) => nodes.join(" ") !== (before.get(name) || []).join(" "));
    const text = wroteAt(steps, i);
    const print = PRINTS.includes(steps[i].op);
    if (destroyed || (moved && !made) || (print && text !== "" && text !== lastPrint)) asked.push(i);
    if (print) lastPrint = text;
  }
  return asked;
}

test("by default the steps where a list operation decides, and a print only when its text is new", () => {
  // 2 2 and 1 2 1 read the same reversed, 5 5 5 sorted too, and 7 leaves unique nothing.
  const sets = [[3, 3, 1, 3], [2, 2], [1, 2, 1], [5, 5, 5], [7], [0, 4, 0, 4], [1, 2, 3], [-1, 0, 1, 0, 0]];
  let repeats = 0;
  for (const numbers of sets) {
    const run = lessonOn(numbers);
    const expected = askedByDefault(run.steps);
    assert.deepEqual(askedSteps(run), expected, `on ${numbers}`);
    repeats += run.steps.filter((step, i) => PRINTS.includes(step.op) && wroteAt(run.steps, i) !== "" &&
                                             !expected.includes(i)).length;
  }
  assert.ok(repeats > 0, "no print repeats the last print's text on these numbers");
});

// Another question's numbers, with the draw scripted: values in turn, then the fallback forever.
const scripted = (values, fallback = 0) => {
  let at = 0;
  return () => (at < values.length ? values[at++] : fallback);
};

describe("another question's numbers", () => {
  test("never those the visit has shown, nor a set tried twice", () => {
    const shown = ["3,3,1,3", "1,1,1,1"];
    // Shown sets first, then 2 2 2 2 twice (refused the first time), then 4 4 4 4, which is taken.
    const draw = scripted([3, 3, 1, 3, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 4, 4, 4, 4]);
    const attempted = [];
    const found = drawAnother(4, shown, (numbers) => {
      attempted.push(numbers.join(","));
      return numbers[0] === 4 ? "run" : undefined;
    }, draw);
    assert.deepEqual(attempted, ["2,2,2,2", "4,4,4,4"]);
    assert.deepEqual(found, { numbers: [4, 4, 4, 4], made: "run" });
  });

  test("a trap stops the drawing; only shown sets, or none worth asking, end after the tries", () => {
    assert.deepEqual(drawAnother(2, [], () => null, scripted([5, 5])), { numbers: [5, 5], made: null });
    let attempts = 0;
    assert.equal(drawAnother(2, ["0,0"], () => { attempts++; }, scripted([])), null);
    assert.equal(attempts, 0, "a shown set was tried");
    let draws = 0;
    assert.equal(drawAnother(1, [], () => undefined, () => draws++ % 6), null);
    assert.equal(draws, TRIES, "the tries");
  });

  test("the sets shown are kept once each", () => {
    let shown = [];
    for (const numbers of [[3, 3, 1, 3], [1, 2], [3, 3, 1, 3]]) shown = withShown(shown, numbers);
    assert.deepEqual(shown, ["3,3,1,3", "1,2"]);
  });
});
