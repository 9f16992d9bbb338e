// Where a phone's load of the page goes: Chromium's performance trace of throttled loads (390x844,
// the CPU slowed four times) of an address, its main thread's work split into HTML parse, script
// compile, script run, style and layout, paint and the rest, each summed from the load's start to
// when the step is in the page (as bench/page.mjs sees it). Prints medians over the loads.
//
//     node bench/page_trace.mjs [--loads=N] [--page=FILE] [--address=#1] [--step=1] [--out=trace.json]
//
// --out keeps the last load's trace, for Chromium's own viewer.
import { writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { launch } from "../tests/lesson_page.mjs";

const options = Object.fromEntries(process.argv.slice(2).filter((arg) => arg.startsWith("--"))
  .map((arg) => [arg.slice(2, arg.indexOf("=")), arg.slice(arg.indexOf("=") + 1)]));
const LOADS = Number(options.loads || 5);
const PAGE = options.page ? pathToFileURL(options.page) : new URL("../docs/lesson.html", import.meta.url);
const ADDRESS = options.address || "#1";
const STEP = Number(options.step || 1);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length / 2;
  return sorted.length % 2 ? sorted[Math.floor(mid)] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// Each trace event's kind, by its name; the first that matches.
const KINDS = [
  ["HTML parse", /^ParseHTML$/],
  ["script compile", /^(v8\.compile|v8\.compileModule|V8\.CompileCode|v8\.parseOnBackground|CompileScript|v8\.produceModuleCache)$/],
  ["script run", /^(EvaluateScript|v8\.evaluateModule|FunctionCall|TimerFire|EventDispatch|RunMicrotasks|V8\.Execute|v8\.run)$/],
  ["style and layout", /^(UpdateLayoutTree|RecalculateStyles|Layout|ParseAuthorStyleSheet|UpdateLayerTree|PrePaint)$/],
  ["paint", /^(Paint|PaintImage|CompositeLayers|Layerize|Commit|RasterTask)$/],
];
const kindOf = (name) => KINDS.find(([, pattern]) => pattern.test(name))?.[0];

const browser = await launch("chromium");
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844 });
  await page.emulateCPUThrottling(4);
  await page.evaluateOnNewDocument((step) => {
    const observer = new MutationObserver(() => {
      const position = document.getElementById("position")?.textContent.match(/\d+/);
      if (!position || Number(position[0]) !== step || document.documentElement.hasAttribute("data-waiting")) return;
      window.stepDrawnAt = performance.now();
      performance.mark("bench:drawn");
      observer.disconnect();
    });
    observer.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  }, STEP);
  const sums = {};
  const drawnAt = [];
  let last = null;
  for (let i = 0; i < LOADS; i++) {
    await page.goto("about:blank");
    await page.tracing.start({ categories: ["devtools.timeline", "v8", "v8.execute", "blink", "loading", "blink.user_timing",
                                            "disabled-by-default-devtools.timeline"] });
    await page.goto(`${PAGE.href}${ADDRESS}`);
    await page.waitForFunction(() => window.stepDrawnAt !== undefined);
    const drawn = await page.evaluate(() => window.stepDrawnAt);
    last = await page.tracing.stop();
    drawnAt.push(drawn);
    const { traceEvents } = JSON.parse(Buffer.from(last).toString("utf8"));
    // The renderer's main thread: the one that marked the step drawn; the load began drawn ms before.
    const mark = traceEvents.find((e) => e.name === "bench:drawn");
    const main = traceEvents.filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === "X");
    const end = mark.ts;
    const start = end - drawn * 1000;
    // Only the outermost event of each kind counts, so that nested ones are not counted twice.
    const totals = {};
    const open = [];
    for (const event of main.sort((a, b) => a.ts - b.ts || b.dur - a.dur)) {
      const kind = kindOf(event.name);
      if (!kind || event.ts > end || event.ts + event.dur < start) continue;
      while (open.length && open.at(-1).ts + open.at(-1).dur <= event.ts) open.pop();
      // Time inside an event of another kind is taken from it.
      const from = Math.max(event.ts, start);
      const to = Math.min(event.ts + event.dur, end);
      const inner = to - from;
      const parent = open.at(-1);
      if (parent) totals[parent.kind] -= inner;
      totals[kind] = (totals[kind] || 0) + inner;
      open.push({ ...event, kind });
    }
    for (const [kind] of [...KINDS, ["idle or other"]]) (sums[kind] ??= []).push((totals[kind] || 0) / 1000);
    const busy = Object.values(totals).reduce((a, b) => a + b, 0) / 1000;
    sums["idle or other"].splice(-1, 1, drawn - busy);
  }
  console.log(`${ADDRESS} at 390x844, CPU x4, step ${STEP} in the page: median ${median(drawnAt).toFixed(1)} ms (of ${LOADS} loads, traced)`);
  for (const [kind, values] of Object.entries(sums)) {
    console.log(`  ${kind.padEnd(18)} ${median(values).toFixed(1).padStart(7)} ms`);
  }
  if (options.out) writeFileSync(options.out, last);
} finally {
  await browser.close();
}
