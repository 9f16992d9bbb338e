// Predict mode where the page's own code is the only source of what it shows: each check here takes
// its truth from the standard's rules, written out in the tables below, in Debian's Chromium and
// Firefox ESR:
//
//   - an invalid iterator is drawn unlike a valid one in a way that needs no colour (its label's
//     border, its line, its mark), on screen and, in Chromium, in print; its rendering loses that
//     difference when it is drawn as valid; a screen reader is told it is invalid;
//   - a question of where an iterator points, where it is at a list's end(): the head node of the
//     list it belongs to now, whichever list the statement names, after a swap or a splice too;
//     every node and head node of the lists before the statement offered;
//   - a question of which iterators stay valid offers exactly those valid before the statement,
//     and an iterator already invalid changes no step's question;
//   - a wrong guess is named only by a belief about the step's operation, which the guess holds,
//     by this file's own reading of each belief; by mouse and by keyboard.
//
//     node tests/page_predict.mjs --page PAGE [BROWSER[=PATH]...]
import { test } from "node:test";
import assert from "node:assert/strict";
import { inflateSync } from "node:zlib";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { ITERATOR_SAID, SPOKEN, click, frameDrawn, isChromium, waitForEngine } from "./lesson_page.mjs";
import { pressUntilFocused } from "./showing_steps.mjs";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({ options: { page: { type: "string" } }, allowPositionals: true });
const pageUrl = pathToFileURL(options.page).href;
const w = words.zh;

// A learner's program at a step, with every question asked.
const address = (nums, statements, step) =>
  `nums=${nums}&prog=${encodeURIComponent(statements.join(""))}&step=${step}&ask=all`;
// A learner's statements are the steps from 5 on: the lists, the array and p come first.
const FIRST = 5;

// The last step of a learner's program: its statements, then the flush and the pause.
const lastStep = (statements) => FIRST + statements.length + 1;

// The page, its engine ready for a learner's programs.
async function openReady(browser) {
  const opened = await openPage(browser, `${pageUrl}#1`);
  await waitForEngine(opened.page);
  return opened;
}

// Shows FRAGMENT in the tab open, and waits until the page has followed it (a listener of the
// test's own, added after the page's, hears the change after the page has) and shows the Nth step.
async function show(page, fragment, n) {
  await page.evaluate((fragment) => {
    window.listDemoTestFollowed = location.hash === new URL("#" + fragment, location.href).hash;
    addEventListener("hashchange", () => { window.listDemoTestFollowed = true; }, { once: true });
    location.hash = fragment;
  }, fragment);
  await page.waitForFunction((n) => window.listDemoTestFollowed &&
    document.getElementById("position").textContent.startsWith(`第 ${n} 步`), {}, n);
  await frameDrawn(page);
}
const codeShown = (page) => page.evaluate(() => document.querySelector("#statement code").textContent);
const asking = (page) => page.evaluate(() => !document.getElementById("question-buttons").hidden &&
                                               !document.getElementById("question").hidden);

// Comes to the Nth step of AT(n)'s run as a learner does, from the step before with →, so that it
// asks its question (the step before skipped where it asks one).
async function arrive(page, at, n) {
  await show(page, at(n - 1), n - 1);
  if (await asking(page)) await click(page, "#skip");
  await page.evaluate(() => document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true })));
  await page.waitForFunction((n) => document.getElementById("position").textContent.startsWith(`第 ${n} 步`), {}, n);
  await frameDrawn(page);
}

// Takes back the guesses made on a program's run, as the learner does at its last step ("Predict
// again"), its own question skipped, so that a step is asked again. LAST is the address of that step.
async function takeBack(page, at, last) {
  await show(page, at(last), last);
  if (await asking(page)) await click(page, "#skip");
  await click(page, "#again");
}

// ---------------------------------------------------------------------------------------------
// What is seen of an iterator's label: what the reader sees apart from colour.

// The marks of the iterators on the stage, each with what its label looks like.
const readMarks = (page) => page.evaluate(() =>
  [...document.querySelectorAll("#lists .iterator")].filter((mark) => mark.getClientRects().length > 0).map((mark) => {
    const style = getComputedStyle(mark);
    const box = mark.getBoundingClientRect();
    return {
      name: mark.dataset.iterator, invalid: mark.hasAttribute("data-invalid"),
      box: { x: box.x, y: box.y, width: box.width, height: box.height },
      // All that a page printed in black and white, or a reader who does not see colour, can tell apart.
      look: {
        border: [style.borderTopStyle, style.borderRightStyle, style.borderBottomStyle, style.borderLeftStyle].join(" "),
        line: style.textDecorationLine, fontStyle: style.fontStyle, fontWeight: style.fontWeight,
        after: getComputedStyle(mark, "::after").content,
      },
    };
  }));

// Every invalid label looks unlike every valid one without its colour.
function assertInvalidLooksInvalid(marks, where) {
  const invalid = marks.filter((mark) => mark.invalid);
  const valid = marks.filter((mark) => !mark.invalid);
  assert.ok(invalid.length > 0 && valid.length > 0, `${where}: no invalid and valid iterators to compare`);
  for (const bad of invalid) {
    for (const good of valid) {
      assert.notDeepEqual(bad.look, good.look, `${where}: the invalid ${bad.name} is drawn as the valid ${good.name} is, but for colour`);
    }
  }
}

// The pixels of a screenshot (a PNG of 8-bit RGB or RGBA, as the browsers give) as grey levels.
function greys(png) {
  const bytes = Buffer.from(png);
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("ascii", at + 4, at + 8);
    const chunk = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      [width, height] = [chunk.readUInt32BE(0), chunk.readUInt32BE(4)];
      assert.ok(chunk[8] === 8 && chunk[12] === 0, "a screenshot of other than 8 bits a channel, or interlaced");
      channels = { 2: 3, 6: 4 }[chunk[9]];
      assert.ok(channels, `a screenshot of colour type ${chunk[9]}`);
    }
    if (type === "IDAT") data.push(chunk);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - corner;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        return a <= b && a <= c ? left : b <= c ? up : corner;
      };
      const add = [0, left, up, (left + up) >> 1, paeth()][filter];
      rows[y * stride + x] = (raw[y * (stride + 1) + 1 + x] + add) & 0xff;
    }
  }
  return Array.from({ length: width * height }, (_, i) =>
    0.2126 * rows[i * channels] + 0.7152 * rows[i * channels + 1] + 0.0722 * rows[i * channels + 2]);
}

// What of a picture is ink, whatever its colour: each pixel clearly darker than the picture's
// commonest grey, its background.
function inkOf(png) {
  const grey = greys(png).map(Math.round);
  const counts = new Map();
  for (const level of grey) counts.set(level, (counts.get(level) ?? 0) + 1);
  const background = [...counts].sort((a, b) => b[1] - a[1])[0][0];
  return grey.map((level) => level < background - 60);
}

// The invalid label MARK as drawn, and as it would be drawn valid in the same place: the two
// pictures' ink must differ, so that the difference survives black-and-white print.
async function assertDrawnUnlikeValid(page, mark, where) {
  const clip = { x: Math.floor(mark.box.x) - 2, y: Math.floor(mark.box.y) - 2,
                 width: Math.ceil(mark.box.width) + 4, height: Math.ceil(mark.box.height) + 4 };
  const drawnAs = async (invalid) => {
    await page.evaluate((name, invalid) => {
      document.querySelector(`#lists .iterator[data-iterator="${name}"]`).toggleAttribute("data-invalid", invalid);
    }, mark.name, invalid);
    await frameDrawn(page);
    return inkOf(await page.screenshot({ clip }));
  };
  const asValid = await drawnAs(false);
  const asInvalid = await drawnAs(true);
  const differ = asInvalid.filter((ink, i) => ink !== asValid[i]).length;
  assert.ok(differ >= 10, `${where}: ${mark.name} invalid is drawn as it would be valid, but for colour (${differ} pixels differ)`);
}

// Two steps of a learner's program: it erased at b, a ghost (jt at c and p at one's head node
// valid), and then beside one once b is gone.
const LOOK = ["std::list<int>::iterator it = at(one, 1);", "std::list<int>::iterator jt = at(one, 2);",
              "one.erase(it);", "two.push_back(7);"];

// ---------------------------------------------------------------------------------------------
// Where an iterator points: what the standard says of each statement that sets one. At a list's
// end() it points at that list's head node ("end two"): the list it belongs to now, whichever list
// the statement names, after a swap has traded the nodes and a splice has moved them. OTHER is a
// wrong pick to try: the other list's head node. AT null: the statement does not set the iterator
// (a splice moves nodes, and an iterator stays at its node or end()), and is not asked of it.
const POINTS = [
  { nums: "1,2,3", statements: [
    "two.push_back(7);", "std::list<int>::iterator e = two.end();", "std::list<int>::iterator it = one.begin();",
    "it = two.end();", "it = one.end();", "it = e;", "it = two.begin();", "++it;", "--it;", "it = two.erase(it);",
    "one.swap(two);", "it = two.end();", "e = one.end();", "one.splice(one.begin(), two);"],
  rows: [
    { code: "std::list<int>::iterator e = two.end();", iterator: "e", at: "end two", other: "end one" },
    { code: "std::list<int>::iterator it = one.begin();", iterator: "it", at: "a" },
    { code: "it = two.end();", iterator: "it", at: "end two", other: "end one" },
    { code: "it = one.end();", iterator: "it", at: "end one", other: "end two" },
    // A copy of e, which is at two.end().
    { code: "it = e;", iterator: "it", at: "end two", other: "end one" },
    { code: "it = two.begin();", iterator: "it", at: "x" },
    // Past two's last node, x.
    { code: "++it;", iterator: "it", at: "end two", other: "end one" },
    // erase gives the iterator after the node destroyed: two's end().
    { code: "it = two.erase(it);", iterator: "it", at: "end two", other: "end one" },
    // The swap has invalidated both end()s; each is set again.
    { code: "it = two.end();", nth: 2, iterator: "it", at: "end two", other: "end one" },
    { code: "e = one.end();", iterator: "e", at: "end one", other: "end two" },
    // The nodes move into one; it stays two's end() and e one's: neither is set, so neither asked of.
    { code: "one.splice(one.begin(), two);", iterator: "it", at: null },
    { code: "one.splice(one.begin(), two);", iterator: "e", at: null },
  ] },
  { nums: "1,2", statements: [
    "two.push_back(7);", "std::list<int>::iterator it = at(one, 1);", "one.swap(two);", "++it;", "--it;",
    "two.splice(two.end(), one);", "++it;", "one.splice(one.end(), two, it);", "++it;",
    "std::list<int>::iterator jt = two.end();"],
  rows: [
    { code: "std::list<int>::iterator it = at(one, 1);", iterator: "it", at: "b" },
    // b went to two with the swap: past it is two's end(), though it was one's node.
    { code: "++it;", iterator: "it", at: "end two", other: "end one" },
    { code: "--it;", iterator: "it", at: "b" },
    { code: "two.splice(two.end(), one);", iterator: "it", at: null },
    // The splice has put x after b in two.
    { code: "++it;", nth: 2, iterator: "it", at: "x" },
    // it goes with x into one, still at x: not set.
    { code: "one.splice(one.end(), two, it);", iterator: "it", at: null },
    // x has been spliced into one, alone: past it is one's end().
    { code: "++it;", nth: 3, iterator: "it", at: "end one", other: "end two" },
    { code: "std::list<int>::iterator jt = two.end();", iterator: "jt", at: "end two", other: "end one" },
  ] },
];

// The step of the NTH statement CODE in a program.
const stepOfCode = (statements, code, nth = 1) =>
  FIRST + statements.findIndex((each, i) => each === code && statements.slice(0, i + 1).filter((s) => s === code).length === nth);

// ---------------------------------------------------------------------------------------------
// Which iterators stay valid: for each statement, the iterators valid just before it (by the
// standard: erase invalidates only the iterators to what it destroys, an insert none, a splice
// none, end() no erase or insert), and what the step asks where none of them points at a node.
const HELD = [
  { nums: "1,2,3,2", statements: [
    "std::list<int>::iterator it = at(one, 1);", "std::list<int>::iterator jt = at(one, 2);", "one.erase(it);",
    "two.push_back(7);", "one.remove(3);", "two.push_back(8);", "one.remove(2);", "two.splice(two.end(), one);"],
  // Without it and jt: the same lists, named alike, at the same statements.
  twin: ["one.erase(at(one, 1));", "two.push_back(7);", "one.remove(3);", "two.push_back(8);", "one.remove(2);",
         "two.splice(two.end(), one);"],
  rows: [
    { code: "one.erase(it);", valid: ["p", "it", "jt"] },
    // it was erased with b.
    { code: "two.push_back(7);", valid: ["p", "jt"] },
    { code: "one.remove(3);", valid: ["p", "jt"] },
    // jt went with c; p is at one's end(): no iterator points at a node, so the step asks what it
    // would without it and jt.
    { code: "two.push_back(8);", twin: true },
    { code: "one.remove(2);", twin: true },
    { code: "two.splice(two.end(), one);", twin: true },
  ] },
  { nums: "1,2,3", statements: [
    "std::list<int>::iterator it = at(one, 0);", "std::list<int>::iterator jt = at(one, 1);", "one.erase(jt);",
    "two.push_back(7);", "two.splice(two.begin(), one, it);"],
  rows: [
    { code: "one.erase(jt);", valid: ["p", "it", "jt"] },
    { code: "two.push_back(7);", valid: ["p", "it"] },
    // a moves to two with it; jt was erased with b.
    { code: "two.splice(two.begin(), one, it);", valid: ["p", "it"] },
  ] },
];

// The question on screen: its text, what can be picked, the iterators it asks of, the lists to
// place into; after Check, the verdict, the guess and the answer, and the belief named.
const readQuestion = (page) => page.evaluate(() => {
  const question = document.getElementById("question");
  const text = document.getElementById("question-text");
  if (question.hidden || !text) return null;
  const held = document.querySelector("#question .held-choices");
  return {
    text: text.textContent,
    picks: [...question.querySelectorAll("[data-pick]")].map((pick) => pick.dataset.pick),
    held: held ? [...held.querySelectorAll('input[type="checkbox"]')].map((box) => box.value)
      .concat([...held.querySelectorAll("fieldset legend")].map((legend) => legend.textContent)) : null,
    into: [...question.querySelectorAll('input[name="into"]')].map((input) => input.value),
    reasons: [...question.querySelectorAll('input[name="reason"]')].map((input) => input.value),
  };
});
const readVerdict = (page) => page.evaluate(() => ({
  verdict: document.querySelector("#question .verdict")?.textContent ?? null,
  compared: [...document.querySelectorAll("#question .compared > span")].map((part) => part.textContent),
  belief: document.getElementById("belief")?.textContent ?? null,
}));

// ---------------------------------------------------------------------------------------------
// The beliefs a wrong guess may be named by, as this file reads what each says: the operations it
// is about (by the statement's call), and whether a guess holds it. A guess is g = { held } (each
// iterator: its list, "" for invalid), { picks } (the nodes destroyed) or { placed } (each list's
// nodes); t is the row's truth: for held, each iterator's list before (was) and after (now); the
// nodes before, by list, with their values (nodes).
const ERASING = /\.(erase|pop_front|pop_back|remove|unique|clear|resize)\(/;
const INSERTING = /\.(push_back|push_front|insert|resize)\(/;
const SPLICING = /\.(splice|merge)\(/;
const BELIEFS = {
  // "Your guess leaves no iterator valid, as if a vector's rule held."
  eraseInvalidatesAll: { about: ERASING, holds: (g) => Object.values(g.held).every((list) => list === "") },
  // "Your guess has iterators invalid after the insert."
  insertMoves: { about: INSERTING, holds: (g) => Object.values(g.held).some((list) => list === "") },
  // "Your guess keeps the iterator in the list it was in": one the splice took to the other list.
  spliceIteratorStays: { about: SPLICING, holds: (g, t) => Object.entries(g.held).some(([name, list]) =>
    t.now[name] && t.now[name] !== t.was[name] && list === t.was[name]) },
  // "Your guess destroys only the first match."
  removeFirst: { about: /\.remove\(/, holds: (g, t) => g.picks.length === 1 &&
    t.nodes.one.find((node) => node.value === t.value).node === g.picks[0] },
  // "Your guess destroys nothing."
  clearAtEnd: { about: /\.clear\(/, holds: (g) => g.picks.length === 0 },
  // "Your guess destroys only some nodes."
  clearFirst: { about: /\.clear\(/, holds: (g, t) => g.picks.length > 0 && g.picks.length < t.nodes.one.length },
  // "Your guess is sorted."
  reverseSorts: { about: /\.reverse\(/, holds: (g, t) => {
    const value = new Map(t.nodes.one.map((node) => [node.node, node.value]));
    return g.placed.one.every((node, i) => i === 0 || value.get(g.placed.one[i - 1]) <= value.get(node));
  } },
};

// Wrong guesses and the belief each is named by (null: none), by the standard's rules: after an
// erase only the erased node's iterators are invalid, after an insert none, after a splice an
// iterator is in the list its node went to; remove destroys every node of its value, clear every
// node, reverse only turns the order round.
const PROGRAM_H = HELD[0];
const PROGRAM_S = HELD[1];
const WRONG = [
  { program: PROGRAM_H, code: "one.erase(it);", was: { p: "one", it: "one", jt: "one" }, now: { p: "one", it: "", jt: "one" },
    guesses: [[{ p: "", it: "", jt: "" }, "eraseInvalidatesAll"], [{ p: "one", it: "", jt: "" }, null],
              [{ p: "one", it: "one", jt: "one" }, null]] },
  { program: PROGRAM_H, code: "two.push_back(7);", was: { p: "one", jt: "one" }, now: { p: "one", jt: "one" },
    guesses: [[{ p: "one", jt: "" }, "insertMoves"]] },
  { program: PROGRAM_H, code: "one.remove(3);", was: { p: "one", jt: "one" }, now: { p: "one", jt: "" },
    guesses: [[{ p: "", jt: "" }, "eraseInvalidatesAll"], [{ p: "one", jt: "one" }, null]] },
  { program: PROGRAM_S, code: "two.splice(two.begin(), one, it);", was: { p: "one", it: "one" }, now: { p: "one", it: "two" },
    guesses: [[{ p: "one", it: "one" }, "spliceIteratorStays"], [{ p: "one", it: "" }, null]] },
  // The lesson: remove(0) destroys a and x; clear destroys b to f; reverse.
  { lesson: 24, code: "one.remove(0);", value: 0, guesses: [[["a"], "removeFirst"], [["b"], null]] },
  { lesson: 28, code: "one.clear();", guesses: [[[], "clearAtEnd"], [["b"], "clearFirst"]] },
  { lesson: 7, code: "one.reverse();", guesses: [[{ one: ["a", "b", "c", "d", "e", "f"] }, "reverseSorts"]] },
];
// The lesson's run, its steps asked as a learner's are, and its last step.
const LESSON = { nums: "0,1,2,3,4,5", last: 31 };

// Makes a guess by mouse or by keyboard: ticks, radio buttons or picks, then a reason where one is
// asked (any: the belief is the guess's), then Check.
async function guessAndCheck(page, guess, keyboard, moved) {
  const press = async (selector, key) => {
    if (!keyboard) return click(page, selector);
    await pressUntilFocused(page, selector);
    await page.keyboard.press(key);
  };
  // A radio button: by keyboard, into its group and along it with the arrows.
  const choose = async (selector) => {
    if (!keyboard) return click(page, selector);
    await pressUntilFocused(page, `#question input[name="${await page.evaluate((s) => document.querySelector(s).name, selector)}"]`);
    const checked = () => page.evaluate((s) => document.querySelector(s).checked, selector);
    for (let i = 0; i < 8 && !(await checked()); i++) await page.keyboard.press("ArrowDown");
    assert.ok(await checked(), `${selector} could not be chosen with the arrow keys`);
  };
  if (guess.held && moved) {
    for (const [name, list] of Object.entries(guess.held)) await choose(`#question input[value="${name} ${list}"]`);
  } else if (guess.held) {
    for (const [name, list] of Object.entries(guess.held)) if (list) await press(`#question input[value="${name}"]`, " ");
  } else if (guess.picks) {
    for (const name of guess.picks) await press(`#question [data-pick="${name}"]`, "Enter");
  } else {
    for (const name of guess.placed.one) await press(`#question [aria-labelledby="not-placed"] [data-pick="${name}"]`, "Enter");
  }
  if ((await readQuestion(page)).reasons.length) await choose('#question input[name="reason"]');
  await press("#check", "Enter");
  return readVerdict(page);
}

inEachBrowser(positionals, ({ name, browser }) => {
  // What the script works out, the same in every browser, is checked in full in Chromium; Firefox
  // answers a program of each table and a few wrong guesses, where its mouse, keys and layout may differ.
  const inFull = name === "chromium";

  test("an invalid iterator is drawn and read as invalid, not by its colour alone", async () => {
    const erase = FIRST + 2;
    const { page, close } = await openReady(browser());
    for (const [step, place] of [[erase, "at its destroyed node"], [erase + 1, "beside its list"]]) {
      const where = `${name}, it ${place}`;
      await show(page, `nums=1,2,3&prog=${encodeURIComponent(LOOK.join(""))}&step=${step}`, step);
      assert.equal(await codeShown(page), LOOK[step - FIRST], where);
      const marks = await readMarks(page);
      assert.deepEqual(marks.map((mark) => [mark.name, mark.invalid]).sort(),
                       [["it", true], ["jt", false], ["p", false]], `${where}: the iterators drawn`);
      assertInvalidLooksInvalid(marks, where);
      await assertDrawnUnlikeValid(page, marks.find((mark) => mark.invalid), where);
      if (isChromium(page)) {
        await page.emulateMediaType("print");
        assertInvalidLooksInvalid(await readMarks(page), `${where}, printed`);
        await page.emulateMediaType(null);
      }
      // Read as invalid: at its ghost in the node's own text, beside its list after the words
      // that say what is beside it.
      const ghost = SPOKEN.zh({ node: "b", value: 2, ghost: true }) + ITERATOR_SAID.zh({ name: "it", valid: false });
      if (step === erase && !isChromium(page)) {
        const lists = await page.$("#lists");
        assert.equal((await lists.$$(`::-p-aria([role="listitem"][name="${ghost}"])`)).length, 1, `${where}: read as ${ghost}`);
      } else if (isChromium(page)) {
        const root = await page.$(step === erase ? '#lists [data-list="one"] .nodes' : '#lists [data-list="one"] .beside');
        const tree = await page.accessibility.snapshot({ root, interestingOnly: false });
        const texts = [];
        const visit = (node) => (node.role === "StaticText" ? texts.push(node.name) : (node.children || []).forEach(visit));
        visit(tree);
        if (step === erase) assert.ok(texts.includes(ghost), `${where}: read as ${texts.join(" | ")}`);
        else assert.match(texts.join(""), /^已失效.*：it$/, `${where}: read as ${texts.join(" | ")}`);
      }
    }
    await close();
  });

  test("where an iterator at a list's end() points: that list's head node, every place offered", async () => {
    for (const { nums, statements, rows } of inFull ? POINTS : POINTS.slice(1)) {
      const at = (step) => address(nums, statements, step);
      const opened = await openReady(browser());
      const { page } = opened;
      for (const row of rows) {
        const where = `${name}, ${nums}: ${row.code}${row.nth ? ` (${row.nth})` : ""}`;
        if (row.at === null) {
          await arrive(page, at, stepOfCode(statements, row.code, row.nth));
          assert.equal(await codeShown(page), row.code, where);
          const asked = (await readQuestion(page))?.text;
          assert.notEqual(asked, w.askPoint(row.code, row.iterator), `${where}: asked where ${row.iterator} points, which it does not set`);
          continue;
        }
        const tries = row.other ? [row.other, row.at] : [row.at];
        for (const [n, pick] of tries.entries()) {
          await arrive(page, at, stepOfCode(statements, row.code, row.nth));
          assert.equal(await codeShown(page), row.code, where);
          const question = await readQuestion(page);
          assert.ok(question, `${where}: nothing asked`);
          assert.equal(question.text, w.askPoint(row.code, row.iterator), `${where}: the question`);
          // Every node of the lists as they are before the statement, and each list's head node.
          const before = await page.evaluate(() => [...document.querySelectorAll("#lists [data-node]:not([data-ghost])")]
            .map((node) => node.dataset.node));
          assert.deepEqual([...question.picks].sort(), [...before, "end one", "end two"].sort(), `${where}: the places offered`);
          await click(page, `#question [data-pick="${pick}"]`);
          if (question.reasons.length) await click(page, '#question input[name="reason"]');
          await click(page, "#check");
          const answered = await readVerdict(page);
          assert.equal(answered.verdict, pick === row.at ? w.right : w.wrong, `${where}: ${pick} picked`);
          assert.equal(answered.compared[1], w.actual + w.placeName(row.at), `${where}: what happened`);
          // Asked again: the run's guesses taken back.
          if (n === 0 && tries.length > 1) await takeBack(page, at, lastStep(statements));
        }
      }
      await opened.close();
    }
  });

  test("which iterators stay valid: those valid before the statement, and an invalid one changes no question", async () => {
    for (const { nums, statements, twin, rows } of inFull ? HELD : HELD.slice(1)) {
      const opened = await openReady(browser());
      const { page } = opened;
      for (const row of rows) {
        const where = `${name}, ${nums}: ${row.code}`;
        await arrive(page, (step) => address(nums, statements, step), stepOfCode(statements, row.code));
        assert.equal(await codeShown(page), row.code, where);
        const question = await readQuestion(page);
        if (!row.twin) {
          assert.deepEqual(question?.held?.sort(), [...row.valid].sort(), `${where}: the iterators asked of`);
          continue;
        }
        // The same question as the same statement asks with no iterator held but p.
        await arrive(page, (step) => address(nums, twin, step), stepOfCode(twin, row.code));
        assert.equal(await codeShown(page), row.code, `${where}, without it and jt`);
        const without = await readQuestion(page);
        // The reasons are offered in an order that turns with the step.
        const unordered = (asked) => asked && { ...asked, reasons: [...asked.reasons].sort() };
        assert.deepEqual(unordered(question), unordered(without), `${where}: the question, with it and jt invalid and without them`);
        assert.equal(question?.held ?? null, null, `${where}: which iterators stay valid, where none valid points at a node`);
      }
      await opened.close();
    }
  });

  test("a wrong guess is named only by a belief about the step's operation that the guess holds", async () => {
    const rows = WRONG.filter((row) => inFull || row.program === PROGRAM_S || ["one.erase(it);", "one.clear();"].includes(row.code));
    let turn = 0;
    const { page, close } = await openReady(browser());
    for (const row of rows) {
      const step = row.lesson ?? stepOfCode(row.program.statements, row.code);
      const nums = row.lesson ? LESSON.nums : row.program.nums;
      const at = (step) => (row.lesson ? `nums=${nums}&step=${step}&ask=all` : address(nums, row.program.statements, step));
      for (const [k, [guess, expected]] of row.guesses.entries()) {
        // Every third guess by keyboard; in Firefox, every other.
        const keyboard = inFull ? turn++ % 3 === 2 : turn++ % 2 === 1;
        const where = `${name}, ${row.code} ${JSON.stringify(guess)}${keyboard ? ", by keyboard" : ""}`;
        if (k > 0) await takeBack(page, at, row.lesson ? LESSON.last : lastStep(row.program.statements));
        await arrive(page, at, step);
        assert.equal(await codeShown(page), row.code, where);
        const question = await readQuestion(page);
        assert.ok(question, `${where}: nothing asked`);
        const nodes = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("#lists [data-list]")].map((list) =>
          [list.dataset.list, [...list.querySelectorAll("[data-node]:not([data-ghost])")].map((node) =>
            ({ node: node.dataset.node, value: Number(node.querySelector(".value").textContent) }))])));
        const g = Array.isArray(guess) ? { picks: guess } : row.lesson ? { placed: guess } : { held: guess };
        const answered = await guessAndCheck(page, g, keyboard, Boolean(question.held) && row.code.includes("splice"));
        assert.equal(answered.verdict, w.wrong, `${where}: the verdict`);
        const named = Object.keys(w.beliefs).find((key) => answered.belief === w.mistake + w.beliefs[key]) ?? null;
        assert.ok(answered.belief === null || named !== null, `${where}: a belief of no known words: ${answered.belief}`);
        if (named !== null) {
          const belief = BELIEFS[named];
          assert.ok(belief, `${where}: ${named} named, a belief this test has no reading of`);
          assert.match(row.code, belief.about, `${where}: ${named} named, a belief about another operation`);
          assert.ok(belief.holds(g, { was: row.was, now: row.now, nodes, value: row.value }),
                    `${where}: ${named} named, a belief the guess does not hold`);
        }
        assert.equal(named, expected, `${where}: the belief named`);
      }
    }
    await close();
  });
});

