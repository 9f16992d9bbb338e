// The worksheet and the handout, on screen and as a teacher prints them to A4 from the browser, in
// both languages, read back from the PDF with poppler-utils (its text from Chromium's PDFs only;
// see readable):
//
//   - the lesson's default worksheet (its twelve questions) and its answer key on four pages at
//     most: the lines for the class, the name and the student number; several questions a page;
//     the key by letter ("答案：B；理由：C"); reasons in one order on every question;
//   - the lesson's handout on four pages at most: main's statements as src/main.cpp has them and
//     nothing else of the file, no line cut at the margin, the nodes drawn only where a step
//     changes them;
//   - in black and white: console text dark on light, nodes and statements in grey alone, a node
//     made for two told by its double border;
//   - the handout of a run on other numbers and of a program, every step with main's statements
//     once, each step whole on one page; a step printed alone on one A4 page (Chromium's
//     print-to-PDF, background graphics off), a destroyed node's border dashed on paper;
//   - the worksheet of the steps an address or the questions panel asks, each question with the
//     lists before it and its answer with the lists after it, a print's letter, a learner's
//     iterators and links; each question whole on paper, the answers on pages of their own.
//
//     node tests/page_paper.mjs --page PAGE [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, poppler-utils (pdfinfo, pdftotext, pdftoppm), and
// `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { EMPTY, LESSON_ASKED, PROMPT, RULES, axeViolations, click, evalAll, evalOne, isChromium, lessonData,
         waitForEngine } from "./lesson_page.mjs";
import { PROGRAM, TWELVE } from "./where_people_look.mjs";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const lesson = lessonData(readFileSync(options.page, "utf8"));
const PAGES_AT_MOST = 4;
// The nodes first seen in two, by the lesson's record.
const MADE_FOR_TWO = (() => {
  const first = new Map();
  for (const step of lesson.steps) {
    for (const list of step.lists) for (const node of list.nodes) if (!first.has(node.node)) first.set(node.node, list.name);
  }
  return new Set([...first].filter(([, list]) => list === "two").map(([node]) => node));
})();

// main's statements, read from the program's own source: the body of its try block up to the
// return, without comments and blank lines, each statement whitespace and all.
const MAIN = (() => {
  const source = readFileSync(new URL("../src/main.cpp", import.meta.url), "utf8");
  const body = source.slice(source.indexOf("int main("));
  const lines = body.slice(body.indexOf("{") + 1, body.indexOf("return status;")).split("\n");
  return lines.map((line) => line.replace(/\/\/.*$/, "").trim()).filter(Boolean);
})();

// What the page prints to A4, as its page count as pdfinfo gives it and its pages' text in reading
// order, as pdftotext reads it.
function readPdf(pdf) {
  const dir = mkdtempSync(join(tmpdir(), "list_demo_paper-"));
  try {
    const file = join(dir, "page.pdf");
    writeFileSync(file, pdf);
    const pages = Number(execFileSync("pdfinfo", [file], { encoding: "utf8" }).match(/^Pages:\s+(\d+)$/m)[1]);
    const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
    execFileSync("pdftoppm", ["-r", "50", file, join(dir, "page")]);
    return { pages, texts: text.split("\f").slice(0, pages), coloured: colouredShare(dir) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
// The share of each printed page's pixels (pdftoppm's PPM files in dir) that are a colour rather
// than a grey: the channels more than 48 apart.
function colouredShare(dir) {
  return readdirSync(dir).filter((file) => file.endsWith(".ppm")).sort().map((file) => {
    const image = readFileSync(join(dir, file));
    const [header, width, height] = image.toString("latin1", 0, 40).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    let coloured = 0;
    for (let at = header.length; at < image.length; at += 3) {
      const [r, g, b] = [image[at], image[at + 1], image[at + 2]];
      if (Math.max(r, g, b) - Math.min(r, g, b) > 48) coloured++;
    }
    return coloured / (Number(width) * Number(height));
  });
}
const squeezed = (text) => text.replace(/\s+/g, "");

const WORDS = {
  zh: { lines: ["班级：", "姓名：", "学号："], info: "本课的数：0 1 2 3 4 5", key: "参考答案", screen: "现在显示",
        question: /第 (\d+) 题（第 \d+ 步）/g, choice: /答案：\s*[A-H](?:；|\s)/g, reason: /理由：\s*[A-H]\s/g, letters: /答案：[A-H]；理由：[A-H]/, step: (n) => `第 ${n} 步，共 ${lesson.steps.length} 步` },
  en: { lines: ["Class:", "Name:", "Student number:"], info: "The lesson's numbers: 0 1 2 3 4 5", key: "Answers", screen: "Showing",
        question: /Question (\d+) \(step \d+\)/g, choice: /Answer:\s+[A-H](?:;|\s)/g, reason: /reason:\s+[A-H]\s/g, letters: /Answer: [A-H]; reason: [A-H]/, step: (n) => `Step ${n} of ${lesson.steps.length}` },
};

// The colours, under print media, of what a photocopy must keep readable: each as [what, colour,
// background, border], from getComputedStyle.
const printedColours = (page, within) => page.evaluate((root) => {
  const selectors = [".written", "[data-node]:not([data-ghost])", ".node.head", ":is(h2, h3) code", ".iterator"];
  return selectors.flatMap((selector) => [...document.querySelectorAll(`${root} ${selector}`)].slice(0, 3).map((element) => {
    const style = getComputedStyle(element);
    return [`${root} ${selector}`, style.color, style.backgroundColor, style.borderTopColor];
  }));
}, within);
const rgba = (colour) => {
  const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
  return { r, g, b, a, grey: Math.max(r, g, b) - Math.min(r, g, b) <= 12, light: (r + g + b) / 3 };
};

function assertBlackAndWhite(found, where) {
  assert.ok(found.some(([what]) => what.endsWith(".written")), `${where}: no console text to look at`);
  for (const [what, colour, background, border] of found) {
    const [ink, paper, line] = [colour, background, border].map(rgba);
    assert.ok(ink.grey && ink.light < 80, `${where}: ${what}'s text is ${colour}, not dark grey or black`);
    assert.ok(paper.a === 0 || (paper.grey && paper.light > 225), `${where}: ${what}'s background is ${background}, not light`);
    assert.ok(line.grey, `${where}: ${what}'s border is ${border}, a colour`);
  }
}

async function open(browser, fragment, language) {
  const { page, close } = await openPage(browser, `${pageUrl}#${fragment}`);
  if (language === "en") await click(page, "#language");
  return { page, close };
}

// Firefox prints to PDF too, but its CJK and monospace type come back from pdftotext as no text:
// the tests that read the text are Chromium's (the others print in both).
const SKIP_PDF_TEXT = "Firefox's PDFs give pdftotext no text for CJK and monospace type";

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
    // Every question the lesson asks asks why, and its rule is the reason.
    const right = LESSON_ASKED.all.includes(step) ? RULES[lesson.steps[step - 1].op] : undefined;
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
  assert.ok(await evalOne(page, selector, (node) => node.toggleAttribute("data-printed-alone", true)), selector);
  const style = await page.addStyleTag({ content: `body * { visibility: hidden !important; }
    [data-printed-alone], [data-printed-alone] * { visibility: visible !important; }
    [data-printed-alone]::before, [data-printed-alone]::after { visibility: hidden !important; }` });
  const pdf = await page.pdf({ format: "A4" });
  await style.evaluate((element) => element.remove());
  await evalOne(page, "[data-printed-alone]", (node) => node.removeAttribute("data-printed-alone"));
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

// Firefox's PDFs draw their type right, but map the glyphs of its CJK fonts, which it uses for
// Latin text too where the system's language is Chinese, to no text that pdftotext can read back:
// there the pages, the colours and the layout are checked, and the text in Chromium only.
const readable = (name) => name === "chromium";

inEachBrowser(positionals, ({ name, browser }) => {

  test("the lesson's worksheet prints as an exercise sheet, its key by letter, on at most four A4 pages in black and white, in both languages", async () => {
    for (const language of ["zh", "en"]) {
      const w = WORDS[language];
      const { page, close } = await open(browser(), "1&view=worksheet", language);
      // How many questions there are, how many offer a print's choices and how many reasons.
      const [asked, choosing, reasoned] = await evalOne(page, "#worksheet > .sheet-questions", (list) =>
        [list.children.length, list.querySelectorAll(".sheet-writes").length, list.querySelectorAll(".sheet-reasons").length]);
      const { pages, texts, coloured } = readPdf(await page.pdf({ format: "A4" }));
      await close();
      const where = `${name}, ${language}`;
      assert.ok(asked >= 12, `${where}: the default set asks ${asked}`);
      assert.ok(pages <= PAGES_AT_MOST, `${where}: the worksheet prints on ${pages} pages`);
      assert.ok(coloured.every((share) => share < 0.001), `${where}: pages printed in colour: ${coloured}`);
      if (!readable(name)) continue;
      // The top: what the sheet is about, and lines to write the class, the name and the number.
      for (const line of w.lines) assert.ok(texts[0].includes(line), `${where}: no ${line} on the first page`);
      assert.ok(texts[0].includes(w.info), `${where}: the first page does not say ${w.info}`);
      assert.ok(!texts.join("").includes(w.screen), `${where}: the sheet speaks of a screen`);
      // The questions, several a page, then the key on pages of their own.
      const key = texts.findIndex((text) => text.includes(w.key));
      assert.ok(key > 0, `${where}: no key, or it shares the first page`);
      const numbered = texts.map((text) => [...text.matchAll(w.question)].map((match) => Number(match[1])));
      assert.deepEqual(numbered.slice(0, key).flat(), Array.from({ length: asked }, (unused, i) => i + 1),
                       `${where}: the questions' pages hold ${JSON.stringify(numbered.slice(0, key))}`);
      numbered.slice(0, key - 1).forEach((held, i) =>
        assert.ok(held.length >= 2, `${where}: page ${i + 1} holds only question ${held}`));
      // The key: every question once, by letter where it offers reasons.
      const answers = texts.slice(key).join("\n");
      assert.deepEqual([...answers.matchAll(w.question)].map((match) => Number(match[1])),
                       Array.from({ length: asked }, (unused, i) => i + 1), `${where}: the key's questions`);
      // Counted over the text: a long answer wraps, and pdftotext may read its lines out of order.
      const count = (pattern) => [...`${answers}\n`.matchAll(pattern)].length;
      assert.ok(choosing > 0 && reasoned > 0, `${where}: ${choosing} questions with choices, ${reasoned} with reasons`);
      assert.equal(count(w.choice), choosing, `${where}: not every print's answer is a letter:\n${answers}`);
      assert.equal(count(w.reason), reasoned, `${where}: not every reason's answer is a letter:\n${answers}`);
      assert.ok(answers.split("\n").some((line) => w.letters.test(line)), `${where}: no key line reads as a choice's and a reason's letters`);
    }
  });

  test("the worksheet lists each question's reasons in one order, the same on every question", async () => {
    for (const fragment of ["1&view=worksheet", "1&ask=all&view=worksheet"]) {
      const { page, close } = await open(browser(), fragment, "zh");
      // Each question's reasons, in the order lettered, without their letters.
      const lists = await evalAll(page, "#worksheet > .sheet-questions > li .sheet-reasons", (all) =>
        all.map((list) => [...list.children].map((item) => item.textContent.replace(/^[A-H]\. /, ""))));
      await close();
      const first = new Map();
      let pairs = 0;
      lists.forEach((reasons, n) => reasons.forEach((a, i) => reasons.slice(i + 1).forEach((b) => {
        const pair = [a, b].sort().join(" | ");
        if (!first.has(pair)) {
          first.set(pair, { a, n });
          return;
        }
        pairs++;
        assert.equal(first.get(pair).a, a, `${fragment}: reasons "${pair}" in one order on reason list ${first.get(pair).n + 1}, the other on ${n + 1}`);
      })));
      assert.ok(pairs > 0, `${fragment}: no two reasons are offered twice`);
    }
  });

  test("the lesson's handout prints main's statements and every step on at most four A4 pages in black and white, in both languages", async () => {
    for (const language of ["zh", "en"]) {
      const w = WORDS[language];
      const where = `${name}, ${language}`;
      const { page, close } = await open(browser(), "1&view=handout", language);
      // The nodes drawn only where the step changes them: its lists' live nodes, or an iterator.
      const drawn = await evalAll(page, "#handout .handout-step", (items) => items.map((item) => item.querySelector(".handout-lists") !== null));
      const { pages, texts, coloured } = readPdf(await page.pdf({ format: "A4" }));
      await close();
      const seen = (step) => JSON.stringify([step.lists.map((list) => list.nodes.filter((node) => !node.ghost).map((node) => node.node)),
                                             (step.iterators ?? []).map((it) => [it.name, it.list, it.node, it.valid])]);
      assert.deepEqual(drawn, lesson.steps.map((step, i) => i === 0 || seen(step) !== seen(lesson.steps[i - 1])),
                       `${where}: the steps drawn with their nodes`);
      assert.ok(pages <= PAGES_AT_MOST, `${where}: the handout prints on ${pages} pages`);
      assert.ok(coloured.every((share) => share < 0.001), `${where}: pages printed in colour: ${coloured}`);
      if (!readable(name)) continue;
      const all = texts.join("\n");
      assert.ok(texts[0].includes(w.info), `${where}: the first page does not say ${w.info}`);
      lesson.steps.forEach((step, i) => assert.ok(all.includes(w.step(i + 1)), `${where}: step ${i + 1} is not printed`));
              // main's statements, in order before the first step, and nothing else of the source file.
      const source = squeezed(texts[0].slice(0, texts[0].indexOf(w.step(1))));
      let at = 0;
      for (const statement of MAIN) {
        const found = source.indexOf(squeezed(statement), at);
        assert.ok(found >= 0, `${where}: main's ${statement} is not printed, or not in its place`);
        at = found;
      }
      for (const left of ["\\x", "//", "bad_alloc", "perror", "namespace", "const char", "int main"]) {
        assert.ok(!all.includes(left), `${where}: ${left} is printed`);
      }
    }
  });

  test("a learner's program's handout shows the statements of its main, without their comments", async () => {
    // The swap leaves p invalid: the page sets it again, a step of its own, before the print
    // that copies it.
    const program = "one.push_back(4);print_list(one,p);one.swap(two);print_list(two,p);";
    const { page, close } = await open(browser(), `nums=1,2&prog=${encodeURIComponent(program)}&view=handout`, "zh");
    const shown = await page.evaluate(() => ({
      source: [...document.querySelectorAll("#handout .handout-source > *")].map((line) => line.textContent.trim()),
      steps: [...document.querySelectorAll("#handout .handout-step h3 code")].map((code) => code.textContent),
    }));
    await close();
    assert.ok(shown.steps.includes("one.swap(two);"), `the program did not run: ${shown.steps}`);
    for (const code of shown.steps) assert.ok(shown.source.includes(code), `${code} is not among main's statements`);
    assert.deepEqual(shown.source.filter((line) => line.includes("//")), [], "comments among main's statements");
    assert.ok(shown.source.includes("p = one.end();"), `p set again after the swap is not shown: ${shown.source.join(" | ")}`);
    assert.ok(shown.steps.includes("p = one.end();"), `p set again after the swap is no step: ${shown.steps}`);
  });

  test("on paper console text is dark on light, nodes and statements grey, a node made for two in a double border, and main's lines wrap rather than run past the margin", async () => {
    for (const [fragment, within] of [["1&view=handout", "#handout"], ["1&view=worksheet", "#worksheet"]]) {
      const { page, close } = await open(browser(), fragment, "zh");
      // A4's width less the page's margins, 14 mm each side, at 96 px an inch.
      await page.setViewport({ width: Math.floor((210 - 28) / 25.4 * 96), height: 1000 });
      // Print media: emulated where the protocol can (Chromium's); elsewhere the page's print
      // rules are laid over its screen rules, as printing does.
      if (isChromium(page)) await page.emulateMediaType("print");
      else {
        await page.evaluate(() => {
          const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
            .filter((rule) => rule instanceof CSSMediaRule && rule.media.mediaText === "print")
            .flatMap((rule) => [...rule.cssRules].map((each) => each.cssText));
          const style = document.createElement("style");
          style.textContent = rules.join("\n");
          document.head.append(style);
        });
      }
      assertBlackAndWhite(await printedColours(page, within), `${name}, ${fragment}`);
      // Without colour, a node made for two is told from one made for one by its border, as
      // the legend printed above the lists says.
      const borders = await evalAll(page, `${within} [data-node]:not([data-ghost])`, (nodes) =>
        [...new Map(nodes.map((node) => [node.dataset.node, getComputedStyle(node).borderTopStyle]))]);
      assert.ok(borders.length > 0, `${name}, ${fragment}: no nodes`);
      for (const [node, style] of borders) {
        assert.equal(style, MADE_FOR_TWO.has(node) ? "double" : "solid", `${name}, ${fragment}: node ${node}'s border`);
      }
      assert.ok(borders.some(([node]) => MADE_FOR_TWO.has(node)), `${name}, ${fragment}: no node made for two`);
      if (within === "#handout") {
        const cut = await evalAll(page, "#handout .handout-source > *", (lines) => lines
          .filter((line) => line.scrollWidth > line.clientWidth + 1).map((line) => line.textContent));
        assert.deepEqual(cut, [], `${name}: main's lines run past the margin`);
      }
      await close();
    }
  });

  test("the handout lays out every step of a run, the source once at its start, from each of its addresses, and what each step wrote", async () => {
    const runs = [
      ["view=handout", lesson.steps.map((step) => step.code), "int num[] = {0, 1, 2, 3, 4, 5};"],
      [`nums=${TWELVE}&view=handout`, null, `int num[] = {${TWELVE.replaceAll(",", ", ")}};`],
      [`nums=${TWELVE}&prog=${PROGRAM.join("")}&view=handout`, null, "one.swap(two);"],
    ];
    for (const [fragment, codes, source] of runs) {
      const { page, close } = await open(browser(), fragment);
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
      const { page, close } = await open(browser(), fragment);
      assert.ok(isChromium(page));
      const pdf = await page.pdf({ format: "A4" });
      assert.equal(pageCount(pdf), 1, `${fragment}: a step printed on more than one page`);
      const text = pdfText(pdf);
      expect.push(await evalOne(page, "#statement code", (code) => code.textContent));
      for (const each of expect) assert.ok(text.includes(each), `${fragment}: ${each} is not printed`);
      const controls = await evalAll(page, "label[for=numbers], #builder summary, #next, #code-heading",
                                         (elements) => elements.map((element) => element.textContent.trim()));
      for (const left of controls) assert.ok(!text.includes(left), `${fragment}: ${left} is printed`);
      if (await page.$("#lists [data-ghost]")) await assertGhostsPrintDashed(page, "#lists", fragment);
      await close();
    }
    const { page, close } = await open(browser(), "view=handout");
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

  test("on the worksheet every print's choice shows what it writes: spaces alone as a mark each, read as words", async () => {
    for (const language of ["zh", "en"]) {
      const w = words[language];
      const { page, close } = await open(browser(), "ask=all&view=worksheet", language);
      const choices = await evalAll(page, "#worksheet .sheet-writes > li", (items) => items.map((item) => {
        // What is seen, without what only a screen reader reads, and what is read, without what
        // is hidden from it.
        const [seen, read] = [item.cloneNode(true), item.cloneNode(true)];
        for (const said of seen.querySelectorAll(".sr-only")) said.remove();
        for (const mark of read.querySelectorAll("[aria-hidden=true]")) mark.remove();
        return { seen: seen.textContent.replace(/^[A-H]\. /, ""), read: read.textContent.replace(/^[A-H]\. /, "") };
      }));
      assert.ok(choices.length, `${language}: no print's choices: the test shows nothing`);
      const blank = choices.filter((choice) => !choice.seen.trim());
      assert.deepEqual(blank, [], `${language}: choices printed as empty boxes`);
      // std::endl's choices hold a space alone: a mark to see, a word to hear.
      const spaces = choices.filter((choice) => /^\u2423+$/.test(choice.seen));
      assert.ok(spaces.length, `${language}: no choice is a space alone: the test shows nothing`);
      for (const choice of spaces) assert.equal(choice.read.trim(), w.space, `${language}: a space read as "${choice.read}"`);
      await close();
    }
  });

  test("the worksheet lists the questions its link asks, from an address and from the questions panel, each with the lists before it and, in the answers, after it and a print's letter", async () => {
    const titles = (page) => evalAll(page, "#worksheet > .sheet-questions > li", (items) => items.map((item) => ({
      title: item.querySelector("h2").textContent, nodes: item.querySelectorAll("[data-node]").length,
    })));
    const { page, close } = await open(browser(), "ask=20,24&view=worksheet");
    await assertSheetLists(page, "ask=20,24");
    const listed = await titles(page);
    assert.deepEqual(listed.map((each) => each.title),
                     [`第 1 题（第 20 步） ${lesson.steps[19].code}`, `第 2 题（第 24 步） ${lesson.steps[23].code}`]);
    for (const [i, step] of [[0, 20], [1, 24]]) {
      const before = lesson.steps[step - 2].lists.flatMap((list) => list.nodes.filter((node) => !node.ghost));
      assert.equal(listed[i].nodes, before.length, `step ${step}: not the lists before it`);
    }
    assert.equal(await evalAll(page, "main:not([hidden]), [role=main]:not([hidden])", (all) => all.length), 1,
                 "one main landmark");
    assert.deepEqual(await axeViolations(page), [], "the worksheet: axe-core");
    // The panel's link: the steps ticked there, as a worksheet.
    await page.goto(`${pageUrl}#1`);
    await click(page, "#set-questions summary");
    await page.waitForSelector("#ask-steps input");
    const ticked = await evalAll(page, "#ask-steps input:checked", (boxes) => boxes.map((box) => Number(box.dataset.step) + 1));
    assert.deepEqual(ticked, LESSON_ASKED.byDefault, "the panel's ticks are not the default set");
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
    const { page, close } = await open(browser(), `nums=1,2,3,2&prog=${encodeURIComponent(text)}&ask=5,7,8,9&view=worksheet`);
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
      const { page, close } = await open(browser(), fragment, language);
      const shown = await evalAll(page, "#worksheet > .sheet-questions > li h2",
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
