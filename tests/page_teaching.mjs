// What a teacher and a learner pass between them through docs/lesson.html, in Debian's Chromium
// and Firefox ESR, in both languages:
//
//   - ask= links: the steps they name are the ones predict mode asks (with nums=, prog=, step= and
//     view=), a link on a step opens on its question, and a bad ask= is said as a wrong address;
//     the option that asks about everything keeps the address;
//   - the questions panel: its ticks make the link (all ticked or none at a click), and the link asks
//     exactly those steps;
//   - another question like this one: new numbers, never the same twice, whose record (run
//     natively) makes the question worth asking, at an address that opens the same instance;
//     and a question no numbers can make worth asking says so;
//   - the record to hand in: the text copied and the file saved, every set question kept through
//     other questions, skips and a reload, with the reason chosen;
//   - axe-core on each of those states.
//
//     node tests/page_teaching.mjs --page PAGE --list-nodes LIST_NODES [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { LESSON_ASKED, axeViolations, click, evalAll, evalOne, frameDrawn, isChromium, lessonData, nativeSteps,
         waitForEngine } from "./lesson_page.mjs";
import { interesting } from "../page/questions.js";
import { readRecord } from "../page/record.js";
import qrcode from "qrcode-generator";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, "list-nodes": { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const LIST_NODES = options["list-nodes"];
const LANGUAGES = ["zh", "en"];

// The lesson's record, with what each statement does, as the native program makes it.
const lessonNumbers = lessonData(readFileSync(options.page, "utf8")).numbers;
const lesson = { steps: nativeSteps(LIST_NODES, lessonNumbers) };
const COUNT = lesson.steps.length;
const stepOf = (code) => lesson.steps.findIndex((step) => step.code === code) + 1;
const UNIQUE = stepOf("one.unique();");
const REMOVE = stepOf("one.remove(0);");
const CLEAR = stepOf("one.clear();");

async function open(browser, fragment, { language = "zh", downloads } = {}) {
  const opened = await openPage(browser, `${pageUrl}#${fragment}`, {
    context: downloads && { downloadBehavior: { policy: "allow", downloadPath: downloads } },
    beforeLoad: (page, context) => (isChromium(page) ? context.overridePermissions(
      pageUrl, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]) : undefined),
  });
  if (language === "en") await click(opened.page, "#language");
  // The switch toggles: a page that opened in English would now be in Chinese.
  assert.equal(await opened.page.evaluate(() => document.documentElement.lang), language === "en" ? "en" : "zh-CN", "the language");
  return opened;
}

// Loads the page afresh at an address, as a link from elsewhere opens it.
async function load(page, fragment) {
  await page.goto("about:blank");
  await page.goto(`${pageUrl}#${fragment}`);
  await waitForEngine(page);
}

// What the page shows of predict mode: the step, whether a question is being asked, the message.
const look = async (page) => (await frameDrawn(page), page.evaluate(() => {
  const byId = (id) => document.getElementById(id);
  return {
    hash: location.hash,
    step: Number(byId("position").textContent.match(/\d+/)[0]),
    asking: !byId("question").hidden && !byId("question-buttons").hidden,
    predicting: byId("predict").getAttribute("aria-pressed") === "true",
    message: byId("numbers-message").textContent,
    alert: byId("address-message").textContent,
    alertInView: (() => {
      const box = byId("address-message").getBoundingClientRect();
      return box.height > 0 && box.top >= 0 && box.bottom <= innerHeight;
    })(),
    view: document.documentElement.dataset.view || null,
    another: !byId("another-box").hidden,
  };
}));

// From the step shown to the end with →, skipping each question with a second →: the steps asked.
const walkAsked = (page) => page.evaluate(() => {
  const press = (key) => document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
  const byId = (id) => document.getElementById(id);
  const asked = [];
  for (let guard = 0; guard < 200; guard++) {
    if (!byId("question").hidden && !byId("question-buttons").hidden) {
      asked.push(Number(byId("position").textContent.match(/\d+/)[0]));
    } else if (byId("next").disabled) {
      break;
    }
    press("ArrowRight");
  }
  return asked;
});

async function assertAxeClean(page, where) {
  assert.deepEqual(await axeViolations(page), [], `${where}: axe-core`);
}

// Waits until the text of the element with this id is not empty, and returns it.
async function textOf(page, id) {
  await page.waitForFunction((id) => document.getElementById(id).textContent !== "", {}, id);
  return evalOne(page, `#${id}`, (element) => element.textContent);
}

async function savedFile(path) {
  const text = () => (existsSync(path) ? readFileSync(path, "utf8") : null);
  for (const deadline = Date.now() + 10000; !text() && Date.now() < deadline;) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return text();
}

const numbersIn = (hash) => hash.match(/nums=([^&]*)/)[1];

// What makes unique worth asking, read from the values before it: a run of equal neighbours, and
// a value met again after a different one.
function uniqueIsWorthAsking(values) {
  const neighbours = values.some((value, i) => i > 0 && values[i - 1] === value);
  const apart = values.some((value, i) => values.slice(i + 1).some((other, k) =>
    other === value && values.slice(i + 1, i + 1 + k).some((between) => between !== value)));
  return neighbours && apart;
}
const liveValues = (step, name) =>
  step.lists.find((list) => list.name === name).nodes.filter((node) => !node.ghost).map((node) => node.value);

// Whether a question is worth asking, on native records of the lesson: unique, remove and sort
// each where it is and where it is not, a print that writes what the last did, and clear, which
// destroys everything whatever the numbers.
test("a question is worth asking as its record says", () => {
  const print = stepOf("print_list(one, p);");
  const cases = [
    { numbers: [3, 3, 1, 3], step: UNIQUE, worth: false },   // 1 3 3 3 0 0: no value apart
    { numbers: [3, 0, 3], step: UNIQUE, worth: true },       // 0 3 3 0 0: neighbours, 0 apart
    { numbers: [1, 2, 3], step: UNIQUE, worth: false },      // 1 2 3 0 0: no value apart
    { numbers: [0, 4], step: UNIQUE, worth: true },          // 0 4 0 0
    { numbers: [1, 0, 2], step: REMOVE, worth: true },       // 0 1 2 0 left: two zeros
    { numbers: [1, 2, 3], step: REMOVE, worth: false },      // one zero left after unique
    { numbers: [3, 1, 3], step: stepOf("one.sort();"), worth: true },
    { numbers: [3, 2, 1], step: stepOf("one.sort();"), worth: false },  // no equal values
    { numbers: [1, 1, 1], step: stepOf("one.reverse();"), worth: true },
    { numbers: [1, 2, 3], step: print, worth: true },
    { numbers: [2, 2], step: stepOf("one.reverse();") + 1, worth: false },  // prints 2 2 again
    { numbers: [1, 2, 3], step: CLEAR, worth: false },
    { numbers: [1, 2, 3], step: stepOf("std::list<int> two(2);"), worth: false },  // makes nodes
  ];
  for (const { numbers, step, worth } of cases) {
    const run = { steps: nativeSteps(LIST_NODES, numbers) };
    assert.equal(interesting(run, step - 1), worth, `step ${step} on ${numbers}`);
    if (step === UNIQUE) assert.equal(uniqueIsWorthAsking(liveValues(run.steps[step - 2], "one")), worth);
  }
});

// Good links: the step shown, whether it asks at once, the address the page keeps, and from there
// to the end the steps asked (numbered from 1).
const GOOD = [
  // Only the steps named are asked: the print after the unique asks nothing here.
  { fragment: `${UNIQUE}&ask=${UNIQUE}`, step: UNIQUE, asking: true, walk: [UNIQUE] },
  { fragment: `ask=${UNIQUE},${REMOVE}`, hash: `#1&ask=${UNIQUE},${REMOVE}`, step: 1, walk: [UNIQUE, REMOVE] },
  { fragment: "ask=all", hash: "#1&ask=all", step: 1, walk: LESSON_ASKED.all },
  { fragment: "nums=3,3,1,3&step=9&ask=9", step: 9, asking: true },
  { fragment: "nums=3,1,2&prog=one.sort();&step=5&ask=5", hash: "#nums=3,1,2&prog=one.sort();&ask=5",
    step: 5, asking: true },
  { fragment: `${UNIQUE}&ask=${UNIQUE}&view=class`, step: UNIQUE, asking: true, view: "class" },
];

// Bad values of ask=, each with what the page says; the rest of the address is still followed.
const BAD = [
  { fragment: "ask=x", says: (w) => w.badAsk("ask=x") },
  { fragment: "ask=", says: (w) => w.badAsk("ask=") },
  { fragment: `ask=${UNIQUE},,${REMOVE}`, says: (w) => w.badAsk(`ask=${UNIQUE},,${REMOVE}`) },
  { fragment: "ask=0", says: (w) => w.askOutside(0, COUNT) },
  { fragment: `ask=${COUNT + 1}`, says: (w) => w.askOutside(COUNT + 1, COUNT) },
  { fragment: `nums=3,3,1,3&step=9&ask=3`, hash: "#nums=3,3,1,3&step=9", step: 9, says: (w) => w.askNothing(3) },
  { fragment: "nums=3,1,2&prog=one.sort();&ask=1", hash: "#nums=3,1,2&prog=one.sort();", step: 5,
    says: (w) => w.askNothing(1) },
];

// The page served from a web address, as a school's server would serve it.
const server = createServer((request, response) => {
  if (new URL(request.url, "http://x").pathname !== "/lesson.html") {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "content-type": "text/html; charset=utf-8" }).end(readFileSync(options.page));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const served = `http://127.0.0.1:${server.address().port}`;
after(() => server.close());

inEachBrowser(positionals, ({ name, browser }) => {

  // The words are the script's, the same in every browser: in full in Chromium,
  // in Chinese in Firefox.
  for (const language of name === "chromium" ? LANGUAGES : ["zh"]) {
    const w = words[language];

    test(`ask= links ask the steps they name, and predict only for that visit (${language})`, async () => {
      for (const link of GOOD) {
        // A tab each: answers kept from one walk are not asked again in the next.
        const { page, close } = await open(browser(), link.fragment, { language });
        const shown = await look(page);
        const where = `#${link.fragment}`;
        assert.equal(shown.hash, link.hash ?? `#${link.fragment}`, `${where}: the address kept`);
        assert.equal(shown.step, link.step, `${where}: the step shown`);
        assert.equal(shown.asking, Boolean(link.asking), `${where}: its question asked at once`);
        assert.equal(shown.predicting, true, `${where}: predicting`);
        assert.equal(shown.message, "", `${where}: no message`);
        assert.equal(shown.alert, "", `${where}: no alert`);
        assert.equal(shown.view, link.view ?? null, `${where}: the view`);
        if (link.walk) assert.deepEqual(await walkAsked(page), link.walk, `${where}: the steps asked`);
        if (link.view) {
          assert.ok((await look(page)).hash.endsWith(`&view=${link.view}`), `${where}: the view kept as it steps`);
        }
        // Not kept: the page opened again without ask= does not predict.
        await load(page, "1");
        assert.equal((await look(page)).predicting, false, `${where}: predicting after the visit`);
        await close();
      }
    });

    test(`a bad ask= is said as a wrong address and asks nothing (${language})`, async () => {
      const { page, close } = await open(browser(), "1", { language });
      for (const bad of BAD) {
        await load(page, bad.fragment);
        const shown = await look(page);
        const where = `#${bad.fragment}`;
        assert.equal(shown.message, w.address + bad.says(w), `${where}: the message`);
        assert.equal(shown.alert, shown.message, `${where}: said at the top of the stage`);
        assert.ok(shown.alertInView, `${where}: the alert is out of view`);
        assert.equal(shown.hash, bad.hash ?? "#1", `${where}: the address without ask=`);
        assert.equal(shown.step, bad.step ?? 1, `${where}: the step shown`);
        assert.equal(shown.predicting, false, `${where}: not predicting`);
      }
      // One alert: the stage's; the field's message echoes it.
      assert.equal(await evalOne(page, "#address-message", (m) => m.getAttribute("role")), "alert");
      assert.equal(await evalOne(page, "#numbers-message", (m) => m.getAttribute("role")), null);
      await assertAxeClean(page, `a bad ask= (${language})`);
      await close();
    });

    test(`asking about everything is an option the address keeps (${language})`, async () => {
      const { page, close } = await open(browser(), "1", { language });
      assert.equal(await evalOne(page, "#ask-all-label", (label) => label.hidden), true, "hidden until predicting");
      await click(page, "#predict");
      await click(page, "#ask-all");
      assert.equal((await look(page)).hash, "#1&ask=all");
      await assertAxeClean(page, `asking about everything (${language})`);
      assert.deepEqual(await walkAsked(page), LESSON_ASKED.all, "the steps asked");
      await click(page, "#again");
      await click(page, "#ask-all");
      assert.equal((await look(page)).hash, "#1");
      assert.deepEqual(await walkAsked(page), LESSON_ASKED.byDefault, "the default steps");
      await close();
    });

    test(`the questions panel's ticks make the link, which asks just those (${language})`, async () => {
      const { page, close } = await open(browser(), "nums=3,3,1,3&step=9", { language });
      await click(page, "#set-questions summary");
      // The panel's steps are drawn when it opens, on its toggle event.
      await page.waitForSelector("#ask-steps label");
      const steps = await evalAll(page, "#ask-steps label", (labels) => labels.map((label) => ({
        text: label.textContent.trim(), ticked: label.querySelector("input").checked })));
      const run = { steps: nativeSteps(LIST_NODES, [3, 3, 1, 3]) };
      assert.deepEqual(steps.map((step) => step.text),
                       LESSON_ASKED.all.map((step) => w.askStep(step, run.steps[step - 1].code)),
                       "a box for each step that can ask");
      const defaults = LESSON_ASKED.byDefault;
      assert.deepEqual(steps.filter((step) => step.ticked).map((step) => Number(step.text.match(/\d+/)[0])),
                       defaults, "the default set ticked");
      // Untick the unique, tick the first heading.
      const heading = stepOf("std::cout << reverse_heading;");
      await click(page, `#ask-steps input[data-step="${UNIQUE - 1}"]`);
      await click(page, `#ask-steps input[data-step="${heading - 1}"]`);
      const chosen = [...defaults.filter((n) => n !== UNIQUE), heading].sort((a, b) => a - b);
      // Opened from disk, whose path reaches no student: the # part, and how to send it.
      const link = `#nums=3,3,1,3&step=1&ask=${chosen.join(",")}`;
      assert.equal(await evalOne(page, "#ask-link", (a) => a.textContent), link, "the link shown");
      assert.equal(await evalOne(page, "#ask-link", (a) => a.href), pageUrl + link, "the link's address");
      assert.equal(await textOf(page, "ask-from-disk"), w.askFromDisk("lesson.html"), "how to send it");
      // The collector for what comes back knows the set from its address.
      assert.equal(await evalOne(page, "#collect-link", (a) => a.href), `${pageUrl}${link}&view=collect`, "the collector");
      await assertAxeClean(page, `the questions panel (${language})`);
      // Clear all leaves no link; tick all asks every step that can ask; then back to the choice.
      const ticked = () => evalAll(page, "#ask-steps input:checked", (boxes) => boxes.map((box) => Number(box.dataset.step) + 1));
      await click(page, "#tick-none");
      assert.deepEqual(await ticked(), [], "cleared");
      assert.equal(await evalOne(page, "#ask-link", (a) => a.hidden), true, "a link with nothing ticked");
      assert.equal(await evalOne(page, "#collect-link", (a) => a.hidden), true, "no collector with nothing ticked");
      assert.equal(await evalOne(page, "#ask-from-disk", (p) => p.hidden), true, "nothing to send");
      assert.equal(await textOf(page, "ask-none"), w.tickSome);
      await click(page, "#tick-all");
      const every = LESSON_ASKED.all;
      assert.deepEqual(await ticked(), every, "all ticked");
      assert.equal(await evalOne(page, "#ask-link", (a) => a.textContent), `#nums=3,3,1,3&step=1&ask=${every.join(",")}`);
      await click(page, "#tick-none");
      for (const n of chosen) await click(page, `#ask-steps input[data-step="${n - 1}"]`);
      assert.deepEqual(await ticked(), chosen, "ticked again");
      await click(page, "#copy-link");
      assert.equal(await textOf(page, "link-status"), w.copied);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, "the copied link");
      // The student adds it to the address of the file sent.
      await page.goto("about:blank");
      await page.goto(pageUrl + link);
      await waitForEngine(page);
      assert.deepEqual(await walkAsked(page), chosen, "the link asks the steps ticked");
      await close();
    });

    test(`from a web address the panel gives that address, which opens the questions (${language})`, async () => {
      const tab = await openPage(browser(), `${served}/lesson.html#${UNIQUE}`, { page: pageUrl });
      const { page } = tab;
      if (language === "en") await click(page, "#language");
      await click(page, "#set-questions summary");
      await page.waitForSelector("#ask-steps label");
      await click(page, "#tick-none");
      await click(page, `#ask-steps input[data-step="${REMOVE - 1}"]`);
      const link = `${served}/lesson.html#1&ask=${REMOVE}`;
      assert.equal(await evalOne(page, "#ask-link", (a) => a.textContent), link, "the whole address");
      assert.equal(await evalOne(page, "#ask-from-disk", (p) => p.hidden), true, "no file to send");
      await page.goto("about:blank");
      await page.goto(link);
      await waitForEngine(page);
      assert.deepEqual(await walkAsked(page), [REMOVE], "the link asks the step ticked");
      await tab.close();
    });

    // The modules are read back from the drawing and set against the library's own matrix for
    // the address the test expects; no QR reader is at hand to read the code independently.
    test(`the class view shows the link with its questions as a QR code, only from a web address (${language})`, async () => {
      const tab = await openPage(browser(), `${pageUrl}#1&ask=${UNIQUE},${REMOVE}&view=class`, { load: false });
      const { page } = tab;
      const drawnModules = () => evalOne(page, "#qr-code path", (path) =>
        [...path.getAttribute("d").matchAll(/M(\d+) (\d+)h1v1h-1z/g)].map((m) => `${m[1]},${m[2]}`).sort());
      const expected = (address) => {
        const code = qrcode(0, "M");
        code.addData(address, "Byte");
        code.make();
        const dark = [];
        const n = code.getModuleCount();
        for (let row = 0; row < n; row++) {
          for (let col = 0; col < n; col++) if (code.isDark(row, col)) dark.push(`${col + 4},${row + 4}`);
        }
        return { dark: dark.sort(), size: n + 8 };
      };
      const hidden = () => evalOne(page, "#qr-show", (button) => button.hidden);
      // From disk, no phone reaches the page: no QR code, in the class view or out of it.
      await page.goto(`${pageUrl}#1&ask=${UNIQUE},${REMOVE}&view=class`);
      await waitForEngine(page);
      assert.equal(await hidden(), true, "from disk");
      // The address's questions, whatever the panel would tick: ask=all stays ask=all. A long
      // program's link makes a large code, which must open whole, its top not scrolled away.
      const long = `nums=1,2,3&prog=${"one.push_back(1234567);two.push_front(7654321);".repeat(20)}`;
      for (const [fragment, link] of [[`1&ask=${UNIQUE},${REMOVE}&view=class`, `#1&ask=${UNIQUE},${REMOVE}`],
                                      [`nums=3,1,3&step=9&ask=9&view=class`, "#nums=3,1,3&step=1&ask=9"],
                                      ["1&ask=all&view=class", "#1&ask=all"],
                                      [`${long}&view=class`, `#${long}`]]) {
        await page.goto("about:blank");
        await page.goto(`${served}/lesson.html#${fragment}`);
        await waitForEngine(page);
        if (language === "en") await click(page, "#language");
        const address = `${served}/lesson.html${link}`;
        await click(page, "#qr-show");
        assert.equal(await evalOne(page, "#qr-dialog", (dialog) => dialog.open), true, `${fragment}: shown`);
        assert.equal(await textOf(page, "qr-address"), address);
        const { dark, size } = expected(address);
        assert.deepEqual(await drawnModules(), dark, `${fragment}: the modules drawn are the code's`);
        assert.equal(await evalOne(page, "#qr-code svg", (svg) => svg.getAttribute("viewBox")), `0 0 ${size} ${size}`,
                     "with its quiet zone");
        for (const [width, height] of [[1366, 768], [1280, 720], [1024, 768]]) {
          await page.setViewport({ width, height });
          await frameDrawn(page);
          const seen = await page.evaluate(() => {
            const inView = (element) => {
              const box = element.getBoundingClientRect();
              return box.height > 0 && box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
            };
            const dialog = document.getElementById("qr-dialog");
            return { code: inView(document.querySelector("#qr-code svg")), heading: inView(document.getElementById("qr-heading")),
                     close: inView(document.getElementById("qr-close")), scrolled: dialog.scrollTop };
          });
          assert.deepEqual(seen, { code: true, heading: true, close: true, scrolled: 0 }, `${fragment.slice(0, 40)} at ${width}×${height}`);
        }
        await page.setViewport({ width: 1366, height: 768 });
        await assertAxeClean(page, `the QR code (${language})`);
        await page.keyboard.press("Escape");
        await frameDrawn(page);
        assert.equal(await evalOne(page, "#qr-dialog", (dialog) => dialog.open), false, "closed by Escape");
        await click(page, "#qr-show");
        await click(page, "#qr-close");
        assert.equal(await evalOne(page, "#qr-dialog", (dialog) => dialog.open), false, "closed by its button");
      }
      // Out of the class view, no QR code.
      await click(page, "#view-class");
      assert.equal(await hidden(), true, "out of the class view");
      await tab.close();
    });

    // A slow machine: the engine is compiled only once the test lets it.
    test(`a link's numbers or program say they are on their way, never the lesson's run in their place (${language})`, async () => {
      const cases = [
        { fragment: "nums=3,3,1,3&step=5", says: (w) => w.waitingNumbers("3 3 1 3"),
          numbers: [3, 3, 1, 3], step: 5 },
        { fragment: "nums=3,1&prog=one.sort();", says: (w) => w.waitingProgram, code: "one.sort();" },
        { fragment: "nums=2,2&view=worksheet", says: (w) => w.waitingNumbers("2 2"), paper: "worksheet" },
      ];
      const tab = await openPage(browser(), `${pageUrl}#${cases[0].fragment}`, { load: false });
      const { page } = tab;
      // In the page's own documents: about:blank, between them, has no storage to give.
      if (language === "en") {
        await page.evaluateOnNewDocument(() => {
          if (location.protocol === "file:") localStorage.setItem("list_demo.language", "en");
        });
      }
      await page.evaluateOnNewDocument(() => {
        const compile = WebAssembly.compile;
        const gate = new Promise((resolve) => { window.releaseEngine = resolve; });
        WebAssembly.compile = (bytes) => gate.then(() => compile.call(WebAssembly, bytes));
      });
      const seen = (id) => evalOne(page, `#${id}`, (element) => element.checkVisibility({ visibilityProperty: true }));
      for (const { fragment, says, numbers, step, code, paper } of cases) {
        await page.goto("about:blank");
        await page.goto(`${pageUrl}#${fragment}`);
        await page.waitForSelector("#waiting:not(:empty)");
        assert.equal(await textOf(page, "waiting"), says(w), `${fragment}: what is said`);
        for (const id of paper ? [`${paper}-heading`] : ["state", "code"]) {
          assert.equal(await seen(id), false, `${fragment}: #${id} shown before the engine is ready`);
        }
        await assertAxeClean(page, `${fragment}, waiting (${language})`);
        await page.evaluate(() => window.releaseEngine());
        await waitForEngine(page, "ready");
        await frameDrawn(page);
        assert.equal(await evalOne(page, "#waiting", (p) => p.textContent), "", `${fragment}: still waiting`);
        assert.equal(await seen(paper ? `${paper}-heading` : "state"), true, `${fragment}: shown once ready`);
        if (numbers) {
          const shown = await evalAll(page, '#lists [data-list="one"] [data-node]:not([data-ghost]) .value',
                                          (values) => values.map((value) => Number(value.textContent)));
          assert.deepEqual(shown, liveValues(nativeSteps(LIST_NODES, numbers)[step - 1], "one"), fragment);
        }
        if (code) assert.equal(await evalOne(page, "#statement code", (c) => c.textContent), code, fragment);
      }
      await tab.close();
    });

    test(`another question like this one is new, worth asking, and has its own address (${language})`, async () => {
      const { page, close } = await open(browser(), `nums=3,3,1,3&step=${UNIQUE}&ask=${UNIQUE}`, { language });
      const seen = ["3,3,1,3"];
      for (const round of [1, 2, 3]) {
        const before = (await look(page)).hash;
        await click(page, "#another");
        await page.waitForFunction((before) => location.hash !== before, {}, before);
        const shown = await look(page);
        const numbers = numbersIn(shown.hash);
        assert.ok(!seen.includes(numbers), `round ${round}: ${numbers} was shown before (${seen})`);
        assert.equal(numbers.split(",").length, 4, `round ${round}: as many numbers`);
        seen.push(numbers);
        assert.equal(shown.hash, `#nums=${numbers}&step=${UNIQUE}&ask=${UNIQUE}`, `round ${round}: the address`);
        assert.equal(shown.asking, true, `round ${round}: the question asked`);
        const run = { steps: nativeSteps(LIST_NODES, numbers.split(",").map(Number)) };
        assert.ok(uniqueIsWorthAsking(liveValues(run.steps[UNIQUE - 2], "one")),
                  `round ${round}: ${numbers} makes unique worth asking`);
        // The nodes shown are those the record has before the statement.
        const values = await evalAll(page, '[data-list="one"] [data-node]:not([data-ghost]) .value',
                                         (nodes) => nodes.map((node) => Number(node.textContent)));
        assert.deepEqual(values, run.steps[UNIQUE - 2].lists.find((list) => list.name === "one")
          .nodes.filter((node) => !node.ghost).map((node) => node.value), `round ${round}: the nodes before`);
      }
      if (language === "zh") await assertAxeClean(page, "another question");
      // Each is an entry in the history, and its address opens the same instance at its question.
      await page.goBack();
      await page.waitForFunction((hash) => location.hash === hash, {}, `#nums=${seen[2]}&step=${UNIQUE}&ask=${UNIQUE}`);
      await load(page, `nums=${seen[3]}&step=${UNIQUE}&ask=${UNIQUE}`);
      const reopened = await look(page);
      assert.equal(reopened.asking, true, "the address asks the question");
      assert.equal(numbersIn(reopened.hash), seen[3], "the address opens those numbers");
      // Numbers shown by other ways in this visit are not drawn either: two sets opened by their
      // address (which shows the step; ← and → ask its question), then a draw scripted to give
      // the first of them again and then a new set.
      const worth = [[0, 4, 0, 4], [4, 0, 4, 0], [0, 5, 5, 0], [5, 0, 0, 5], [1, 0, 1, 0], [0, 2, 2, 0]]
        .filter((numbers) => !seen.includes(numbers.join(",")) &&
          uniqueIsWorthAsking(liveValues(nativeSteps(LIST_NODES, numbers)[UNIQUE - 2], "one")));
      const [opened, fresh] = worth;
      for (const numbers of [opened, [1, 2, 3, 4]]) {
        const hash = `#nums=${numbers}&step=${UNIQUE}&ask=${UNIQUE}`;
        await page.evaluate((hash) => { location.hash = hash; }, hash);
        const values = liveValues(nativeSteps(LIST_NODES, numbers)[UNIQUE - 1], "one");
        await page.waitForFunction((values) => values === [...document.querySelectorAll(
          '[data-list="one"] [data-node]:not([data-ghost]) .value')].map((node) => node.textContent).join(" "),
        {}, values.join(" "));
        await page.evaluate(() => {
          for (const key of ["ArrowLeft", "ArrowRight"]) {
            document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
          }
        });
        assert.equal((await look(page)).asking, true, `${numbers}: the question asked`);
      }
      await page.evaluate((values) => {
        const random = Math.random;
        Math.random = () => (values.length ? (values.shift() + 0.5) / 6 : random());
      }, [...opened, ...fresh]);
      const beforeScripted = (await look(page)).hash;
      await click(page, "#another");
      await page.waitForFunction((before) => location.hash !== before, {}, beforeScripted);
      assert.equal(numbersIn((await look(page)).hash), fresh.join(","), `${opened} opened before, drawn again`);

      // A learner's program on numbers: the same statements on other numbers.
      await load(page, "nums=3,1,2,2&prog=one.sort();&ask=5");
      await click(page, "#another");
      await page.waitForFunction(() => !location.hash.startsWith("#nums=3,1,2,2&"));
      const program = await look(page);
      assert.match(program.hash, /^#nums=[0-5](,[0-5]){3}&prog=one\.sort\(\);&ask=5$/, "the program's address");
      assert.equal(program.asking, true, "the program's question asked");
      assert.equal(program.step, 5);

      // One starting empty has no numbers to change.
      await load(page, "nums=&prog=one.push_back(1);one.push_back(1);one.unique();&ask=all");
      await page.evaluate(() => {
        for (let guard = 0; guard < 50 && document.getElementById("question-buttons").hidden; guard++) {
          document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
        }
      });
      const empty = await look(page);
      assert.deepEqual([empty.asking, empty.another], [true, false], "no other numbers");

      // clear destroys every node on any numbers: nothing makes it worth asking, and the page says so.
      await load(page, `${CLEAR}&ask=${CLEAR}`);
      await click(page, "#another");
      const message = await textOf(page, "another-message");
      assert.equal(message, w.anotherNone(Number(message.match(/\d+/)[0])));
      assert.equal((await look(page)).hash, `#${CLEAR}&ask=${CLEAR}`, "the run kept");
      await assertAxeClean(page, `no other question (${language})`);
      await close();
    });

    test(`the record keeps every set question through other questions, skips and a reload (${language})`, async () => {
      const downloads = mkdtempSync(join(tmpdir(), "list_demo-results-"));
      try {
        const { page, close } = await open(browser(), `ask=${UNIQUE},${REMOVE}`, { language, downloads });
        const r = w.record;
        // Both skipped.
        assert.deepEqual(await walkAsked(page), [UNIQUE, REMOVE]);
        await click(page, "#hand-in summary");
        // No name yet: nothing is copied, and the name's field says why.
        await click(page, "#copy-summary");
        assert.equal(await textOf(page, "summary-status"), r.needName);
        assert.equal(await page.evaluate(() => document.activeElement.id), "learner-name");
        await page.type("#learner-name", "李小明");
        await page.type("#learner-id", "20230417");
        await frameDrawn(page);
        const first = await textOf(page, "summary");
        // Kept for the tab's session only: a shared computer's next user does not find it.
        assert.equal(await page.evaluate(() => JSON.stringify({ ...localStorage }).includes("李小明")), false, "not in localStorage");
        const read = readRecord(first.split("\n"));
        assert.deepEqual(read.problems, [], first);
        assert.deepEqual([read.language, read.name, read.id, read.set], [language, "李小明", "20230417", `#1&ask=${UNIQUE},${REMOVE}`]);
        assert.deepEqual(read.questions.map((q) => [q.n, q.step, q.tries.map((each) => [each.result, each.own])]),
                         [[1, UNIQUE, [["skipped", true]]], [2, REMOVE, [["skipped", true]]]], first);
        assert.deepEqual(read.score, { guesses: 0, reasons: 0, count: 2 });
        await assertAxeClean(page, `the record to hand in (${language})`);
        await click(page, "#copy-summary");
        assert.equal(await textOf(page, "summary-status"), w.copied);
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), first, "copied");
        await click(page, "#save-summary");
        assert.equal(await savedFile(join(downloads, "list_demo-results.txt")), first, "saved");

        // Again from the start: unique guessed (nothing picked, wrong) with a reason; at remove,
        // another question, skipped; then the page loaded again at that question's address.
        await click(page, "#again");
        for (let step = 1; step < UNIQUE; step++) await page.keyboard.press("ArrowRight");
        await click(page, '#reason input[name="reason"]');
        await click(page, "#check");
        for (let guard = 0; guard < 40 && !(await look(page)).asking; guard++) await page.keyboard.press("ArrowRight");
        assert.equal((await look(page)).step, REMOVE);
        await click(page, "#another");
        const elsewhere = await look(page);
        assert.equal(elsewhere.step, REMOVE);
        await click(page, "#skip");
        await page.reload();
        await waitForEngine(page);
        await page.keyboard.press("End");
        await click(page, "#hand-in summary");
        await frameDrawn(page);
        const text = await textOf(page, "summary");
        const after = readRecord(text.split("\n"));
        assert.deepEqual(after.problems, [], text);
        assert.equal(after.name, "李小明", "the name kept for the session");
        const guessed = after.questions[0].tries[1];
        assert.deepEqual(after.questions.map((q) => [q.step, q.tries.map((each) => [each.result, each.own, each.numbers])]), [
          [UNIQUE, [["skipped", true, ""], ["wrong", true, ""]]],
          [REMOVE, [["skipped", true, ""], ["skipped", false, numbersIn(elsewhere.hash)]]],
        ], text);
        assert.equal(typeof guessed.reasonRight, "boolean", text);
        assert.equal(guessed.guess, w.none);
        const destroyed = lesson.steps[UNIQUE - 1].lists.flatMap((list) => list.nodes.filter((node) => node.ghost))
          .map((node) => `${node.node}(${node.value})`);
        assert.equal(guessed.actual, w.nodeList(destroyed), text);
        // The first tries decide the score: trying again changes nothing.
        assert.deepEqual(after.score, { guesses: 0, reasons: 0, count: 2 });

        // The collector for the set takes the page's own record whole, every try in its cells.
        await load(page, `1&ask=${UNIQUE},${REMOVE}&view=collect`);
        await evalOne(page, "#collect-text", (field, pasted) => {
          field.value = pasted;
          field.dispatchEvent(new Event("input", { bubbles: true }));
        }, text);
        await frameDrawn(page);
        const c = w.collect;
        assert.deepEqual(await evalAll(page, "#collect-table tbody tr", (rows) => rows.map((row) =>
          [row.dataset.flagged ?? "", ...[...row.cells].map((cell) => cell.textContent)])), [
          ["", "李小明", "20230417", c.scoreCell(0, 0, 2), c.skipped + c.between + c.wrong,
           c.skipped + c.between + c.skipped + c.another, ""],
        ]);
        await close();
      } finally {
        rmSync(downloads, { recursive: true, force: true });
      }
    });
  }
});
