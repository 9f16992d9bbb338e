// The step-through page docs/lesson.html as its browser tests and benchmarks see it, in one place:
// the browsers, what the page says in its two languages, how the page is read, and the native
// builds that its runs and programs are compared with.
//
// The page's script may change inside; the tests lean on its outward hooks (data-list, data-node,
// data-ghost, aria-current, role=alert, the element ids, the addresses). Everything else they need
// from inside the page is read by a function in the section "Page internals" below, and only there.
//
// The browsers are Debian's Chromium and Firefox ESR, driven by puppeteer-core (installed by `npm
// ci --prefix tests`), which downloads no browser of its own.
import { createRequire } from "node:module";
import { execFile, execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, renameSync, rmSync,
         writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { promisify } from "node:util";
import { gunzipSync } from "node:zlib";
import assert from "node:assert/strict";
import { newInstance } from "../page/calls.js";
import { expandSteps } from "../page/steps.js";

const require = createRequire(import.meta.url);
export const puppeteer = require("puppeteer-core");
export const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// What axe-core finds wrong with the page as it is, once its nodes have stopped moving.
export const axeViolations = (page) => page.evaluate(async (source) => {
  for (const moving of document.getAnimations()) moving.finish();
  if (!window.axe) new Function(source)();
  const result = await window.axe.run(document, { resultTypes: ["violations"] });
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
}, axeSource);

// ---------------------------------------------------------------------------------------------
// The browsers.

export const BROWSERS = {
  chromium: "/usr/bin/chromium",
  firefox: "/usr/bin/firefox-esr",
};

// Chromium speaks CDP to puppeteer, Firefox WebDriver BiDi.
export const isChromium = (page) => page.browser().protocol === "cdp";

// REDUCED_MOTION: the browser tells pages that its user prefers reduced motion (puppeteer can
// emulate that in Chromium only, so it is the browser's own setting in both).
export function launch(name, executablePath = BROWSERS[name], { reducedMotion = false } = {}) {
  if (name === "firefox") {
    return puppeteer.launch({ browser: "firefox", executablePath, headless: true,
                              extraPrefsFirefox: reducedMotion ? { "ui.prefersReducedMotion": 1 } : {} });
  }
  // Debian's chromium-headless-shell is Chromium's engine without the browser around it: the
  // full browser's own windows cost more of the two cores than the page does. The benchmarks
  // time the full browser, as readers have it.
  const shell = basename(executablePath) === "chromium-headless-shell";
  // A machine without a network: nothing of Chromium's own should try to reach one.
  return puppeteer.launch({
    browser: "chrome", executablePath, headless: shell ? "shell" : true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-quic",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           ...(reducedMotion ? ["--force-prefers-reduced-motion"] : [])],
  });
}

// A new tab for a test, with the page's settings as a new reader has them: sessionStorage is the
// tab's own, and what the page keeps in localStorage is cleared when a tab is closed. A browser
// context costs the browser about half a second of work on both cores, so tabs share one per
// browser; a test that needs a context of its own (downloads, another reader) passes its options.
const sharedContexts = new WeakMap();
const seen = new WeakMap();  // the page file each tab last showed
export async function newTab(browser, contextOptions) {
  if (contextOptions) {
    const context = await browser.createBrowserContext(contextOptions);
    return { page: await context.newPage(), context, close: () => context.close() };
  }
  if (!sharedContexts.has(browser)) sharedContexts.set(browser, browser.createBrowserContext());
  const context = await sharedContexts.get(browser);
  const page = await context.newPage();
  // The settings cleared in the tab's first document of each origin, before the page reads them:
  // a clear from the tab before, as it closed, may land after this tab's page has read them.
  const clearing = await page.evaluateOnNewDocument(() => {
    try {
      if (!sessionStorage.getItem("list_demo.test.tab")) {
        localStorage.clear();
        sessionStorage.setItem("list_demo.test.tab", "1");
      }
    } catch {
      // No storage here (about:blank).
    }
  });
  const close = async () => {
    // Cleared from the page's own document: a tab left elsewhere goes back to it first.
    const shown = page.url();
    if (!shown.startsWith("file:") && seen.has(page)) await page.goto(seen.get(page));
    if (page.url().startsWith("file:")) await page.evaluate(() => localStorage.clear());
    await page.close();
  };
  page.on("framenavigated", (frame) => {
    if (frame === page.mainFrame() && frame.url().startsWith("file:")) seen.set(page, frame.url().split("#")[0]);
  });
  // Once the tab has shown its first page, no later document clears them: under load Chromium
  // may start a document before the tab's own sessionStorage mark reaches it.
  const settled = async () => {
    if (page.url().startsWith("file:")) await page.removeScriptToEvaluateOnNewDocument(clearing.identifier);
  };
  return { page, context, close, settled };
}

// ---------------------------------------------------------------------------------------------
// What the page says, in its two languages ("zh" and "en").

// The prompt of Windows' "pause", which the console shows after the last step.
export const PROMPT = { zh: "请按任意键继续. . .", en: "Press any key to continue . . ." };
// A node as a screen reader reads it, an empty list, and a list as the page announces it.
export const SPOKEN = {
  zh: (node) => `节点 ${node.node}，值 ${node.value}` + (node.ghost ? "，已销毁" : ""),
  en: (node) => `node ${node.node}, value ${node.value}` + (node.ghost ? ", destroyed" : ""),
};
export const EMPTY = { zh: "（空）", en: "(empty)" };
// The links of a list whose live nodes are named NAMES, as a list with a head node ("end") has
// them round its circle: [from, "next" or "prev", to].
export function linksRound(names) {
  const circle = ["end", ...names];
  const n = circle.length;
  return circle.flatMap((from, k) => [[from, "next", circle[(k + 1) % n]], [from, "prev", circle[(k + n - 1) % n]]]);
}
// A list's head node as a screen reader reads it, and an iterator after the node it points at.
export const HEAD_SAID = {
  zh: (list) => `${list} 的头节点，end() 指向它`,
  en: (list) => `the head node of ${list}, where end() points`,
};
export const ITERATOR_SAID = {
  zh: (it) => `，迭代器 ${it.name} ` + (it.valid ? "指向这里" : "已失效"),
  en: (it) => `, iterator ${it.name}` + (it.valid ? " points here" : ", invalid"),
};
export const LIST_SAID = {
  zh: (name, nodes) => `${name}：` + (nodes.length ? nodes.join("；") : "空"),
  en: (name, nodes) => `${name}: ` + (nodes.length ? nodes.join("; ") : "empty"),
};

// ---------------------------------------------------------------------------------------------
// What predict mode asks of the lesson, written here from the lesson and the standard's rules, not
// read from the page's code, for the tests of what the page shows to take as what it should.

// The steps (from 1) asked by default: where a list operation decides the nodes' order or which
// go (reverse 7, sort 9, splice 16, unique 20, remove 24, clear 28), and each print whose line is
// new (every print of the lesson's run writes another line, but the one after clear, 29, writes
// nothing). With ask=all, the headings, each std::endl and the pause too; never the statements
// that only make lists, nodes or the ostream_iterator (1-4, 11, 14), the print that writes nothing
// or the flush (30). The lesson on 3 3 1 3 asks the same steps: its prints write a new line each.
export const LESSON_ASKED = {
  byDefault: [5, 7, 8, 9, 12, 16, 17, 20, 21, 24, 25, 28],
  all: [5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31],
};

// The reason that is right wherever a statement asks why, by its operation: the rule the standard
// gives it.
export const RULES = {
  print: "printNow", copy: "printNow", heading: "headingText", endl: "endlBreak", pause: "pausePrompt",
  reverse: "reverseRelinks", sort: "sortStable", sort_greater: "greaterStable", unique: "uniqueAdjacent",
  remove: "removeEvery", clear: "clearNow", pop_front: "popFront", pop_back: "popBack", erase: "eraseOne",
  erase_set: "eraseOne", erase_range: "eraseRangeHalfOpen", resize: "resizeBack", resize_value: "resizeBack",
  splice_all: "spliceMoves", splice_one: "spliceOneMoves", splice_range: "spliceRangeMoves", merge: "mergeMoves",
  swap: "swapTrades",
};

// ---------------------------------------------------------------------------------------------
// Page internals: the blocks of the page file, the engine's state and its instances, the marks of
// the page's timeline.

const block = (html, id) => {
  const found = html.match(new RegExp(`<script id="${id}" type="[^"]*"[^>]*>\\n([\\s\\S]*?)</script>`));
  assert.ok(found, `the page has no block ${id}`);
  return found[1];
};

// The step data of the lesson's run, which a test of every build checks is the native run's:
// { library, numbers, steps: [{ line, code, op?, lists, console, pause?, zh, en }] }, read out of
// the page's compact block by the page's own reader.
export const lessonData = (html) => expandSteps(JSON.parse(pageData(html).steps));

// A block of the page that the build compressed with gzip and wrote in base64, unpacked.
const unpack = (html, id) => gunzipSync(Buffer.from(block(html, id).replace(/\s+/g, ""), "base64"));

// The page's data block, plain text: the lesson's source, print_list's, the step data and the
// facts, each as text.
export function pageData(html) {
  const [source, printing, steps, facts] = block(html, "lesson-data").split("\x1e");
  return { source, printing, steps, facts };
}

// The engine, a WebAssembly module, as the page holds it.
export const engineBytes = (html) => unpack(html, "engine");

// An instance of the page's engine in Node, ready for the calls of page/calls.js.
export const engineInstance = async (html) => newInstance(await WebAssembly.compile(engineBytes(html)));

// The page's own modules, run in Node with no browser: what they read of the page's document, its
// blocks, is read from the page file. One page a process: a module is evaluated once. The modules
// the tests import directly (words.js, questions.js, calls.js...) read no blocks.
let pageRead = null;
export function pageModule(html, name) {
  pageRead ??= html;
  assert.equal(html, pageRead, "the page's modules read another page already");
  globalThis.document ??= { getElementById: (id) => ({ textContent: block(html, id) }) };
  return import(`../page/${name}`);
}

// Where the page file's bytes go: the blocks, the style, the script and, in it, the page's words
// (their module minified as the build minifies it); the rest is markup.
export function pageParts(html) {
  const size = (text) => Buffer.byteLength(text);
  const parts = {
    "the lesson's data: source, print_list, step data, facts": size(block(html, "lesson-data")),
    "engine (gzip, base64)": size(block(html, "engine")),
  };
  const style = html.match(/<style>([\s\S]*?)<\/style>/);
  const script = html.match(/<script type="module">([\s\S]*?)<\/script>/);
  const first = html.match(/<script>([\s\S]*?)<\/script>/);
  parts.style = style ? size(style[1]) : 0;
  parts["the first step's drawing (first.js, bundled)"] = first ? size(first[1]) : 0;
  const esbuild = new URL("node_modules/@esbuild/linux-x64/bin/esbuild", import.meta.url).pathname;
  const words = size(execFileSync(esbuild, [new URL("../page/words.js", import.meta.url).pathname,
                                            "--minify", "--charset=utf8", "--log-level=error"], { encoding: "utf8" }));
  parts["the page's words (in the script)"] = words;
  parts["script, the words aside"] = (script ? size(script[1]) : 0) - words;
  parts["markup"] = size(html) - Object.values(parts).reduce((a, b) => a + b, 0);
  return parts;
}

// The engine is ready (or failed) once the page has compiled it; numbers asked for before then wait.
export const engineState = (page) => page.evaluate(() => document.documentElement.dataset.engine || "");
// Waited for in the page, in one round trip: waitForFunction costs Firefox several.
export const waitForEngine = (page, state) => page.evaluate(async (state) => {
  const reached = () => (state ? document.documentElement.dataset.engine === state : document.documentElement.dataset.engine);
  for (const deadline = Date.now() + 30000; !reached();) {
    if (Date.now() > deadline) throw new Error(`the engine is not ${state ?? "ready or failed"} after 30 s`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}, state);

// From the next load on, the page's engine traps (as a fault in it would) on a run of COUNT numbers,
// and each instance after the first takes DELAY ms to be made. The page makes instances with
// WebAssembly.instantiate and runs the lesson with the export run(count).
export const trapEngineRuns = (page, count, delay) => page.evaluateOnNewDocument((count, delay) => {
  const instantiate = WebAssembly.instantiate;
  let instances = 0;
  WebAssembly.instantiate = async (...args) => {
    if (instances++ > 0) await new Promise((done) => setTimeout(done, delay));
    const made = await instantiate(...args);
    const exports = { ...made.exports, run: (n) => {
      if (n === count) throw new WebAssembly.RuntimeError("unreachable");
      return made.exports.run(n);
    } };
    return { exports };
  };
}, count, delay);

// When the page drew its first step and when its engine was ready, in ms from the load's start.
export const loadMarks = (page) => page.evaluate(() => Object.fromEntries(
  ["first-step", "engine-ready"].map((name) => [name, performance.getEntriesByName(`list_demo:${name}`)[0]?.startTime])));

// ---------------------------------------------------------------------------------------------
// Reading the page as a reader sees it.

// Runs in the page: what it shows now.
function readStateInPage() {
  const byId = (id) => document.getElementById(id);
  // The text a screen reader gets: all but what is hidden from it.
  const shownText = (element, leaving = null) => {
    const copy = element.cloneNode(true);
    for (const hidden of copy.querySelectorAll("[aria-hidden='true']")) hidden.remove();
    if (leaving) for (const part of copy.querySelectorAll(leaving)) part.remove();
    return copy.textContent;
  };
  // Where each iterator's mark is drawn: "node a", "head one", "beside one" or "unset".
  const placeOf = (mark) => {
    const at = mark.closest("[data-node], [data-head], [data-list], #unset-iterators");
    if (at.dataset.node) return `node ${at.dataset.node}`;
    if (at.dataset.head) return `head ${at.dataset.head}`;
    return at.dataset.list ? `beside ${at.dataset.list}` : "unset";
  };
  const current = [...document.querySelectorAll("#source li")].filter((li) => li.getAttribute("aria-current") === "step");
  const lines = [...document.querySelectorAll("#source li")];
  return {
    hash: location.hash,
    lang: document.documentElement.lang,
    position: byId("position").textContent,
    statement: document.querySelector("#statement code").textContent,
    note: byId("note").textContent,
    console: byId("console").textContent,
    nodesHeading: byId("nodes-heading").textContent,
    // Every highlighted line, by number from 1, and the text of its code.
    lines: current.map((li) => lines.indexOf(li) + 1),
    lineText: current.map((li) => li.lastChild.textContent),
    lists: [...document.querySelectorAll("[data-list]")].map((list) => ({
      name: list.dataset.list,
      // The head node: the row's last item, and its only one with data-head.
      head: list.querySelectorAll("[data-head]").length === 1 &&
            list.querySelector(".nodes > :last-child")?.dataset.head === list.dataset.list,
      nodes: [...list.querySelectorAll("[data-node]")].map((node) => ({
        node: node.dataset.node,
        value: Number(node.querySelector(".value").textContent),
        ghost: node.hasAttribute("data-ghost"),
        spoken: shownText(node, ".marks, .links"),
        border: getComputedStyle(node).borderTopStyle,
        fill: getComputedStyle(node).backgroundColor,
      })),
    })),
    iterators: [...document.querySelectorAll("#lists [data-iterator], #unset-iterators [data-iterator]")]
      .filter((mark) => mark.getClientRects().length > 0)
      .map((mark) => ({ name: mark.dataset.iterator, invalid: mark.hasAttribute("data-invalid"), at: placeOf(mark) })),
    // In the links view: each link, by its list, and what the statement cost.
    links: !document.documentElement.hasAttribute("data-links") ? null
      : [...document.querySelectorAll("#lists [data-link]")].map((link) => ({
        list: link.closest("[data-list]").dataset.list, link: link.dataset.link, dir: link.dataset.dir,
        changed: link.hasAttribute("data-changed") })),
    cost: byId("cost").hidden ? null : byId("cost").textContent,
    announced: byId("announce").textContent,
    announcedHow: byId("announce").getAttribute("aria-live"),
    field: byId("numbers").value,
    message: byId("numbers-message").textContent,
    invalid: byId("numbers").getAttribute("aria-invalid"),
    info: byId("run-info").textContent,
    program: byId("program").textContent,
    predicting: byId("predict").getAttribute("aria-pressed") === "true",
    question: byId("question").hidden ? null : {
      heading: byId("question-heading").textContent,
      verdict: document.querySelector("#question .verdict")?.textContent ?? null,
      tally: byId("tally-box").hidden ? null : byId("tally").textContent,
      picks: [...document.querySelectorAll("#question [data-pick]")].map((pick) => pick.dataset.pick),
      choices: [...document.querySelectorAll("#question .choice .written")].map((written) => {
        const copy = written.cloneNode(true);
        for (const said of copy.querySelectorAll(".sr-only")) said.remove();
        return copy.textContent.replaceAll("\u21B5", "\n");
      }),
      // With the guess: the reasons offered, which is chosen, the line asking for one after a
      // Check with none; after it: how the choice went, the belief named.
      reasons: [...document.querySelectorAll('#question input[name="reason"]')].map((input) => input.value),
      reasonChosen: document.querySelector('#question input[name="reason"]:checked')?.value ?? null,
      reasonNeeded: byId("reason-needed")?.textContent ?? null,
      reasonVerdict: byId("reason-verdict")?.textContent ?? null,
      rightReason: byId("right-reason")?.hidden === false ? byId("right-reason").textContent : null,
      misfit: byId("reason-misfit")?.textContent ?? null,
      belief: byId("belief")?.textContent ?? null,
      // Once the reason is chosen: the guess and what happened, side by side.
      compared: [...document.querySelectorAll("#question .compared > span")].map((part) => part.textContent),
    },
  };
}

// The page writes its address once the frame that shows a change is drawn: in the page, what
// resolves once that is done.
const FRAME_DRAWN = "new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))";
export const frameDrawn = (page) => page.evaluate(FRAME_DRAWN);
export const addressShown = async (page) => (await frameDrawn(page), page.evaluate(() => location.hash));

export const readState = (page) => page.evaluate(`(async () => {
  await ${FRAME_DRAWN};
  return (${readStateInPage})();
})()`);

// Every step of the run shown, from the first: Home, then → to the last, each key handled as the
// page handles a key press, all in one call. For walks whose key presses are not what is tested.
export const walkAtOnce = (page, count) => page.evaluate(`(async () => {
  const read = ${readStateInPage};
  const press = (key) => document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
  press("Home");
  await ${FRAME_DRAWN};
  const states = [read()];
  for (let i = 1; i < ${count}; i++) {
    press("ArrowRight");
    await ${FRAME_DRAWN};
    states.push(read());
  }
  return states;
})()`);

export const readBuilder = async (page) => (await frameDrawn(page), page.evaluate(() => ({
  hash: location.hash,
  statements: [...document.querySelectorAll("#b-statements code")].map((code) => code.textContent),
  message: document.getElementById("b-message").textContent,
  statement: document.querySelector("#statement code").textContent,
  one: [...document.querySelectorAll('[data-list="one"] [data-node]:not([data-ghost])')]
    .map((node) => Number(node.querySelector(".value").textContent)),
  program: document.getElementById("program").textContent,
  console: document.getElementById("console").textContent,
})));

// What a screen reader is given of the lists, from the browser's accessibility tree: EXPECTED is
// { list name: [each item's text, first to last] }. Chromium hands puppeteer the whole tree.
// Firefox hands out no tree, only the elements that match a role and an accessible name (WebDriver
// BiDi's accessibility locator), and it names a list item by its text; so there each list is found
// by its name, and each item by its text, which must be the item in its place in that list.
export async function assertReadAloud(page, expected, where) {
  const lists = await page.$("#lists");
  if (isChromium(page)) {
    const tree = await page.accessibility.snapshot({ root: lists, interestingOnly: false });
    const text = (node) => node.role === "StaticText" ? node.name : (node.children || []).map(text).join("");
    const found = {};
    const visit = (node) => {
      if (node.role === "list" && node.name in expected) {
        found[node.name] = (node.children || []).filter((child) => child.role === "listitem").map(text);
      } else {
        for (const child of node.children || []) visit(child);
      }
    };
    visit(tree);
    assert.deepEqual(found, expected, `${where}: what a screen reader reads`);
    return;
  }
  const aria = (role, name) => `::-p-aria([role="${role}"]${name === undefined ? "" : `[name="${name}"]`})`;
  const names = Object.keys(expected);
  const texts = Object.values(expected).flat();
  assert.ok(!texts.some((text) => text.includes('"')), "a text the locator cannot quote");
  // All the queries at once: each takes Firefox a while.
  const [items, ...found] = await Promise.all([
    lists.$$(aria("listitem")), ...names.map((name) => lists.$$(aria("list", name))),
    ...texts.map((text) => lists.$$(aria("listitem", text)))]);
  const named = found.slice(0, names.length);
  const byText = found.slice(names.length);
  assert.deepEqual(named.map((each) => each.length), names.map(() => 1), `${where}: lists named ${names.join(", ")}`);
  assert.equal(items.length, texts.length, `${where}: the items of the lists`);
  // Item i is in the list it is expected in, and is one of the items read as its text.
  const listOf = names.flatMap((name, i) => expected[name].map(() => i));
  const wrong = await page.evaluate((listOf, counts, ...elements) => {
    const lists = elements.splice(0, counts[0]);
    const items = elements.splice(0, counts[1]);
    return items.map((item, i) => {
      const readAs = elements.splice(0, counts[2 + i]);
      return lists[listOf[i]].contains(item) && readAs.includes(item) ? null : i;
    }).filter((i) => i !== null);
  }, listOf, [names.length, items.length, ...byText.map((each) => each.length)],
  ...named.map((each) => each[0]), ...items, ...byText.flat());
  assert.deepEqual(wrong.map((i) => `${names[listOf[i]]}: ${texts[i]}`), [], `${where}: items not read as expected`);
}

// In the page (run there as its source): what of the stage is out of sight. Boxes are read once every animation has ended.
export function outOfSight() {
  for (const animation of document.getAnimations()) animation.finish();
  const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
  const meet = (a, b) => ({ left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
                            right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom) });
  const inside = (box, frame) => box.left >= frame.left - 1 && box.right <= frame.right + 1 &&
                                 box.top >= frame.top - 1 && box.bottom <= frame.bottom + 1;
  const stage = meet(view, document.getElementById("state").getBoundingClientRect());
  const missing = [];
  if (document.scrollingElement.scrollTop !== 0 || document.scrollingElement.scrollLeft !== 0) {
    missing.push("the page is scrolled");
  }
  if (!inside(document.querySelector("#statement code").getBoundingClientRect(), stage)) {
    missing.push("the statement");
  }
  for (const node of document.querySelectorAll("#lists [data-node]")) {
    if (!inside(node.getBoundingClientRect(), stage)) missing.push(`node ${node.dataset.node}`);
  }
  // In the links view, each link drawn: a node's next and prev, and the head node's.
  for (const link of document.querySelectorAll("#lists [data-link]")) {
    const box = link.getBoundingClientRect();
    if (box.width + box.height > 0 && !inside(box, stage)) missing.push(`link ${link.dataset.link}`);
  }
  // The newest line: its last character that is not a space.
  const screen = document.getElementById("console");
  const texts = document.createTreeWalker(screen, NodeFilter.SHOW_TEXT);
  let last = null;
  for (let text = texts.nextNode(); text; text = texts.nextNode()) {
    const at = text.data.search(/\S\s*$/);
    if (at !== -1) last = { text, at };
  }
  if (last) {
    const range = document.createRange();
    range.setStart(last.text, last.at);
    range.setEnd(last.text, last.at + 1);
    if (!inside(range.getBoundingClientRect(), meet(stage, screen.getBoundingClientRect()))) {
      missing.push("the newest console line");
    }
  }
  return missing;
}

// $eval and $$eval, each in one round trip: through puppeteer's own, Firefox hands over every
// element as a handle, at a round trip each. FN is given the first element matching SELECTOR (an
// error where none does), or all of them as an array, then ARGS (values JSON can carry).
export const evalOne = (frame, selector, fn, ...args) => frame.evaluate(`(() => {
  const element = document.querySelector(${JSON.stringify(selector)});
  if (!element) throw new Error(${JSON.stringify(`no element matches ${selector}`)});
  return (${fn})(element, ...${JSON.stringify(args)});
})()`);
export const evalAll = (frame, selector, fn, ...args) =>
  frame.evaluate(`(${fn})([...document.querySelectorAll(${JSON.stringify(selector)})], ...${JSON.stringify(args)})`);

// The middle of the element, scrolled into view, in its page or frame, read in one call (Firefox
// takes long over each): where the mouse clicks it. Fails if something else is on top.
export async function middleOf(frame, selector) {
  // Not $eval: each element handle costs Firefox a round trip of some 45 ms.
  const point = await frame.evaluate((selector) => {
    const element = document.querySelector(selector);
    if (!element) throw new Error(`no element matches ${selector}`);
    element.scrollIntoView({ block: "nearest", inline: "nearest" });
    const box = element.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    const hit = document.elementFromPoint(x, y);
    return { x, y, covered: !(hit && element.contains(hit)) && (hit ? hit.outerHTML.slice(0, 80) : "nothing") };
  }, selector);
  assert.equal(point.covered, false, `${selector} is under ${point.covered}`);
  return point;
}

// Clicks the middle of the element with the mouse, as puppeteer's click does.
export async function click(page, selector) {
  const point = await middleOf(page, selector);
  await page.mouse.click(point.x, point.y);
}

// ---------------------------------------------------------------------------------------------
// Native runs and builds.

// The steps of the lesson on NUMBERS as the native drawing program records them.
const nativeRuns = new Map();
export function nativeSteps(listNodes, numbers) {
  const key = numbers.join(",");
  if (!nativeRuns.has(key)) {
    nativeRuns.set(key, JSON.parse(execFileSync(listNodes, ["--numbers", key], { encoding: "utf8" })).steps);
  }
  return nativeRuns.get(key);
}

// As strict as a learner's strictest build of the lesson, in its oldest standard.
export const WARNINGS = ["-std=c++98", "-Wall", "-Wextra", "-Wpedantic", "-Wconversion", "-Wsign-conversion",
                         "-Wshadow", "-Wold-style-cast", "-Werror", "-pedantic-errors"];

// Each compiler with its own standard library: g++ with libstdc++, clang++-19 with libc++.
export const compilers = (cxx, clang19) => ({
  [`${cxx} (libstdc++)`]: [cxx],
  [`${clang19} (libc++)`]: [clang19, "-stdlib=libc++"],
});

// Builds SOURCE, one file, with COMPILER (its program and options) and WARNINGS, and runs it: its
// standard output as bytes. The same source is built once by each compiler however often it is
// asked for, and at most two builds run at a time. With LIST_DEMO_BUILDS set to a folder, what a
// build printed is kept there, so that the tests of each browser, which run as processes of their
// own, build a program once between them.
const built = new Map();
const keptIn = process.env.LIST_DEMO_BUILDS;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const claim = (path) => {
  try {
    closeSync(openSync(path, "wx"));
    return true;
  } catch (error) {
    if (error.code === "EEXIST") return false;
    throw error;
  }
};
let free = 2;
const queue = [];
const acquire = () => (free > 0 ? (free--, Promise.resolve()) : new Promise((go) => queue.push(go)));
const release = () => (queue.length ? queue.shift()() : free++);
const run = promisify(execFile);
export function buildAndRun(compiler, source) {
  const key = JSON.stringify([compiler, source]);
  if (!built.has(key)) {
    built.set(key, (async () => {
      const kept = keptIn && join(keptIn, createHash("sha256").update(key).digest("hex"));
      if (kept) {
        mkdirSync(keptIn, { recursive: true });
        // The first process to claim a build makes it; another waits for what it printed.
        if (!claim(`${kept}.claimed`)) {
          for (const deadline = Date.now() + 300000; !existsSync(kept); await sleep(100)) {
            if (existsSync(`${kept}.failed`)) throw new Error(readFileSync(`${kept}.failed`, "utf8"));
            if (Date.now() > deadline) throw new Error(`no other process built ${kept}`);
          }
          return readFileSync(kept);
        }
      }
      await acquire();
      const work = mkdtempSync(join(tmpdir(), "list_demo-build-"));
      try {
        writeFileSync(join(work, "list_demo.cpp"), source);
        const [program, ...options] = compiler;
        await run(program, [...options, ...WARNINGS, "-o", join(work, "list_demo"), join(work, "list_demo.cpp")]);
        // The pause has no command here: the shell says so on standard error, which is not kept.
        const output = (await run(join(work, "list_demo"), [], { encoding: "buffer" })).stdout;
        if (kept) {
          // Written whole under another name first: the other browser's tests may read it meanwhile.
          writeFileSync(`${kept}.${process.pid}`, output);
          renameSync(`${kept}.${process.pid}`, kept);
        }
        return output;
      } catch (error) {
        if (kept) writeFileSync(`${kept}.failed`, String(error.message));
        throw error;
      } finally {
        rmSync(work, { recursive: true, force: true });
        release();
      }
    })());
  }
  return built.get(key);
}
