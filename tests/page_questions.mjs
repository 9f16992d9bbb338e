// Predict mode's questions in docs/lesson.html, in Debian's Chromium and Firefox ESR, in both
// languages:
//
//   - walking the lesson: every question is asked where the record says a statement destroys,
//     moves or prints something new, a right guess is marked right and a wrong one wrong, by mouse
//     and by keyboard alone, at 1366x768 and at a phone's width, a reason is chosen with each
//     guess, and the run's tally counts both and is kept over a reload; an order guess with two
//     lists is right only when each list's is; predict mode on a learner's numbers;
//   - by default the lesson asks only where a list operation decides something (what it destroys,
//     the order it leaves, a print whose text changed since the last), walking with →;
//   - with the guess, a reason to choose, by keyboard alone with the focus drawn: said, asked for
//     when Check is pressed without one, checked with the guess, kept over a reload; the result,
//     both verdicts and the note shown only after Check;
//   - a wrong guess that matches a belief is told so: unique at step 20, splice at step 16; and
//     the guess and what happened, the latter read from the record, side by side;
//   - the heading over the lists says what they show, before the statement or after it, while the
//     question is asked, while its reason is chosen and after;
//   - axe-core on each of those states.
//
//     node tests/page_questions.mjs --page PAGE --list-nodes LIST_NODES [BROWSER[=PATH]...]
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { PROMPT, RULES, axeViolations, click, evalOne, lessonData, nativeSteps, readState, waitForEngine,
         walkAtOnce } from "./lesson_page.mjs";
import { LANGUAGES, SIZES, accessibleOnce, assertShows, lessonPage, pressUntilFocused, reloadUntilKept } from "./showing_steps.mjs";
import { reasonsOf } from "../page/questions.js";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, "list-nodes": { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const lesson = lessonData(readFileSync(options.page, "utf8"));
const LIST_NODES = options["list-nodes"];
const { lessonSteps, COUNT, stepOf, withLines, open: openAt } = lessonPage(options.page);

// The lesson's steps (as the address numbers them) that ask by default, and why; every other step
// is shown without a question: the list's making, the headings, the line ends, a print that writes
// nothing new, the flush and the pause.
const ASKED = new Map([
  [5, "the first print"], [7, "reverse: the order"], [8, "a print of the reversed list"],
  [9, "sort: the order"], [12, "std::copy of the sorted list"], [16, "splice: the order of both lists"],
  [17, "std::copy after the splice"], [20, "unique: what it destroys"], [21, "a print after unique"],
  [24, "remove: what it destroys"], [25, "a print after remove"], [28, "clear: what it destroys"],
]);

const VERDICT = {
  zh: { right: "猜对了。", wrong: "没猜对。", skip: "这一题没有猜，直接看了结果。" },
  en: { right: "Right.", wrong: "Not quite.", skip: "You skipped this one and saw the result." },
};

// ---------------------------------------------------------------------------------------------
// What a question's answer is, read from the record: the step before and the step after.

const live = (list) => list.nodes.filter((node) => !node.ghost).map((node) => node.node);

function answerOf(steps, index) {
  const before = steps[index - 1];
  const after = steps[index];
  const destroyed = after.lists.flatMap((list) => list.nodes.filter((n) => n.ghost).map((n) => n.node));
  if (destroyed.length) return { kind: "destroy", nodes: destroyed };
  const was = Object.fromEntries(before.lists.map((list) => [list.name, live(list)]));
  const alive = new Set(Object.values(was).flat());
  const born = after.lists.some((list) => live(list).some((name) => !alive.has(name)));
  const moved = after.lists.filter((list) => live(list).join() !== (was[list.name] || []).join());
  if (moved.length && !born) {
    return { kind: "order", lists: Object.fromEntries(moved.map((list) => [list.name, live(list)])) };
  }
  // By default only a print of the list asks what it writes, and only when that changed since
  // the last print: a heading, a line end or the pause is shown.
  if (!PRINTS.includes(after.op) || after.console.length <= before.console.length) return null;
  const text = after.console.slice(before.console.length);
  const last = steps.findLastIndex((step, j) => j < index && PRINTS.includes(step.op));
  if (last > 0 && steps[last].console.slice(steps[last - 1].console.length) === text) return null;
  return { kind: "print", text };
}
const PRINTS = ["print", "copy"];

// ---------------------------------------------------------------------------------------------
// Answering a question, with the mouse or with the keyboard alone.

function makeInput(page, keyboard) {
  return {
    keyboard,
    async pick(selector) {
      if (!keyboard) return click(page, selector);
      await pressUntilFocused(page, selector);
      await page.keyboard.press("Enter");
    },
    async choose(selector) {
      if (!keyboard) return click(page, selector);
      await pressUntilFocused(page, `#question input[name="${await evalOne(page, selector, (e) => e.name)}"]`);
      // Arrow keys move within a radio group; the first arrow checks the next choice.
      for (let i = 0; i < 12; i++) {
        if (await evalOne(page, selector, (e) => e === document.activeElement && e.checked)) return;
        await page.keyboard.press("ArrowDown");
      }
      assert.fail(`${selector} could not be chosen with the arrow keys`);
    },
  };
}

// Answers the question on screen, rightly or wrongly, from the record's answer, with the reason
// REASON chosen before Check where the question asks why.
async function answer(page, truth, right, input, where, reason = null) {
  const state = await readState(page);
  if (truth.kind === "destroy") {
    let pick = truth.nodes;
    if (!right) {
      // One node too many, or one too few where every node goes.
      const spare = state.question.picks.find((name) => !truth.nodes.includes(name));
      pick = spare ? [...truth.nodes, spare] : truth.nodes.slice(1);
    }
    pick = state.question.picks.filter((name) => pick.includes(name));  // first to last
    for (const name of pick) await input.pick(`#question [data-pick="${name}"]`);
  } else if (truth.kind === "order") {
    const lists = Object.keys(truth.lists);
    const all = Object.values(truth.lists).flat();
    // Wrong: all the nodes, reversed, into the other list where there are two, else reversed.
    const placing = right ? truth.lists
      : lists.length > 1 ? { [lists[1]]: [...all].reverse() }
        : { [lists[0]]: [...all].reverse() };
    if (!right && lists.length === 1 && all.length > 1 && all.join() === [...all].reverse().join()) {
      throw new Error(`${where}: no wrong order to give`);
    }
    for (const [name, order] of Object.entries(placing)) {
      if (lists.length > 1) await input.choose(`#question input[name="into"][value="${name}"]`);
      for (const node of order) await input.pick(`#question [aria-labelledby="not-placed"] [data-pick="${node}"]`);
    }
  } else {
    const text = truth.pause ? PROMPT[state.lang === "en" ? "en" : "zh"] : truth.text;
    const at = state.question.choices.indexOf(text);
    assert.notEqual(at, -1, `${where}: what it writes is not among the choices ${JSON.stringify(state.question.choices)}`);
    const pick = right ? at : (at + 1) % state.question.choices.length;
    await input.choose(`#question input[name="written"][value="${pick}"]`);
  }
  if (reason) await input.choose(`#question input[name="reason"][value="${reason}"]`);
  await input.pick("#check");
}

// The kind of question: what is asked, about how many lists, and whether it writes the prompt.
const questionKind = (truth) => truth.kind + (truth.lists ? ` ${Object.keys(truth.lists).length}` : "") +
                                (truth.pause ? " pause" : "");

// ---------------------------------------------------------------------------------------------
// The page in predict mode.

async function open(browser, language, fragment, { predict = true } = {}) {
  const opened = await openPage(browser, `${pageUrl}#${fragment}`);
  if (language === "en") await click(opened.page, "#language");
  if (predict) await click(opened.page, "#predict");
  return opened;
}

async function assertAccessible(page, where) {
  assert.deepEqual(await axeViolations(page), [], `${where}: axe-core`);
}

const focused = (page) => page.evaluate(() => {
  const at = document.activeElement;
  return { id: at?.id ?? "", name: at?.name ?? "", value: at?.value ?? "", checked: Boolean(at?.checked) };
});

// By keyboard alone: Tab into the reasons, the arrows (or Space on the first) to choose KEY, Tab to
// the check button and Enter. Each stop has the focus drawn round it.
async function chooseReasonByKeyboard(page, key, where) {
  for (let i = 0; i < 12 && (await focused(page)).name !== "reason"; i++) await page.keyboard.press("Tab");
  assert.equal((await focused(page)).name, "reason", `${where}: Tab does not reach the reasons`);
  for (let i = 0; i < 12; i++) {
    const at = await focused(page);
    if (at.value === key && at.checked) break;
    await page.keyboard.press(at.value === key ? "Space" : "ArrowDown");
  }
  assert.deepEqual(await focused(page), { id: "", name: "reason", value: key, checked: true }, `${where}: ${key} chosen`);
  assert.ok(await focusDrawn(page), `${where}: the focus on the reason is not drawn`);
  for (let i = 0; i < 8 && (await focused(page)).id !== "check"; i++) await page.keyboard.press("Tab");
  assert.equal((await focused(page)).id, "check", `${where}: Tab does not reach the check button`);
  assert.ok(await focusDrawn(page), `${where}: the focus on the check button is not drawn`);
  await page.keyboard.press("Enter");
}

// Whether the element with the focus has a visible outline drawn round it.
const focusDrawn = (page) => page.evaluate(() => {
  const style = getComputedStyle(document.activeElement);
  return document.activeElement.matches(":focus-visible") && style.outlineStyle !== "none" &&
         parseFloat(style.outlineWidth) >= 2;
});

// The heading over the lists says whether they are drawn as they were before the statement or as it
// left them; which of the two is drawn is read from the nodes on screen and the record's steps.
const SAYS = { zh: { before: "之前", after: "之后" }, en: { before: "before", after: "after" } };
function assertHeadingSaysWhatIsDrawn(state, index, language, where) {
  const liveOf = (lists) => JSON.stringify(lists.map((list) => [list.name, list.nodes.filter((node) => !node.ghost)
    .map((node) => [node.node, node.value])]).filter(([, nodes]) => nodes.length));
  const drawn = liveOf(state.lists);
  const shows = drawn === liveOf(lesson.steps[index].lists) ? "after"
    : drawn === liveOf(lesson.steps[index - 1].lists) ? "before" : null;
  assert.notEqual(shows, null, `${where}: the lists drawn are neither before nor after the statement: ${drawn}`);
  const says = SAYS[language];
  assert.ok(state.nodesHeading.includes(says[shows]) &&
            !state.nodesHeading.includes(says[shows === "after" ? "before" : "after"]),
            `${where}: the lists are drawn ${shows} the statement, but the heading says "${state.nodesHeading}"`);
  return shows;
}

// A guess as the page says it: the nodes picked, or each list's nodes placed.
const guessSaid = (w, picks, placed) => (picks ? (picks.length ? w.nodeList(picks) : w.none)
  : w.nodeList(Object.entries(placed).map(([name, nodes]) => `${name}: ${nodes.join(" ") || w.emptyList}`)));
// What the statement at index did, from the record: the nodes it destroyed, or else the order it
// left each list in whose nodes changed.
function whatHappened(w, index) {
  const names = (list) => list.nodes.filter((node) => !node.ghost).map((node) => node.node);
  const after = lesson.steps[index].lists;
  const destroyed = after.flatMap((list) => list.nodes.filter((node) => node.ghost).map((node) => node.node));
  if (destroyed.length) return w.nodeList(destroyed);
  const before = new Map(lesson.steps[index - 1].lists.map((list) => [list.name, names(list).join(" ")]));
  return w.nodeList(after.filter((list) => names(list).join(" ") !== before.get(list.name))
    .map((list) => `${list.name}: ${names(list).join(" ") || w.emptyList}`));
}

// A learner's program on 1 2 3 2 (a b c d), and what the standard says of each statement: where
// the iterator it sets points, where each iterator stands after it ("" once invalid), and the
// links it changes of nodes that were there before it. A destroyed node's links are gone, and a
// new node's own are new, so neither is asked.
const PROGRAM = "nums=1,2,3,2&prog=" + encodeURIComponent([
  "std::list<int>::iterator it = at(one, 2);", "std::list<int>::iterator jt = one.begin();",
  "two.push_back(7);", "two.splice(two.begin(), one, it);", "one.remove(2);", "it = two.erase(it);", "++jt;"].join(""));
const ITERATOR_CASES = [
  { step: 5, iterator: "it", point: "c" },
  { step: 5, iterator: "it", point: "end one", right: false, belief: null },
  { step: 6, iterator: "jt", point: "a" },
  // x is made in the empty two: only two's head node had links to change.
  { step: 7, held: { p: "one", it: "one", jt: "one" }, links: ["end two next", "end two prev"] },
  { step: 7, held: { p: "one" }, right: false, belief: "insertMoves" },
  // c leaves the gap between b and d, and goes in between two's head node and x.
  { step: 8, held: { p: "one", it: "two", jt: "one" },
    links: ["b next", "d prev", "c prev", "c next", "end two next", "x prev"] },
  { step: 8, held: { p: "one", it: "one", jt: "one" }, right: false, belief: "spliceIteratorStays" },
  // b and d (the 2s) are destroyed; a is left alone in one, c is in two by now.
  { step: 9, held: { p: "one", it: "two", jt: "one" }, links: ["a next", "end one prev"] },
  { step: 9, held: {}, right: false, belief: "eraseInvalidatesAll" },
  // erase gives the node after the one destroyed; a step past the last node is the head node.
  { step: 10, iterator: "it", point: "x" },
  { step: 11, iterator: "jt", point: "end one" },
];

const keptAnswers = (page) => page.evaluate(() => JSON.parse(sessionStorage.getItem("list_demo.answers") || "{}").lesson || {});

inEachBrowser(positionals, ({ name, browser }) => {
  // The words are the script's, the same in every browser: in full in Chromium,
  // in Chinese in Firefox, where keys, focus and layout are what can differ.
  const languages = name === "chromium" ? LANGUAGES : ["zh"];
  // The same for what the walks in predict mode check in full: in Chromium; in Firefox, the
  // keyboard and English at a phone's width.
  const inFull = name === "chromium";
  const assertAccessibleOnce = accessibleOnce();

  // Walks a run in predict mode from its first step with →, answering each question as HOW says
  // ("right", "wrong" or "skip", which is → again), from its kind and how many of that kind came
  // before, and checks each question, each verdict and the tally. Returns the tally.
  async function predictWalk(page, steps, { language, config, input, how, where }) {
    const tally = { right: 0, wrong: 0, skip: 0, reasoned: 0, wrongReasoned: 0 };
    const ofKind = new Map();
    for (let i = 1; i < steps.length; i++) {
      const at = `${where}, step ${i + 1}`;
      const truth = answerOf(steps, i);
      if (input.keyboard) await page.focus("#next");
      await page.keyboard.press(input.keyboard ? "Enter" : "ArrowRight");
      let state = await readState(page);
      assert.equal(state.statement, steps[i].code, at);
      if (!truth) {
        assert.equal(state.question?.verdict ?? null, null, `${at}: asked where nothing is destroyed, moved or written`);
        assertShows(state, steps, i, language, at, { exact: false });
        continue;
      }
      // Asked: the statement is shown with the lists and console as they were before it.
      assert.ok(state.question && state.question.verdict === null, `${at}: not asked`);
      assert.equal(state.note, "", `${at}: the note gives the answer away`);
      assert.equal(state.console, steps[i - 1].console, `${at}: the console gives the answer away`);
      const kind = questionKind(truth);
      if (!input.keyboard) await assertAccessibleOnce(page, [`asked: ${kind}`, `${config}: asked`], `${at}, asked`);
      const choice = how({ turn: tally.right + tally.wrong, ofKind: ofKind.get(kind) ?? 0 });
      ofKind.set(kind, (ofKind.get(kind) ?? 0) + 1);
      // Why, where a wrong reason could match some guess, asked with the question, before the
      // result: a reason chosen with the guess, the right one with a right guess, else a wrong one.
      // Which wrong ones are the page's claims' choice; the right one is the rule of the
      // statement's operation, and the lesson asks why wherever it asks.
      const reasons = reasonsOf({ steps }, i);
      assert.deepEqual(state.question.reasons, reasons ? reasons.choices : [], `${at}: the reasons offered`);
      const rule = RULES[steps[i].op];
      const offered = state.question.reasons;
      assert.ok(steps !== lessonSteps || offered.length > 1, `${at}: the lesson's question asks no reason`);
      assert.ok(!offered.length || (offered.includes(rule) && new Set(offered).size === offered.length && offered.length > 1),
                `${at}: the reasons offered, ${offered}, are not the rule ${rule} and others`);
      const reason = choice === "skip" || !offered.length ? null
        : choice === "right" ? rule : offered.find((key) => key !== rule);
      if (choice === "skip") await page.keyboard.press("ArrowRight");
      else await answer(page, truth, choice === "right", input, at, reason);
      state = await readState(page);
      assert.equal(state.question?.verdict, VERDICT[language][choice], `${at}: a ${choice} ${truth.kind} guess`);
      assert.deepEqual(state.question.reasons, [], `${at}: reasons asked once the result is shown`);
      if (reason) {
        tally.reasoned++;
        if (choice === "wrong") tally.wrongReasoned++;
        const w = words[language];
        assert.equal(state.question.reasonVerdict,
                     choice === "right" ? w.reasonRight : w.reasonWrong, `${at}: the reason's verdict`);
      } else {
        assert.equal(state.question.reasonVerdict, null, `${at}: a reason's verdict with none chosen`);
      }
      tally[choice]++;
      assertShows(state, steps, i, language, `${at}, answered`, { exact: false });
      if (!input.keyboard) {
        await assertAccessibleOnce(page, [`answered: ${kind}`, `verdict: ${choice}`, `${config}: answered`], `${at}, answered`);
      }
    }
    // A reason is chosen right exactly after a right guess.
    const answered = tally.right + tally.wrong;
    const reasonsRight = tally.reasoned - tally.wrongReasoned;
    const expected = language === "zh"
      ? `猜了 ${answered} 题，猜对 ${tally.right} 题；理由选了 ${tally.reasoned} 次，选对 ${reasonsRight} 次` +
        `${tally.skip ? `；${tally.skip} 题没猜，直接看了结果` : ""}。`
      : `${tally.right} of ${answered} right; reasons: ${reasonsRight} of ${tally.reasoned} right` +
        `${tally.skip ? `; ${tally.skip} skipped` : ""}.`;
    assert.equal((await readState(page)).question?.tally, expected, `${where}: the tally`);
    await assertAccessibleOnce(page, ["the tally"], `${where}: the tally`);
    return expected;
  }

  test("predict mode asks where a list operation decides, marks the guess and asks why", async () => {
    // Every question is answered, right and wrong by turns, by mouse in Chinese at 1366x768; by
    // keyboard alone there, and in the other languages and widths, two of each kind, one right
    // and one wrong, and the rest are skipped.
    // In Firefox, the mouse at a phone's width in English and the keyboard alone.
    const configurations = [
      ...LANGUAGES.flatMap((language) => Object.keys(SIZES).map((size) => ({ language, size, keyboard: false }))),
      { language: "zh", size: "desktop", keyboard: true },
    ].filter(({ language, size, keyboard }) => inFull || keyboard || (language === "en" && size === "phone"));
    for (const [n, { language, size, keyboard }] of configurations.entries()) {
      const where = `${language}, ${size}${keyboard ? ", keyboard" : ""}`;
      const every = language === "zh" && size === "desktop" && !keyboard;
      const how = every ? ({ turn }) => (turn % 2 === 0 ? "right" : "wrong")
        : ({ ofKind }) => (ofKind > 1 ? "skip" : (ofKind + n) % 2 === 0 ? "right" : "wrong");
      const { page, close } = await openAt(browser(), { language, size, predict: true });
      const expected = await predictWalk(page, lessonSteps, {
        language, config: `${language}, ${size}`, input: makeInput(page, keyboard), how, where,
      });
      // Kept for the session: a reload shows the same tally and asks nothing again.
      await reloadUntilKept(page, (state) => state.question?.tally === expected);
      assert.equal((await readState(page)).question?.tally, expected, `${where}: the tally after a reload`);
      (await walkAtOnce(page, COUNT)).forEach((state, i) => {
        if (i > 0 && answerOf(lessonSteps, i)) assert.notEqual(state.question?.verdict ?? null, null, `${where}, step ${i + 1}: asked again`);
        else assert.equal(state.question?.verdict ?? null, null, `${where}, step ${i + 1}: a verdict where nothing was asked`);
      });
      await close();
    }
  });

  test("an order guess with two lists is right only when each list's order is, not the nodes' order taken together", async () => {
    // The splice moves x and y from two to the end of one: all in one, in order, is right; the
    // same order with y left in two is not, though the nodes run in the same order throughout.
    const splice = stepOf("one.splice(one.end(), two);");
    const after = lessonSteps[splice - 1];
    const order = live(after.lists.find((list) => list.name === "one"));
    for (const [inTwo, verdict] of [[0, "right"], [1, "wrong"]]) {
      const { page, close } = await openAt(browser(), { predict: true, fragment: String(splice - 1) });
      await page.keyboard.press("ArrowRight");
      const placing = { one: order.slice(0, order.length - inTwo), two: order.slice(order.length - inTwo) };
      for (const [name, nodes] of Object.entries(placing)) {
        await click(page, `#question input[name="into"][value="${name}"]`);
        for (const node of nodes) await click(page, `#question [aria-labelledby="not-placed"] [data-pick="${node}"]`);
      }
      await click(page, '#question input[name="reason"]');
      await click(page, "#check");
      assert.equal((await readState(page)).question?.verdict, VERDICT.zh[verdict], JSON.stringify(placing));
      await close();
    }
  });

  test("predict mode is switched on with one control, remembered, and asks about a learner's numbers too", async () => {
    const numbers = [2, 2, 0, 2];
    const { page, close } = await openAt(browser(), { fragment: `nums=${numbers.join(",")}&step=1` });
    const pressed = () => evalOne(page, "#predict", (button) => button.getAttribute("aria-pressed"));
    assert.equal(await pressed(), "false");
    await click(page, "#predict");
    assert.equal(await pressed(), "true");
    await reloadUntilKept(page, (state) => state.predicting);
    assert.equal(await pressed(), "true", "predict mode after a reload");
    // The first question of each kind answered right, the others skipped.
    const expected = await predictWalk(page, withLines(nativeSteps(LIST_NODES, numbers)), {
      language: "zh", config: "a learner's numbers", input: makeInput(page, false),
      how: ({ ofKind }) => (ofKind === 0 ? "right" : "skip"), where: `numbers ${numbers}`,
    });
    assert.match(expected, /^猜了 (\d+) 题，猜对 \1 题；理由选了 (\d+) 次，选对 \2 次；\d+ 题没猜，直接看了结果。$/);
    await close();
  });

  test("by default the lesson asks only where a list operation decides, walking with →", async () => {
    for (const language of languages) {
      const { page, close } = await open(browser(), language, "1");
      await page.focus("#next");
      await page.evaluate(() => document.activeElement.blur());
      const asked = [];
      for (let i = 1; i < lesson.steps.length; i++) {
        await page.keyboard.press("ArrowRight");
        const state = await readState(page);
        assert.equal(state.statement, lesson.steps[i].code, `${language}, step ${i + 1}`);
        if (state.question && state.question.verdict === null && state.question.tally === null) {
          asked.push(i + 1);
          assert.equal(state.question.heading, words[language].askHeading, `${language}, step ${i + 1}`);
          await page.keyboard.press("ArrowRight");  // skipped: no reason is asked
          const skipped = await readState(page);
          assert.deepEqual(skipped.question.reasons, [], `${language}, step ${i + 1}: a reason asked after a skip`);
          assert.equal(skipped.note, lesson.steps[i][language], `${language}, step ${i + 1}: the note after a skip`);
        }
      }
      assert.deepEqual(asked, [...ASKED.keys()], `${language}: the steps asked`);
      await close();
    }
  });

  test("the reason is chosen with the guess, by keyboard alone; only then are the result, both verdicts and the note shown, and kept", async () => {
    for (const language of languages) {
      const w = words[language];
      // unique (step 20), guessed right and its reason chosen right; splice (step 16), guessed
      // right and its reason chosen wrong. The guess is made by keyboard too: Tab to a node and
      // Enter.
      for (const [step, guess, reasonRight] of [[20, ['[data-pick="y"]'], true],
                                                [16, ["a", "b", "c", "d", "e", "f", "x", "y"].map((node) =>
                                                  `#question [aria-labelledby="not-placed"] [data-pick="${node}"]`), false]]) {
        const index = step - 1;
        const where = `${language}, step ${step}`;
        const { page, close } = await open(browser(), language, String(step - 1));
        await page.keyboard.press("ArrowRight");
        let state = await readState(page);
        assert.equal(assertHeadingSaysWhatIsDrawn(state, index, language, `${where}, asked`), "before");
        // Asked with the question, before any result.
        const reasons = reasonsOf(lesson, index);
        assert.equal(state.question.verdict, null, `${where}: a verdict before Check`);
        assert.deepEqual(state.question.reasons, reasons.choices, `${where}: the reasons offered with the question`);
        assert.equal(state.question.reasonChosen, null, `${where}: a reason chosen beforehand`);
        assert.equal(state.note, "", `${where}: the note gives the reason away`);
        assert.ok(state.announced.includes(w.reasonAsk) && !state.announced.includes(lesson.steps[index][language]),
                  `${where}: what is announced while asking: ${state.announced}`);
        const legend = await evalOne(page, "#reason legend", (element) => element.textContent);
        assert.equal(legend, w.reasonAsk, `${where}: the reasons' legend`);
        for (const selector of guess) {
          await pressUntilFocused(page, selector);
          assert.ok(await focusDrawn(page), `${where}: the focus on ${selector} is not drawn`);
          await page.keyboard.press("Enter");
        }
        // Check with no reason chosen shows nothing of the result: it asks for a reason, and the
        // focus goes to the reasons.
        await pressUntilFocused(page, "#check");
        await page.keyboard.press("Enter");
        state = await readState(page);
        assert.equal(state.question.verdict, null, `${where}: checked with no reason`);
        assert.equal(state.question.reasonNeeded, w.reasonNeeded, `${where}: a reason asked for`);
        assert.equal(state.note, "", `${where}: the note after Check with no reason`);
        assert.equal(assertHeadingSaysWhatIsDrawn(state, index, language, `${where}, no reason`), "before");
        assert.equal((await focused(page)).name, "reason", `${where}: the focus after Check with no reason`);
        await assertAccessible(page, `${where}, asking with the guess`);
        const rule = RULES[lesson.steps[index].op];
        assert.ok(reasons.choices.includes(rule), `${where}: the rule ${rule} is not offered`);
        const key = reasonRight ? rule : reasons.choices.find((each) => each !== rule);
        await chooseReasonByKeyboard(page, key, where);
        state = await readState(page);
        assert.equal(state.question.verdict, w.right, `${where}: the guess`);
        const verdict = reasonRight ? w.reasonRight : w.reasonWrong;
        assert.equal(state.question.reasonVerdict, verdict, `${where}: the reason's verdict`);
        // After a wrong reason, the right one; after a right guess, nothing at odds with it.
        assert.equal(state.question.rightReason, reasonRight ? null : `${w.rightReason}${w.reasons[rule]} `,
                     `${where}: the right reason after a wrong one`);
        assert.equal(state.question.misfit, null, `${where}: a right guess at odds with its reason`);
        assert.deepEqual(state.question.reasons, [], `${where}: asked why again`);
        assert.equal(state.note, lesson.steps[index][language], `${where}: the note after the reason`);
        assertHeadingSaysWhatIsDrawn(state, index, language, `${where}, answered`);
        assert.ok(state.announced.includes(verdict) && state.announced.includes(lesson.steps[index][language]),
                  `${where}: what is announced after Check: ${state.announced}`);
        assert.equal(await page.evaluate(() => document.activeElement.id), "question", `${where}: the focus`);
        await assertAccessible(page, `${where}, the reason ${reasonRight ? "right" : "wrong"}`);
        const kept = (await keptAnswers(page))[index];
        assert.deepEqual(kept, { result: "right", guess: index === 19 ? ["y"] : { one: ["a", "b", "c", "d", "e", "f", "x", "y"], two: [] },
                                 reason: key, reasonRight }, `${where}: what is kept`);
        // Kept over a reload: the verdicts are shown again and nothing is asked.
        for (let tries = 0; tries < 50; tries++) {
          await page.reload();
          await waitForEngine(page);
          state = await readState(page);
          if (state.question?.reasonVerdict) break;
        }
        assert.equal(state.question?.reasonVerdict, verdict, `${where}: the reason's verdict after a reload`);
        await close();
      }
    }
  });

  test("a wrong guess is told the belief it matches: unique's neighbours, splice's moving nodes", async () => {
    const cases = [
      // x holds 0 like a, but its neighbour f holds 5: unique leaves it.
      { step: 20, picks: ["x"], belief: "uniqueEverywhere" },
      // c repeats no value: no belief fits.
      { step: 20, picks: ["c"], belief: null },
      // x and y left in two, as if splice copied them.
      { step: 16, placed: { one: ["a", "b", "c", "d", "e", "f"], two: ["x", "y"] }, belief: "spliceCopies" },
    ];
    for (const language of languages) {
      const w = words[language];
      for (const { step, picks, placed, belief } of cases) {
        const where = `${language}, step ${step}, ${JSON.stringify(picks ?? placed)}`;
        const { page, close } = await open(browser(), language, String(step - 1));
        await page.keyboard.press("ArrowRight");
        for (const node of picks ?? []) await click(page, `#question [data-pick="${node}"]`);
        for (const [list, nodes] of Object.entries(placed ?? {})) {
          await click(page, `#question input[name="into"][value="${list}"]`);
          for (const node of nodes) await click(page, `#question [aria-labelledby="not-placed"] [data-pick="${node}"]`);
        }
        // The rule chosen with the guess: by it, none of these guesses would have come about.
        // Nothing of the result is shown before Check, the belief least of all.
        await click(page, `#question input[name="reason"][value="${RULES[lesson.steps[step - 1].op]}"]`);
        let state = await readState(page);
        assert.deepEqual([state.question.verdict, state.question.belief, state.question.compared], [null, null, []],
                         `${where}: the result before Check`);
        assertHeadingSaysWhatIsDrawn(state, step - 1, language, `${where}, choosing the reason`);
        await click(page, "#check");
        state = await readState(page);
        assert.equal(state.question.verdict, w.wrong, where);
        assert.equal(state.question.belief, belief && w.mistake + w.beliefs[belief], `${where}: the belief named`);
        assert.equal(state.question.misfit, w.reasonMisfit, `${where}: the rule, at odds with the guess`);
        assert.equal(state.question.rightReason, null, `${where}: the right reason given after it`);
        assert.deepEqual(state.question.compared, [w.yourGuess + guessSaid(w, picks, placed),
                                                   w.actual + whatHappened(w, step - 1)], `${where}: the guess and what happened`);
        if (belief) {
          assert.ok(state.announced.includes(w.beliefs[belief]), `${where}: the belief is not announced`);
          await assertAccessible(page, `${where}, the belief`);
        }
        await close();
      }
    }
  });

  test("a learner's iterators and links: where an iterator points, which stay valid and where, which links change", async () => {
    for (const language of languages) {
      const w = words[language];
      const asks = ITERATOR_CASES.flatMap((each) => [
        ...(each.point ? [{ ...each, kind: "point", guess: each.point }] : []),
        ...(each.held ? [{ ...each, kind: "held", guess: each.held }] : []),
        ...(each.links ? [{ ...each, kind: "links", guess: each.links, right: true, belief: null }] : []),
      ]);
      for (const { step, kind, guess, iterator, right = true, belief = null } of asks) {
        const where = `${language}, step ${step}, ${kind} ${JSON.stringify(guess)}`;
        const links = kind === "links" ? "&links=1" : "";
        const { page, close } = await open(browser(), language, `${PROGRAM}&step=${step}&ask=all${links}`, { predict: false });
        const asked = await evalOne(page, "#question-text", (element) => element.textContent);
        const code = await evalOne(page, "#statement code", (element) => element.textContent);
        const expected = { point: w.askPoint(code, iterator), links: w.askLinks(code),
                           held: step === 8 ? w.askHeldMoved(code) : w.askHeld(code) }[kind];
        assert.equal(asked, expected, `${where}: the question`);
        if (kind === "point") await click(page, `#question button[data-pick="${guess}"]`);
        if (kind === "links") for (const link of guess) await click(page, `#question button[data-pick="${link}"]`);
        if (kind === "held") {
          for (const [name, list] of Object.entries(guess)) {
            await click(page, step === 8 ? `#question input[value="${name} ${list}"]` : `#question input[value="${name}"]`);
          }
        }
        await assertAccessible(page, `${where}, asked`);
        if ((await readState(page)).question.reasons.length) await click(page, '#question input[name="reason"]');
        await click(page, "#check");
        const state = await readState(page);
        assert.equal(state.question.verdict, right ? w.right : w.wrong, `${where}: the verdict`);
        assert.equal(state.question.belief, belief && w.mistake + w.beliefs[belief], `${where}: the belief named`);
        const truth = ITERATOR_CASES.find((each) => each.step === step && each.right === undefined);
        const said = kind === "point" ? w.placeName(truth.point)
          : kind === "links" ? w.linksChanged(truth.links.length)
          : w.nodeList(Object.entries(truth.held).map(([name, list]) => w.heldState(name, list)));
        assert.equal(state.question.compared[1], w.actual + said, `${where}: what happened`);
        // The links changed are drawn thick on the stage now, each from its node or head node.
        if (kind === "links") {
          for (const link of truth.links) {
            const parts = link.split(" ");
            const owner = parts[0] === "end" ? `[data-list="${parts[1]}"] [data-head]` : `[data-node="${parts[0]}"]`;
            const thick = await page.$(`#lists ${owner} > .links > [data-dir="${parts.at(-1)}"][data-changed]`);
            assert.ok(thick, `${where}: ${link} is not drawn thick`);
          }
        }
        await close();
      }
    }
  });
});
