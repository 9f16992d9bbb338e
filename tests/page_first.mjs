// The first step as first.js draws it, before the rest of the page's script has run, in Debian's
// Chromium and Firefox ESR: the same page as the whole script's draw of it, for the lesson's
// first step and for other steps and settings, on a phone and on a wide screen; the script taking
// over without changing what it shows; and a key or a click that steps before then not lost.
//
// Two copies of the page are made beside it: one whose script waits until the test lets it run
// (window.takeOver()), so that what first.js drew alone can be read, and one without first.js, so
// that the script draws all of it.
//
//     node tests/page_first.mjs --page PAGE [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { frameDrawn, lessonData, waitForEngine } from "./lesson_page.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" } }, allowPositionals: true,
});
const html = readFileSync(options.page, "utf8");
const steps = lessonData(html).steps.length;

const FIRST = /<script>[\s\S]*?<\/script>/;
const SCRIPT = '<script type="module">';
assert.match(html, FIRST, "the page has no script of its own before its module");
const folder = mkdtempSync(join(tmpdir(), "list_demo-first-"));
after(() => rmSync(folder, { recursive: true, force: true }));
const copy = (name, text) => {
  const file = join(folder, name);
  writeFileSync(file, text);
  return pathToFileURL(file).href;
};
// The script waits at its top for the test: until then, only first.js has drawn.
const held = copy("held.html", html.replace(SCRIPT, `${SCRIPT}await new Promise((go) => { window.takeOver = go; });`));
// No first.js: the script draws all.
const whole = copy("whole.html", html.replace(FIRST, ""));

// What a reader sees and a screen reader is told of the step: the header, the stage, the source,
// the run line, the page's title and language, and where the focus is. Read once the frame that
// shows it is drawn (a screen reader is told after it).
async function seen(page) {
  await frameDrawn(page);
  await frameDrawn(page);
  return page.evaluate(() => ({
    header: document.querySelector("header").outerHTML,
    state: document.getElementById("state").outerHTML,
    source: document.getElementById("source").outerHTML,
    runInfo: document.getElementById("run-info").outerHTML,
    title: document.title,
    language: document.documentElement.lang,
    focus: document.activeElement === document.body ? "body" : document.activeElement?.outerHTML,
    scrolled: document.getElementById("code").scrollTop,
  }));
}

// The first difference between two readings, by part and by character, so that a failure shows it.
function differences(first, whole) {
  const found = {};
  for (const part of Object.keys(whole)) {
    const a = String(first[part]);
    const b = String(whole[part]);
    if (a === b) continue;
    let at = 0;
    while (a[at] === b[at]) at++;
    found[part] = { first: a.slice(Math.max(0, at - 80), at + 80), whole: b.slice(Math.max(0, at - 80), at + 80) };
  }
  return found;
}

const PHONE = { width: 390, height: 844 };
const WIDE = { width: 1366, height: 768 };
// [what, address, viewport, kept settings]: what first.js draws; every other address is the
// script's alone.
const DRAWN = [
  ["the lesson's first step on a phone", "", PHONE, {}],
  ["the lesson's first step, its address #1", "#1", PHONE, {}],
  ["a print's step, whose walk is offered", "#5", WIDE, {}],
  ["the last step, in English", `#${steps}`, WIDE, { "list_demo.language": "en" }],
  ["a step where a node is destroyed, in English on a phone", "#20", PHONE, { "list_demo.language": "en" }],
  ["a link's own numbers on a phone", "#nums=3,3,1,3&step=9", PHONE, {}],
  ["a link's own numbers at their first step, in English", "#nums=5,-2,5", WIDE, { "list_demo.language": "en" }],
];
// Addresses first.js leaves to the script: it draws nothing of the step there.
const LEFT = [
  ["predict mode, kept from an earlier visit", "#1", { "list_demo.predict": "on" }],
  ["a link's numbers with its questions", "#nums=3,3,1,3&step=9&ask=all", {}],
  ["a link's numbers that are no numbers", "#nums=3,x", {}],
  ["the class view", "#1&view=class", {}],
  ["a step the run does not have", `#${steps + 1}`, {}],
];

const keepSettings = (settings) => async (page) => {
  await page.evaluateOnNewDocument((settings) => {
    if (location.protocol !== "file:") return;  // about:blank has no storage of its own
    for (const [key, value] of Object.entries(settings)) localStorage.setItem(key, value);
  }, settings);
};

inEachBrowser(positionals, ({ browser }) => {
  test("first.js draws the step as the page's script does, which then changes nothing seen", async () => {
    for (const [what, address, viewport, settings] of DRAWN) {
      const early = await openPage(browser(), held + address, { viewport, engine: false, page: held.split("#")[0],
                                                               beforeLoad: keepSettings(settings) });
      // A link's numbers are drawn once the engine has run them.
      await early.page.waitForFunction(() => window.listDemoFirst.drawn, { timeout: 20000 })
        .catch(() => assert.fail(`${what}: not drawn by first.js`));
      const first = await seen(early.page);
      await early.page.evaluate(() => window.takeOver());
      await waitForEngine(early.page, "ready");
      const takenOver = await seen(early.page);
      await early.close();
      const full = await openPage(browser(), whole + address, { viewport, page: whole.split("#")[0],
                                                               beforeLoad: keepSettings(settings) });
      await waitForEngine(full.page, "ready");
      const drawn = await seen(full.page);
      await full.close();
      // Alone, the script scrolls the source to a link's step while the link waits for the engine,
      // on another layout: there only the take-over is held to first.js's scroll.
      if (address.startsWith("#nums=")) drawn.scrolled = first.scrolled;
      assert.deepEqual(differences(first, drawn), {}, `${what}: first.js's drawing against the script's`);
      assert.deepEqual(differences(takenOver, drawn), {}, `${what}: once the script took over`);
    }
  });

  test("first.js leaves to the script what it does not draw as the script would", async () => {
    for (const [what, address, settings] of LEFT) {
      const early = await openPage(browser(), held + address, { engine: false, page: held.split("#")[0],
                                                               beforeLoad: keepSettings(settings) });
      // Long enough for the engine, had first.js run the link.
      await early.page.waitForFunction(() => window.listDemoFirst.instance !== null || document.readyState === "complete");
      await frameDrawn(early.page);
      const left = await early.page.evaluate(() => ({
        drawn: window.listDemoFirst.drawn,
        position: document.getElementById("position").textContent,
        source: document.getElementById("source").childElementCount,
      }));
      await early.page.evaluate(() => window.takeOver());
      await early.close();
      assert.deepEqual(left, { drawn: false, position: "", source: 0 }, what);
    }
  });

  test("a key or a click that steps before the script runs is done once it does", async () => {
    // [what the reader does, the step then shown]
    const ACTS = [
      [(page) => page.keyboard.press("ArrowRight"), 2],
      [async (page) => { await page.keyboard.press("End"); await page.keyboard.press("ArrowLeft"); }, steps - 1],
      [(page) => page.evaluate(() => document.getElementById("next").click()), 2],
    ];
    for (const [act, shown] of ACTS) {
      const early = await openPage(browser(), `${held}#1`, { engine: false, page: held.split("#")[0] });
      await act(early.page);
      await early.page.evaluate(() => window.takeOver());
      await waitForEngine(early.page, "ready");
      await frameDrawn(early.page);
      const now = await early.page.evaluate(() => [document.getElementById("position").textContent, location.hash]);
      await early.close();
      assert.match(now[0], new RegExp(`^第 ${shown} 步`), `${act}: the step shown`);
      assert.equal(now[1], `#${shown}`, `${act}: the address`);
    }
  });
});
