// The step-through page docs/lesson.html in both browsers a classroom has, Debian's Chromium and
// Firefox ESR, driven by puppeteer-core, each browser named in turn (CTest names one a test):
//
//   - the walk: every step, in both languages, at 1366x768 and at a phone's width, shows the run's
//     record (statement, highlighted line, note, nodes with their ghosts, console, what is announced),
//     each node read as text from the browser's accessibility tree, each ghost drawn dashed and each
//     live node solid; → and ←, the buttons, Home, End, addresses and reloads; nodes move, and do
//     not under prefers-reduced-motion;
//   - what the standard fixes about each statement, checked from what the page shows without
//     trusting any recorder, on the lesson's run and on a table of number sets, each of which must
//     also be what the native program (list_nodes --numbers) records, and whose program to take away,
//     built with g++ (libstdc++) and clang++-19 (libc++) as C++98 with warnings as errors, prints
//     the page's console;
//   - inside a print: at every turn of print_list's loop, on the lesson's numbers and a learner's,
//     cursor at its node or the head node and the console as the native record has them, the turn
//     kept in the address and reopened from it, closed by another step, and in predict mode kept
//     closed until the print's question is answered;
//   - numbers typed, good and bad, addresses good and bad, an engine that traps, the program copied
//     and saved;
//   - predict mode: every question is asked where the record says a statement destroys, moves or
//     prints something new, a right guess is marked right and a wrong one wrong, by mouse and by
//     keyboard alone, a reason is chosen after each guess, and the run's tally counts both;
//   - the statement builder, by mouse and by keyboard: each statement runs and becomes a step, each
//     statement C++ leaves undefined is refused with its reason, the address keeps the program, and
//     the program offered builds and prints the page's console;
//   - axe-core on each kind of page state: every statement's kind of step, each question and
//     verdict, the builder, each message, in both languages and at both widths;
//   - the page loads nothing but itself, and says nothing in the browser's console.
//
//     node tests/page_in_browsers.mjs --page PAGE --list-nodes LIST_NODES --cxx CXX --clang CLANG19
//                                     [BROWSER[=PATH]...]
//
// BROWSER is chromium or firefox (both by default), PATH the browser's program (/usr/bin/chromium,
// /usr/bin/firefox-esr). A native program is built once however many browsers offer it, and once
// between processes that share a LIST_DEMO_BUILDS folder.
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { EMPTY, HEAD_SAID, ITERATOR_SAID, LIST_SAID, PROMPT, SPOKEN, linksRound, assertReadAloud, axeViolations, buildAndRun, click, compilers, frameDrawn,
         engineInstance, isChromium, launch, lessonData, nativeSteps, newTab, pageData, readBuilder, readState,
         trapEngineRuns, waitForEngine, walkAtOnce } from "./lesson_page.mjs";
import { programOn, readOn } from "../page/calls.js";
import { reasonsOf } from "../page/questions.js";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, "list-nodes": { type: "string" }, cxx: { type: "string" },
             clang: { type: "string" } },
  allowPositionals: true,
});
const PAGE = options.page;
const LIST_NODES = options["list-nodes"];
const COMPILERS = compilers(options.cxx, options.clang);
const BROWSERS = (positionals.length ? positionals : ["chromium", "firefox"]).map((each) => each.split("="));
const pageUrl = pathToFileURL(PAGE).href;
const SIZES = { desktop: { width: 1366, height: 768 }, phone: { width: 390, height: 844 } };
const LANGUAGES = ["zh", "en"];
const VERDICT = {
  zh: { right: "猜对了。", wrong: "没猜对。", skip: "这一题没有猜，直接看了结果。" },
  en: { right: "Right.", wrong: "Not quite.", skip: "You skipped this one and saw the result." },
};

const lesson = lessonData(readFileSync(PAGE, "utf8"));
const lessonSteps = lesson.steps;
const COUNT = lessonSteps.length;
const stepOf = (code) => lessonSteps.findIndex((step) => step.code === code) + 1;
const lessonNumbers = lesson.numbers;
// The engine's steps take their lines from the lesson's, statement for statement.
const withLines = (steps) => steps.map((step, i) => ({ ...step, line: lessonSteps[i].line }));

const NUMBER_SETS = {
  "the lesson's own": [0, 1, 2, 3, 4, 5],
  "all equal": [7, 7, 7, 7, 7],
  "already sorted": [-1, 0, 2, 4, 8],
  "reversed": [9, 8, 7, 6, 5, 4],
  "negative": [-3, -1, -2, 0, -1],
  "INT_MIN and INT_MAX": [2147483647, -2147483648, 0, -2147483648, 2147483647],
  "a single number": [42],
  "twelve, with runs of duplicates and zeros": [0, 0, 3, 3, 3, 0, 5, 5, 0, 0, 1, 1],
};

// ---------------------------------------------------------------------------------------------
// What the standard fixes about the lesson's statements, checked from what the page shows.

// A list's live nodes as the page shows them: [name, value] pairs, first to last.
const liveOf = (state) => Object.fromEntries(state.lists.map((list) => [
  list.name, list.nodes.filter((node) => !node.ghost).map((node) => [node.node, node.value])]));

// The lists after a statement, from their live nodes before it: a list's live nodes, or { made:
// values } for a list of nodes the statement made. Every other statement leaves them as they were.
function expectedAfter(code, before, numbers) {
  const one = before.one ?? [];
  const two = before.two ?? [];
  const rules = {
    "std::list<int> one;": () => ({ one: [] }),
    [`one.insert(one.begin(), num, num + ${numbers.length});`]: () => ({ one: { made: numbers } }),
    "std::list<int> two(2);": () => ({ two: { made: [0, 0] } }),  // value-initialised
    "one.reverse();": () => ({ one: [...one].reverse() }),
    "one.sort();": () => ({ one: [...one].sort((a, b) => a[1] - b[1]) }),  // a stable sort
    "one.splice(one.end(), two);": () => ({ one: [...one, ...two], two: [] }),
    "one.unique();": () => ({ one: one.filter((node, i) => i === 0 || one[i - 1][1] !== node[1]) }),
    "one.remove(0);": () => ({ one: one.filter(([, value]) => value !== 0) }),
    "one.clear();": () => ({ one: [] }),
  };
  return { ...before, ...(rules[code]?.() ?? {}) };
}

// The node names that a note mentions: single letters standing alone.
const singleLetters = (note) => new Set(note.match(/(?<![A-Za-z(])[a-z](?![A-Za-z(])/g) ?? []);

// The nodes that a note (in Chinese) says were destroyed: "y 被销毁", "a 和 x 被销毁",
// "销毁剩下的全部节点（b、c 和 d）".
function saidDestroyed(note) {
  const names = "[a-z](?:(?:、| 和 )[a-z])*";
  const said = [...note.matchAll(new RegExp(`(${names}) 被销毁`, "g")),
                ...note.matchAll(new RegExp(`销毁剩下的全部节点（(${names})）`, "g"))];
  return new Set(said.flatMap((match) => match[1].match(/[a-z]/g)));
}

const sorted = (set) => [...set].sort();

// What the page shows of a run on NUMBERS, step by step (in Chinese), keeps what the standard
// fixes: no two live nodes share a name, a node keeps its value for life, each statement leaves
// the nodes in the order the standard gives them, the ghosts are exactly the nodes that are gone,
// and the note says that exactly those were destroyed.
function keepsWhatTheStandardFixes(numbers, states, label) {
  const valueOf = new Map();  // every node's value, which no statement of the lesson changes
  const seen = new Set();     // every node named so far
  let before = {};
  states.forEach((state, i) => {
    const where = `${label}, step ${i + 1}, ${state.statement}`;
    const now = liveOf(state);
    const names = Object.values(now).flat().map(([name]) => name);
    assert.equal(new Set(names).size, names.length, `${where}: two live nodes share a name`);
    for (const [name, value] of Object.values(now).flat()) {
      if (!valueOf.has(name)) valueOf.set(name, value);
      assert.equal(value, valueOf.get(name), `${where}: node ${name} changed its value`);
    }
    const expected = expectedAfter(state.statement, before, numbers);
    assert.deepEqual(Object.keys(now).sort(), Object.keys(expected).sort(), `${where}: the lists`);
    for (const [name, nodes] of Object.entries(expected)) {
      if (nodes.made) {  // made now: new names, the values asked for
        assert.deepEqual(now[name].map(([, value]) => value), nodes.made, `${where}: the values made`);
        assert.ok(now[name].every(([node]) => !seen.has(node)), `${where}: a made node has an old name`);
      } else {
        assert.deepEqual(now[name], nodes, `${where}: not what the standard fixes`);
      }
    }
    const gone = new Set(Object.values(before).flat().map(([name]) => name).filter((name) => !names.includes(name)));
    const ghosts = state.lists.flatMap((list) => list.nodes.filter((node) => node.ghost).map((node) => node.node));
    assert.deepEqual(sorted(ghosts), sorted(gone), `${where}: the ghosts`);
    assert.deepEqual(sorted(saidDestroyed(state.note)), sorted(gone),
                     `${where}: the note says other nodes were destroyed: ${state.note}`);
    if (gone.size) {
      // Beside the destroyed nodes, the note names only nodes of a destroyed value.
      const mentioned = singleLetters(state.note);
      for (const name of gone) assert.ok(mentioned.has(name), `${where}: the note: ${state.note}`);
      const destroyedValues = new Set([...gone].map((name) => valueOf.get(name)));
      for (const name of mentioned) {
        if (!gone.has(name)) {
          assert.ok(destroyedValues.has(valueOf.get(name)), `${where}: the note names ${name}: ${state.note}`);
        }
      }
    }
    before = now;
    names.forEach((name) => seen.add(name));
  });
}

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
// The page in a browser.

// A page in a tab of its own (its own storage; downloads in a context of its own), at a size, set to a language and
// to predict mode with their buttons. Every request it makes and everything it says in the console
// are kept. BEFORE_LOAD(page) runs before the page is loaded.
async function open(browser, { language = "zh", size = "desktop", predict = false, fragment = "1",
                               downloads, beforeLoad, ownContext = false } = {}) {
  const tab = await newTab(browser, downloads ? { downloadBehavior: { policy: "allow", downloadPath: downloads } }
    : ownContext ? {} : undefined);
  const { page, context } = tab;
  const said = [];
  const requests = [];
  page.on("console", (message) => {
    if (["error", "warn", "warning", "assert"].includes(message.type())) {
      said.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => said.push(`uncaught: ${error.message}`));
  page.on("request", (request) => requests.push(request.url()));
  await page.setViewport(SIZES[size]);
  if (beforeLoad) await beforeLoad(page, context);
  await page.goto(`${pageUrl}#${fragment}`);
  if (language === "en") await click(page, "#language");
  if (predict) await click(page, "#predict");
  await waitForEngine(page);
  return {
    page,
    // Nothing but the page itself is loaded, and the console stays quiet. A data: address loads
    // nothing from anywhere; Firefox's own style sheet for HTML uses one for a font.
    async close() {
      const others = requests.filter((url) => url.split("#")[0] !== pageUrl && !url.startsWith("data:") &&
                                              url !== "about:blank");
      await tab.close();
      assert.deepEqual(others, [], "the page asked for more than itself");
      assert.deepEqual(said, [], "the browser's console reported errors or warnings");
    },
  };
}

// The page loaded afresh at an address: a new document, as a link from elsewhere opens it.
async function load(page, fragment) {
  await page.goto("about:blank");
  await page.goto(`${pageUrl}#${fragment}`);
  await waitForEngine(page);
}

// Reloads the page until KEPT(its state) holds, or ten seconds have passed. The page stores its
// language, predict mode and answers with setItem, which returns before the browser has the value:
// a reload at once may start before it does.
async function reloadUntilKept(page, kept) {
  for (const deadline = Date.now() + 10000; ;) {
    await page.reload();
    await waitForEngine(page);
    if (kept(await readState(page)) || Date.now() > deadline) return;
  }
}

// The page follows a link to a learner's numbers, as it does one in the page, and shows their first
// step, whose address it writes (the step before any other keys, such as links=1).
async function follow(page, fragment) {
  await page.evaluate((fragment) => { location.hash = fragment; }, fragment);
  const [numbers, ...rest] = fragment.split("&");
  await page.waitForFunction((hash) => location.hash === hash, {}, `#${[numbers, "step=1", ...rest].join("&")}`);
}

const typeNumbers = async (page, text) => {
  await page.$eval("#numbers", (field) => { field.value = ""; });
  await page.type("#numbers", text);
  await page.keyboard.press("Enter");
};
// The field holds TEXT, as if typed, and Enter is pressed in it.
const enterNumbers = async (page, text) => {
  await page.$eval("#numbers", (field, text) => { field.value = text; }, text);
  await page.focus("#numbers");
  await page.keyboard.press("Enter");
};

// What a screen reader reads of each list at a recorded step: each node, or the empty list.
// Each list's items as a screen reader reads them: its nodes (or that it is empty), each with the
// iterators at it, then its head node with those at end().
const spokenLists = (step, language) => Object.fromEntries(step.lists.map((list) => {
  const at = (node) => (step.iterators || [])
    .filter((it) => it.list && (node === null ? it.valid && it.node === null && it.list === list.name : it.node === node))
    .map(ITERATOR_SAID[language]).join("");
  const nodes = list.nodes.length ? list.nodes.map((node) => SPOKEN[language](node) + at(node.node)) : [EMPTY[language]];
  return [list.name, [...nodes, HEAD_SAID[language](list.name) + at(null)]];
}));
// What is announced of each list: its nodes, or that it is empty.
const announcedLists = (step, language) => Object.fromEntries(step.lists.map((list) => [
  list.name, list.nodes.length ? list.nodes.map(SPOKEN[language]) : [EMPTY[language]]]));

// The page shows step INDEX of the recorded STEPS: its statement on the one highlighted line, the
// note, the console, the nodes and ghosts, how each node is read and drawn, where it is, what is
// announced when it changes, and (when HASH is given) its address. In predict mode (EXACT false)
// how a guess went is announced between the statement and the note.
// The list that made each node of a run: the first it is seen in.
const origins = new WeakMap();
function madeFor(steps) {
  if (!origins.has(steps)) {
    const made = new Map();
    for (const step of steps) {
      for (const list of step.lists) for (const node of list.nodes) if (!made.has(node.node)) made.set(node.node, list.name);
    }
    origins.set(steps, made);
  }
  return origins.get(steps);
}
// The fill of a live node is that of the list that made it, wherever it is now, the same for every
// node of that list, and the two lists' differ: the legend says so.
const fills = new Map();
function assertFill(node, made, where) {
  if (!fills.has(made)) fills.set(made, node.fill);
  assert.equal(node.fill, fills.get(made), `${where}: node ${node.node}, made for ${made}, as filled`);
  assert.equal(new Set(fills.values()).size, fills.size, `${where}: the lists' nodes are filled alike`);
}

// The head nodes, the iterators and, in the links view, the links and the cost, as the record has
// them: every list ends in its head node; an iterator is drawn at the node it points at (its ghost
// too), at its list's head node for end(), beside its list where it is invalid and its node gone,
// and under the lists while it has no value; each node's next and prev run round the circle
// through the head node, and those the record counts as changed are marked.
function assertStructure(state, step, where) {
  for (const list of state.lists) {
    assert.ok(list.head, `${where}: ${list.name} ends in its head node`);
  }
  const drawn = new Set(step.lists.flatMap((list) => list.nodes.map((node) => node.node)));
  const byName = (a, b) => a.name.localeCompare(b.name);
  const expected = (step.iterators || []).map((it) => ({
    name: it.name, invalid: !it.valid,
    at: !it.list ? "unset" : it.node === null ? (it.valid ? `head ${it.list}` : `beside ${it.list}`)
      : drawn.has(it.node) ? `node ${it.node}` : `beside ${it.list}`,
  }));
  assert.deepEqual([...state.iterators].sort(byName), expected.sort(byName), `${where}: the iterators`);
  if (state.links === null) return;
  const changed = new Set(step.cost[4]);
  const links = step.lists.flatMap((list) => linksRound(list.nodes.filter((node) => !node.ghost).map((node) => node.node))
    .map(([from, dir, to]) => ({ list: list.name, link: `${from} ${to}`, dir, changed: changed.has(`${list.name} ${from} ${dir}`) })));
  const order = (a, b) => `${a.list} ${a.link} ${a.dir}`.localeCompare(`${b.list} ${b.link} ${b.dir}`);
  assert.deepEqual([...state.links].sort(order), links.sort(order), `${where}: the links`);
  assert.equal(links.filter((link) => link.changed).length, step.cost[0], `${where}: the record's links changed`);
  assert.deepEqual(state.cost?.match(/\d+/g).map(Number), step.cost.slice(0, 4), `${where}: the cost line`);
}

function assertShows(state, steps, index, language, where, { hash, exact = true } = {}) {
  const step = steps[index];
  if (hash !== undefined) assert.equal(state.hash, hash, `${where}: the address`);
  assert.equal(state.lang, language === "zh" ? "zh-CN" : "en", `${where}: the language`);
  assert.equal(state.statement, step.code, `${where}: the statement`);
  assert.deepEqual(state.lines, [step.line], `${where}: the highlighted line`);
  // The highlighted line holds the statement, as the drawing program spells it.
  assert.equal(state.lineText[0].split("//")[0].trim().replace(/\s+/g, " "), step.code, `${where}: the line's code`);
  assert.equal(state.note, step[language], `${where}: the note`);
  assert.equal(state.console, step.console + (step.pause ? PROMPT[language] : ""), `${where}: the console`);
  const plain = (lists) => lists.map((list) => ({
    name: list.name,
    nodes: list.nodes.map(({ node, value, ghost }) => ({ node, value, ghost: Boolean(ghost) })),
  }));
  assert.deepEqual(plain(state.lists), plain(step.lists), `${where}: the nodes`);
  for (const list of state.lists) {
    for (const node of list.nodes) {
      // Read with the iterators at it and, in the links view, its links.
      const its = (step.iterators || []).filter((it) => it.node === node.node);
      const live = step.lists.find((each) => each.name === list.name).nodes.filter((n) => !n.ghost).map((n) => n.node);
      const links = state.links === null || node.ghost ? ""
        : linksRound(live).filter(([from]) => from === node.node).map((link) => words[language].linkSaid(...link)).join("");
      assert.equal(node.spoken, SPOKEN[language](node) + its.map((it) => ITERATOR_SAID[language](it)).join("") + links,
                   `${where}: node ${node.node} as read`);
      // The legend promises dashed boxes for the destroyed nodes.
      assert.equal(node.border, node.ghost ? "dashed" : "solid", `${where}: node ${node.node} as drawn`);
      if (!node.ghost) assertFill(node, madeFor(steps).get(node.node), where);
    }
  }
  assertStructure(state, step, where);
  assert.deepEqual(state.position.match(/\d+/g)?.map(Number), [index + 1, steps.length], `${where}: the position`);
  // Said, politely, when the step changes: where, the statement, the note and the lists.
  assert.equal(state.announcedHow, "polite", `${where}: how the step is announced`);
  const lists = Object.entries(announcedLists(step, language)).map(([name, nodes]) =>
    LIST_SAID[language](name, nodes[0] === EMPTY[language] ? [] : nodes));
  const said = state.announced.split("\n");
  const expected = [state.position, step.code, step[language], ...lists];
  if (exact) assert.deepEqual(said, expected, `${where}: what is announced`);
  else assert.deepEqual([...said.slice(0, 2), ...said.slice(-1 - lists.length)], expected, `${where}: what is announced`);
}

// ---------------------------------------------------------------------------------------------
// Answering a question, with the mouse or with the keyboard alone.

// Tabs forward to the element, or back where it comes before the focus, as a reader would, and
// checks that the focus can be seen there.
async function pressUntilFocused(page, selector) {
  const focus = () => page.evaluate((s) => {
    const at = document.activeElement;
    const target = document.querySelector(s);
    const style = at && getComputedStyle(at);
    return {
      on: Boolean(at?.matches(s)),
      visible: Boolean(style) && style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2,
      behind: Boolean(target && at && at !== document.body && at !== target &&
                      (at.compareDocumentPosition(target) & Node.DOCUMENT_POSITION_PRECEDING)),
      name: at ? at.tagName.toLowerCase() + (at.id ? "#" + at.id : "") + (at.dataset.pick ? ` ${at.dataset.pick}` : "") : "nothing",
    };
  }, selector);
  const shiftTab = async () => {
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
  };
  let now = await focus();
  const back = now.behind;
  if (now.on) {
    // Focused by a click or by the page: away and back, so that it is the keyboard's focus.
    await shiftTab();
    now = await focus();
  }
  const seen = [];
  for (let i = 0; i < 100; i++) {
    seen.push(now.name);
    if (now.on) {
      assert.ok(now.visible, `the focus on ${selector} cannot be seen`);
      return;
    }
    if (i < 40 && !back) await page.keyboard.press("Tab");
    else await shiftTab();
    now = await focus();
  }
  assert.fail(`${selector} could not be reached with Tab; the focus went to ${seen.join(", ")}`);
}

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
      await pressUntilFocused(page, `#question input[name="${await page.$eval(selector, (e) => e.name)}"]`);
      // Arrow keys move within a radio group; the first arrow checks the next choice.
      for (let i = 0; i < 12; i++) {
        if (await page.$eval(selector, (e) => e === document.activeElement && e.checked)) return;
        await page.keyboard.press("ArrowDown");
      }
      assert.fail(`${selector} could not be chosen with the arrow keys`);
    },
  };
}

// Answers the question on screen, rightly or wrongly, from the record's answer.
async function answer(page, truth, right, input, where) {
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
  await input.pick("#check");
}

// The kind of question: what is asked, about how many lists, and whether it writes the prompt.
const questionKind = (truth) => truth.kind + (truth.lists ? ` ${Object.keys(truth.lists).length}` : "") +
                                (truth.pause ? " pause" : "");

// ---------------------------------------------------------------------------------------------

// The steps every walk below expects are read from the page's block by the page's own reader
// (page/steps.js): what it reads must be the lesson's run as the native program records it.
test("the page's step data, as the page reads it, is the native record of the lesson's numbers", () => {
  assert.deepEqual(lessonSteps, withLines(nativeSteps(LIST_NODES, lessonNumbers)));
});

const programs = Object.fromEntries(BROWSERS.filter(([, path]) => path));
for (const [name] of BROWSERS) {
  describe(name, () => {
    let browser;
    before(async () => { browser = await launch(name, programs[name]); });
    after(() => browser?.close());

    // axe-core, once for each kind of page state: it runs where any of KINDS is new in this browser.
    const checked = new Set();
    async function assertAccessible(page, kinds, where) {
      if (kinds.every((kind) => checked.has(kind))) return;
      kinds.forEach((kind) => checked.add(kind));
      // Moving nodes may be half-way through a fade: axeViolations looks once they stop.
      assert.deepEqual(await axeViolations(page), [], `${where}: axe-core`);
    }
    // What cannot differ between browsers (the engine's runs, which are one WebAssembly module, and
    // the words and verdicts the page's script works out) is checked in full in Chromium; Firefox
    // checks what the browsers can differ in: layout, keys, focus and the mouse.
    const inFull = name === "chromium";
    // A step's kind: its statement's, numbers and headings aside.
    const statementKind = (step) => `statement ${step.code.replace(/\w+_heading/g, "heading").replace(/\d+/g, "N")}`;

    test("every step, in both languages and at both widths, shows the record, read aloud and drawn as the legend says; the lesson's run keeps what the standard fixes", async () => {
      for (const language of LANGUAGES) {
        for (const size of Object.keys(SIZES)) {
          const config = `${language}, ${size}`;
          const { page, close } = await open(browser, { language, size });
          const ghost = lessonSteps.findIndex((step) => step.lists.some((list) => list.nodes.some((node) => node.ghost)));
          // The accessibility tree at the first step with a ghost, which has lists with live nodes,
          // a ghost and an empty list, in Chinese at 1366x768 and in English at a phone's width (each
          // look-up takes Firefox a while); in Chromium, where it is quick, at every step of the
          // first walk too. axe-core at that step in each walk, and for each kind of statement.
          const check = async (i, where) => {
            if ((i === ghost && ["zh, desktop", "en, phone"].includes(config)) ||
                (config === "zh, desktop" && isChromium(page))) {
              await assertReadAloud(page, spokenLists(lessonSteps[i], language), where);
            }
            await assertAccessible(page, [statementKind(lessonSteps[i]), ...(i === ghost ? [config] : [])], where);
          };
          if (config === "zh, desktop") {
            // The keys pressed for real, forward and back.
            const states = [];
            for (let i = 0; i < COUNT; i++) {
              const state = await readState(page);
              assertShows(state, lessonSteps, i, language, `${config}, step ${i + 1}`, { hash: `#${i + 1}` });
              assert.equal(state.question, null, `step ${i + 1}: a question outside predict mode`);
              await check(i, `${config}, step ${i + 1}`);
              states.push(state);
              await page.keyboard.press("ArrowRight");
            }
            assertShows(await readState(page), lessonSteps, COUNT - 1, language, "→ at the last step", { hash: `#${COUNT}` });
            keepsWhatTheStandardFixes(lessonNumbers, states, "the lesson");
            for (let i = COUNT - 2; i >= 0; i--) {
              await page.keyboard.press("ArrowLeft");
              assertShows(await readState(page), lessonSteps, i, language, `back to step ${i + 1}`, { hash: `#${i + 1}` });
            }
          } else {
            // One key pressed for real; then the page gets the keys as it gets a key press, all in
            // one call: quicker in Firefox, which takes some 50 ms over each call that changes the
            // page's address.
            await page.keyboard.press("ArrowRight");
            assertShows(await readState(page), lessonSteps, 1, language, `${config}, →`, { hash: "#2" });
            (await walkAtOnce(page, COUNT)).forEach((state, i) => {
              assertShows(state, lessonSteps, i, language, `${config}, step ${i + 1}`, { hash: `#${i + 1}` });
              assert.equal(state.question, null, `${config}, step ${i + 1}: a question outside predict mode`);
            });
            await load(page, String(ghost + 1));
            await check(ghost, `${config}, step ${ghost + 1}`);
          }
          await close();
        }
      }
    });

    test("the address names the step and a reload stays on it; the buttons, Home and End; the language is kept", async () => {
      const { page, close } = await open(browser);
      const shows = async (number, language, where) =>
        assertShows(await readState(page), lessonSteps, number - 1, language, where, { hash: `#${number}` });
      for (const [fragment, shown] of [["12", 12], [String(COUNT), COUNT], ["", 1], ["0", 1],
                                       [String(COUNT + 5), COUNT], ["nonsense", 1]]) {
        await load(page, fragment);
        await shows(shown, "zh", `#${fragment}`);
      }
      await load(page, "12");
      await page.reload();
      await waitForEngine(page);
      await shows(12, "zh", "#12, reloaded");

      await load(page, "1");
      const disabled = (id) => page.$eval(id, (button) => button.disabled);
      await click(page, "#next");
      await shows(2, "zh", "the next button");
      await click(page, "#previous");
      await shows(1, "zh", "the previous button");
      assert.equal(await disabled("#previous"), true, "previous at the first step");
      await page.keyboard.press("End");
      await shows(COUNT, "zh", "End");
      assert.equal(await disabled("#next"), true, "next at the last step");
      await page.keyboard.press("Home");
      await shows(1, "zh", "Home");
      // A select keeps the keys it uses for itself: they choose an option, and do not step.
      await page.$eval("#builder", (builder) => { builder.open = true; });
      await page.focus("#b-operation");
      for (const key of ["End", "ArrowLeft", "ArrowRight", "Home"]) {
        const was = await page.$eval("#b-operation", (select) => select.value);
        await page.keyboard.press(key);
        await shows(1, "zh", `${key} in a select`);
        if (key === "End") assert.notEqual(await page.$eval("#b-operation", (select) => select.value), was, "End in a select");
      }
      await page.$eval("#builder", (builder) => { builder.open = false; });
      await page.focus("#next");

      // The language changes the page's words, not the program's, and is kept.
      await page.keyboard.press("End");
      await click(page, "#language");
      await shows(COUNT, "en", "English at the last step");
      await page.keyboard.press("Home");
      await shows(1, "en", "English, Home");
      await reloadUntilKept(page, (state) => state.lang === "en");
      await shows(1, "en", "English after a reload");
      await click(page, "#language");
      await shows(1, "zh", "Chinese again");
      await close();
    });

    test("nodes move at a splice, and not under prefers-reduced-motion; into a print and out of it, none moves", async () => {
      // Into the first print and on to the heading after it: the lists are as they were, and what
      // the print step alone shows (the control that opens its loop) moves no node.
      const print = stepOf("print_list(one, p);");
      {
        const { page, close } = await open(browser, { fragment: String(print - 1) });
        for (const step of [print, print + 1]) {
          await page.keyboard.press("ArrowRight");
          const moving = await page.evaluate(() => document.getAnimations().filter((a) => a.playState === "running").length);
          assert.equal(moving, 0, `step ${step} ${lessonSteps[step - 1].code}: ${moving} animations running`);
        }
        await close();
      }
      const splice = lessonSteps.findIndex((step) => step.code.includes("splice(")) + 1;
      const still = await launch(name, programs[name], { reducedMotion: true });
      try {
        for (const [where, other, motion] of [["motion", browser, true], ["reduced motion", still, false]]) {
          const { page, close } = await open(other, { fragment: String(splice - 1) });
          await page.keyboard.press("ArrowRight");
          const moving = await page.evaluate(() => document.getAnimations().filter((a) => a.playState === "running").length);
          assert.equal(moving > 0, motion, `${where}: ${moving} animations running`);
          assertShows(await readState(page), lessonSteps, splice - 1, "zh", where, { hash: `#${splice}` });
          await close();
        }
      } finally {
        await still.close();
      }
    });

    // Iterators at nodes that erase destroys (one set again by the erase), one whose node splice
    // takes to two, and a swap and a reverse with them held. The record is the page's engine's,
    // run here in Node.js; programs_in_page.mjs holds it to the native runs.
    test("a learner's iterators and links are drawn at every step as the record has them", async () => {
      const html = readFileSync(PAGE, "utf8");
      const engine = await engineInstance(html);
      const { maxText } = JSON.parse(pageData(html).facts);
      const text = "std::list<int>::iterator it = at(one, 1);std::list<int>::iterator jt = it;++jt;one.erase(it);" +
                   "it = one.erase(jt);two.push_back(9);two.splice(two.begin(), one, it);one.swap(two);one.reverse();";
      const read = readOn(engine, text, maxText);
      assert.equal(read.error, "read_all");
      const { steps } = programOn(engine, [1, 2, 3, 4], read.statements);
      const fragment = `nums=1,2,3,4&prog=${encodeURIComponent(text)}`;
      const { page, close } = await open(browser, { fragment: `${fragment}&links=1` });
      const states = await walkAtOnce(page, steps.length);
      assert.equal(states.length, steps.length);
      states.forEach((state, i) => {
        assert.equal(state.statement, steps[i].code, `step ${i + 1}`);
        assertStructure(state, steps[i], `step ${i + 1} ${steps[i].code}`);
      });
      // The record has what is drawn: an iterator at a ghost, one beside its list, one in two.
      const places = steps.flatMap((step) => step.iterators || []);
      assert.ok(places.some((it) => !it.valid && it.node !== null), "no iterator at a destroyed node");
      assert.ok(places.some((it) => it.valid && it.list === "two" && it.node !== null), "no iterator in two");
      await close();
    });

    test("every number set of a table runs as the native program runs it, keeps what the standard fixes, and offers a program that prints the console", async () => {
      const { page, close } = await open(browser);
      const builds = [];
      // The first set opened as a new document, the others followed as links in the page are;
      // in Firefox, the set with the most to say.
      const sets = Object.entries(NUMBER_SETS).filter(([label], n) =>
        inFull || n === 0 || label === "twelve, with runs of duplicates and zeros");
      for (const [n, [label, numbers]] of sets.entries()) {
        // In the links view: each node's links and what each statement cost, drawn from the record.
        await (n === 0 ? load : follow)(page, `nums=${numbers.join(",")}&links=1`);
        const states = await walkAtOnce(page, COUNT);
        const steps = withLines(nativeSteps(LIST_NODES, numbers));
        assert.equal(steps.length, COUNT, `${label}: the native run's steps`);
        states.forEach((state, i) => assertShows(state, steps, i, "zh", `${label}, step ${i + 1}`,
                                                 { hash: `#nums=${numbers.join(",")}&step=${i + 1}&links=1` }));
        assert.ok(states.every((state) => state.links !== null && state.cost !== null), `${label}: the links view`);
        assert.ok(states[0].info.includes(numbers.join(" ")), `${label}: the run's numbers: ${states[0].info}`);
        keepsWhatTheStandardFixes(numbers, states, label);
        if (n === 1) await assertAccessible(page, ["a learner's numbers"], label);

        const program = states[COUNT - 1].program;
        assert.ok(states.every((state) => state.program === program), `${label}: the program changed between steps`);
        const literal = numbers.map((n) => (n === -2147483648 ? "-2147483647 - 1" : String(n))).join(", ");
        assert.ok(program.includes(`    int num[] = {${literal}};\n`), `${label}: the program's numbers`);
        assert.ok(program.includes(`    one.insert(one.begin(), num, num + ${numbers.length});\n`), label);
        // The last step shows the listing and then the prompt of Windows' "pause".
        const last = states[COUNT - 1].console;
        assert.ok(last.endsWith(PROMPT.zh), `${label}: the last console`);
        // Built while the walks go on; a failure is reported at the end.
        for (const [compiler, command] of Object.entries(COMPILERS)) {
          const output = buildAndRun(command, program);
          output.catch(() => {});
          builds.push(async () => assert.equal(new TextDecoder("gbk").decode(await output), last.slice(0, -PROMPT.zh.length),
                                               `${label}: the program built by ${compiler} does not print the page's console`));
        }
      }
      // The notes in English, for the set with the most to say.
      const numbers = NUMBER_SETS["twelve, with runs of duplicates and zeros"];
      await click(page, "#language");
      const steps = withLines(nativeSteps(LIST_NODES, numbers));
      (await walkAtOnce(page, COUNT)).forEach((state, i) => assertShows(state, steps, i, "en", `in English, step ${i + 1}`));
      await close();
      for (const check of builds) await check();
    });

    test("numbers typed in run at the same step, the address keeps them, and the lesson comes back", async () => {
      const unique = stepOf("one.unique();");
      const { page, close } = await open(browser, { fragment: String(unique) });
      const numbers = [3, 3, 1, 3];
      const steps = withLines(nativeSteps(LIST_NODES, numbers));
      const showsRun = async (number, where) => {
        const state = await readState(page);
        assertShows(state, steps, number - 1, "zh", where, { hash: `#nums=3,3,1,3&step=${number}` });
        assert.equal(state.message, "", where);
        return state;
      };
      await typeNumbers(page, "3, 3，1 3");  // commas, a Chinese comma and spaces alike
      const state = await showsRun(unique, "typed");
      assert.ok(state.info.includes("3 3 1 3"), state.info);
      assert.ok(state.program.includes("int num[] = {3, 3, 1, 3};"), "the program's numbers");
      // Run, the focus leaves the field for the step buttons, where the arrow keys step at once.
      assert.equal(await page.evaluate(() => document.activeElement.id), "next", "the focus after Run");
      await page.keyboard.press("ArrowRight");
      await showsRun(unique + 1, "→ after Run");
      await page.keyboard.press("ArrowLeft");
      // In the field the keys move its caret; out of it they move through the steps.
      await page.focus("#numbers");
      await page.keyboard.press("Home");
      assert.equal((await readState(page)).hash, `#nums=3,3,1,3&step=${unique}`, "Home in the field");
      await page.$eval("#numbers", (field) => field.blur());
      await page.keyboard.press("Home");
      await showsRun(1, "Home");
      await page.reload();
      await waitForEngine(page);
      await showsRun(1, "reloaded");
      await page.keyboard.press("End");
      await click(page, "#lesson-run");
      assertShows(await readState(page), lessonSteps, COUNT - 1, "zh", "the lesson again", { hash: `#${COUNT}` });
      assert.equal((await readState(page)).field, "", "the field after the lesson came back");
      await close();
    });

    // Inside a print: where cursor stands, what the console shows and what the turn says, as the page
    // draws them.
    const readWalk = (page) => page.evaluate(() => {
      const marks = [...document.querySelectorAll('#lists [data-iterator="cursor"]')];
      const at = marks.map((mark) => mark.closest("[data-node], [data-head]"));
      return {
        hash: location.hash,
        at: at.map((item) => (item ? item.dataset.node ?? `head ${item.dataset.head}` : "nowhere")),
        list: at.map((item) => item?.closest("[data-list]").dataset.list),
        console: document.querySelector("#console .out").firstChild?.textContent ?? "",
        said: document.getElementById("walk-said").textContent,
        line: document.querySelector("#walk-loop .current")?.textContent.trim() ?? null,
        open: !document.getElementById("walk-open").hidden,
        next: !document.getElementById("walk-next").disabled,
        message: document.getElementById("numbers-message").textContent,
      };
    });

    test("inside a print, cursor walks from begin() to the head node as the native record has it, the console growing, and the address keeps the turn", async () => {
      const unique = stepOf("one.unique();") + 1;
      const cleared = stepOf("one.clear();") + 1;
      const cases = [
        { numbers: lessonNumbers, number: unique, base: `#${unique}` },
        { numbers: [3, 3, 1], number: unique, base: `#nums=3,3,1&step=${unique}` },
        { numbers: lessonNumbers, number: cleared, base: `#${cleared}` },
      ];
      const w = words.zh;
      const { page, close } = await open(browser, { fragment: cases[0].base.slice(1) });
      for (const { numbers, number, base } of cases) {
        const steps = nativeSteps(LIST_NODES, numbers);
        const step = steps[number - 1];
        assert.equal(step.code, "print_list(one, p);", base);
        const [list, stops] = step.walk;
        // At turn k, from 0: cursor at its stop and all written before the print and by turns 0 to k.
        const showsTurn = async (k, where) => {
          await page.waitForFunction((hash) => location.hash === hash, {}, `${base}&walk=${k + 1}`);
          const shown = await readWalk(page);
          const [node, wrote] = stops[k];
          assert.deepEqual(shown.at, [node ? node : `head ${list}`], where);
          assert.deepEqual(shown.list, [list], where);
          const written = stops.slice(0, k + 1).map(([, text]) => text).join("");
          assert.equal(shown.console, steps[number - 2].console + written, where);
          if (k === stops.length - 1) assert.equal(shown.console, step.console, `${where}: the whole line`);
          const said = node ? w.walkAt(node, wrote.trimEnd()) : stops.length === 1 ? w.walkEmpty : w.walkEnd;
          assert.equal(shown.said, said, where);
          // The loop's line: its body, writing at a node; its for, whose test ends it at the head node.
          assert.equal(shown.line, node ? "std::cout << *cursor << element_separator;"
            : "for (cursor = list.begin(); cursor != list.end(); ++cursor) {", `${where}: the loop's line`);
          assert.equal(shown.next, k < stops.length - 1, `${where}: the next turn`);
        };
        await load(page, base.slice(1));
        const closed = await readWalk(page);
        assert.ok(closed.open, `${base}: the control that opens the walk`);
        assert.deepEqual(closed.at, [], `${base}: no cursor before the walk opens`);
        await click(page, "#walk-open");
        for (let k = 0; k < stops.length; k++) {
          await showsTurn(k, `${base}, turn ${k + 1}`);
          if (k < stops.length - 1) await click(page, "#walk-next");
        }
        // Reopened from the address at a turn in the middle, and back a turn from there.
        const middle = Math.floor(stops.length / 2);
        await load(page, `${base.slice(1)}&walk=${middle + 1}`);
        await showsTurn(middle, `${base}&walk=${middle + 1} loaded`);
        if (middle > 0) {
          await click(page, "#walk-prev");
          await showsTurn(middle - 1, `${base}, back a turn`);
        }
        await click(page, "#walk-close");
        await page.waitForFunction((hash) => location.hash === hash, {}, base);
        assert.deepEqual((await readWalk(page)).at, [], `${base}: closed`);
        // Another step closes the walk.
        await click(page, "#walk-open");
        await page.waitForFunction((hash) => location.hash === hash, {}, `${base}&walk=1`);
        await page.keyboard.press("ArrowRight");
        await page.waitForFunction((hash) => !hash.includes("walk="), {}, base);
        assert.deepEqual((await readWalk(page)).at, [], `${base}: the next step`);
      }
      // A turn the print does not have, a step that is no print and what is not a turn are said.
      for (const [fragment, error] of [[`${unique}&walk=99`, w.walkOutside(99, nativeSteps(LIST_NODES, lessonNumbers)[unique - 1].walk[1].length)],
                                       [`${unique - 1}&walk=1`, w.walkNone(unique - 1)],
                                       [`${unique}&walk=0`, w.badWalk("walk=0")]]) {
        await load(page, fragment);
        const shown = await readWalk(page);
        assert.equal(shown.message, w.address + error, fragment);
        assert.deepEqual(shown.at, [], fragment);
      }
      await close();
    });

    test("predict mode keeps a print's walk closed until its question is answered", async () => {
      const unique = stepOf("one.unique();") + 1;
      const { page, close } = await open(browser, { predict: true, fragment: `${unique}&walk=1` });
      const shown = await readWalk(page);
      assert.deepEqual([shown.open, shown.at], [false, []], "opened at the unanswered print");
      await click(page, "#previous");
      await click(page, "#next");
      assert.equal(await page.$eval("#question", (element) => element.hidden), false, "the print's question");
      assert.equal((await readWalk(page)).open, false, "while the question is asked");
      await click(page, "#skip");
      await page.waitForFunction(() => !document.getElementById("walk-open").hidden);
      await click(page, "#walk-open");
      await page.waitForFunction((hash) => location.hash === hash, {}, `#${unique}&walk=1`);
      assert.equal((await readWalk(page)).at.length, 1, "cursor once answered");
      await close();
    });

    test("bad numbers are explained beside the field, in the page's language, and lose nothing", async () => {
      const { page, close } = await open(browser);
      await enterNumbers(page, "3 3 1 3");
      await page.$eval("#numbers", (field) => field.blur());
      await page.keyboard.press("End");
      const shown = await readState(page);
      for (const [typed, says] of [["", "请输入 1 到 12 个整数"], ["   ", "请输入 1 到 12 个整数"],
                                   ["three", "“three”不是整数"], ["1.5", "“1.5”不是整数"],
                                   ["1,,2", "两个逗号之间缺了一个数"], ["1, 2,", "两个逗号之间缺了一个数"],
                                   ["2147483648", "2147483648 超出了 int 的范围"],
                                   ["-2147483649", "-2147483649 超出了 int 的范围"],
                                   ["1".repeat(40), "超出了 int 的范围"],
                                   [Array(13).fill("7").join(" "), "最多 12 个数，这里有 13 个"]]) {
        await enterNumbers(page, typed);
        const state = await readState(page);
        assert.ok(state.message.includes(says), `${JSON.stringify(typed)}: ${state.message}`);
        assert.equal(state.invalid, "true", typed);
        assert.equal(state.field, typed, "the field is kept, to be put right");
        assert.equal(await page.evaluate(() => document.activeElement.id), "numbers", `${JSON.stringify(typed)}: the focus`);
        for (const key of ["hash", "lists", "console", "note", "statement", "program"]) {
          assert.deepEqual(state[key], shown[key], `${JSON.stringify(typed)}: ${key} changed`);
        }
      }
      await assertAccessible(page, ["a message beside the field"], "a message beside the field");
      await click(page, "#language");
      assert.equal((await readState(page)).message, "12 numbers at most; this is 13.", "the message in English");
      await enterNumbers(page, "x");
      assert.equal((await readState(page)).message, "“x” is not an integer.");
      await click(page, "#language");
      await enterNumbers(page, "5 4");  // put right, the message goes
      const state = await readState(page);
      assert.equal(state.message, "");
      assert.equal(state.invalid, null);
      await close();
    });

    test("full-width digits, signs, spaces and commas read as their ASCII forms in the field, the address and the builder", async () => {
      // What is typed, and the numbers read or what is said of them.
      const cases = [
        ["１２３", [123]],
        ["－４，５　＋６", [-4, 5, 6]],
        ["３、－２１４７４８３６４８　２１４７４８３６４７", [3, -2147483648, 2147483647]],
        ["１２ｘ", "不是整数"],
        ["２１４７４８３６４８", "超出了 int 的范围"],
        ["－", "不是整数"],
        ["１，，２", "两个逗号之间缺了一个数"],
      ];
      const { page, close } = await open(browser);
      // The reading is the page's script, checked in full in Chromium; in Firefox, one number read
      // and one refused, through the address and the field.
      for (const [typed, read] of cases.filter((each, i) => inFull || i === 1 || i === 3)) {
        await load(page, `nums=${encodeURIComponent(typed)}`);
        const address = await readState(page);
        await load(page, "1");
        await enterNumbers(page, typed);
        const field = await readState(page);
        if (typeof read === "string") {
          assert.ok(address.message.startsWith("地址有误：") && address.message.includes(read), `${typed}: ${address.message}`);
          assert.ok(field.message.includes(read), `${typed}: ${field.message}`);
        } else {
          assert.equal(address.hash, `#nums=${read.join(",")}&step=1`, `${typed} in the address`);
          assert.equal(field.hash, `#nums=${read.join(",")}&step=1`, `${typed} in the field`);
          assert.equal(field.message, "", typed);
        }
      }
      // The builder's value and count, one number each.
      await click(page, "#builder summary");
      for (const [operation, selector, typed, made] of [["0", "#b-value", "１２３", "one.push_back(123);"],
                                                         ["1", "#b-value", "－４", "one.push_front(-4);"],
                                                         ["11", "#b-value", "＋５", "one.remove(5);"],
                                                         ["6", "#b-count", "３", "one.resize(3);"],
                                                         ["0", "#b-value", "１２ｘ", /“１２ｘ”不是整数/],
                                                         ["0", "#b-value", "１　２", /这里只能填一个整数/]]) {
        await page.select("#b-operation", operation);
        await page.$eval(selector, (field, typed) => { field.value = typed; }, typed);
        await click(page, "#b-add");
        const state = await readBuilder(page);
        if (typeof made === "string") assert.equal(state.statement, made, typed);
        else assert.match(state.message, made, typed);
      }
      // A count and a value at once, each from its own field.
      for (const [label, made] of [["resize(n, v)", "one.resize(2, 9);"], ["insert(pos, n, v)", "one.insert(one.begin(), 2, 9);"]]) {
        await page.select("#b-operation", await page.$$eval("#b-operation option", (options, label) =>
          options.find((option) => option.textContent === label).value, label));
        await page.$eval("#b-count", (field) => { field.value = "２"; });
        await page.$eval("#b-value", (field) => { field.value = "９"; });
        if (label.startsWith("insert")) await page.select("#b-position", "-2");  // one.begin()
        await click(page, "#b-add");
        assert.equal((await readBuilder(page)).statement, made, label);
      }
      await close();
    });

    test("an address wrong in all or in part opens what can be read and says what could not", async () => {
      const forty = "two.push_back(1);".repeat(40);
      // Opened as a new document (load), or followed as a link in the page is (link).
      const cases = [
        ["load", "nums=abc", { field: "abc" }, /^地址有误：.*“abc”不是整数/],
        ["load", "nums=1,,2", { field: "1,,2" }, /^地址有误：.*两个逗号之间缺了一个数/],
        ["load", "nums=", { field: "" }, /^地址有误：.*请输入 1 到 12 个整数/],
        ["load", "nums=3000000000&step=2", { field: "3000000000" }, /^地址有误：.*超出了 int 的范围/],
        ["load", `nums=${Array(13).fill(1).join(",")}`, { field: Array(13).fill(1).join(",") }, /^地址有误：.*最多 12 个数/],
        ["load", "nums=%E0%A4%A", { field: "" }, /^地址有误：.*无法识别/],
        ["load", "nums=1,2&colour=red", { field: "1,2" }, /^地址有误：.*无法识别“colour=red”/],
        ["load", "step=3", { field: "" }, /^地址有误：.*无法识别/],
        // Each hint fits the key it is about.
        ["load", "20&view=big", { field: "" }, /^地址有误：无法识别“view=big”。view= 只能是 class（课堂视图）、handout（讲义）、worksheet（练习卷）或 collect（收集答题记录）。$/],
        ["load", "nums=1,2&step=x", { field: "1,2" }, /^地址有误：无法识别“step=x”。step= 后面应写第几步，例如 step=9。$/],
        ["load", "nums=1,2&nums=3", { field: "1,2" }, /^地址有误：地址里 nums= 写了两次，只能写一次。$/],
        ["load", "prog=one.sort();", { field: "" }, /^地址有误：prog= 要和 nums= 一起写。/],
        ["link", "nums=3&prog=one.sort();one.frobnicate();one.reverse();", { statements: ["one.sort();"] },
         /^地址里的语句没有全部运行：第 2 句：“one.frobnicate\(\)”不是本页能运行的语句。/],
        ["link", "nums=3&prog=one.insert(at(one,5),1);", { statements: [] },
         /^地址里的语句没有全部运行：第 1 句 one.insert\(at\(one, 5\), 1\); 不能运行：位置超出了 one 的末尾。/],
        ["link", "nums=&prog=one.push_back(1);two.pop_back();", { statements: ["one.push_back(1);"] },
         /^地址里的语句没有全部运行：第 2 句 two.pop_back\(\); 不能运行：two 是空的。/],
        ["link", "nums=1&prog=one.insert(two.begin(),1);", { statements: [] },
         /^地址里的语句没有全部运行：第 1 句：two.begin\(\) 不是 one 里的位置/],
        ["link", "nums=1&prog=one.sort()", { statements: [] }, /^地址里的语句没有全部运行：第 1 句：“one.sort\(\)”后面缺少分号。/],
        ["link", `nums=1&prog=${forty}one.sort();${"x".repeat(100000)};`, { statements: Array(40).fill("two.push_back(1);") },
         /^最多 40 条语句。/],
        // The most negative int as a learner types it is read, and written as C++98 must write it;
        // one past it is not an int.
        ["link", "nums=1&prog=one.push_back(-2147483648);two.push_front(-2147483649);",
         { statements: ["one.push_back(-2147483647 - 1);"] },
         /^地址里的语句没有全部运行：第 2 句：-2147483649 超出了 int 的范围/],
      ];
      const { page, close } = await open(browser);
      for (const [how, fragment, expected, says] of cases) {
        const where = `${how} ${fragment.slice(0, 80)}`;
        if (how === "load") {
          await load(page, fragment);
          const state = await readState(page);
          assertShows(state, lessonSteps, 0, "zh", where, { hash: "#1" });
          assert.match(state.message, says, where);
          assert.equal(state.field, expected.field, where);
          await assertAccessible(page, ["a wrong address"], where);
        } else {
          // From the lesson's first step, loaded afresh: a reload would open the address the page
          // wrote since.
          await load(page, "1");
          await page.evaluate((fragment) => { location.hash = fragment; }, fragment);
          await page.waitForFunction(() => document.getElementById("b-message").textContent !== "");
          const state = await readBuilder(page);
          assert.deepEqual(state.statements, expected.statements, where);
          assert.match(state.message, says, where);
        }
      }
      await close();
    });

    test("a trap in the engine is reported beside the field and the page goes on, on a new instance", async () => {
      // The engine traps on four numbers, as a fault in it would; a new instance after the first
      // takes a while to be ready.
      const { page, close } = await open(browser, { fragment: "20", beforeLoad: (page) => trapEngineRuns(page, 4, 300) });
      await enterNumbers(page, "1 2 3 4");
      const state = await readState(page);
      assert.ok(state.message.includes("引擎运行出错"), state.message);
      assert.equal(state.field, "1 2 3 4");
      assertShows(state, lessonSteps, 19, "zh", "after the trap", { hash: "#20" });
      // Numbers typed at once run on the new instance, as soon as it is ready.
      await enterNumbers(page, "2 1");
      await page.waitForFunction(() => location.hash.startsWith("#nums="));
      assertShows(await readState(page), withLines(nativeSteps(LIST_NODES, [2, 1])), 19, "zh", "on the new instance",
                  { hash: "#nums=2,1&step=20" });
      await close();
    });

    test("the program to take away is copied and saved as shown", async () => {
      const downloads = mkdtempSync(join(tmpdir(), "list_demo-downloads-"));
      try {
        const { page, close } = await open(browser, {
          downloads,
          beforeLoad: (page, context) => (name === "chromium" ? context.overridePermissions(
            pageUrl, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]) : undefined),
        });
        await enterNumbers(page, "-2147483648 2147483647");
        const program = (await readState(page)).program;
        assert.ok(program.includes("int num[] = {-2147483647 - 1, 2147483647};"), "the numbers in the program");
        assert.ok(program.includes("one.insert(one.begin(), num, num + 2);"), "the insert in the program");
        await click(page, "#save");
        const saved = join(downloads, "list_demo.cpp");
        const savedText = () => (existsSync(saved) ? readFileSync(saved, "utf8") : null);
        for (const deadline = Date.now() + 10000; savedText() !== program && Date.now() < deadline;) {
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        assert.equal(savedText(), program, "the saved program");
        await click(page, "#copy");
        await page.waitForFunction(() => document.getElementById("copy-status").textContent !== "");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), program, "the copied program");
        await close();
      } finally {
        rmSync(downloads, { recursive: true, force: true });
      }
    });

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
        if (!input.keyboard) await assertAccessible(page, [`asked: ${kind}`, `${config}: asked`], `${at}, asked`);
        const choice = how({ turn: tally.right + tally.wrong, ofKind: ofKind.get(kind) ?? 0 });
        ofKind.set(kind, (ofKind.get(kind) ?? 0) + 1);
        if (choice === "skip") await page.keyboard.press("ArrowRight");
        else await answer(page, truth, choice === "right", input, at);
        state = await readState(page);
        assert.equal(state.question?.verdict, VERDICT[language][choice], `${at}: a ${choice} ${truth.kind} guess`);
        // Then why, where a wrong reason could match some guess: a reason chosen, the right one
        // after a right guess, else a wrong one; the note waits until it is.
        const reasons = reasonsOf({ steps }, i);
        if (choice !== "skip" && !reasons) assert.deepEqual(state.question.reasons, [], `${at}: reasons offered`);
        if (choice !== "skip" && reasons) {
          tally.reasoned++;
          if (choice === "wrong") tally.wrongReasoned++;
          assert.deepEqual(state.question.reasons, reasons.choices, `${at}: the reasons offered`);
          assert.equal(state.note, "", `${at}: the note gives the reason away`);
          const reason = choice === "right" ? reasons.right : reasons.choices.find((key) => key !== reasons.right);
          await input.choose(`#question input[name="reason"][value="${reason}"]`);
          await input.pick("#check-reason");
          state = await readState(page);
          const w = words[language];
          assert.equal(state.question.reasonVerdict,
                       choice === "right" ? w.reasonRight : w.reasonWrong, `${at}: the reason's verdict`);
        }
        tally[choice]++;
        assertShows(state, steps, i, language, `${at}, answered`, { exact: false });
        if (!input.keyboard) {
          await assertAccessible(page, [`answered: ${kind}`, `verdict: ${choice}`, `${config}: answered`], `${at}, answered`);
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
      await assertAccessible(page, ["the tally"], `${where}: the tally`);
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
        const { page, close } = await open(browser, { language, size, predict: true });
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
        const { page, close } = await open(browser, { predict: true, fragment: String(splice - 1) });
        await page.keyboard.press("ArrowRight");
        const placing = { one: order.slice(0, order.length - inTwo), two: order.slice(order.length - inTwo) };
        for (const [name, nodes] of Object.entries(placing)) {
          await click(page, `#question input[name="into"][value="${name}"]`);
          for (const node of nodes) await click(page, `#question [aria-labelledby="not-placed"] [data-pick="${node}"]`);
        }
        await click(page, "#check");
        assert.equal((await readState(page)).question?.verdict, VERDICT.zh[verdict], JSON.stringify(placing));
        await close();
      }
    });

    test("predict mode is switched on with one control, remembered, and asks about a learner's numbers too", async () => {
      const numbers = [2, 2, 0, 2];
      const { page, close } = await open(browser, { fragment: `nums=${numbers.join(",")}&step=1` });
      const pressed = () => page.$eval("#predict", (button) => button.getAttribute("aria-pressed"));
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

    // Chooses an option of a select by the keyboard alone: Tab to it, then the arrow keys.
    async function chooseByKeys(page, selector, value) {
      await pressUntilFocused(page, selector);
      for (let i = 0; i < 40; i++) {
        const [now, wanted] = await page.$eval(selector, (select, value) =>
          [select.selectedIndex, [...select.options].findIndex((option) => option.value === value)], String(value));
        if (now === wanted) return;
        await page.keyboard.press(wanted > now ? "ArrowDown" : "ArrowUp");
      }
      assert.fail(`${selector} could not be set to ${value} with the arrow keys`);
    }

    test("a learner builds a program with the mouse and with the keyboard alone; the address and the program offered keep it", async () => {
      const { page, close } = await open(browser, { fragment: "1" });
      await click(page, "#builder summary");
      // The mouse: an operation, a value, and a position by clicking the node it names.
      await page.select("#b-operation", "0");  // push_back
      await page.$eval("#b-value", (field) => { field.value = ""; });
      await page.type("#b-value", "9");
      await click(page, "#b-add");
      let state = await readBuilder(page);
      assert.equal(state.statement, "one.push_back(9);");
      assert.deepEqual(state.one, [0, 1, 2, 3, 4, 5, 9]);
      await page.select("#b-operation", "4");  // insert
      await click(page, '[data-list="one"] [data-node="c"]');
      await page.$eval("#b-value", (field) => { field.value = "5"; });
      await click(page, "#b-add");
      state = await readBuilder(page);
      assert.equal(state.statement, "one.insert(at(one, 2), 5);");
      assert.deepEqual(state.one, [0, 1, 5, 2, 3, 4, 5, 9]);
      // The positions offered name one's nodes as the program now leaves them, then end(), then
      // the iterators held in one: the lesson's p, at its end().
      const positions = await page.$$eval("#b-position option", (options) => options.map((option) => option.textContent));
      assert.deepEqual(positions.map((text) => text.match(/（(-?\d+)）$/)?.[1]).map((value) => value && Number(value)),
                       [...state.one, undefined, undefined], positions.join(" | "));
      assert.equal(positions[positions.length - 1], "p → one.end()");
      // The keyboard alone: erase at one.begin(), then sort(std::greater<int>()).
      await chooseByKeys(page, "#b-operation", 5);  // erase
      await chooseByKeys(page, "#b-position", -2);  // one.begin()
      await pressUntilFocused(page, "#b-add");
      await page.keyboard.press("Enter");
      await chooseByKeys(page, "#b-operation", 9);  // sort(std::greater<int>())
      await pressUntilFocused(page, "#b-add");
      await page.keyboard.press("Enter");
      await chooseByKeys(page, "#b-operation", 17);  // print_list
      await pressUntilFocused(page, "#b-add");
      await page.keyboard.press("Enter");
      state = await readBuilder(page);
      const built = ["one.push_back(9);", "one.insert(at(one, 2), 5);", "one.erase(one.begin());",
                     "one.sort(std::greater<int>());", "print_list(one, p);"];
      assert.deepEqual(state.statements, built);
      assert.deepEqual(state.one, [9, 5, 5, 4, 3, 2, 1]);
      assert.equal(state.console, "9 5 5 4 3 2 1 ");
      await assertAccessible(page, ["the builder"], "the builder with a program");
      assert.equal(state.hash, "#nums=0,1,2,3,4,5&prog=one.push_back(9);one.insert(at(one,2),5);" +
                               "one.erase(one.begin());one.sort(std::greater%3Cint%3E());" +
                               "print_list(one,p);&step=9");
      // The address is the program: a reload, and another browser context, show the same.
      await page.reload();
      await waitForEngine(page, "ready");
      assert.deepEqual((await readBuilder(page)).statements, built);
      const other = await open(browser, { fragment: state.hash.slice(1), ownContext: true });
      const again = await readBuilder(other.page);
      assert.deepEqual([again.statements, again.one, again.program], [built, state.one, state.program]);
      await other.close();
      // The program offered builds and prints what the page's console shows at its end.
      await page.keyboard.press("End");
      const console = (await readBuilder(page)).console;
      for (const [compiler, command] of Object.entries(COMPILERS)) {
        const output = new TextDecoder("gbk").decode(await buildAndRun(command, state.program));
        assert.equal(output + PROMPT.zh, console, `the program built by ${compiler}`);
      }
      await close();
    });

    test("a learner declares an iterator in the builder, moves it and erases its node, and is refused its use after; the address keeps the declaration", async () => {
      const { page, close } = await open(browser, { fragment: "nums=3,1,2&prog=one.sort();" });
      // A program's address opens the builder.
      assert.equal(await page.$eval("#builder", (details) => details.open), true);
      const operation = (label) => page.$$eval("#b-operation option", (options, label) =>
        options.find((option) => option.textContent === label).value, label);
      const add = async (label, fields = []) => {
        await page.select("#b-operation", await operation(label));
        for (const [selector, value] of fields) await page.select(selector, value);
        await click(page, "#b-add");
        return readBuilder(page);
      };
      // The iterators offered to an operation that moves one.
      const iterators = async () => {
        await page.select("#b-operation", await operation("++it"));
        return page.$$eval("#b-iterator option", (options) => options.map((option) => option.textContent));
      };
      // one is 1 2 3 after the sort: c holds 2.
      let state = await add("std::list<int>::iterator it = …", [["#b-position", "1"]]);
      assert.equal(state.statement, "std::list<int>::iterator it = at(one, 1);");
      // The next name offered is one not taken.
      assert.equal(await page.$eval("#b-name", (field) => field.value), "q");
      assert.deepEqual(await iterators(), ["it → c（2）", "p → one.end()"]);
      state = await add("++it");
      assert.equal(state.statement, "++it;");
      assert.deepEqual(await iterators(), ["it → a（3）", "p → one.end()"]);
      state = await add("erase(pos)", [["#b-position", "it"]]);
      assert.equal(state.statement, "one.erase(it);");
      assert.deepEqual(state.one, [1, 2]);
      assert.deepEqual(await iterators(), ["it（已失效）", "p → one.end()"]);
      const built = state.statements;
      state = await add("*it = v", [["#b-iterator", "it"]]);
      assert.match(state.message, /^第 5 句 \*it = 7; 不能运行：it 在第 4 句 one\.erase\(it\); 之后就失效了。/);
      assert.deepEqual(state.statements, built);
      assert.match(state.hash, /prog=one\.sort\(\);std::list%3Cint%3E::iterator%20it=at\(one,1\);\+\+it;one\.erase\(it\);/);
      await page.reload();
      await waitForEngine(page, "ready");
      assert.deepEqual((await readBuilder(page)).statements, built);
      await close();
    });

    test("each statement that C++ leaves undefined is refused with its reason, and the program stays as it was", async () => {
      const start = "nums=3,1,2&prog=one.push_back(0);";
      const { page, close } = await open(browser, { fragment: start });
      const before = await readBuilder(page);
      assert.deepEqual(before.statements, ["one.push_back(0);"]);
      const refuse = async (fields, expected) => {
        for (const [selector, value] of fields) {
          if (selector === "#b-value" || selector === "#b-count") await page.$eval(selector, (f, v) => { f.value = v; }, value);
          else await page.select(selector, String(value));
        }
        await click(page, "#b-add");
        const now = await readBuilder(page);
        assert.match(now.message, expected, JSON.stringify(fields));
        assert.deepEqual([now.statements, now.hash.replace(/&step=\d+$/, "")],
                         [before.statements, before.hash.replace(/&step=\d+$/, "")], "the program changed");
      };
      // Each refusal the builder's fields can reach; in Firefox the first, since the others are
      // the engine's, one WebAssembly module in both browsers.
      const refusals = [
        [[["#b-list", 1], ["#b-operation", 3]], /^第 2 句 two\.pop_front\(\); 不能运行：two 是空的。/],
        [[["#b-list", 0], ["#b-operation", 5], ["#b-position", -1]], /^第 2 句 one\.erase\(one\.end\(\)\); 不能运行：end\(\) 不指向任何节点/],
        [[["#b-operation", 12], ["#b-other", 0]], /^第 2 句 one\.splice\(.*, one\); 不能运行：splice\(位置, x\) 要求 x 不是 one 自己/],
        [[["#b-operation", 13], ["#b-other", 1]], /^第 2 句 one\.splice\(.*, two, at\(two, 0\)\); 不能运行：two 是空的/],
        [[["#b-operation", 14], ["#b-other", 1]], /^第 2 句 one\.merge\(two\); 不能运行：merge 要求两个链表都已按升序排好，而 one 没有/],
        [[["#b-operation", 14], ["#b-other", 0]], /^第 2 句 one\.merge\(one\); 不能运行：C\+\+98 没有规定/],
        [[["#b-operation", 6], ["#b-count", "65"]], /^第 2 句 one\.resize\(65\); 不能运行：本页最多 64 个节点/],
        [[["#b-operation", 6], ["#b-count", "-1"]], /^第 2 句 one\.resize\(-1\); 不能运行：个数不能是负数。$/],
      ];
      for (const [n, [fields, expected]] of refusals.entries()) {
        if (!inFull && n > 0) break;
        await refuse(fields, expected);
        if (n === 0) await assertAccessible(page, ["a refusal in the builder"], "a refusal in the builder");
      }
      // A statement goes with its remove button; with none left, the run is the numbers' own.
      await click(page, "#b-statements [data-remove]");
      assert.deepEqual((await readBuilder(page)).statements, []);
      assert.match((await readBuilder(page)).hash, /^#nums=3,1,2&step=\d+$/);
      await close();

      // Not when a later statement needs it: the pop needs the node the push made.
      const needed = await open(browser, { fragment: "nums=&prog=one.push_back(1);one.pop_back();" });
      await click(needed.page, "#b-statements [data-remove]");
      const kept = await readBuilder(needed.page);
      assert.deepEqual(kept.statements, ["one.push_back(1);", "one.pop_back();"]);
      assert.match(kept.message, /^不能删除 one\.push_back\(1\);：删掉它之后，第 1 句 one\.pop_back\(\); 不能运行：one 是空的。/);
      await needed.close();

      // Spaces in an address do not matter, and the lesson's print_list(one, p) is a print.
      const spaced = await open(browser, { fragment: "nums=3,1,2&prog=one.push_back(%207%20)%20;%20print_list(one,%20p);" });
      assert.deepEqual((await readBuilder(spaced.page)).statements, ["one.push_back(7);", "print_list(one, p);"]);
      await spaced.close();
    });

    // The text box as the page has it: its text, whether it is marked wrong, and what describes it.
    const readBox = (page) => page.$eval("#b-text", (box) => ({
      text: box.value, invalid: box.getAttribute("aria-invalid"),
      described: document.getElementById(box.getAttribute("aria-describedby"))?.getAttribute("role"),
    }));
    const typeStatements = async (page, text) => {
      await page.$eval("#b-text", (box, text) => { box.value = text; }, text);
      await page.focus("#b-text");
      await page.keyboard.press("Enter");
    };

    test("statements typed as C++ run at Enter; one that does not read or run keeps its text, with the reason beside it", async () => {
      const start = "nums=3,1,2&prog=one.push_back(0);";
      const { page, close } = await open(browser, { fragment: start });
      const before = await readBuilder(page);
      const good = [
        ["std::cout << std::endl;", ["std::cout << std::endl;"], "\n"],
        ["  two . push_back ( -5 ) ;print_list( two ,p ) ;", ["two.push_back(-5);", "print_list(two, p);"], "-5 "],
        ["one.sort(); print_list(one, p);std :: cout<<std::endl ;",
         ["one.sort();", "print_list(one, p);", "std::cout << std::endl;"], "0 1 2 3 \n"],
        ["one.insert(at(one, 3), 7);two.push_back(4);one.splice(one.begin(), two, at(two, 0));",
         ["one.insert(at(one, 3), 7);", "two.push_back(4);", "one.splice(one.begin(), two, at(two, 0));"], ""],
      ];
      for (const [text, statements, wrote] of good) {
        await typeStatements(page, text);
        const now = await readBuilder(page);
        assert.deepEqual([now.message, now.statements], ["", [...before.statements, ...statements]], text);
        assert.equal(now.console, before.console + wrote, text);
        assert.deepEqual(await readBox(page), { text: "", invalid: null, described: "alert" }, text);
        await load(page, start);
      }
      const forty = "one.clear();".repeat(40);
      const bad = [
        ["one.frob();", /^第 2 句：“one\.frob\(\)”不是本页能运行的语句。$/],
        ["one.sort(); one.push_back(2147483648);", /^第 3 句：2147483648 超出了 int 的范围/],
        ["one.insert(two.begin(), 1);", /^第 2 句：two\.begin\(\) 不是 one 里的位置/],
        ["one.sort()", /^第 2 句：“one\.sort\(\)”后面缺少分号。$/],
        [forty, /^最多 40 条语句。$/],
        ["one.push_back(1); two.pop_back();", /^第 3 句 two\.pop_back\(\); 不能运行：two 是空的。/],
      ];
      for (const [text, says] of bad) {
        await typeStatements(page, text);
        const now = await readBuilder(page);
        assert.match(now.message, says, text);
        assert.deepEqual([now.statements, now.hash], [before.statements, before.hash], `${text}: the program changed`);
        assert.deepEqual(await readBox(page), { text, invalid: "true", described: "alert" }, text);
      }
      await assertAccessible(page, ["a typed statement refused"], "a typed statement refused");
      await close();
    });

    test("a statement is changed in place and another inserted before one, by keyboard, and one that does not read there is numbered as it would stand; the program offered prints the page's console", async () => {
      // Two prints with nothing between them run together: 1 2 2 1.
      const { page, close } = await open(browser, { fragment: "nums=1,2&prog=print_list(one,p);one.reverse();print_list(one,p);" });
      assert.equal((await readBuilder(page)).console, "1 2 ");  // its first statement
      const edit = async (selector, text) => {
        await pressUntilFocused(page, selector);
        await page.keyboard.press("Enter");
        assert.equal(await page.evaluate(() => document.activeElement.id), "b-text", selector);
        if (text === null) return;
        await page.keyboard.down("Control");
        await page.keyboard.press("a");
        await page.keyboard.up("Control");
        await page.keyboard.type(text);
        await page.keyboard.press("Enter");
      };
      await edit('[data-edit="2"]:not([data-replace])', "std::cout << std::endl;");
      let now = await readBuilder(page);
      assert.deepEqual(now.statements, ["print_list(one, p);", "one.reverse();", "std::cout << std::endl;", "print_list(one, p);"]);
      assert.equal(now.statement, "std::cout << std::endl;");
      // The change mode shows the statement's text; Escape leaves it unchanged.
      await edit('[data-edit="1"][data-replace]', null);
      assert.equal((await readBox(page)).text, "one.reverse();");
      assert.equal(await page.$eval("#b-text-label", (label) => label.textContent), "修改第 2 句：");
      await page.keyboard.press("Escape");
      assert.deepEqual([(await readBox(page)).text, (await readBuilder(page)).statements], ["", now.statements]);
      // One statement changed into two, and a print into another list's.
      await edit('[data-edit="1"][data-replace]', "one.insert(at(one, 1), 5); one.swap(two);");
      await edit('[data-edit="4"][data-replace]', "print_list(two, p);");
      now = await readBuilder(page);
      const built = ["print_list(one, p);", "one.insert(at(one, 1), 5);", "one.swap(two);",
                     "std::cout << std::endl;", "print_list(two, p);"];
      assert.deepEqual(now.statements, built);
      // A change no later statement survives is refused, and the program stays.
      await edit('[data-edit="1"][data-replace]', "one.pop_front(); one.pop_front(); one.pop_front();");
      assert.match((await readBuilder(page)).message, /^第 4 句 one\.pop_front\(\); 不能运行：one 是空的。/);
      assert.deepEqual((await readBuilder(page)).statements, built);
      await page.keyboard.press("Escape");
      // A statement that does not read, typed while changing statement k or inserting before it,
      // is numbered as it would stand in the program: k, and one more for each typed before it.
      for (const [selector, text, says] of [
        ['[data-edit="3"][data-replace]', "one.sort(); one.frob();", /^第 5 句：“one\.frob\(\)”不是本页能运行的语句。$/],
        ['[data-edit="2"]:not([data-replace])', "one.frob();", /^第 3 句：“one\.frob\(\)”不是本页能运行的语句。$/],
        ['[data-edit="2"]:not([data-replace])', "two.sort(); one.push_back(2147483648);", /^第 4 句：2147483648 超出了 int 的范围/],
        ['[data-edit="4"][data-replace]', "two.sort(); one.reverse(); one.sort()", /^第 7 句：“one\.sort\(\)”后面缺少分号。$/],
        ['[data-edit="0"]:not([data-replace])', "one.insert(two.begin(), 1);", /^第 1 句：two\.begin\(\) 不是 one 里的位置/],
      ]) {
        await edit(selector, text);
        const now = await readBuilder(page);
        assert.match(now.message, says, `${selector}: ${text}`);
        assert.deepEqual([now.statements, (await readBox(page)).text], [built, text], `${selector}: ${text}`);
        await page.keyboard.press("Escape");
      }
      await pressUntilFocused(page, "#next");
      await page.keyboard.press("End");
      const state = await readState(page);
      assert.equal(state.console, "1 2 \n1 5 2 " + PROMPT.zh);
      const program = state.program;
      assert.ok(program.startsWith("#include <cstdlib>\n#include <iostream>\n#include <list>\n\n"), program);
      for (const wanted of ["std::list<int>::iterator at(", "    std::list<int>::iterator p = one.end();",
                            ...built.map((code) => `    ${code}\n`)]) {
        assert.equal(program.split(wanted).length, 2, `once in the program: ${wanted}`);
      }
      for (const [compiler, command] of Object.entries(COMPILERS)) {
        const output = new TextDecoder("gbk").decode(await buildAndRun(command, program));
        assert.equal(output + PROMPT.zh, state.console, `the program built by ${compiler}`);
      }
      // A statement removed by keyboard leaves the focus, in sight, on the one that took its place,
      // or on the last when it was the last, or in the text box when none is left.
      const remove = async (i) => {
        await pressUntilFocused(page, `[data-remove="${i}"]`);
        await page.keyboard.press("Enter");
        await frameDrawn(page);
        return page.evaluate(() => {
          const at = document.activeElement;
          const box = at.getBoundingClientRect();
          const pane = document.getElementById("code").getBoundingClientRect();
          return { on: at.dataset.remove ?? at.id, seen: box.top >= pane.top && box.bottom <= pane.bottom,
                   left: document.querySelectorAll("#b-statements li").length };
        });
      };
      for (const [i, expected] of [[1, { on: "1", seen: true, left: 4 }], [3, { on: "2", seen: true, left: 3 }],
                                   [0, { on: "0", seen: true, left: 2 }], [0, { on: "0", seen: true, left: 1 }],
                                   [0, { on: "b-text", seen: true, left: 0 }]]) {
        assert.deepEqual(await remove(i), expected, `statement ${i + 1} removed`);
      }
      await close();
    });

    test("each run is an entry in the history and each step is not; Back and Forward bring the runs back; a program's address opens at its first statement", async () => {
      const { page, close } = await open(browser, { fragment: "3" });
      const entries = async () => (await frameDrawn(page), page.evaluate(() => history.length));
      const at = await entries();
      const go = async (how, hash) => {
        await page.evaluate((how) => history[how](), how);
        await page.waitForFunction((hash) => location.hash === hash, {}, hash);
        return readBuilder(page);
      };
      await page.$eval("#builder", (builder) => { builder.open = true; });
      await typeStatements(page, "one.push_back(9);");
      const program = await readBuilder(page);
      await click(page, "#next");
      await click(page, "#previous");
      await click(page, "#previous");
      const stepped = await readBuilder(page);
      assert.equal(await entries(), at + 1, "a program is one entry, and steps are none");
      await click(page, "#lesson-run");
      assert.equal(await entries(), at + 2);
      assert.deepEqual((await readBuilder(page)).statements, []);
      let back = await go("back", stepped.hash);
      assert.deepEqual([back.statements, back.statement, back.console],
                       [program.statements, stepped.statement, stepped.console], "Back: the program, at its step");
      back = await go("back", "#3");
      assert.deepEqual([back.statements, back.statement], [[], lessonSteps[2].code], "Back: the lesson");
      const forward = await go("forward", stepped.hash);
      assert.deepEqual(forward.statements, program.statements, "Forward: the program");
      assert.equal(await entries(), at + 2);

      // With no step, a program opens at its first statement, and the page links that step so.
      const address = "nums=3,1,2&prog=one.sort();print_list(one,p);";
      await load(page, address);
      const state = await readState(page);
      assert.deepEqual([state.statement, state.hash, state.position], ["one.sort();", `#${address}`, "第 5 步，共 8 步"]);
      assert.equal(await page.$eval("#source li[aria-current] a", (link) => link.getAttribute("href")), `#${address}`);
      await close();
    });
  });
}
