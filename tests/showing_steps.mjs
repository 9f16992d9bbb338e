// What the tests of the page in the browser share where they walk its steps: the page at a size
// and in a language, what the standard fixes about the lesson's statements, and what a step must
// show, checked against its record.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { openPage } from "./in_browsers.mjs";
import { EMPTY, ITERATOR_SAID, LIST_SAID, PROMPT, SPOKEN, axeViolations, click, lessonData, linksRound, readState,
         waitForEngine } from "./lesson_page.mjs";
import { words } from "../page/words.js";

export const SIZES = { desktop: { width: 1366, height: 768 }, phone: { width: 390, height: 844 } };
export const LANGUAGES = ["zh", "en"];

// The lesson of the page file PAGE, as its tests use it, and how they open and load that page.
export function lessonPage(page) {
  const pageUrl = pathToFileURL(page).href;
  const lesson = lessonData(readFileSync(page, "utf8"));
  const lessonSteps = lesson.steps;
  return {
    pageUrl, lessonSteps, lessonNumbers: lesson.numbers, COUNT: lessonSteps.length,
    stepOf: (code) => lessonSteps.findIndex((step) => step.code === code) + 1,
    // The engine's steps take their lines from the lesson's, statement for statement.
    withLines: (steps) => steps.map((step, i) => ({ ...step, line: lessonSteps[i].line })),
    open: (browser, options) => openAt(browser, pageUrl, options),
    load: (page, fragment) => loadAt(page, pageUrl, fragment),
  };
}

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
export function keepsWhatTheStandardFixes(numbers, states, label) {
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
// The page in a browser.

// A page in a tab of its own (its own storage; downloads in a context of its own), at a size, set
// to a language and to predict mode with their buttons; openPage() watches it. BEFORE_LOAD(page)
// runs before the page is loaded.
async function openAt(browser, pageUrl, { language = "zh", size = "desktop", predict = false, fragment = "1",
                                          downloads, beforeLoad, ownContext = false } = {}) {
  const opened = await openPage(browser, `${pageUrl}#${fragment}`, {
    viewport: SIZES[size], beforeLoad, engine: false,
    context: downloads ? { downloadBehavior: { policy: "allow", downloadPath: downloads } } : ownContext ? {} : undefined,
  });
  // The buttons answer once the page's script runs, after the first step is drawn.
  await waitForEngine(opened.page);
  if (language === "en") await click(opened.page, "#language");
  if (predict) await click(opened.page, "#predict");
  return opened;
}

// The page loaded afresh at an address: a new document, as a link from elsewhere opens it.
async function loadAt(page, pageUrl, fragment) {
  await page.goto("about:blank");
  await page.goto(`${pageUrl}#${fragment}`);
  await waitForEngine(page);
}

// Reloads the page until KEPT(its state) holds, or ten seconds have passed. The page stores its
// language, predict mode and answers with setItem, which returns before the browser has the value:
// a reload at once may start before it does.
export async function reloadUntilKept(page, kept) {
  for (const deadline = Date.now() + 10000; ;) {
    await page.reload();
    await waitForEngine(page);
    if (kept(await readState(page)) || Date.now() > deadline) return;
  }
}

// axe-core, once for each kind of page state: the function made runs it where any of KINDS is new
// to it (one a browser).
export function accessibleOnce() {
  const checked = new Set();
  return async function assertAccessible(page, kinds, where) {
    if (kinds.every((kind) => checked.has(kind))) return;
    kinds.forEach((kind) => checked.add(kind));
    // Moving nodes may be half-way through a fade: axeViolations looks once they stop.
    assert.deepEqual(await axeViolations(page), [], `${where}: axe-core`);
  };
}

// ---------------------------------------------------------------------------------------------
// What a step shows.

// What is announced of each list: its nodes, or that it is empty.
const announcedLists = (step, language) => Object.fromEntries(step.lists.map((list) => [
  list.name, list.nodes.length ? list.nodes.map(SPOKEN[language]) : [EMPTY[language]]]));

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
export function assertStructure(state, step, where) {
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

// The page shows step INDEX of the recorded STEPS: its statement on the one highlighted line, the
// note, the console, the nodes and ghosts, how each node is read and drawn, where it is, what is
// announced when it changes, and (when HASH is given) its address. In predict mode (EXACT false)
// how a guess went is announced between the statement and the note.
export function assertShows(state, steps, index, language, where, { hash, exact = true } = {}) {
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

// Tabs forward to the element, or back where it comes before the focus, as a reader would, and
// checks that the focus can be seen there.
export async function pressUntilFocused(page, selector) {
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
