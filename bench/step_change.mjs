// How long a step change takes in the page, in headless Chromium and Firefox ESR: from the key
// press (the event's own time stamp) to the end of the handler that draws the step, and to the next
// frame, once its style, layout and paint are done and the node animation has started. Walks the
// lesson forward and back with the arrow keys at 1366x768, then once forward in predict mode, where
// → shows a question and → again the step without a guess, and prints the median and the worst of
// the changes. In each browser it also times adding a statement to a program of 39, so that it has
// 40: the click to the end of the handler, which runs the program on the engine and draws its step,
// and to the next frame. Not run by CI: times depend on the machine and on what else it is doing.
//
//     node bench/step_change.mjs [CHANGES] [PAGE]      (default 60 changes, docs/lesson.html)
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { click, launch, lessonData, waitForEngine } from "../tests/lesson_page.mjs";

const CHANGES = Number(process.argv[2] || 60);
const PAGE = pathToFileURL(process.argv[3] || new URL("../docs/lesson.html", import.meta.url).pathname);

const TIMER = `
  window.__changes = [];
  window.addEventListener("keydown", (event) => {
    const change = { pressed: event.timeStamp };
    window.__changes.push(change);
    // Bubbling to the window: after the page's own handler on the document.
    window.addEventListener("keydown", () => { change.handled = performance.now(); }, { once: true });
    requestAnimationFrame(() => {
      change.frameBegins = performance.now();
      setTimeout(() => {
        change.frame = performance.now();
        change.animations = document.getAnimations().length;
      }, 0);
    });
  }, true);`;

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

for (const name of ["chromium", "firefox"]) {
  const browser = await launch(name);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(PAGE.href + "#1");
    await page.evaluate(TIMER);
    const steps = lessonData(readFileSync(PAGE, "utf8")).steps.length;
    // Once through untimed, so that every code path has run before it is timed.
    for (let i = 1; i < steps; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Home");
    await new Promise((resolve) => setTimeout(resolve, 600));
    await page.evaluate(() => { window.__changes = []; });
    let forward = true;
    let at = 0;
    for (let i = 0; i < CHANGES; i++) {
      if (at === steps - 1) forward = false;
      if (at === 0) forward = true;
      await page.keyboard.press(forward ? "ArrowRight" : "ArrowLeft");
      at += forward ? 1 : -1;
      // Wait for the frame, and let the animation of this change run out before the next.
      await page.waitForFunction((n) => window.__changes.length === n && window.__changes[n - 1].frame,
                                 {}, i + 1);
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    const version = await browser.version();
    report(`${name} (${version})`, await page.evaluate(() => window.__changes), "step changes");

    // Predict mode, from the first step to the last: each question asked, then passed over.
    await page.goto(PAGE.href + "#1");
    await click(page, "#predict");  // kept over the reload, which drops the timer's listeners
    await page.reload();
    await page.evaluate(TIMER);
    let presses = 0;
    while (await page.evaluate(() => !document.getElementById("next").disabled ||
                                     !document.getElementById("question-buttons").hidden)) {
      await page.keyboard.press("ArrowRight");
      presses++;
      await page.waitForFunction((n) => window.__changes.length === n && window.__changes[n - 1].frame,
                                 {}, presses);
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    report(`${name}, predict mode`, await page.evaluate(() => window.__changes),
           "changes (questions and steps)");

    {
      // A program of 39 statements on six nodes and six more, then a 40th added and taken away.
      await click(page, "#predict");
      const body = ["two.push_back(4);", "two.push_front(9);", "one.sort();", "two.sort();",
                    "one.merge(two);", "one.reverse();", "print_list(one,p);", "one.unique();",
                    "two.push_back(1);", "one.splice(at(one,2),two);", "one.remove(3);",
                    "two.resize(2);", "one.swap(two);"];
      const program = Array.from({ length: 39 }, (_, i) => body[i % body.length]).join("");
      // Loaded afresh: a reload right after a change of address can be taken by the browser for
      // that change, and return before the page is loaded again.
      await page.goto("about:blank");
      await page.goto(PAGE.href + `#nums=5,3,8,1,9,2&prog=${encodeURIComponent(program)}`);
      await waitForEngine(page, "ready");
      const statements = await page.$$eval("#b-statements li", (items) => items.length);
      if (statements !== 39) throw new Error(`the program has ${statements} statements, not 39`);
      await page.evaluate(TIMER.replaceAll('"keydown"', '"click"'));
      await page.select("#b-operation", "7");  // reverse
      for (let i = 0; i < CHANGES; i++) {
        await page.click("#b-add");
        await page.waitForFunction((n) => window.__changes.length === n && window.__changes[n - 1].frame,
                                   {}, 2 * i + 1);
        await page.click("#b-statements li:last-child [data-remove]");  // back to 39, also timed
        await page.waitForFunction((n) => window.__changes.length === n && window.__changes[n - 1].frame,
                                   {}, 2 * i + 2);
        await new Promise((resolve) => setTimeout(resolve, 300));
      }
      const changes = await page.evaluate(() => window.__changes.filter((_, i) => i % 2 === 0));
      report(`${name}, the 40th statement added`, changes, "additions");
    }
  } finally {
    await browser.close();
  }
}
