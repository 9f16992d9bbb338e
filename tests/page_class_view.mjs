// The class view of docs/lesson.html (view=class), as a projector shows it to a room, in Debian's
// Chromium and Firefox ESR:
//
//   - from an address or its control: large type, no inputs, the console under the stage, as tall
//     as its text up to the room left, the arrows still stepping; a bad view in an address said;
//   - at a projector's 1024x768 and at 1366x768, in both languages, on every step of the lesson and
//     of a run on twelve numbers, plain, in predict mode and in the links view: each list of eight
//     nodes on one row, the statement among the source lines around it, the one-screen rule kept,
//     questions asked too;
//   - the lines around each statement numbered as the run's source has them, a program's own text;
//   - nodes, letters, links and iterators large enough for the back of a room, and axe-core on
//     ghosts, picks and choices at those sizes.
//
//     node tests/page_class_view.mjs --page PAGE [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser } from "./in_browsers.mjs";
import { addressShown, axeViolations, click, evalOne, lessonData, outOfSight, pageData,
         waitForEngine } from "./lesson_page.mjs";
import { GHOSTS, SIZES, TWELVE, opener, walkAndLook } from "./where_people_look.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const lesson = lessonData(readFileSync(options.page, "utf8"));
const open = opener(pageUrl);

// In the class view, what is out of sight (outOfSight()) or out of its row: each list of eight
// nodes or fewer, its ghosts and head node among them, on one row (a ghost hangs lower on its row,
// by less than a node's height); the lines around the statement, each head node and iterator in
// the stage.
function classOutOfSight() {
  const missing = outOfSight();
  const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
  const state = document.getElementById("state").getBoundingClientRect();
  const stage = { left: Math.max(view.left, state.left), top: Math.max(view.top, state.top),
                  right: Math.min(view.right, state.right), bottom: Math.min(view.bottom, state.bottom) };
  const inside = (box) => box.left >= stage.left - 1 && box.right <= stage.right + 1 &&
                          box.top >= stage.top - 1 && box.bottom <= stage.bottom + 1;
  for (const row of document.querySelectorAll("#lists [data-list]")) {
    const boxes = [...row.querySelectorAll(".nodes > :is([data-node], [data-head])")].map((node) => node.getBoundingClientRect());
    const tops = boxes.map((box) => box.top);
    if (boxes.length <= 9 && Math.max(...tops) - Math.min(...tops) >= boxes[0].height) {
      missing.push(`${row.dataset.list} on more than one row`);
    }
  }
  const around = document.querySelectorAll("#lines-before li, #lines-after li");
  if (!around.length) missing.push("the lines around the statement");
  for (const line of around) {
    if (!inside(line.getBoundingClientRect())) missing.push(`line ${line.firstChild.textContent}`);
  }
  for (const head of document.querySelectorAll("#lists [data-head]")) {
    if (!inside(head.getBoundingClientRect())) missing.push(`${head.dataset.head}'s head node`);
  }
  // An iterator's mark hangs under its node, where the lists' own box may cut it off.
  const lists = document.getElementById("lists").getBoundingClientRect();
  for (const mark of document.querySelectorAll("#lists .iterator")) {
    const box = mark.getBoundingClientRect();
    if (!inside(box) || box.top < lists.top - 1 || box.bottom > lists.bottom + 1) missing.push(`iterator ${mark.dataset.iterator}`);
  }
  return missing;
}

// In the page, in the class view: how the console is out of its shape. It stands under the stage,
// as wide as the stage, and as tall as its text (two lines at least, the newest line and the one
// the cursor waits on), or where that is more than the room under the stage, as tall as the room.
function consoleOutOfShape() {
  for (const animation of document.getAnimations()) animation.finish();
  const out = [];
  const state = document.getElementById("state");
  const style = getComputedStyle(state);
  const bottom = state.getBoundingClientRect().bottom - parseFloat(style.paddingBottom);
  const width = state.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const screen = document.getElementById("console");
  const box = screen.getBoundingClientRect();
  const above = [...document.querySelector(".stage").children].filter((element) => element.getClientRects().length)
    .map((element) => element.getBoundingClientRect().bottom);
  if (box.top < Math.max(...above) - 1) out.push("the console is not under the stage");
  if (box.width < width - 1) out.push(`the console is ${Math.round(box.width)} px wide of ${Math.round(width)}`);
  const own = getComputedStyle(screen);
  const padding = parseFloat(own.paddingTop) + parseFloat(own.paddingBottom);
  const text = screen.querySelector(".out").getBoundingClientRect().height;
  const want = Math.max(text, 2 * parseFloat(own.lineHeight)) + padding;
  const room = bottom - box.top;
  const expected = Math.min(want, room);
  if (Math.abs(box.height - expected) > 1.5) {
    out.push(`the console is ${Math.round(box.height)} px tall, its text needs ${Math.round(want)} and ${Math.round(room)} are left`);
  }
  return out;
}

inEachBrowser(positionals, ({ browser }) => {
  test("in the class view at 1024x768 and 1366x768, in both languages, every step of the lesson keeps each list of eight nodes or fewer on one row, and every node, the statement with the lines around it and the newest console line in view, also answering questions and in the links view", async () => {
    const failures = [];
    for (const sizeName of ["1024x768", "1366x768"]) {
      const { page, problems, close } = await open(browser(), "1&view=class", SIZES[sizeName]);
      for (const language of ["zh", "en"]) {
        if (language === "en") await click(page, "#language");
        for (const fragment of ["1&view=class", `nums=${TWELVE}&view=class`]) {
          await page.goto("about:blank");
          await page.goto(`${pageUrl}#${fragment}`);
          await waitForEngine(page);
          const where = `${sizeName}, ${language}, ${fragment}`;
          for (const links of [false, true]) {
            if (links) await click(page, "#links-view");
            const how = links ? ", links view" : "";
            for (const missing of await walkAndLook(page, { look: classOutOfSight, asked: true })) failures.push(`${where}${how}, ${missing}`);
            if (fragment.startsWith("nums=")) continue;
            await click(page, "#predict");
            for (const missing of await walkAndLook(page, { look: classOutOfSight, asked: true })) failures.push(`${where}${how}, predict mode, ${missing}`);
            await click(page, "#predict");
          }
          await click(page, "#links-view");
        }
      }
      assert.deepEqual(problems(), [], sizeName);
      await close();
    }
    assert.deepEqual([...new Set(failures)], []);
  });

  test("in the class view, node values, letters, links and iterators are large enough to read from the back of a room, and the console under the stage is as tall as its text, up to the room left", async () => {
    // A projector's 1024 px are some 2.5 m wide at the front of a classroom, 2.4 mm a px: a value
    // of 28 px stands about 65 mm, a letter of 20 px (its x-height near 10 px) 25 mm, what a
    // back row 10 m away reads as it reads a blackboard's writing. The head node's words and the
    // iterators' names, short and read up close to the nodes, may be a little smaller.
    const least = { value: 28, letter: 20, link: 24, iterator: 16, head: 15 };
    const failures = [];
    for (const sizeName of ["1024x768", "1366x768"]) {
      const { page, close } = await open(browser(), "24&view=class", SIZES[sizeName]);
      const sizes = await page.evaluate(() => {
        const px = (element, pseudo) => parseFloat(getComputedStyle(element, pseudo).fontSize);
        const all = (selector, pseudo) => [...document.querySelectorAll(selector)].map((element) => px(element, pseudo));
        return {
          value: all("#lists [data-node] .value"), letter: all("#lists [data-node] .name"),
          link: all("#lists [data-node][data-linked]", "::after"), iterator: all("#lists .iterator"),
          head: all("#lists [data-head] :is(.value, .name)"),
        };
      });
      for (const [what, px] of Object.entries(sizes)) {
        if (!px.length) failures.push(`${sizeName}: no ${what} drawn`);
        if (Math.min(...px) < least[what]) failures.push(`${sizeName}: ${what} ${Math.min(...px)} px, under ${least[what]}`);
      }
      // The larger type keeps its contrast: the ghosts here, and a question's picks and choices.
      for (const fragment of ["24&view=class", "20&ask=20&view=class", "21&ask=21&view=class"]) {
        if (fragment !== "24&view=class") {
          await page.goto("about:blank");
          await page.goto(`${pageUrl}#${fragment}`);
          await waitForEngine(page);
        }
        for (const violation of await axeViolations(page)) failures.push(`${sizeName}, ${fragment}: axe-core: ${violation}`);
      }
      for (const fragment of ["1&view=class", `nums=${TWELVE}&view=class`]) {
        await page.goto("about:blank");
        await page.goto(`${pageUrl}#${fragment}`);
        await waitForEngine(page);
        for (const out of await walkAndLook(page, { look: consoleOutOfShape })) failures.push(`${sizeName}, ${fragment}, ${out}`);
      }
      // Both cases are seen: early on, a console of two lines; at the end, one that fills the room.
      const lines = async (step) => {
        await page.goto("about:blank");
        await page.goto(`${pageUrl}#${step}&view=class`);
        await waitForEngine(page);
        return evalOne(page, "#console", (screen) => {
          const style = getComputedStyle(screen);
          return { lines: (screen.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) / parseFloat(style.lineHeight),
                   scrolls: screen.scrollHeight > screen.clientHeight + 1 };
        });
      };
      const first = await lines(1);
      if (Math.abs(first.lines - 2) > 0.1 || first.scrolls) failures.push(`${sizeName}: at the first step the console is ${first.lines.toFixed(1)} lines tall`);
      if (!(await lines(lesson.steps.length)).scrolls) failures.push(`${sizeName}: at the last step the console has room for all it wrote: the test shows nothing`);
      await close();
    }
    assert.deepEqual(failures, []);
  });

  test("the class view shows the statement's line, numbered, among the lines of the run's source around it, as the run's record and program have them", async () => {
    const source = pageData(readFileSync(options.page, "utf8")).source.replace(/\n$/, "").split("\n");
    // Each step's statement and the lines around it, read by walking from the first.
    const read = (page) => page.evaluate(() => {
      const press = (key) => document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
      const lines = (id) => [...document.getElementById(id).children].map((item) =>
        [Number(item.querySelector(".number").textContent), item.querySelector(".line").textContent]);
      press("Home");
      const seen = [];
      for (;;) {
        const statement = document.getElementById("statement");
        seen.push({
          line: Number(statement.dataset.line), shown: getComputedStyle(statement, "::before").content,
          code: statement.querySelector("code").textContent, before: lines("lines-before"), after: lines("lines-after"),
        });
        if (document.getElementById("next").disabled) return seen;
        press("ArrowRight");
      }
    });
    // The lines around line (1 on), a couple each side as the source has them; text by its code
    // alone, as the indentation shown is the line's own beside the statement's.
    const around = (lines, line) => ({
      before: lines.slice(Math.max(0, line - 3), line - 1).map((text, i) => [Math.max(1, line - 2) + i, text.trim()]),
      after: lines.slice(line, line + 2).map((text, i) => [line + 1 + i, text.trim()]),
    });
    const trimmed = (step) => ({ before: step.before.map(([n, text]) => [n, text.trim()]),
                                 after: step.after.map(([n, text]) => [n, text.trim()]) });
    for (const size of ["1024x768", "1366x768"]) {
      const { page, close } = await open(browser(), "1&view=class", SIZES[size]);
      const steps = await read(page);
      assert.equal(steps.length, lesson.steps.length);
      steps.forEach((step, i) => {
        const line = lesson.steps[i].line;
        assert.equal(step.line, line, `${size}, step ${i + 1}: the statement's line`);
        // Firefox gives the content as written, Chromium as worked out.
        assert.match(step.shown, new RegExp(`^("${line}"|attr\\(data-line\\))( / "")?$`), `${size}, step ${i + 1}: the line's number shown`);
        assert.ok(source[line - 1].includes(step.code), `${size}, step ${i + 1}: ${step.code} is not on line ${line}`);
        assert.deepEqual(trimmed(step), around(source, line), `${size}, step ${i + 1}: the lines around`);
        // Indented as in the source, beside the statement's own line.
        const indent = (text) => text.match(/^ */)[0].length;
        for (const [n, text] of [...step.before, ...step.after]) {
          assert.equal(indent(text), Math.max(0, indent(source[n - 1]) - indent(source[line - 1])), `${size}, step ${i + 1}, line ${n}`);
        }
      });
      assert.ok(steps.some((step) => step.before.length === 2 && step.after.length === 2), "no step has two lines each side");
      await close();
    }
    // On other numbers, the line that spells them spells the run's; in a learner's program, the
    // program's own lines, as it is taken away to be built.
    const { page, close } = await open(browser(), `nums=${TWELVE}&step=3&view=class`, SIZES["1024x768"]);
    const [third] = (await read(page)).slice(2, 3);
    assert.deepEqual(third.before.find(([n]) => n === lesson.steps[1].line)?.[1],
                     `int num[] = {${TWELVE.replaceAll(",", ", ")}};`, "the numbers' line");
    await page.goto("about:blank");
    await page.goto(`${pageUrl}#nums=${TWELVE}&prog=${GHOSTS.join("")}&view=class`);
    await waitForEngine(page);
    const program = (await evalOne(page, "#program", (element) => element.textContent)).replace(/\n$/, "").split("\n");
    const steps = await read(page);
    for (const code of GHOSTS) assert.ok(steps.some((step) => step.code.replace(/\s/g, "") === code), `no step ${code}`);
    steps.forEach((step, i) => {
      assert.ok(program[step.line - 1].includes(step.code), `the program's step ${i + 1}: ${step.code} is not on line ${step.line}`);
      assert.deepEqual(trimmed(step), around(program, step.line), `the program's step ${i + 1}: the lines around`);
    });
    await close();
  });

  test("the class view, from its addresses and its control: large type, no inputs, the console under the stage, the arrows still stepping", async () => {
    for (const [fragment, step, hash] of [
      ["view=class", 1, "#1&view=class"],
      ["20&view=class", 20, "#20&view=class"],
      [`nums=${TWELVE}&step=20&view=class`, 20, `#nums=${TWELVE}&step=20&view=class`],
    ]) {
      const { page, close } = await open(browser(), fragment, SIZES["1024x768"]);
      const seen = await page.evaluate(() => {
        const box = (selector) => document.querySelector(selector).getBoundingClientRect();
        return {
          position: document.getElementById("position").textContent,
          pressed: document.getElementById("view-class").getAttribute("aria-pressed"),
          inputs: ["numbers", "builder", "source"].filter((id) => document.getElementById(id).getClientRects().length),
          type: parseFloat(getComputedStyle(document.getElementById("note")).fontSize),
          lists: box("#lists").bottom, console: box("#console").top, statement: box("#statement code").bottom,
        };
      });
      assert.equal(seen.position, `第 ${step} 步，共 ${lesson.steps.length} 步`, fragment);
      assert.equal(await addressShown(page), hash);
      assert.equal(seen.pressed, "true", fragment);
      assert.deepEqual(seen.inputs, [], `${fragment}: inputs shown`);
      assert.ok(seen.type >= 20, `${fragment}: type of ${seen.type}px is not large`);
      assert.ok(seen.console >= seen.lists && seen.console >= seen.statement, `${fragment}: the console is not under the stage`);
      assert.deepEqual(await page.evaluate(`(${outOfSight})()`), [], fragment);
      assert.deepEqual(await axeViolations(page), [], `${fragment}: axe-core`);
      await page.keyboard.press("ArrowRight");
      assert.equal(await addressShown(page), hash.replace(`${step}&`, `${step + 1}&`));
      await close();
    }
    // The control sets it and takes it away, at the step shown.
    const { page, close } = await open(browser(), "12");
    await click(page, "#view-class");
    assert.equal(await addressShown(page), "#12&view=class");
    assert.equal(await evalOne(page, "#numbers", (field) => field.getClientRects().length), 0);
    await click(page, "#view-class");
    assert.equal(await addressShown(page), "#12");
    assert.ok(await evalOne(page, "#numbers", (field) => field.getClientRects().length) > 0);
    await close();
  });

  test("a bad view in the address is explained, and the lesson shows", async () => {
    const { page, close } = await open(browser(), "3&view=projector");
    assert.match(await evalOne(page, "#numbers-message", (message) => message.textContent), /view=projector/);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.view ?? null), null);
    await close();
  });
});
