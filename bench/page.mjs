// The page's size and speed with its engine inside: where the page file's bytes go (the markup,
// the style, the script and the page's words in it, the step data, the source and the program to
// take away, the engine), how big its engine is, whether the first step is drawn before the engine
// is ready, and how long rerunning the lesson on new numbers and drawing the step takes (the submit
// handler with its layout, from the submit to the layout of what it drew) in headless Chromium at
// 1366x768 (and Firefox ESR if asked); and, as a phone has it (Chromium at 390x844 with the CPU
// slowed four times), when the lesson's first step and a link's own numbers are drawn. Prints
// medians and the worst. CI prints it and judges nothing by it, since times depend on the machine
// and on what else it is doing.
//
//     node bench/page.mjs [RUNS] [BROWSER...] [--loads=N] [--page=FILE] [--against=FILE...]
//
// RUNS reruns to time (default 50); chromium by default; N loads of each address on the phone
// (default 15); FILE the page to measure (docs/lesson.html by default). Pages against it (a comma
// between them) are loaded on the phone too, in turns with it, load by load, since a machine that
// does other work meanwhile moves these figures more than most changes do.
//
// Needs Debian's chromium (and firefox-esr), and `npm ci --prefix tests`.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { engineBytes, launch, loadMarks, pageParts, waitForEngine } from "../tests/lesson_page.mjs";

const options = Object.fromEntries(process.argv.slice(2).filter((arg) => arg.startsWith("--"))
  .map((arg) => arg.slice(2).split("=")));
const args = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));
const RUNS = Number(args[0] || 50);
const BROWSERS = args.length > 1 ? args.slice(1) : ["chromium"];
const LOADS = Number(options.loads || 15);
const PAGE = options.page ? pathToFileURL(options.page) : new URL("../docs/lesson.html", import.meta.url);
const AGAINST = options.against ? options.against.split(",").map((file) => pathToFileURL(file)) : [];
const html = readFileSync(PAGE, "utf8");

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length / 2;
  return sorted.length % 2 ? sorted[Math.floor(mid)] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const bytes = (n) => n.toLocaleString("en");

const total = Buffer.byteLength(html);
const parts = pageParts(html);
console.log(`page: ${bytes(total)} bytes; engine: ${bytes(engineBytes(html).length)} bytes of WebAssembly, ` +
            `${bytes(parts["engine (gzip, base64)"])} in the page (gzip, base64)`);
const width = Math.max(...Object.keys(parts).map((name) => name.length));
for (const [name, size] of Object.entries(parts).sort((a, b) => b[1] - a[1])) {
  console.log(`  ${name.padEnd(width)}  ${bytes(size).padStart(9)} bytes  ${(100 * size / total).toFixed(1).padStart(5)}%`);
}

// Twelve ints from -3 to 3 for each rerun, the same each time the benchmark runs, so that every
// run changes the nodes.
let seed = 1;
const random = () => {
  seed = (seed + 0x6d2b79f5) >>> 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};

// On a phone: when the step an address asks for is first in the page, from the start of the load,
// seen from outside the page's script (a mutation's callback runs at the end of the task that
// drew it), so that any two builds are measured alike. The step is drawn once the position says
// its number, the run line says the run, and no link's numbers are still waited for.
async function phoneLoads(browser, pages, address, step, runSays) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844 });
  await page.emulateCPUThrottling(4);
  await page.evaluateOnNewDocument((step, runSays) => {
    const drawn = () => {
      const position = document.getElementById("position")?.textContent.match(/\d+/);
      const run = document.getElementById("run-info")?.textContent ?? "";
      return position && Number(position[0]) === step && run.includes(runSays) &&
        !document.documentElement.hasAttribute("data-waiting");
    };
    const observer = new MutationObserver(() => {
      if (!drawn()) return;
      window.stepDrawnAt = performance.now();
      observer.disconnect();
      // And once the frame that shows it is painted.
      requestAnimationFrame(() => setTimeout(() => { window.stepShownAt = performance.now(); }));
    });
    observer.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  }, step, runSays);
  const times = pages.map(() => ({ drawn: [], shown: [] }));
  for (let i = 0; i < LOADS; i++) {
    for (const [k, file] of pages.entries()) {
      await page.goto("about:blank");
      await page.goto(`${file.href}${address}`);
      await page.waitForFunction(() => window.stepShownAt !== undefined);
      const [drawn, shown] = await page.evaluate(() => [window.stepDrawnAt, window.stepShownAt]);
      times[k].drawn.push(drawn);
      times[k].shown.push(shown);
    }
  }
  await page.close();
  return times;
}

for (const name of BROWSERS) {
  const browser = await launch(name);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    console.log(`${name} (${await browser.version()}):`);

    // When the first step is drawn and when the engine is ready, from the start of the load.
    const marks = { "first-step": [], "engine-ready": [] };
    for (let i = 0; i < 10; i++) {
      await page.goto("about:blank");
      await page.goto(`${PAGE.href}#1`);
      await waitForEngine(page);
      const now = await loadMarks(page);
      for (const mark of Object.keys(marks)) marks[mark].push(now[mark]);
    }
    for (const [mark, times] of Object.entries(marks)) {
      console.log(`  ${mark}: median ${median(times).toFixed(1)} ms after the load began (of ${times.length} loads)`);
    }
    const before = marks["first-step"].filter((time, i) => time < marks["engine-ready"][i]).length;
    console.log(`  the first step was drawn before the engine was ready in ${before} of ${marks["first-step"].length} loads`);

    // Rerunning on new numbers at the unique step, where nodes move and are destroyed.
    await page.goto(`${PAGE.href}#20`);
    await waitForEngine(page, "ready");
    const took = [];
    for (let i = 0; i < RUNS; i++) {
      const numbers = Array.from({ length: 12 }, () => Math.floor(random() * 7) - 3).join(" ");
      took.push(await page.evaluate((numbers) => {
        const field = document.getElementById("numbers");
        field.value = numbers;
        const start = performance.now();
        field.form.requestSubmit();
        document.body.getBoundingClientRect();  // the layout of what it drew
        const took = performance.now() - start;
        // The address is written after the frame; what the run line says is drawn at once.
        const info = document.getElementById("run-info").textContent;
        if (!info.includes(numbers)) throw new Error(`no run of ${numbers}: ${info}`);
        return took;
      }, numbers));
    }
    console.log(`  rerun on 12 new numbers and draw the step: median ${median(took).toFixed(2)} ms, ` +
                `worst ${Math.max(...took).toFixed(2)} ms (of ${took.length})`);

    // CPU throttling is Chromium's own (CDP).
    if (name !== "chromium") continue;
    const loads = [
      ["the lesson's first step", "#1", 1, "0 1 2 3 4 5"],
      ["a link's own numbers (#nums=3,3,1,3&step=9)", "#nums=3,3,1,3&step=9", 9, "3 3 1 3"],
    ];
    console.log("  as a phone: 390x844, the CPU slowed 4 times");
    for (const [what, address, step, runSays] of loads) {
      const pages = [PAGE, ...AGAINST];
      const times = await phoneLoads(browser, pages, address, step, runSays);
      for (const [k, { drawn, shown }] of times.entries()) {
        const which = pages.length > 1 ? ` (${pages[k].pathname})` : "";
        console.log(`    ${what}${which} drawn: median ${median(drawn).toFixed(1)} ms after the load began, ` +
                    `worst ${Math.max(...drawn).toFixed(1)} ms; its frame painted: median ` +
                    `${median(shown).toFixed(1)} ms, worst ${Math.max(...shown).toFixed(1)} ms (of ${drawn.length} loads)`);
      }
    }
  } finally {
    await browser.close();
  }
}
