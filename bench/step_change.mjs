// How long the page takes to answer the reader, in headless Chromium and Firefox ESR: from the
// input (the key press's or click's own time stamp) to the end of the handlers, and to the next
// frame, once its style, layout and paint are done and any node animation has started. At
// 1366x768, with a pause after each for its animation to end, it times:
//
//   - stepping: the lesson walked forward and back with the arrow keys;
//   - stepping in predict mode: once forward, where → shows a question and → again the step
//     without a guess;
//   - answering in predict mode: at each question of the lesson, choosing an answer (a node picked,
//     or a print's choice), Check, choosing a reason and checking it, walked again until there are
//     as many as asked for;
//   - adding a statement to a program of 39, so that it has 40 (the click on Add, which runs the
//     program on the engine and draws its step), and removing it again.
//
// Each prints the median and the worst. Not run by CI: times depend on the machine and on what
// else it is doing; compare two pages in one sitting, taking turns.
//
//     node bench/step_change.mjs [CHANGES] [PAGE...]      (default 60 of each, docs/lesson.html)
//
// With more than one page, each browser times them in turn, one section at a time (all the pages'
// steps, then all the pages' answers...), and each section in six rounds that take turns between
// the pages, so that what else the machine does, and how that drifts, falls on each alike.
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { launch, lessonData, waitForEngine } from "../tests/lesson_page.mjs";

const CHANGES = Number(process.argv[2] || 60);
const PAGES = (process.argv.length > 3 ? process.argv.slice(3) : [new URL("../docs/lesson.html", import.meta.url).pathname])
  .map((path) => ({ path, url: pathToFileURL(path).href }));
// How many changes each round of a section times: all of them, or a sixth with more than one page.
const ROUNDS = PAGES.length > 1 ? 6 : 1;
const PER_ROUND = Math.ceil(CHANGES / ROUNDS);

// Each input is timed as one change, under the label the bench last set. A choice's change event,
// which follows its click in the same task, is part of its handling.
const TIMER = `
  window.__changes = [];
  window.__label = "";
  for (const type of ["keydown", "click"]) {
    window.addEventListener(type, (event) => {
      const change = { label: window.__label, pressed: event.timeStamp };
      window.__changes.push(change);
      // Bubbling to the window: after the page's own handlers on the document and its elements.
      const handled = () => { if (change.frameBegins === undefined) change.handled = performance.now(); };
      window.addEventListener(type, handled, { once: true });
      window.addEventListener("change", handled, { once: true });
      requestAnimationFrame(() => {
        change.frameBegins = performance.now();
        setTimeout(() => {
          change.frame = performance.now();
          change.animations = document.getAnimations().length;
        }, 0);
      });
    }, true);
  }`;

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const mid = sorted.length / 2;
  const median = sorted.length % 2 ? sorted[Math.floor(mid)] : (sorted[mid - 1] + sorted[mid]) / 2;
  return `median ${median.toFixed(1)} ms, worst ${sorted[sorted.length - 1].toFixed(1)} ms`;
}

function report(what, changes, kind) {
  const animated = changes.filter((change) => change.animations > 0).length;
  console.log(`${what}, ${changes.length} ${kind}, ${animated} with nodes moving:`);
  console.log(`  press or click to the handler's end: ${summary(changes.map((c) => c.handled - c.pressed))}`);
  console.log(`  press or click to the next frame:   ${summary(changes.map((c) => c.frame - c.pressed))}`);
  console.log(`    of which the frame's own work:      ${summary(changes.map((c) => c.frame - c.frameBegins))}`);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One input, timed: the label it is reported under, what makes it, and a pause for its animation.
async function timed(page, label, input, rest = 400) {
  const n = await page.evaluate((label) => { window.__label = label; return window.__changes.length + 1; }, label);
  await input();
  await page.waitForFunction((n) => window.__changes.length >= n && window.__changes[n - 1].frame, {}, n);
  await pause(rest);
}

// A page at an address, loaded afresh, with the timer in it, predicting or not and with no answers
// kept (pages from one folder share their storage). Loaded twice: once to set the storage, which
// the page reads as it starts. From about:blank each time, as a reload right after a change of
// address can be taken by the browser for that change, and return before the page is loaded again.
async function load(page, url, predicting = false) {
  await page.goto("about:blank");
  await page.goto(url);
  await page.evaluate((predicting) => {
    sessionStorage.clear();
    localStorage.setItem("list_demo.predict", predicting ? "on" : "off");
  }, predicting);
  await page.goto("about:blank");
  await page.goto(url);
  await waitForEngine(page, "ready");
  await page.evaluate(TIMER);
}

// The lesson walked forward and back with the arrow keys.
async function stepping(page, url, steps) {
  await load(page, url + "#1");
  // Once through untimed, so that every code path has run before it is timed.
  for (let i = 1; i < steps; i++) await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Home");
  await pause(600);
  let forward = true;
  let at = 0;
  for (let i = 0; i < PER_ROUND; i++) {
    if (at === steps - 1) forward = false;
    if (at === 0) forward = true;
    await timed(page, "step", () => page.keyboard.press(forward ? "ArrowRight" : "ArrowLeft"), 500);
    at += forward ? 1 : -1;
  }
}

const asking = (page) => page.evaluate(() => !document.getElementById("question").hidden &&
                                             !document.getElementById("question-buttons").hidden);
const atEnd = (page) => page.evaluate(() => document.getElementById("next").disabled);

// Predict mode, from the first step to the last: each question asked, then passed over.
async function steppingPredicting(page, url) {
  await load(page, url + "#1", true);
  while (await asking(page) || !await atEnd(page)) await timed(page, "predict", () => page.keyboard.press("ArrowRight"), 500);
}

// Predict mode, answering: at each question an answer chosen, a reason chosen where it asks why,
// both checked, walked again (its answers forgotten) until there are PER_ROUND of each.
async function answering(page, url) {
  await load(page, url + "#1", true);
  const count = () => page.evaluate(() => window.__changes.filter((c) => c.label === "answer").length);
  while (await count() < PER_ROUND) {
    if (await asking(page)) {
      const answer = "#question-body button[data-action], #question-body input[data-action]:not([data-action=reason])";
      await timed(page, "answer", () => page.click(answer));
      if (await page.$("#reason input")) await timed(page, "reason", () => page.click("#reason input"));
      await timed(page, "check", () => page.click("#check"));
    } else if (await atEnd(page)) {
      await page.evaluate(() => {
        window.__label = "";
        document.getElementById("again").click();
      });
      await pause(400);
      continue;
    }
    await page.evaluate(() => { window.__label = ""; });
    await page.keyboard.press("ArrowRight");
    await pause(100);
  }
}

// A program of 39 statements on six nodes and six more, then a 40th added and taken away.
async function building(page, url) {
  const body = ["two.push_back(4);", "two.push_front(9);", "one.sort();", "two.sort();",
                "one.merge(two);", "one.reverse();", "print_list(one,p);", "one.unique();",
                "two.push_back(1);", "one.splice(at(one,2),two);", "one.remove(3);",
                "two.resize(2);", "one.swap(two);"];
  const program = Array.from({ length: 39 }, (_, i) => body[i % body.length]).join("");
  await load(page, url + `#nums=5,3,8,1,9,2&prog=${encodeURIComponent(program)}`);
  const statements = await page.$$eval("#b-statements li", (items) => items.length);
  if (statements !== 39) throw new Error(`the program has ${statements} statements, not 39`);
  await page.select("#b-operation", "7");  // reverse
  for (let i = 0; i < PER_ROUND; i++) {
    await timed(page, "add", () => page.click("#b-add"), 0);
    await timed(page, "remove", () => page.click("#b-statements li:last-child [data-remove]"), 300);
  }
}

const SECTIONS = [
  ["step changes", (page, url, steps) => stepping(page, url, steps), [["step", "steps"]]],
  ["predict mode", steppingPredicting, [["predict", "changes (questions and steps)"]]],
  ["predict mode, answering", answering,
   [["answer", "answers chosen"], ["reason", "reasons chosen"], ["check", "answers checked with their reasons"]]],
  ["a program of 39 statements", building, [["add", "40th statements added"], ["remove", "40th statements removed"]]],
];

for (const name of ["chromium", "firefox"]) {
  const browser = await launch(name);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    console.log(`${name} (${await browser.version()})`);
    for (const [section, run, rows] of SECTIONS) {
      const changes = PAGES.map(() => []);
      for (let round = 0; round < ROUNDS; round++) {
        for (const [p, { path, url }] of PAGES.entries()) {
          await run(page, url, lessonData(readFileSync(path, "utf8")).steps.length);
          changes[p].push(...await page.evaluate(() => window.__changes));
        }
      }
      PAGES.forEach(({ path }, p) => {
        for (const [label, kind] of rows) {
          report(`${PAGES.length > 1 ? path + ", " : ""}${section}`, changes[p].filter((c) => c.label === label), kind);
        }
      });
    }
  } finally {
    await browser.close();
  }
}
