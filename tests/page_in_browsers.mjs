// The step-through page docs/lesson.html in both browsers a classroom has, Debian's Chromium and
// Firefox ESR, driven by puppeteer-core:
//
//   - the walk: every step, in both languages, at 1366x768 and at a phone's width, shows the run's
//     record (statement, note, nodes with their ghosts, console), each node readable as text, each
//     ghost drawn dashed and each live node solid; a learner's numbers run by the page's engine;
//   - predict mode: every question is asked where the record says a statement destroys, moves or
//     writes, a right guess is marked right and a wrong one wrong, by mouse and by keyboard alone,
//     and the run's tally counts them;
//   - axe-core on every step and every question: no violations;
//   - the statement builder, by mouse and by keyboard: each statement runs and becomes a step, each
//     statement C++ leaves undefined is refused with its reason, the address keeps the program, and
//     the program offered builds with g++ and prints the page's console;
//   - the page loads nothing but itself, and says nothing in the browser's console.
//
//     node tests/page_in_browsers.mjs PAGE LIST_NODES [BROWSER[=PATH]...]
//
// BROWSER is chromium or firefox (both by default), PATH the browser's program (/usr/bin/chromium,
// /usr/bin/firefox-esr).
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { axeSource, launch, lessonData } from "./browsers.mjs";

const [PAGE, LIST_NODES, ...asked] = process.argv.slice(2);
const BROWSERS = (asked.length ? asked : ["chromium", "firefox"]).map((each) => each.split("="));
const pageUrl = pathToFileURL(PAGE).href;
const SIZES = { desktop: { width: 1366, height: 768 }, phone: { width: 390, height: 844 } };
const LANGUAGES = ["zh", "en"];

const lessonSteps = lessonData(PAGE).steps;
const nativeSteps = (numbers) => JSON.parse(execFileSync(LIST_NODES, ["--numbers", numbers.join(",")],
                                                         { encoding: "utf8" })).steps;

const PROMPT = { zh: "请按任意键继续. . .", en: "Press any key to continue . . ." };
const SPOKEN = {
  zh: (node) => `节点 ${node.node}，值 ${node.value}` + (node.ghost ? "，已销毁" : ""),
  en: (node) => `node ${node.node}, value ${node.value}` + (node.ghost ? ", destroyed" : ""),
};
const VERDICT = { zh: { right: "猜对了。", wrong: "没猜对。" }, en: { right: "Right.", wrong: "Not quite." } };

// ---------------------------------------------------------------------------------------------
// What a question's answer is, read from the record: the step before and the step after.

const live = (list) => list.nodes.filter((node) => !node.ghost).map((node) => node.node);

function answerOf(steps, index) {
  const before = steps[index - 1];
  const after = steps[index];
  const destroyed = after.lists.flatMap((list) => list.nodes.filter((n) => n.ghost).map((n) => n.node));
  if (destroyed.length) return { kind: "destroy", nodes: destroyed };
  const was = Object.fromEntries(before.lists.map((list) => [list.name, live(list)]));
  const alive = new Set(Object.values(was).flat());
  const born = after.lists.some((list) => live(list).some((name) => !alive.has(name)));
  const moved = after.lists.filter((list) => live(list).join() !== (was[list.name] || []).join());
  if (moved.length && !born) {
    return { kind: "order", lists: Object.fromEntries(moved.map((list) => [list.name, live(list)])) };
  }
  if (after.pause && !before.pause) return { kind: "print", pause: true };
  if (after.console.length > before.console.length) {
    return { kind: "print", text: after.console.slice(before.console.length) };
  }
  return null;
}

// ---------------------------------------------------------------------------------------------
// The browser.

async function withBrowser(name, body) {
  const browser = await launch(name, programs[name]);
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

// A page in a context of its own (its own storage), set to a language, a size and predict mode.
// Every request it makes and everything it says in the console are kept.
async function open(browser, { language = "zh", size = "desktop", predict = false, fragment = "1" } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const said = [];
  const requests = [];
  page.on("console", (message) => {
    if (["error", "warn", "warning", "assert"].includes(message.type())) {
      said.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => said.push(`uncaught: ${error.message}`));
  page.on("request", (request) => requests.push(request.url()));
  await page.setViewport(SIZES[size]);
  await page.goto(`${pageUrl}#${fragment}`);
  await page.evaluate((language, predict) => {
    localStorage.setItem("list_demo.language", language);
    localStorage.setItem("list_demo.predict", predict ? "on" : "off");
  }, language, predict);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.engine);
  return {
    page,
    // Nothing but the page itself is loaded, and the console stays quiet. A data: address loads
    // nothing from anywhere; Firefox's own style sheet for HTML uses one for a font.
    async close() {
      const others = requests.filter((url) => url.split("#")[0] !== pageUrl && !url.startsWith("data:"));
      await context.close();
      assert.deepEqual(others, [], "the page asked for more than itself");
      assert.deepEqual(said, [], "the browser's console reported errors or warnings");
    },
  };
}

// What the page shows, as a reader sees it.
const readState = (page) => page.evaluate(() => {
  const shownText = (element) => {
    // The text a screen reader gets: all but what is hidden from it.
    const copy = element.cloneNode(true);
    for (const hidden of copy.querySelectorAll("[aria-hidden='true']")) hidden.remove();
    return copy.textContent;
  };
  return {
    hash: location.hash,
    lang: document.documentElement.lang,
    statement: document.querySelector("#statement code").textContent,
    note: document.getElementById("note").textContent,
    console: document.getElementById("console").textContent,
    line: [...document.querySelectorAll("#source li")].findIndex((li) => li.getAttribute("aria-current") === "step") + 1,
    lists: [...document.querySelectorAll("[data-list]")].map((list) => ({
      name: list.dataset.list,
      nodes: [...list.querySelectorAll("[data-node]")].map((node) => ({
        node: node.dataset.node,
        value: Number(node.querySelector(".value").textContent),
        ghost: node.hasAttribute("data-ghost"),
        spoken: shownText(node),
        border: getComputedStyle(node).borderTopStyle,
      })),
    })),
    question: document.getElementById("question").hidden ? null : {
      heading: document.getElementById("question-heading").textContent,
      verdict: document.querySelector("#question .verdict")?.textContent ?? null,
      tally: document.getElementById("tally-box").hidden ? null : document.getElementById("tally").textContent,
      picks: [...document.querySelectorAll("#question [data-pick]")].map((pick) => pick.dataset.pick),
      choices: [...document.querySelectorAll("#question .choice .written")].map((written) => {
        const copy = written.cloneNode(true);
        for (const said of copy.querySelectorAll(".sr-only")) said.remove();
        return copy.textContent.replaceAll("\u21B5", "\n");
      }),
    },
  };
});

// The page shows this recorded step: statement, line, note, console, nodes, ghosts and how each
// node is read and drawn.
function assertShows(state, step, language, where) {
  assert.equal(state.statement, step.code, where);
  assert.equal(state.line, step.line, `${where}: the highlighted line`);
  assert.equal(state.note, step[language], `${where}: the note`);
  assert.equal(state.console, step.console + (step.pause ? PROMPT[language] : ""), `${where}: the console`);
  const plain = (lists) => lists.map((list) => ({
    name: list.name,
    nodes: list.nodes.map(({ node, value, ghost }) => ({ node, value, ghost: Boolean(ghost) })),
  }));
  assert.deepEqual(plain(state.lists), plain(step.lists), `${where}: the nodes`);
  for (const list of state.lists) {
    for (const node of list.nodes) {
      assert.equal(node.spoken, SPOKEN[language](node), `${where}: node ${node.node} as read`);
      // The legend promises dashed boxes for the destroyed nodes.
      assert.equal(node.border, node.ghost ? "dashed" : "solid", `${where}: node ${node.node} as drawn`);
    }
  }
}

async function assertAccessible(page, where) {
  // Moving nodes may be half-way through a fade: look at the page as it is once they stop.
  await page.evaluate(() => { for (const moving of document.getAnimations()) moving.finish(); });
  const violations = await page.evaluate(async (source) => {
    if (!window.axe) new Function(source)();
    const result = await window.axe.run(document, { resultTypes: ["violations"] });
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
  }, axeSource);
  assert.deepEqual(violations, [], `${where}: axe-core`);
}

// ---------------------------------------------------------------------------------------------
// Answering a question, with the mouse or with the keyboard alone.

// Tabs forward to the element, or back where it comes before the focus, as a reader would.
async function pressUntilFocused(page, selector) {
  const back = await page.evaluate((s) => {
    const target = document.querySelector(s);
    const at = document.activeElement;
    return Boolean(target && at && at !== document.body && at !== target &&
                   (at.compareDocumentPosition(target) & Node.DOCUMENT_POSITION_PRECEDING));
  }, selector);
  if (await page.evaluate((s) => document.activeElement?.matches(s), selector)) {
    // Focused by a click or by the page: away and back, so that it is the keyboard's focus.
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
  }
  const seen = [];
  for (let i = 0; i < 100; i++) {
    const focused = await page.evaluate(() => {
      const at = document.activeElement;
      return at ? at.tagName.toLowerCase() + (at.id ? "#" + at.id : "") + (at.dataset.pick ? ` ${at.dataset.pick}` : "") : "nothing";
    });
    seen.push(focused);
    if (await page.evaluate((s) => document.activeElement?.matches(s), selector)) {
      // The focus can be seen where it is.
      const outline = await page.evaluate(() => {
        const style = getComputedStyle(document.activeElement);
        return style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
      });
      assert.ok(outline, `the focus on ${selector} cannot be seen`);
      return;
    }
    if (i < 40 && !back) {
      await page.keyboard.press("Tab");
    } else {
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
    }
  }
  assert.fail(`${selector} could not be reached with Tab; the focus went to ${seen.join(", ")}`);
}

function makeInput(page, keyboard) {
  return {
    keyboard,
    async pick(selector) {
      if (!keyboard) return page.click(selector);
      await pressUntilFocused(page, selector);
      await page.keyboard.press("Enter");
    },
    async choose(selector) {
      if (!keyboard) return page.click(selector);
      await pressUntilFocused(page, `#question input[name="${await page.$eval(selector, (e) => e.name)}"]`);
      // Arrow keys move within a radio group; the first arrow checks the next choice.
      for (let i = 0; i < 12; i++) {
        if (await page.$eval(selector, (e) => e === document.activeElement && e.checked)) return;
        await page.keyboard.press("ArrowDown");
      }
      assert.fail(`${selector} could not be chosen with the arrow keys`);
    },
  };
}

// Answers the question on screen, rightly or wrongly, from the record's answer.
async function answer(page, truth, right, input, where) {
  const state = await readState(page);
  if (truth.kind === "destroy") {
    let pick = truth.nodes;
    if (!right) {
      // One node too many, or one too few where every node goes.
      const spare = state.question.picks.find((name) => !truth.nodes.includes(name));
      pick = spare ? [...truth.nodes, spare] : truth.nodes.slice(1);
    }
    pick = state.question.picks.filter((name) => pick.includes(name));  // first to last
    for (const name of pick) await input.pick(`#question [data-pick="${name}"]`);
  } else if (truth.kind === "order") {
    const lists = Object.keys(truth.lists);
    const all = Object.values(truth.lists).flat();
    // Wrong: all the nodes, reversed, into the other list where there are two, else reversed.
    const placing = right ? truth.lists
      : lists.length > 1 ? { [lists[1]]: [...all].reverse() }
        : { [lists[0]]: [...all].reverse() };
    if (!right && lists.length === 1 && all.length > 1 && all.join() === [...all].reverse().join()) {
      throw new Error(`${where}: no wrong order to give`);
    }
    for (const [name, order] of Object.entries(placing)) {
      if (lists.length > 1) await input.choose(`#question input[name="into"][value="${name}"]`);
      for (const node of order) await input.pick(`#question [aria-labelledby="not-placed"] [data-pick="${node}"]`);
    }
  } else {
    const text = truth.pause ? PROMPT[await page.evaluate(() => document.documentElement.lang === "en" ? "en" : "zh")]
      : truth.text;
    const at = state.question.choices.indexOf(text);
    assert.notEqual(at, -1, `${where}: what it writes is not among the choices ${JSON.stringify(state.question.choices)}`);
    const pick = right ? at : (at + 1) % state.question.choices.length;
    await input.choose(`#question input[name="written"][value="${pick}"]`);
  }
  await input.pick("#check");
}

// Walks a run in predict mode from its first step with →, answering each question rightly where
// right(turn) says so and wrongly elsewhere, and checks each question, each verdict and the tally.
// Returns the tally.
async function predictWalk(page, steps, language, input, right, where) {
  const tally = { right: 0, wrong: 0 };
  for (let i = 1; i < steps.length; i++) {
    const at = `${where}, step ${i + 1}`;
    const step = { ...steps[i], line: lessonSteps[i].line };
    const truth = answerOf(steps, i);
    if (input.keyboard) await page.focus("#next");
    await page.keyboard.press(input.keyboard ? "Enter" : "ArrowRight");
    let state = await readState(page);
    assert.equal(state.statement, step.code, at);
    if (!truth) {
      assert.equal(state.question?.verdict ?? null, null, `${at}: asked where nothing is destroyed, moved or written`);
      assertShows(state, step, language, at);
      continue;
    }
    // Asked: the statement is shown with the lists and console as they were before it.
    assert.ok(state.question && state.question.verdict === null, `${at}: not asked`);
    assert.equal(state.note, "", `${at}: the note gives the answer away`);
    assert.equal(state.console, steps[i - 1].console, `${at}: the console gives the answer away`);
    await assertAccessible(page, `${at}, asked`);
    const guess = right(tally.right + tally.wrong);
    await answer(page, truth, guess, input, at);
    state = await readState(page);
    assert.equal(state.question?.verdict, VERDICT[language][guess ? "right" : "wrong"],
                 `${at}: a ${guess ? "right" : "wrong"} ${truth.kind} guess`);
    tally[guess ? "right" : "wrong"]++;
    assertShows(state, step, language, `${at}, answered`);
    await assertAccessible(page, `${at}, answered`);
  }
  const asked = tally.right + tally.wrong;
  const expected = language === "zh" ? `${asked} 题里猜对了 ${tally.right} 题。` : `${tally.right} of ${asked} right.`;
  assert.equal((await readState(page)).question?.tally, expected, `${where}: the tally`);
  return expected;
}

// ---------------------------------------------------------------------------------------------
// The statement builder.

const readBuilder = (page) => page.evaluate(() => ({
  hash: location.hash,
  statements: [...document.querySelectorAll("#b-statements code")].map((code) => code.textContent),
  message: document.getElementById("b-message").textContent,
  statement: document.querySelector("#statement code").textContent,
  one: [...document.querySelectorAll('[data-list="one"] [data-node]:not([data-ghost])')]
    .map((node) => Number(node.querySelector(".value").textContent)),
  program: document.getElementById("program").textContent,
  console: document.getElementById("console").textContent,
}));

// Chooses an option of a select by the keyboard alone: Tab to it, then the arrow keys.
async function chooseByKeys(page, selector, value) {
  await pressUntilFocused(page, selector);
  for (let i = 0; i < 40; i++) {
    if (await page.$eval(selector, (select, value) => select.value === value, String(value))) return;
    const before = await page.$eval(selector, (select) => select.selectedIndex);
    const wanted = await page.$eval(selector, (select, value) =>
      [...select.options].findIndex((option) => option.value === value), String(value));
    await page.keyboard.press(wanted > before ? "ArrowDown" : "ArrowUp");
  }
  assert.fail(`${selector} could not be set to ${value} with the arrow keys`);
}

// What a program prints when g++ builds it as C++98 with warnings as errors.
function buildAndRun(program) {
  const work = mkdtempSync(join(tmpdir(), "built-"));
  writeFileSync(join(work, "list_demo.cpp"), program);
  execFileSync(process.env.CXX || "g++", ["-std=c++98", "-Wall", "-Wextra", "-pedantic-errors", "-Werror",
                                           "-o", join(work, "list_demo"), join(work, "list_demo.cpp")]);
  // The pause has no command on Linux: the shell says so on standard error, which is not kept.
  return execFileSync(join(work, "list_demo"), { encoding: "latin1", stdio: ["ignore", "pipe", "ignore"] });
}

// ---------------------------------------------------------------------------------------------

const programs = Object.fromEntries(BROWSERS.filter(([, path]) => path));
for (const [name] of BROWSERS) {
  test(`${name}: every step shows the record, readable and drawn as the legend says, with no axe-core violation`, async () => {
    await withBrowser(name, async (browser) => {
      for (const language of LANGUAGES) {
        for (const size of Object.keys(SIZES)) {
          const { page, close } = await open(browser, { language, size });
          for (let i = 0; i < lessonSteps.length; i++) {
            const where = `${name}, ${language}, ${size}, step ${i + 1}`;
            const state = await readState(page);
            assert.equal(state.hash, `#${i + 1}`, where);
            assert.equal(state.lang, language === "zh" ? "zh-CN" : "en", where);
            assert.equal(state.question, null, `${where}: a question outside predict mode`);
            assertShows(state, lessonSteps[i], language, where);
            await assertAccessible(page, where);
            await page.keyboard.press("ArrowRight");
          }
          await close();
        }
      }
    });
  });

  test(`${name}: a learner's numbers are run by the page's engine as the native program runs them`, async () => {
    await withBrowser(name, async (browser) => {
      const numbers = [3, 3, -1, 3, 0, 0];
      const steps = nativeSteps(numbers);
      const { page, close } = await open(browser, { fragment: `nums=${numbers.join(",")}&step=1` });
      for (let i = 0; i < steps.length; i++) {
        const where = `${name}, numbers ${numbers}, step ${i + 1}`;
        const state = await readState(page);
        assert.equal(state.hash, `#nums=${numbers.join(",")}&step=${i + 1}`, where);
        // The engine's steps take their lines from the lesson's, statement for statement.
        assertShows(state, { ...steps[i], line: lessonSteps[i].line }, "zh", where);
        await page.keyboard.press("ArrowRight");
      }
      await close();
    });
  });

  test(`${name}: predict mode asks before each statement that destroys, moves or writes, and marks the guess`, async () => {
    await withBrowser(name, async (browser) => {
      const configurations = [
        ...LANGUAGES.flatMap((language) => Object.keys(SIZES).map((size) => ({ language, size, keyboard: false }))),
        { language: "zh", size: "desktop", keyboard: true },
      ];
      for (const { language, size, keyboard } of configurations) {
        const where = `${name}, ${language}, ${size}${keyboard ? ", keyboard" : ""}`;
        const { page, close } = await open(browser, { language, size, predict: true });
        // Right and wrong by turns.
        const expected = await predictWalk(page, lessonSteps, language, makeInput(page, keyboard),
                                           (turn) => turn % 2 === 0, where);
        // Kept for the session: a reload shows the same tally and asks nothing again.
        await page.reload();
        await page.waitForFunction(() => document.documentElement.dataset.engine);
        assert.equal((await readState(page)).question?.tally, expected, `${where}: the tally after a reload`);
        await page.keyboard.press("Home");
        for (let i = 1; i < lessonSteps.length; i++) {
          await page.keyboard.press("ArrowRight");
          assert.notEqual((await readState(page)).question?.verdict, null, `${where}, step ${i + 1}: asked again`);
        }
        await close();
      }
    });
  });

  test(`${name}: predict mode is switched on with one control, remembered, and asks about a learner's numbers too`, async () => {
    await withBrowser(name, async (browser) => {
      const numbers = [2, 2, 0, 2];
      const { page, close } = await open(browser, { fragment: `nums=${numbers.join(",")}&step=1` });
      const pressed = () => page.$eval("#predict", (button) => button.getAttribute("aria-pressed"));
      assert.equal(await pressed(), "false");
      await page.click("#predict");
      assert.equal(await pressed(), "true");
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.engine);
      assert.equal(await pressed(), "true", "predict mode after a reload");
      const expected = await predictWalk(page, nativeSteps(numbers), "zh", makeInput(page, false),
                                         () => true, `${name}, numbers ${numbers}`);
      assert.match(expected, /^(\d+) 题里猜对了 \1 题。$/);
      await close();

      // → again while asked shows the step without a guess, and the tally counts it as skipped.
      const lesson = await open(browser, { fragment: "19", predict: true });
      await lesson.page.keyboard.press("ArrowRight");
      assert.equal((await readState(lesson.page)).question?.verdict, null, "step 20 not asked");
      await lesson.page.keyboard.press("ArrowRight");
      const state = await readState(lesson.page);
      assert.equal(state.question?.verdict, "这一题没有猜，直接看了结果。");
      assertShows(state, lessonSteps[19], "zh", `${name}, step 20 skipped`);
      await lesson.page.keyboard.press("End");
      assert.equal((await readState(lesson.page)).question?.tally, "0 题里猜对了 0 题，另有 1 题没猜。");
      await lesson.close();
    });
  });

  test(`${name}: a learner builds a program with the mouse and with the keyboard alone; the address and the program offered keep it`, async () => {
    await withBrowser(name, async (browser) => {
      const { page, close } = await open(browser, { fragment: "1" });
      await page.click("#builder summary");
      // The mouse: an operation, a value, and a position by clicking the node it names.
      await page.select("#b-operation", "0");  // push_back
      await page.$eval("#b-value", (field) => { field.value = ""; });
      await page.type("#b-value", "9");
      await page.click("#b-add");
      let state = await readBuilder(page);
      assert.equal(state.statement, "one.push_back(9);");
      assert.deepEqual(state.one, [0, 1, 2, 3, 4, 5, 9]);
      await page.select("#b-operation", "4");  // insert
      await page.click('[data-list="one"] [data-node="c"]');
      await page.$eval("#b-value", (field) => { field.value = "5"; });
      await page.click("#b-add");
      state = await readBuilder(page);
      assert.equal(state.statement, "one.insert(at(one, 2), 5);");
      assert.deepEqual(state.one, [0, 1, 5, 2, 3, 4, 5, 9]);
      // The keyboard alone: erase at one.begin(), then sort(std::greater<int>()).
      await chooseByKeys(page, "#b-operation", 5);  // erase
      await chooseByKeys(page, "#b-position", -2);  // one.begin()
      await pressUntilFocused(page, "#b-add");
      await page.keyboard.press("Enter");
      await chooseByKeys(page, "#b-operation", 9);  // sort(std::greater<int>())
      await pressUntilFocused(page, "#b-add");
      await page.keyboard.press("Enter");
      await chooseByKeys(page, "#b-operation", 17);  // print_list
      await pressUntilFocused(page, "#b-add");
      await page.keyboard.press("Enter");
      state = await readBuilder(page);
      const built = ["one.push_back(9);", "one.insert(at(one, 2), 5);", "one.erase(one.begin());",
                     "one.sort(std::greater<int>());", "print_list(one, one.end());"];
      assert.deepEqual(state.statements, built);
      assert.deepEqual(state.one, [9, 5, 5, 4, 3, 2, 1]);
      assert.equal(state.console, "9 5 5 4 3 2 1 ");
      await assertAccessible(page, `${name}, the builder with a program`);
      assert.equal(state.hash, "#nums=0,1,2,3,4,5&prog=one.push_back(9);one.insert(at(one,2),5);" +
                               "one.erase(one.begin());one.sort(std::greater%3Cint%3E());" +
                               "print_list(one,one.end());&step=9");
      // The address is the program: a reload, and another browser context, show the same.
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.engine === "ready");
      assert.deepEqual((await readBuilder(page)).statements, built);
      const other = await open(browser, { fragment: state.hash.slice(1) });
      const again = await readBuilder(other.page);
      assert.deepEqual([again.statements, again.one, again.program], [built, state.one, state.program]);
      await other.close();
      // The program offered builds and prints what the page's console shows at its end.
      await page.keyboard.press("End");
      assert.equal(buildAndRun(state.program) + PROMPT.zh, (await readBuilder(page)).console);
      await close();
    });
  });

  test(`${name}: each statement that C++ leaves undefined is refused with its reason, and the program stays as it was`, async () => {
    await withBrowser(name, async (browser) => {
      const start = "nums=3,1,2&prog=one.push_back(0);";
      const { page, close } = await open(browser, { fragment: start });
      const before = await readBuilder(page);
      assert.deepEqual(before.statements, ["one.push_back(0);"]);
      const refuse = async (fields, expected) => {
        for (const [selector, value] of fields) {
          if (selector === "#b-value" || selector === "#b-count") await page.$eval(selector, (f, v) => { f.value = v; }, value);
          else await page.select(selector, String(value));
        }
        await page.click("#b-add");
        const now = await readBuilder(page);
        assert.match(now.message, expected, JSON.stringify(fields));
        assert.deepEqual([now.statements, now.hash.replace(/&step=\d+$/, "")],
                         [before.statements, before.hash.replace(/&step=\d+$/, "")], "the program changed");
      };
      await refuse([["#b-list", 1], ["#b-operation", 3]], /^two\.pop_front\(\); 不能运行：two 是空的。/);
      await refuse([["#b-list", 0], ["#b-operation", 5], ["#b-position", -1]], /^one\.erase\(one\.end\(\)\); 不能运行：end\(\) 不指向任何节点/);
      await refuse([["#b-operation", 12], ["#b-other", 0]], /^one\.splice\(.*, one\); 不能运行：splice\(位置, x\) 要求 x 不是 one 自己/);
      await refuse([["#b-operation", 13], ["#b-other", 1]], /^one\.splice\(.*, two, at\(two, 0\)\); 不能运行：two 只有 0 个节点/);
      await refuse([["#b-operation", 14], ["#b-other", 1]], /^one\.merge\(two\); 不能运行：merge 要求两个链表都已按升序排好，而 one 没有/);
      await refuse([["#b-operation", 14], ["#b-other", 0]], /^one\.merge\(one\); 不能运行：C\+\+98 没有规定/);
      await refuse([["#b-operation", 6], ["#b-count", "65"]], /^one\.resize\(65\); 不能运行：本页最多 64 个节点/);
      // A statement goes with its remove button; with none left, the run is the numbers' own.
      await page.click("#b-statements button");
      assert.deepEqual((await readBuilder(page)).statements, []);
      assert.match((await readBuilder(page)).hash, /^#nums=3,1,2&step=\d+$/);
      await close();

      // Not when a later statement needs it: the pop needs the node the push made.
      const needed = await open(browser, { fragment: "nums=&prog=one.push_back(1);one.pop_back();" });
      await needed.page.click("#b-statements button");
      const kept = await readBuilder(needed.page);
      assert.deepEqual(kept.statements, ["one.push_back(1);", "one.pop_back();"]);
      assert.match(kept.message, /^不能删除 one\.push_back\(1\);：删掉它之后，one\.pop_back\(\); 不能运行：one 是空的。/);
      await needed.close();

      // Spaces in an address do not matter, and the lesson's print_list(one, p) is a print.
      const spaced = await open(browser, { fragment: "nums=3,1,2&prog=one.push_back(%207%20)%20;%20print_list(one,%20p);" });
      assert.deepEqual((await readBuilder(spaced.page)).statements, ["one.push_back(7);", "print_list(one, one.end());"]);
      await spaced.close();

      // An address that is wrong in part opens on what can be read and says what could not.
      const forty = "two.push_back(1);".repeat(40);
      const cases = [
        ["nums=3&prog=one.sort();one.frobnicate();one.reverse();", ["one.sort();"], /^地址里的第 2 条语句没有运行：看不懂“one.frobnicate\(\)”。/],
        ["nums=3&prog=one.insert(at(one,5),1);", [], /^地址里的第 1 条语句没有运行：one.insert\(at\(one, 5\), 1\); 不能运行：位置超出了 one 的末尾。/],
        ["nums=&prog=one.push_back(1);two.pop_back();", ["one.push_back(1);"], /^地址里的第 2 条语句没有运行：two.pop_back\(\); 不能运行：two 是空的。/],
        ["nums=1&prog=one.insert(two.begin(),1);", [], /^地址里的第 1 条语句没有运行：two.begin\(\) 不是 one 里的位置/],
        ["nums=1&prog=one.sort()", [], /^地址里的第 1 条语句没有运行：“one.sort\(\)”后面缺少分号。/],
        [`nums=1&prog=${forty}one.sort();${"x".repeat(100000)};`, Array(40).fill("two.push_back(1);"), /^最多 40 条语句。/],
      ];
      for (const [fragment, statements, expected] of cases) {
        const { page, close } = await open(browser);
        // Followed as a link in the page is: a reload would open the address the page wrote since.
        await page.evaluate((fragment) => { location.hash = fragment; }, fragment);
        await page.waitForFunction(() => document.getElementById("b-message").textContent !== "");
        const state = await readBuilder(page);
        assert.deepEqual(state.statements, statements, fragment.slice(0, 80));
        assert.match(state.message, expected, fragment.slice(0, 80));
        await close();
      }
    });
  });
}
