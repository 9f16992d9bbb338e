// Where people look at docs/lesson.html, in Debian's Chromium and Firefox ESR: a learner's screen,
// a projector, a phone, paper.
//
//   - one screen: at each size, in both languages, for every step of the lesson, of a run on
//     twelve numbers and of a 30-statement program with the builder open (and with predict mode
//     answering as it goes), the statement, every node of both lists and the newest console line lie
//     inside the viewport and the stage, with the page itself never scrolled, and so do the links
//     in the links view; body text is 16 px or more;
//   - a list that wraps reads as one chain: its name at its start, a link after each live node (to
//     the next, or to the head node that ends the row), and each destroyed node in its place with
//     the chain passing over it;
//   - the class view, from an address or its control: large type, no inputs, the console under the
//     stage, as tall as its text up to the room left, the arrows still stepping; at a projector's
//     1024x768 and at 1366x768 each list of eight nodes on one row, the statement among the source
//     lines around it, numbered as the run's source has them, the one-screen rule kept, questions
//     asked too; nodes, letters, links and iterators large enough for the back of a room;
//   - a destroyed node's ghost right after the node it followed, on its row, in every view;
//   - printed (Chromium's print-to-PDF, background graphics off): a step on one A4 page; the
//     handout, every step of a run with main's statements once, each step whole on one page; the
//     worksheet, each question whole, the answers on pages of their own.
//
//     node tests/page_views.mjs --page PAGE [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, poppler-utils' pdftotext, and `npm ci --prefix tests`.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { reasonsOf } from "../page/questions.js";
import { words } from "../page/words.js";
import { EMPTY, PROMPT, addressShown, axeViolations, click, isChromium, launch, lessonData, newTab, outOfSight,
         pageData, waitForEngine } from "./lesson_page.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const BROWSERS = (positionals.length ? positionals : ["chromium", "firefox"]).map((each) => each.split("="));
const lesson = lessonData(readFileSync(options.page, "utf8"));

const SIZES = {
  "1366x768": { width: 1366, height: 768 },
  "1280x720": { width: 1280, height: 720 },
  "1024x768": { width: 1024, height: 768 },
  "phone 390x844": { width: 390, height: 844 },
};
// Firefox prints to PDF too, but its CJK and monospace type come back from pdftotext as no text:
// these read the text, so they are Chromium's (page_paper.mjs prints in both).
const SKIP_PDF_TEXT = "Firefox's PDFs give pdftotext no text for CJK and monospace type";
const TWELVE = "3,3,1,3,5,5,2,9,9,0,7,3";
// Thirty statements of the kinds a learner writes, on twelve numbers: prints, sorts, a merge, a
// splice of one node, a swap, a resize.
const PROGRAM = [
  "print_list(one,p);", "one.sort();", "print_list(one,p);", "one.unique();", "print_list(one,p);",
  "two.push_back(4);", "two.push_back(8);", "two.push_front(6);", "print_list(two,p);", "two.sort();",
  "one.merge(two);", "print_list(one,p);", "one.reverse();", "print_list(one,p);", "one.remove(9);",
  "one.pop_front();", "one.pop_back();", "one.insert(at(one,2),7);", "one.push_front(11);",
  "print_list(one,p);", "two.push_back(5);", "two.splice(two.end(),one,at(one,1));",
  "print_list(two,p);", "one.swap(two);", "print_list(one,p);", "print_list(two,p);",
  "one.resize(5);", "one.sort(std::greater<int>());", "print_list(one,p);", "two.clear();",
];
// Statements that destroy nodes in the middle of a list, at its start and at its end, one and
// several at a time, on twelve numbers.
const GHOSTS = [
  "one.erase(at(one,3));", "one.erase(at(one,1),at(one,4));", "one.remove(9);", "one.push_back(3);",
  "one.unique();", "one.pop_front();", "one.erase(at(one,4));", "one.pop_back();",
];
const RUNS = {
  lesson: { fragment: "1" },
  "twelve numbers": { fragment: `nums=${TWELVE}` },
  "30-statement program, builder open": { fragment: `nums=${TWELVE}&prog=${PROGRAM.join("")}`, builder: true },
};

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

// In the page: each destroyed node out of the place of the node it was, with why. After a live
// node, a ghost's left edge is just after the right edge of the node before it, one link's gap on,
// on that node's row: lower than a live node by less than a node's height (it hangs under the
// chain), level with a ghost. Ghosts before the first live node are a row of their own, which may
// wrap as a list does. within: where the lists are; a handout's are by step.
function ghostsOutOfPlace(within = "#lists") {
  for (const animation of document.getAnimations()) animation.finish();
  const out = [];
  for (const row of document.querySelectorAll(`${within} .nodes`)) {
    const gap = parseFloat(getComputedStyle(row).columnGap);
    const nodes = [...row.querySelectorAll(":scope > [data-node]")];
    const at = row.closest(".handout-step")?.querySelector("h3").firstChild.textContent ?? "";
    nodes.forEach((node, i) => {
      if (i === 0 || !node.hasAttribute("data-ghost")) return;
      const box = node.getBoundingClientRect();
      const before = nodes[i - 1].getBoundingClientRect();
      const drop = box.top - before.top;
      const onRow = nodes[i - 1].hasAttribute("data-ghost") ? Math.abs(drop) < 1 : drop > 0 && drop < before.height;
      const next = box.left >= before.right - 1 && box.left <= before.right + gap + 1;
      const leading = nodes.slice(0, i).every((each) => each.hasAttribute("data-ghost"));
      if (!(onRow && next) && !(leading && box.top > before.bottom)) {
        out.push(`${at}ghost ${node.dataset.node} after ${nodes[i - 1].dataset.node}: ` +
                 `${Math.round(box.left - before.right)} px on, ${Math.round(drop)} px down`);
      }
    });
  }
  return out;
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

// Every step of the run shown from the first, each → handled as the page handles a key press;
// in predict mode a question is answered with Check, which then asks why, and that is looked at
// too, and again once a reason is chosen; with asked, the question is looked at as it is asked
// too. What was out of sight (by look), by step.
const walkAndLook = (page, { look = outOfSight, asked = false } = {}) => page.evaluate(`(() => {
  const outOfSight = ${outOfSight};
  const look = ${look};
  const press = (key) => document.body.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
  const position = () => document.getElementById("position").textContent;
  press("Home");
  const found = [];
  for (let guard = 0; guard < 300; guard++) {
    const question = document.getElementById("question");
    if (!question.hidden && !question.querySelector(".verdict") && !document.getElementById("check").closest("[hidden]")) {
      const missing = ${asked} ? look() : [];
      if (missing.length) found.push(position() + ", asked: " + missing.join(", "));
      document.getElementById("check").click();
      continue;
    }
    if (question.hidden || question.querySelector(".verdict")) {
      const missing = look();
      if (missing.length) found.push(position() + (question.querySelector("#reason") ? ", asking why" : "") + ": " + missing.join(", "));
    }
    // Why, answered with its first reason: the verdicts, the guess, what happened and the note.
    if (question.querySelector("#reason")) {
      question.querySelector('#reason input').click();
      document.getElementById("check-reason").click();
      continue;
    }
    if (document.getElementById("next").disabled) break;
    press("ArrowRight");
  }
  return found;
})()`);

// The text that is body text, and its sizes in px where any is below 16.
const smallText = (page) => page.evaluate(() => {
  const small = [];
  const body = ["#statement code", "#note", "#console", ".source li", ".legend", ".intro", "#numbers-help",
                "#run-info", "#b-statements li", "footer", ".builder-help"];
  for (const selector of body) {
    for (const element of document.querySelectorAll(selector)) {
      const size = parseFloat(getComputedStyle(element).fontSize);
      if (size < 16 && element.getClientRects().length) small.push(`${selector} ${size}px`);
    }
  }
  return [...new Set(small)];
});

async function open(browser, fragment, size = SIZES["1366x768"], language = "zh") {
  const { page, close } = await newTab(browser);
  const said = [];
  page.on("pageerror", (error) => said.push(`uncaught: ${error.message}`));
  await page.setViewport(size);
  await page.goto(`${pageUrl}#${fragment}`);
  if (language === "en") await click(page, "#language");
  await waitForEngine(page);
  return { page, said, close };
}

// The lists the worksheet draws for each question, read from its nodes: under each question (those
// before its statement) and under its answer (after it), each as its step, its kind, its key's
// line and, per list, its nodes as [name, value, destroyed].
const sheetLists = (page) => page.evaluate(() => {
  const drawn = (item) => ({
    step: Number(item.querySelector("h2, h3").textContent.match(/第 (\d+) 步|step (\d+)/).slice(1).find(Boolean)),
    kind: item.dataset.kind,
    key: item.querySelector(".sheet-answer")?.textContent,
    lists: [...item.querySelectorAll(".handout-lists > .list")].map((row) => ({
      name: row.querySelector(".list-name").textContent,
      nodes: [...row.querySelectorAll("[data-node]")].map((node) =>
        [node.dataset.node, Number(node.querySelector(".value").textContent), node.hasAttribute("data-ghost")]),
    })),
  });
  return {
    questions: [...document.querySelectorAll("#worksheet > .sheet-questions > li")].map(drawn),
    answers: [...document.querySelectorAll("#worksheet .answer-key .sheet-questions > li")].map(drawn),
  };
});

// The record's lists at a step as the worksheet should draw them; live: without the ghosts.
const recordLists = (step, live = false) => step.lists.map((list) => ({
  name: list.name,
  nodes: list.nodes.filter((node) => !(live && node.ghost)).map((node) => [node.node, node.value, Boolean(node.ghost)]),
}));

// Each question's lists are the record's before its statement, live nodes only. An answer marked
// on the drawing (nodes circled, an arrow drawn, links circled) has the record's lists after it,
// the nodes it destroyed among them; an order's answer is each list's nodes after it, by the
// record, in words; other answers draw no lists.
async function assertSheetLists(page, which) {
  const { questions, answers } = await sheetLists(page);
  assert.ok(questions.length > 0, `${which}: no questions`);
  assert.deepEqual(answers.map((each) => each.step), questions.map((each) => each.step),
                   `${which}: the answers are not of the questions, in order`);
  for (const { step, lists } of questions) {
    assert.deepEqual(lists, recordLists(lesson.steps[step - 2], true), `${which}: step ${step}'s lists before it`);
  }
  assert.ok(answers.some((each) => each.lists.length > 0) || which !== "ask=20,24", `${which}: no answer drawn`);
  for (const { step, kind, key, lists } of answers) {
    const after = lesson.steps[step - 1];
    if (["destroy", "point", "links"].includes(kind)) {
      // Each list drawn as the record has it after the statement, among them each it changed.
      const record = recordLists(after);
      const was = recordLists(lesson.steps[step - 2]);
      assert.ok(lists.length > 0, `${which}: step ${step}'s (${kind}) answer draws no lists`);
      for (const list of lists) {
        assert.deepEqual(list, record.find((each) => each.name === list.name), `${which}: step ${step}'s answer's ${list.name} after it`);
      }
      for (const list of record.filter((each, i) => JSON.stringify(each) !== JSON.stringify(was[i]))) {
        assert.ok(lists.some((each) => each.name === list.name), `${which}: step ${step}'s answer leaves out ${list.name}, which it changed`);
      }
    } else {
      assert.deepEqual(lists, [], `${which}: step ${step}'s (${kind}) answer draws lists`);
    }
    if (kind !== "order") continue;
    const orders = key.replace(/^(?:答案：|Answer: )/, "").replace(/(?:；理由：|; reason: )[A-H]$/, "").split(/，|, /);
    assert.ok(orders.length > 0, `${which}: step ${step}'s key: ${key}`);
    for (const order of orders) {
      const [name, nodes] = order.split(/：|: /);
      const live = after.lists.find((list) => list.name === name)?.nodes.filter((node) => !node.ghost);
      assert.ok(live, `${which}: step ${step}'s key names no list: ${key}`);
      assert.equal(nodes, live.map((node) => node.node).join(" ") || EMPTY[order.includes("：") ? "zh" : "en"],
                   `${which}: step ${step}'s key gives ${name} in another order than the record's after it`);
    }
  }
  // A print's answer is the letter of the choice that is what the statement wrote, by its record,
  // and the reason's the letter of the reason that holds of it, as a key gives them: "答案：B；理由：C".
  const letters = await page.evaluate(() => {
    const questions = [...document.querySelectorAll("#worksheet > .sheet-questions > li")];
    const items = (list) => [...(list?.children ?? [])].map((item) => item.textContent);
    return [...document.querySelectorAll("#worksheet .answer-key .sheet-questions > li")].map((answer, n) => {
      const lists = [...questions[n].querySelectorAll(".sheet-choices")];
      const key = answer.querySelector(".sheet-answer").textContent;
      return {
        language: document.documentElement.lang === "en" ? "en" : "zh",
        letter: key.match(/^(?:答案：|Answer: )([A-H])(?:；|;|$)/)?.[1],
        reason: key.match(/(?:理由：|reason: )([A-H])$/)?.[1],
        choices: items(lists.find((list) => list.querySelector(".written"))),
        reasons: items(lists.find((list) => !list.querySelector(".written"))),
      };
    });
  });
  letters.forEach(({ language, reason, reasons }, n) => {
    const step = answers[n].step;
    const right = reasonsOf(lesson, step - 1)?.right;
    assert.equal(reason === undefined, !right, `${which}: step ${step}'s key gives a reason's letter: ${reason}`);
    if (right) {
      assert.equal(reasons.find((each) => each.startsWith(`${reason}. `)), `${reason}. ${words[language].reasons[right]}`,
                   `${which}: step ${step}'s reason is ${reason}, not the rule`);
    }
  });
  const prints = letters.map((each, n) => ({ ...each, step: answers[n].step })).filter((each) => each.letter);
  assert.ok(prints.length > 0 || which !== "the default set", `${which}: no print's answer`);
  for (const { step, letter, choices } of prints) {
    const wrote = lesson.steps[step - 1].console.slice(lesson.steps[step - 2].console.length).replace(/\n/g, "\u21B5");
    assert.equal(choices.find((choice) => choice.startsWith(`${letter}. `)), `${letter}. ${wrote}`,
                 `${which}: step ${step}'s answer is ${letter}, not the choice that is what it wrote`);
  }
}

const pdfText = (pdf, page) => {
  const dir = mkdtempSync(join(tmpdir(), "list_demo_pdf-"));
  try {
    writeFileSync(join(dir, "page.pdf"), pdf);
    const range = page ? ["-f", String(page), "-l", String(page)] : [];
    return execFileSync("pdftotext", [...range, "-layout", join(dir, "page.pdf"), "-"], { encoding: "utf8" });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
};
// A node printed alone, by Chromium with background graphics off, and read back from the PDF by
// pdftoppm: the share of dark pixels along the middle half of each of its border's edges (top,
// right, bottom, left); a solid border is dark all along, a dashed one has gaps. Everything else,
// the node's marks drawn before and after it too, is hidden rather than removed, so that the node
// lies where it lies on paper.
async function printedEdges(page, selector) {
  assert.ok(await page.$eval(selector, (node) => node.toggleAttribute("data-printed-alone", true)), selector);
  const style = await page.addStyleTag({ content: `body * { visibility: hidden !important; }
    [data-printed-alone], [data-printed-alone] * { visibility: visible !important; }
    [data-printed-alone]::before, [data-printed-alone]::after { visibility: hidden !important; }` });
  const pdf = await page.pdf({ format: "A4" });
  await style.evaluate((element) => element.remove());
  await page.$eval("[data-printed-alone]", (node) => node.removeAttribute("data-printed-alone"));
  const dir = mkdtempSync(join(tmpdir(), "list_demo_pdf-"));
  try {
    writeFileSync(join(dir, "page.pdf"), pdf);
    execFileSync("pdftoppm", ["-gray", "-r", "192", join(dir, "page.pdf"), join(dir, "page")]);
    for (const file of readdirSync(dir).filter((name) => name.endsWith(".pgm")).sort()) {
      const image = readFileSync(join(dir, file));
      const [header, width, height] = image.toString("latin1", 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
      const dark = (x, y) => image[header.length + y * Number(width) + x] < 170;
      const box = { left: Infinity, top: Infinity, right: -1, bottom: -1 };
      for (let y = 0; y < Number(height); y++) {
        for (let x = 0; x < Number(width); x++) {
          if (!dark(x, y)) continue;
          box.left = Math.min(box.left, x);
          box.right = Math.max(box.right, x);
          box.top = Math.min(box.top, y);
          box.bottom = Math.max(box.bottom, y);
        }
      }
      if (box.right < 0) continue;
      // Along an edge, the line of pixels within the border's width that is darkest.
      const share = (points) => Math.max(...[0, 1, 2, 3, 4].map((inward) =>
        points(inward).filter(([x, y]) => dark(x, y)).length / points(inward).length));
      const across = (from, to) => Array.from({ length: to - from }, (unused, i) => from + i);
      const [w, h] = [box.right - box.left, box.bottom - box.top];
      const xs = across(box.left + Math.round(w / 4), box.right - Math.round(w / 4));
      const ys = across(box.top + Math.round(h / 4), box.bottom - Math.round(h / 4));
      return [share((d) => xs.map((x) => [x, box.top + d])), share((d) => ys.map((y) => [box.right - d, y])),
              share((d) => xs.map((x) => [x, box.bottom - d])), share((d) => ys.map((y) => [box.left + d, y]))];
    }
    assert.fail(`${selector} does not print`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A destroyed node prints unlike a live one without its background: its border dashed, where a
// live node's is solid.
async function assertGhostsPrintDashed(page, within, where) {
  const live = await printedEdges(page, `${within} [data-node]:not([data-ghost])`);
  assert.ok(live.every((share) => share > 0.95), `${where}: a live node's printed border has gaps (${live})`);
  const ghost = await printedEdges(page, `${within} [data-node][data-ghost]`);
  assert.ok(ghost.every((share) => share < 0.85), `${where}: a destroyed node's printed border is not dashed (${ghost})`);
}

const pageCount = (pdf) => pdfText(pdf).split("\f").length - 1;

for (const [name, path] of BROWSERS) {
  describe(name, () => {
    let browser;
    before(async () => { browser = await launch(name, path); });
    after(async () => { await browser?.close(); });

    test("at every size and in both languages, every step of each run keeps the statement, the nodes and the newest console line in view, also answering questions", async () => {
      const failures = [];
      for (const [sizeName, size] of Object.entries(SIZES)) {
        // One tab a size, which keeps the language as the page stores it; each run loaded afresh.
        const { page, said, close } = await open(browser, "1", size);
        for (const language of ["zh", "en"]) {
          if (language === "en") await click(page, "#language");
          for (const [runName, run] of Object.entries(RUNS)) {
            await page.goto("about:blank");
            await page.goto(`${pageUrl}#${run.fragment}`);
            await waitForEngine(page);
            assert.equal(await page.evaluate(() => document.documentElement.lang), language === "zh" ? "zh-CN" : "en");
            if (run.builder) {
              await page.evaluate(() => { document.getElementById("builder").open = true; });
              const statements = await page.$$eval("#b-statements li", (items) => items.length);
              assert.equal(statements, PROGRAM.length, "the program did not run whole");
            }
            const where = `${sizeName}, ${language}, ${runName}`;
            for (const missing of await walkAndLook(page)) failures.push(`${where}, ${missing}`);
            // What the reader does in the other pane leaves the stage in view.
            const look = async (did) => {
              for (const missing of await page.evaluate(`(${outOfSight})()`)) failures.push(`${where}, ${did}: ${missing}`);
            };
            if (run.builder) {
              await page.$eval("#b-text", (box) => { box.value = "one.reverse(); std::cout << std::endl;"; });
              await page.$eval("#b-typed", (form) => form.requestSubmit());
              await look("statements typed");
              // Typed at the box, a statement leaves the box where it was: the pane stays where
              // the reader is working rather than going to the statement's line.
              await page.focus("#b-text");
              const top = () => page.$eval("#b-text", (box) =>
                box.getBoundingClientRect().top - document.getElementById("code").getBoundingClientRect().top);
              const before = await top();
              await page.keyboard.type("two.sort();");
              await page.keyboard.press("Enter");
              const after = await top();
              if (after !== before) failures.push(`${where}, a statement typed at the box: it moved in its pane from ${before} to ${after}`);
              await look("a statement typed at the box");
              await page.$eval("#b-statements [data-remove]", (button) => button.click());
              await look("a statement removed");
              await page.$eval("#b-statements [data-replace]", (button) => button.click());
              await page.$eval("#b-text", (box) => { box.value = "one.sort();"; });
              await page.$eval("#b-typed", (form) => form.requestSubmit());
              await look("a statement changed");
            } else if (run !== RUNS.lesson) {
              await page.$eval("#numbers", (field) => { field.value = "5 5 2 9 9 0 7 3 3 3 1 3"; });
              await page.$eval("#numbers-form", (form) => form.requestSubmit());
              await look("numbers run");
            }
            if (run === RUNS.lesson) {
              await click(page, "#predict");
              for (const missing of await walkAndLook(page)) failures.push(`${where}, predict mode, ${missing}`);
              await click(page, "#predict");  // off again, as the page keeps it
            }
            // The links view: every node with its links; on the lesson, answering its questions too.
            await click(page, "#links-view");
            const links = await page.$$eval("#lists [data-link]", (drawn) => drawn.length);
            if (!links) failures.push(`${where}: the links view draws no link`);
            for (const missing of await walkAndLook(page)) failures.push(`${where}, links view, ${missing}`);
            if (run === RUNS.lesson) {
              await click(page, "#predict");
              for (const missing of await walkAndLook(page)) failures.push(`${where}, links view, predict mode, ${missing}`);
              await click(page, "#predict");
            }
            await click(page, "#links-view");
            for (const small of await smallText(page)) failures.push(`${where}: body text ${small}`);
            assert.deepEqual(said, [], where);
          }
        }
        await close();
      }
      assert.deepEqual([...new Set(failures)], []);
    });

    test("in the class view at 1024x768 and 1366x768, in both languages, every step of the lesson keeps each list of eight nodes or fewer on one row, and every node, the statement with the lines around it and the newest console line in view, also answering questions and in the links view", async () => {
      const failures = [];
      for (const sizeName of ["1024x768", "1366x768"]) {
        const { page, said, close } = await open(browser, "1&view=class", SIZES[sizeName]);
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
        assert.deepEqual(said, [], sizeName);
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
        const { page, close } = await open(browser, "24&view=class", SIZES[sizeName]);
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
          return page.$eval("#console", (screen) => {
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

    test("a destroyed node's ghost stays right after the node it followed, on its row, at every size, in the links view, the class view and the handout", async () => {
      const runs = ["1", `nums=${TWELVE}`, `nums=${TWELVE}&prog=${GHOSTS.join("")}`];
      const failures = [];
      const views = [...Object.keys(SIZES).map((size) => [size, ""]), ["1024x768", "&view=class"], ["1366x768", "&view=class"]];
      for (const [size, view] of views) {
        const { page, close } = await open(browser, `1${view}`, SIZES[size]);
        for (const fragment of runs) {
          await page.goto("about:blank");
          await page.goto(`${pageUrl}#${fragment}${view}`);
          await waitForEngine(page);
          for (const links of [false, true]) {
            if (links) await click(page, "#links-view");
            for (const out of await walkAndLook(page, { look: ghostsOutOfPlace })) {
              failures.push(`${size}${view}${links ? ", links view" : ""}, ${fragment}, ${out}`);
            }
          }
        }
        await close();
      }
      // The handout draws each step's lists as the stage does.
      for (const size of ["1366x768", "phone 390x844"]) {
        const { page, close } = await open(browser, `nums=${TWELVE}&prog=${GHOSTS.join("")}&view=handout`, SIZES[size]);
        assert.ok(await page.$("#handout [data-ghost]"), "the handout draws no ghost: the test shows nothing");
        for (const out of await page.evaluate(`(${ghostsOutOfPlace})("#handout")`)) failures.push(`${size}, the handout, ${out}`);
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
        const { page, close } = await open(browser, "1&view=class", SIZES[size]);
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
      const { page, close } = await open(browser, `nums=${TWELVE}&step=3&view=class`, SIZES["1024x768"]);
      const [third] = (await read(page)).slice(2, 3);
      assert.deepEqual(third.before.find(([n]) => n === lesson.steps[1].line)?.[1],
                       `int num[] = {${TWELVE.replaceAll(",", ", ")}};`, "the numbers' line");
      await page.goto("about:blank");
      await page.goto(`${pageUrl}#nums=${TWELVE}&prog=${GHOSTS.join("")}&view=class`);
      await waitForEngine(page);
      const program = (await page.$eval("#program", (element) => element.textContent)).replace(/\n$/, "").split("\n");
      const steps = await read(page);
      for (const code of GHOSTS) assert.ok(steps.some((step) => step.code.replace(/\s/g, "") === code), `no step ${code}`);
      steps.forEach((step, i) => {
        assert.ok(program[step.line - 1].includes(step.code), `the program's step ${i + 1}: ${step.code} is not on line ${step.line}`);
        assert.deepEqual(trimmed(step), around(program, step.line), `the program's step ${i + 1}: the lines around`);
      });
      await close();
    });

    test("a list that wraps on a phone reads as one chain: its name at its start, links across each break, each destroyed node in its place with the chain passing over it", async () => {
      const { page, close } = await open(browser, `nums=${TWELVE}&step=20`, SIZES["phone 390x844"]);
      assert.equal(await page.$eval("#statement code", (code) => code.textContent), "one.unique();");
      const rows = await page.evaluate(() => [...document.querySelectorAll("#lists [data-list]")].map((row) => {
        const name = row.querySelector(".list-name").getBoundingClientRect();
        const pseudo = (element, which) => getComputedStyle(element, which).content;
        return {
          list: row.dataset.list, name: { left: name.left, right: name.right, top: name.top },
          nodes: [...row.querySelectorAll("[data-node]")].map((node) => {
            const box = node.getBoundingClientRect();
            return { ghost: node.hasAttribute("data-ghost"), left: box.left, right: box.right, top: box.top,
                     link: pseudo(node, "::after").includes("\u21C4"), passedOver: pseudo(node, "::before") !== "none" };
          }),
        };
      }));
      const one = rows.find((row) => row.list === "one");
      assert.ok(new Set(one.nodes.filter((node) => !node.ghost).map((node) => node.top)).size > 1,
                "the list does not wrap: the test shows nothing");
      assert.ok(one.nodes.some((node) => node.ghost), "no node was destroyed: the test shows nothing");
      for (const row of rows.filter((each) => each.nodes.length)) {
        const first = row.nodes.find((node) => !node.ghost) ?? row.nodes[0];
        assert.ok(Math.abs(row.name.top - row.nodes[0].top) < 12 || Math.abs(row.name.top - first.top) < 12,
                  `${row.list}'s name is not at the start of its first row`);
        assert.ok(row.nodes.every((node) => node.left >= row.name.right), `${row.list}'s name is beside its nodes`);
        const live = row.nodes.map((node) => !node.ghost);
        // The head node ends every row, so a live node always has a node or the head node after it.
        assert.ok(await page.$(`[data-list="${row.list}"] .nodes > [data-head]:last-child`), `${row.list} ends in its head node`);
        row.nodes.forEach((node, i) => {
          const liveEarlier = live.lastIndexOf(true, i - 1) !== -1 && i > 0;
          if (!node.ghost) assert.equal(node.link, true, `${row.list}'s node ${i + 1}: a link to what follows it`);
          else {
            assert.equal(node.link, false, `${row.list}'s destroyed node ${i + 1} is not linked`);
            assert.equal(node.passedOver, liveEarlier, `${row.list}'s destroyed node ${i + 1}: the chain passes over it`);
          }
          // In its place: after the node before it on the same row, or on a later row.
          const previous = row.nodes[i - 1];
          if (previous) {
            assert.ok(node.top > previous.top + 4 || (node.left >= previous.right && Math.abs(node.top - previous.top) < 40),
                      `${row.list}'s node ${i + 1} is out of its place`);
          }
        });
      }
      await close();
    });

    test("at first load the numbers, the builder and the questions panel are announced in view, and each is a click away", async () => {
      for (const size of ["1366x768", "phone 390x844"]) {
        const { page, close } = await open(browser, "1", SIZES[size]);
        for (const target of ["numbers-form", "builder", "set-questions"]) {
          await page.goto("about:blank");
          await page.goto(`${pageUrl}#1`);
          await waitForEngine(page);
          const button = `#jump [data-jump="${target}"]`;
          const seen = await page.$eval(button, (element) => {
            const box = element.getBoundingClientRect();
            return box.width > 0 && box.top >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
          });
          assert.ok(seen, `${size}: the way to ${target} is out of view`);
          await click(page, button);
          const shown = await page.$eval(`#${target}`, (element) => {
            const box = (element.querySelector("summary, input") || element).getBoundingClientRect();
            return { open: element.localName === "details" ? element.open : true,
                     inView: box.top >= 0 && box.bottom <= innerHeight, focused: element.contains(document.activeElement),
                     scrolled: document.scrollingElement.scrollTop !== 0 };
          });
          assert.deepEqual(shown, { open: true, inView: true, focused: true, scrolled: false }, `${size}: ${target} after its button`);
        }
        await close();
      }
    });

    test("the source's heading stays above its lines as they scroll under it, the current line in view", async () => {
      for (const size of ["1366x768", "1024x768"]) {
        const { page, close } = await open(browser, `nums=${TWELVE}&prog=${PROGRAM.join("")}&step=30`, SIZES[size]);
        const seen = await page.evaluate(async () => {
          const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
          await frame();
          await frame();
          const pane = document.getElementById("code");
          const heading = document.getElementById("code-heading").getBoundingClientRect();
          const at = document.elementFromPoint(heading.left + heading.width / 2, heading.top + heading.height / 2);
          const line = document.querySelector('.source li[aria-current="step"]').getBoundingClientRect();
          return { scrolled: pane.scrollTop, on: at && at.closest("#code-heading, li")?.textContent.slice(0, 40),
                   line: line.top >= heading.bottom && line.bottom <= pane.getBoundingClientRect().bottom };
        });
        assert.ok(seen.scrolled > 0, `${size}: the pane is not scrolled, so the test shows nothing`);
        assert.match(seen.on ?? "", /list_demo\.cpp/, `${size}: a line is drawn over the heading`);
        assert.ok(seen.line, `${size}: the current line is out of view`);
        await close();
      }
    });

    test("the class view, from its addresses and its control: large type, no inputs, the console under the stage, the arrows still stepping", async () => {
      for (const [fragment, step, hash] of [
        ["view=class", 1, "#1&view=class"],
        ["20&view=class", 20, "#20&view=class"],
        [`nums=${TWELVE}&step=20&view=class`, 20, `#nums=${TWELVE}&step=20&view=class`],
      ]) {
        const { page, close } = await open(browser, fragment, SIZES["1024x768"]);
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
      const { page, close } = await open(browser, "12");
      await click(page, "#view-class");
      assert.equal(await addressShown(page), "#12&view=class");
      assert.equal(await page.$eval("#numbers", (field) => field.getClientRects().length), 0);
      await click(page, "#view-class");
      assert.equal(await addressShown(page), "#12");
      assert.ok(await page.$eval("#numbers", (field) => field.getClientRects().length) > 0);
      await close();
    });

    test("a bad view in the address is explained, and the lesson shows", async () => {
      const { page, close } = await open(browser, "3&view=projector");
      assert.match(await page.$eval("#numbers-message", (message) => message.textContent), /view=projector/);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.view ?? null), null);
      await close();
    });

    test("the handout lays out every step of a run, the source once at its start, from each of its addresses, and what each step wrote", async () => {
      const runs = [
        ["view=handout", lesson.steps.map((step) => step.code), "int num[] = {0, 1, 2, 3, 4, 5};"],
        [`nums=${TWELVE}&view=handout`, null, `int num[] = {${TWELVE.replaceAll(",", ", ")}};`],
        [`nums=${TWELVE}&prog=${PROGRAM.join("")}&view=handout`, null, "one.swap(two);"],
      ];
      for (const [fragment, codes, source] of runs) {
        const { page, close } = await open(browser, fragment);
        const handout = await page.evaluate(() => ({
          main: document.querySelector("main").getClientRects().length,
          sources: document.querySelectorAll("#handout .handout-source").length,
          source: document.querySelector("#handout .handout-source")?.textContent ?? "",
          steps: [...document.querySelectorAll("#handout .handout-step h3 code")].map((code) => code.textContent),
          written: [...document.querySelectorAll("#handout .handout-step")]
            .map((step) => step.querySelector(".written")?.textContent ?? ""),
          shown: document.getElementById("statement").textContent,
          count: document.getElementById("position").textContent.match(/\d+/g)?.[1],
        }));
        assert.equal(handout.main, 0, `${fragment}: the stage shows beside the handout`);
        assert.equal(handout.sources, 1, fragment);
        assert.ok(handout.source.includes(source), `${fragment}: the source is not the run's`);
        assert.equal(handout.steps.length, Number(handout.count), `${fragment}: not every step`);
        if (codes) assert.deepEqual(handout.steps, codes);
        // What each step wrote, from the lesson's record: its console less the step's before it.
        if (codes) {
          // A line feed alone is said, as ↵ and the word for it.
          assert.deepEqual(handout.written, lesson.steps.map((step, i) => {
            const wrote = step.console.slice(i ? lesson.steps[i - 1].console.length : 0) +
                          (step.pause && !lesson.steps[i - 1]?.pause ? PROMPT.zh : "");
            return wrote === "\n" ? `\u21B5 ${words.zh.newline}` : wrote.replace(/\n$/, "");
          }), `${fragment}: what each step wrote`);
        }
        assert.deepEqual(await axeViolations(page), [], `${fragment}: axe-core`);
        if (fragment.includes("prog=")) {
          for (const code of PROGRAM.filter((each) => !each.startsWith("print"))) {
            assert.ok(handout.steps.some((step) => step.replace(/\s/g, "") === code), `${fragment}: no ${code}`);
          }
        }
        await close();
      }
    });

    test("printed with background graphics off, a step is one A4 page with its statement, note, nodes and console; the handout keeps each step whole on a page", { skip: name !== "chromium" && SKIP_PDF_TEXT }, async () => {
      for (const [fragment, expect] of [
        ["31", ["std::system(\"pause\");", "请按任意键继续"]],
        [`nums=${TWELVE}&step=20`, ["one.unique();", "链表的节点", "删除重复元素"]],
        [`nums=${TWELVE}&prog=${PROGRAM.join("")}&step=29`, []],
      ]) {
        const { page, close } = await open(browser, fragment, SIZES["1366x768"]);
        assert.ok(isChromium(page));
        const pdf = await page.pdf({ format: "A4" });
        assert.equal(pageCount(pdf), 1, `${fragment}: a step printed on more than one page`);
        const text = pdfText(pdf);
        expect.push(await page.$eval("#statement code", (code) => code.textContent));
        for (const each of expect) assert.ok(text.includes(each), `${fragment}: ${each} is not printed`);
        const controls = await page.$$eval("label[for=numbers], #builder summary, #next, #code-heading",
                                           (elements) => elements.map((element) => element.textContent.trim()));
        for (const left of controls) assert.ok(!text.includes(left), `${fragment}: ${left} is printed`);
        if (await page.$("#lists [data-ghost]")) await assertGhostsPrintDashed(page, "#lists", fragment);
        await close();
      }
      const { page, close } = await open(browser, "view=handout", SIZES["1366x768"]);
      await assertGhostsPrintDashed(page, "#handout", "the handout");
      const pdf = await page.pdf({ format: "A4" });
      const pages = pdfText(pdf).split("\f").slice(0, -1);
      assert.ok(pages.length > 1, "the handout fits on one page: the test shows nothing");
      lesson.steps.forEach((step, i) => {
        const heading = `第 ${i + 1} 步，共 ${lesson.steps.length} 步`;
        const on = pages.findIndex((text) => text.includes(heading));
        assert.notEqual(on, -1, `step ${i + 1} is not printed`);
        const last = step.zh.slice(-8);
        assert.ok(pages[on].replace(/\s+/g, "").includes(last.replace(/\s+/g, "")),
                  `step ${i + 1} is split across pages`);
      });
      await close();
    });

    test("the worksheet lists the questions its link asks, from an address and from the questions panel, each with the lists before it and, in the answers, after it and a print's letter", async () => {
      const titles = (page) => page.$$eval("#worksheet > .sheet-questions > li", (items) => items.map((item) => ({
        title: item.querySelector("h2").textContent, nodes: item.querySelectorAll("[data-node]").length,
      })));
      const { page, close } = await open(browser, "ask=20,24&view=worksheet", SIZES["1366x768"]);
      await assertSheetLists(page, "ask=20,24");
      const listed = await titles(page);
      assert.deepEqual(listed.map((each) => each.title),
                       [`第 1 题（第 20 步） ${lesson.steps[19].code}`, `第 2 题（第 24 步） ${lesson.steps[23].code}`]);
      for (const [i, step] of [[0, 20], [1, 24]]) {
        const before = lesson.steps[step - 2].lists.flatMap((list) => list.nodes.filter((node) => !node.ghost));
        assert.equal(listed[i].nodes, before.length, `step ${step}: not the lists before it`);
      }
      assert.equal(await page.$$eval("main:not([hidden]), [role=main]:not([hidden])", (all) => all.length), 1,
                   "one main landmark");
      assert.deepEqual(await axeViolations(page), [], "the worksheet: axe-core");
      // The panel's link: the steps ticked there, as a worksheet.
      await page.goto(`${pageUrl}#1`);
      await click(page, "#set-questions summary");
      await page.waitForSelector("#ask-steps input");
      const ticked = await page.$$eval("#ask-steps input:checked", (boxes) => boxes.map((box) => Number(box.dataset.step) + 1));
      await click(page, "#sheet-link");
      await page.waitForSelector("#worksheet:not([hidden]) h2");
      assert.deepEqual((await titles(page)).map((each) => Number(each.title.match(/第 (\d+) 步/)[1])), ticked,
                       "the panel's worksheet is not of the steps ticked");
      await assertSheetLists(page, "the default set");
      await close();
    });

    test("the worksheet asks of a learner's iterators and, with links=1, of the links, and its answers say where each iterator points, which stay valid and which links change", async () => {
      // On 1 2 3 2 (a b c d): it declared at c; two.push_back(7) with it and jt at nodes; the
      // splice of c into two; remove(2), which destroys b and d. Truths by the standard's rules.
      const text = "std::list<int>::iterator it = at(one, 2);std::list<int>::iterator jt = one.begin();" +
                   "two.push_back(7);two.splice(two.begin(), one, it);one.remove(2);";
      const w = words.zh;
      const sheet = (page) => page.evaluate(() => {
        const items = (within) => [...document.querySelectorAll(`#worksheet ${within} > li`)];
        return {
          asks: items("> .sheet-questions").map((item) => item.querySelector(".sheet-ask").textContent),
          before: items("> .sheet-questions").map((item) => item.querySelectorAll("[data-link]").length),
          changedBefore: document.querySelectorAll("#worksheet > .sheet-questions [data-changed]").length,
          // The answer, its reason's letter left out.
          answers: items(".answer-key .sheet-questions").map((item) =>
            item.querySelector(".sheet-answer").textContent.replace(/；理由：[A-H]$/, "")),
        };
      });
      const codes = ["std::list<int>::iterator it = at(one, 2);", "two.push_back(7);", "two.splice(two.begin(), one, it);", "one.remove(2);"];
      const { page, close } = await open(browser, `nums=1,2,3,2&prog=${encodeURIComponent(text)}&ask=5,7,8,9&view=worksheet`, SIZES["1366x768"]);
      let got = await sheet(page);
      assert.deepEqual(got.asks, [w.sheetAsk.point(codes[0], "it"), w.sheetAsk.held(codes[1]), w.sheetAsk.held(codes[2]), w.sheetAsk.held(codes[3])]);
      const held = (answer) => w.nodeList(Object.entries(answer).map(([name, list]) => w.heldState(name, list)));
      assert.deepEqual(got.answers, [w.sheetAnswer + w.placeName("c"), w.sheetAnswer + held({ p: "one", it: "one", jt: "one" }),
                                     w.sheetAnswer + held({ p: "one", it: "two", jt: "one" }),
                                     w.sheetAnswer + held({ p: "one", it: "two", jt: "one" })]);
      assert.deepEqual(got.before, [0, 0, 0, 0], "links drawn without links=1");
      // The links view: the same steps ask of the links, drawn before each statement unmarked.
      await page.goto(`${pageUrl}#nums=1,2,3,2&prog=${encodeURIComponent(text)}&ask=7,8,9&links=1&view=worksheet`);
      await waitForEngine(page);
      await page.waitForSelector("#worksheet:not([hidden]) h2");
      got = await sheet(page);
      assert.deepEqual(got.asks, codes.slice(1).map((code) => w.sheetAsk.links(code)));
      assert.ok(got.before.every((count) => count > 0), `the links before each statement: ${got.before}`);
      assert.equal(got.changedBefore, 0, "a link marked changed before the statement");
      const links = (ids) => w.sheetAnswer + w.nodeList([...ids].sort().map(w.linkName));
      assert.deepEqual(got.answers, [links(["end two next", "end two prev"]),
                                     links(["b next", "d prev", "c prev", "c next", "end two next", "x prev"]),
                                     links(["a next", "end one prev"])]);
      await close();
    });

    test("the worksheet prints the questions asked, each whole with the lists before it, and the answers on pages of their own", { skip: name !== "chromium" && SKIP_PDF_TEXT }, async () => {
      const destroyed = (step) => step.lists.flatMap((list) => list.nodes.filter((node) => node.ghost).map((node) => node.node));
      for (const [language, fragment, asked] of [
        ["zh", "ask=20,24&view=worksheet", [20, 24]],
        ["en", "ask=20,24&view=worksheet", [20, 24]],
        ["zh", "view=worksheet", null],
      ]) {
        const { page, close } = await open(browser, fragment, SIZES["1366x768"], language);
        const shown = await page.$$eval("#worksheet > .sheet-questions > li h2",
                                        (titles) => titles.map((title) => title.textContent));
        const steps = shown.map((title) => Number(title.match(/第 (\d+) 步|step (\d+)/).slice(1).find(Boolean)));
        const pages = pdfText(await page.pdf({ format: "A4" })).split("\f").slice(0, -1);
        if (!asked) await assertGhostsPrintDashed(page, ".answer-key", `${fragment}: the answers`);
        await close();
        const key = pages.findIndex((text) => text.includes(language === "zh" ? "答案" : "Answers"));
        assert.ok(key > 0, `${fragment}: no answer key, or it shares the questions' first page`);
        if (asked) assert.deepEqual(steps, asked, `${fragment}: ${shown.join(" | ")}`);
        else assert.ok(shown.length > 2, `${fragment}: the default set asks ${shown.length}`);
        // A print's question lists what it may write, the real line among them.
        if (!asked) {
          assert.match(pages.slice(0, key).join(""), /A\. 0 1 2 3 4 5[\s\S]*B\. /,
                       `${fragment}: the first print's choices are not listed`);
        }
        for (const title of shown) {
          const code = lesson.steps.find((step) => title.endsWith(step.code))?.code;
          assert.ok(code, `${fragment}: ${title} names no statement of the lesson`);
          const on = pages.findIndex((text) => text.includes(title.replace(code, "").trim()));
          assert.ok(on >= 0 && on < key, `${fragment}: ${title} is not among the questions`);
          assert.ok(pages[on].includes(code), `${fragment}: ${title} is split from its statement`);
        }
        for (const step of asked ?? []) {
          const record = lesson.steps[step - 1];
          const answers = pages.slice(key).join("").replace(/\s+/g, "");
          const answer = (language === "zh" ? "答案：" : "Answer:") +
                         destroyed(record).join(language === "zh" ? "、" : ",");
          assert.ok(answers.includes(answer), `${fragment}: step ${step}'s answer is not ${answer}`);
          assert.ok(answers.includes(record[language].slice(-12).replace(/\s+/g, "")),
                    `${fragment}: step ${step}'s note is not with its answer`);
          assert.ok(!pages.slice(0, key).join("").replace(/\s+/g, "").includes(record[language].slice(-12).replace(/\s+/g, "")),
                    `${fragment}: step ${step}'s answer is printed with the questions`);
        }
      }
    });
  });
}
