// The worksheet and the handout as a teacher prints them to A4 from the browser, in both languages,
// read back from the PDF with poppler-utils (its text from Chromium's PDFs only; see readable):
//
//   - the lesson's default worksheet (its twelve questions) and its answer key on four pages at
//     most: the lines for the class, the name and the student number; several questions a page;
//     the key by letter ("答案：B；理由：C"); reasons in one order on every question;
//   - the lesson's handout on four pages at most: main's statements as src/main.cpp has them and
//     nothing else of the file, no line cut at the margin, the nodes drawn only where a step
//     changes them;
//   - in black and white: console text dark on light, nodes and statements in grey alone, a node
//     made for two told by its double border.
//
//     node tests/page_paper.mjs --page PAGE [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, poppler-utils (pdfinfo, pdftotext, pdftoppm), and
// `npm ci --prefix tests`.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { click, isChromium, launch, lessonData, newTab, waitForEngine } from "./lesson_page.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const BROWSERS = (positionals.length ? positionals : ["chromium", "firefox"]).map((each) => each.split("="));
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
  const { page, close } = await newTab(browser);
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(`${pageUrl}#${fragment}`);
  if (language === "en") await click(page, "#language");
  await waitForEngine(page);
  return { page, close };
}

// Firefox's PDFs draw their type right, but map the glyphs of its CJK fonts, which it uses for
// Latin text too where the system's language is Chinese, to no text that pdftotext can read back:
// there the pages, the colours and the layout are checked, and the text in Chromium only.
const readable = (name) => name === "chromium";

for (const [name, path] of BROWSERS) {
  describe(name, () => {
    let browser;
    before(async () => { browser = await launch(name, path); });
    after(async () => { await browser?.close(); });

    test("the lesson's worksheet prints as an exercise sheet, its key by letter, on at most four A4 pages in black and white, in both languages", async () => {
      for (const language of ["zh", "en"]) {
        const w = WORDS[language];
        const { page, close } = await open(browser, "1&view=worksheet", language);
        // How many questions there are, how many offer a print's choices and how many reasons.
        const [asked, choosing, reasoned] = await page.$eval("#worksheet > .sheet-questions", (list) =>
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
        const { page, close } = await open(browser, fragment, "zh");
        // Each question's reasons, in the order lettered, without their letters.
        const lists = await page.$$eval("#worksheet > .sheet-questions > li .sheet-reasons", (all) =>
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
        const { page, close } = await open(browser, "1&view=handout", language);
        // The nodes drawn only where the step changes them: its lists' live nodes, or an iterator.
        const drawn = await page.$$eval("#handout .handout-step", (items) => items.map((item) => item.querySelector(".handout-lists") !== null));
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
      // The swap makes the page set p again on a line of its own, with a comment after it.
      const program = "one.push_back(4);print_list(one,p);one.swap(two);print_list(two,p);";
      const { page, close } = await open(browser, `nums=1,2&prog=${encodeURIComponent(program)}&view=handout`, "zh");
      const shown = await page.evaluate(() => ({
        source: [...document.querySelectorAll("#handout .handout-source > *")].map((line) => line.textContent.trim()),
        steps: [...document.querySelectorAll("#handout .handout-step h3 code")].map((code) => code.textContent),
      }));
      await close();
      assert.ok(shown.steps.includes("one.swap(two);"), `the program did not run: ${shown.steps}`);
      for (const code of shown.steps) assert.ok(shown.source.includes(code), `${code} is not among main's statements`);
      assert.deepEqual(shown.source.filter((line) => line.includes("//")), [], "comments among main's statements");
      assert.ok(shown.source.includes("p = one.end();"), `p set again after the swap is not shown: ${shown.source.join(" | ")}`);
    });

    test("on paper console text is dark on light, nodes and statements grey, a node made for two in a double border, and main's lines wrap rather than run past the margin", async () => {
      for (const [fragment, within] of [["1&view=handout", "#handout"], ["1&view=worksheet", "#worksheet"]]) {
        const { page, close } = await open(browser, fragment, "zh");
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
        const borders = await page.$$eval(`${within} [data-node]:not([data-ghost])`, (nodes) =>
          [...new Map(nodes.map((node) => [node.dataset.node, getComputedStyle(node).borderTopStyle]))]);
        assert.ok(borders.length > 0, `${name}, ${fragment}: no nodes`);
        for (const [node, style] of borders) {
          assert.equal(style, MADE_FOR_TWO.has(node) ? "double" : "solid", `${name}, ${fragment}: node ${node}'s border`);
        }
        assert.ok(borders.some(([node]) => MADE_FOR_TWO.has(node)), `${name}, ${fragment}: no node made for two`);
        if (within === "#handout") {
          const cut = await page.$$eval("#handout .handout-source > *", (lines) => lines
            .filter((line) => line.scrollWidth > line.clientWidth + 1).map((line) => line.textContent));
          assert.deepEqual(cut, [], `${name}: main's lines run past the margin`);
        }
        await close();
      }
    });
  });
}
