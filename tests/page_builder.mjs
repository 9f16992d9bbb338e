// The statement builder of docs/lesson.html, in Debian's Chromium and Firefox ESR (CTest names one
// a test):
//
//   - a program built by mouse and by keyboard alone: each statement runs and becomes a step, the
//     positions offered name the nodes as the program leaves them, the address keeps the program
//     (and a learner's iterators), and the program offered builds with g++ (libstdc++) and
//     clang++-19 (libc++) and prints the page's console;
//   - each statement C++ leaves undefined refused with its reason, the program kept as it was;
//   - statements typed as C++, good and bad, each bad one kept in the box with its reason beside it;
//     a statement changed in place and another inserted before one, by keyboard;
//   - each run an entry in the history and each step none; a program's address with no step opens
//     at its first statement;
//   - axe-core on the builder, a refusal and a typed statement refused.
//
//     node tests/page_builder.mjs --page PAGE --cxx CXX --clang CLANG19 [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { parseArgs } from "node:util";
import { inEachBrowser } from "./in_browsers.mjs";
import { PROMPT, buildAndRun, click, compilers, evalAll, evalOne, frameDrawn, readBuilder, readState,
         waitForEngine } from "./lesson_page.mjs";
import { accessibleOnce, lessonPage, pressUntilFocused } from "./showing_steps.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, cxx: { type: "string" }, clang: { type: "string" } },
  allowPositionals: true,
});
const COMPILERS = compilers(options.cxx, options.clang);
const { lessonSteps, open, load } = lessonPage(options.page);

inEachBrowser(positionals, ({ name, browser }) => {
  const assertAccessible = accessibleOnce();
  // What cannot differ between browsers (the engine's runs, which are one WebAssembly module, and
  // the words and verdicts the page's script works out) is checked in full in Chromium; Firefox
  // checks what the browsers can differ in: layout, keys, focus and the mouse.
  const inFull = name === "chromium";

  // Chooses an option of a select by the keyboard alone: Tab to it, then the arrow keys.
  async function chooseByKeys(page, selector, value) {
    await pressUntilFocused(page, selector);
    for (let i = 0; i < 40; i++) {
      const [now, wanted] = await evalOne(page, selector, (select, value) =>
        [select.selectedIndex, [...select.options].findIndex((option) => option.value === value)], String(value));
      if (now === wanted) return;
      await page.keyboard.press(wanted > now ? "ArrowDown" : "ArrowUp");
    }
    assert.fail(`${selector} could not be set to ${value} with the arrow keys`);
  }

  test("a learner builds a program with the mouse and with the keyboard alone; the address and the program offered keep it", async () => {
    const { page, close } = await open(browser(), { fragment: "1" });
    await click(page, "#builder summary");
    // The mouse: an operation, a value, and a position by clicking the node it names.
    await page.select("#b-operation", "0");  // push_back
    await evalOne(page, "#b-value", (field) => { field.value = ""; });
    await page.type("#b-value", "9");
    await click(page, "#b-add");
    let state = await readBuilder(page);
    assert.equal(state.statement, "one.push_back(9);");
    assert.deepEqual(state.one, [0, 1, 2, 3, 4, 5, 9]);
    await page.select("#b-operation", "4");  // insert
    await click(page, '[data-list="one"] [data-node="c"]');
    await evalOne(page, "#b-value", (field) => { field.value = "5"; });
    await click(page, "#b-add");
    state = await readBuilder(page);
    assert.equal(state.statement, "one.insert(at(one, 2), 5);");
    assert.deepEqual(state.one, [0, 1, 5, 2, 3, 4, 5, 9]);
    // The positions offered name one's nodes as the program now leaves them, then end(), then
    // the iterators held in one: the lesson's p, at its end().
    const positions = await evalAll(page, "#b-position option", (options) => options.map((option) => option.textContent));
    assert.deepEqual(positions.map((text) => text.match(/（(-?\d+)）$/)?.[1]).map((value) => value && Number(value)),
                     [...state.one, undefined, undefined], positions.join(" | "));
    assert.equal(positions[positions.length - 1], "p → one.end()");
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
                   "one.sort(std::greater<int>());", "print_list(one, p);"];
    assert.deepEqual(state.statements, built);
    assert.deepEqual(state.one, [9, 5, 5, 4, 3, 2, 1]);
    assert.equal(state.console, "9 5 5 4 3 2 1 ");
    await assertAccessible(page, ["the builder"], "the builder with a program");
    assert.equal(state.hash, "#nums=0,1,2,3,4,5&prog=one.push_back(9);one.insert(at(one,2),5);" +
                             "one.erase(one.begin());one.sort(std::greater%3Cint%3E());" +
                             "print_list(one,p);&step=9");
    // The address is the program: a reload, and another browser context, show the same.
    await page.reload();
    await waitForEngine(page, "ready");
    assert.deepEqual((await readBuilder(page)).statements, built);
    const other = await open(browser(), { fragment: state.hash.slice(1), ownContext: true });
    const again = await readBuilder(other.page);
    assert.deepEqual([again.statements, again.one, again.program], [built, state.one, state.program]);
    await other.close();
    // The program offered builds and prints what the page's console shows at its end.
    await page.keyboard.press("End");
    const console = (await readBuilder(page)).console;
    for (const [compiler, command] of Object.entries(COMPILERS)) {
      const output = new TextDecoder("gbk").decode(await buildAndRun(command, state.program));
      assert.equal(output + PROMPT.zh, console, `the program built by ${compiler}`);
    }
    await close();
  });

  test("a learner declares an iterator in the builder, moves it and erases its node, and is refused its use after; the address keeps the declaration", async () => {
    const { page, close } = await open(browser(), { fragment: "nums=3,1,2&prog=one.sort();" });
    // A program's address opens the builder.
    assert.equal(await evalOne(page, "#builder", (details) => details.open), true);
    const operation = (label) => evalAll(page, "#b-operation option", (options, label) =>
      options.find((option) => option.textContent === label).value, label);
    const add = async (label, fields = []) => {
      await page.select("#b-operation", await operation(label));
      for (const [selector, value] of fields) await page.select(selector, value);
      await click(page, "#b-add");
      return readBuilder(page);
    };
    // The iterators offered to an operation that moves one.
    const iterators = async () => {
      await page.select("#b-operation", await operation("++it"));
      return evalAll(page, "#b-iterator option", (options) => options.map((option) => option.textContent));
    };
    // one is 1 2 3 after the sort: c holds 2.
    let state = await add("std::list<int>::iterator it = …", [["#b-position", "1"]]);
    assert.equal(state.statement, "std::list<int>::iterator it = at(one, 1);");
    // The next name offered is one not taken.
    assert.equal(await evalOne(page, "#b-name", (field) => field.value), "q");
    assert.deepEqual(await iterators(), ["it → c（2）", "p → one.end()"]);
    state = await add("++it");
    assert.equal(state.statement, "++it;");
    assert.deepEqual(await iterators(), ["it → a（3）", "p → one.end()"]);
    state = await add("erase(pos)", [["#b-position", "it"]]);
    assert.equal(state.statement, "one.erase(it);");
    assert.deepEqual(state.one, [1, 2]);
    assert.deepEqual(await iterators(), ["it（已失效）", "p → one.end()"]);
    const built = state.statements;
    state = await add("*it = v", [["#b-iterator", "it"]]);
    assert.match(state.message, /^第 5 句 \*it = 7; 不能运行：it 在第 4 句 one\.erase\(it\); 之后就失效了。/);
    assert.deepEqual(state.statements, built);
    assert.match(state.hash, /prog=one\.sort\(\);std::list%3Cint%3E::iterator%20it=at\(one,1\);\+\+it;one\.erase\(it\);/);
    await page.reload();
    await waitForEngine(page, "ready");
    assert.deepEqual((await readBuilder(page)).statements, built);
    await close();
  });

  test("each statement that C++ leaves undefined is refused with its reason, and the program stays as it was", async () => {
    const start = "nums=3,1,2&prog=one.push_back(0);";
    const { page, close } = await open(browser(), { fragment: start });
    const before = await readBuilder(page);
    assert.deepEqual(before.statements, ["one.push_back(0);"]);
    const refuse = async (fields, expected) => {
      for (const [selector, value] of fields) {
        if (selector === "#b-value" || selector === "#b-count") await evalOne(page, selector, (f, v) => { f.value = v; }, value);
        else await page.select(selector, String(value));
      }
      await click(page, "#b-add");
      const now = await readBuilder(page);
      assert.match(now.message, expected, JSON.stringify(fields));
      assert.deepEqual([now.statements, now.hash.replace(/&step=\d+$/, "")],
                       [before.statements, before.hash.replace(/&step=\d+$/, "")], "the program changed");
    };
    // Each refusal the builder's fields can reach; in Firefox the first, since the others are
    // the engine's, one WebAssembly module in both browsers.
    const refusals = [
      [[["#b-list", 1], ["#b-operation", 3]], /^第 2 句 two\.pop_front\(\); 不能运行：two 是空的。/],
      [[["#b-list", 0], ["#b-operation", 5], ["#b-position", -1]], /^第 2 句 one\.erase\(one\.end\(\)\); 不能运行：end\(\) 不指向任何节点/],
      [[["#b-operation", 12], ["#b-other", 0]], /^第 2 句 one\.splice\(.*, one\); 不能运行：splice\(位置, x\) 要求 x 不是 one 自己/],
      [[["#b-operation", 13], ["#b-other", 1]], /^第 2 句 one\.splice\(.*, two, at\(two, 0\)\); 不能运行：two 是空的/],
      [[["#b-operation", 14], ["#b-other", 1]], /^第 2 句 one\.merge\(two\); 不能运行：merge 要求两个链表都已按升序排好，而 one 没有/],
      [[["#b-operation", 14], ["#b-other", 0]], /^第 2 句 one\.merge\(one\); 不能运行：C\+\+98 没有规定/],
      [[["#b-operation", 6], ["#b-count", "65"]], /^第 2 句 one\.resize\(65\); 不能运行：本页最多 64 个节点/],
      [[["#b-operation", 6], ["#b-count", "-1"]], /^第 2 句 one\.resize\(-1\); 不能运行：个数不能是负数。$/],
    ];
    for (const [n, [fields, expected]] of refusals.entries()) {
      if (!inFull && n > 0) break;
      await refuse(fields, expected);
      if (n === 0) await assertAccessible(page, ["a refusal in the builder"], "a refusal in the builder");
    }
    // A statement goes with its remove button; with none left, the run is the numbers' own.
    await click(page, "#b-statements [data-remove]");
    assert.deepEqual((await readBuilder(page)).statements, []);
    assert.match((await readBuilder(page)).hash, /^#nums=3,1,2&step=\d+$/);
    await close();

    // Not when a later statement needs it: the pop needs the node the push made.
    const needed = await open(browser(), { fragment: "nums=&prog=one.push_back(1);one.pop_back();" });
    await click(needed.page, "#b-statements [data-remove]");
    const kept = await readBuilder(needed.page);
    assert.deepEqual(kept.statements, ["one.push_back(1);", "one.pop_back();"]);
    assert.match(kept.message, /^不能删除 one\.push_back\(1\);：删掉它之后，第 1 句 one\.pop_back\(\); 不能运行：one 是空的。/);
    await needed.close();

    // Spaces in an address do not matter, and the lesson's print_list(one, p) is a print.
    const spaced = await open(browser(), { fragment: "nums=3,1,2&prog=one.push_back(%207%20)%20;%20print_list(one,%20p);" });
    assert.deepEqual((await readBuilder(spaced.page)).statements, ["one.push_back(7);", "print_list(one, p);"]);
    await spaced.close();
  });

  // The text box as the page has it: its text, whether it is marked wrong, and what describes it.
  const readBox = (page) => evalOne(page, "#b-text", (box) => ({
    text: box.value, invalid: box.getAttribute("aria-invalid"),
    described: document.getElementById(box.getAttribute("aria-describedby"))?.getAttribute("role"),
  }));
  const typeStatements = async (page, text) => {
    await evalOne(page, "#b-text", (box, text) => { box.value = text; }, text);
    await page.focus("#b-text");
    await page.keyboard.press("Enter");
  };

  test("statements typed as C++ run at Enter; one that does not read or run keeps its text, with the reason beside it", async () => {
    const start = "nums=3,1,2&prog=one.push_back(0);";
    const { page, close } = await open(browser(), { fragment: start });
    const before = await readBuilder(page);
    const good = [
      ["std::cout << std::endl;", ["std::cout << std::endl;"], "\n"],
      ["  two . push_back ( -5 ) ;print_list( two ,p ) ;", ["two.push_back(-5);", "print_list(two, p);"], "-5 "],
      ["one.sort(); print_list(one, p);std :: cout<<std::endl ;",
       ["one.sort();", "print_list(one, p);", "std::cout << std::endl;"], "0 1 2 3 \n"],
      ["one.insert(at(one, 3), 7);two.push_back(4);one.splice(one.begin(), two, at(two, 0));",
       ["one.insert(at(one, 3), 7);", "two.push_back(4);", "one.splice(one.begin(), two, at(two, 0));"], ""],
    ];
    for (const [text, statements, wrote] of good) {
      await typeStatements(page, text);
      const now = await readBuilder(page);
      assert.deepEqual([now.message, now.statements], ["", [...before.statements, ...statements]], text);
      assert.equal(now.console, before.console + wrote, text);
      assert.deepEqual(await readBox(page), { text: "", invalid: null, described: "alert" }, text);
      await load(page, start);
    }
    const forty = "one.clear();".repeat(40);
    const bad = [
      ["one.frob();", /^第 2 句：“one\.frob\(\)”不是本页能运行的语句。$/],
      ["one.sort(); one.push_back(2147483648);", /^第 3 句：2147483648 超出了 int 的范围/],
      ["one.insert(two.begin(), 1);", /^第 2 句：two\.begin\(\) 不是 one 里的位置/],
      ["one.sort()", /^第 2 句：“one\.sort\(\)”后面缺少分号。$/],
      [forty, /^最多 40 条语句。$/],
      ["one.push_back(1); two.pop_back();", /^第 3 句 two\.pop_back\(\); 不能运行：two 是空的。/],
    ];
    for (const [text, says] of bad) {
      await typeStatements(page, text);
      const now = await readBuilder(page);
      assert.match(now.message, says, text);
      assert.deepEqual([now.statements, now.hash], [before.statements, before.hash], `${text}: the program changed`);
      assert.deepEqual(await readBox(page), { text, invalid: "true", described: "alert" }, text);
    }
    await assertAccessible(page, ["a typed statement refused"], "a typed statement refused");
    await close();
  });

  test("a statement is changed in place and another inserted before one, by keyboard, and one that does not read there is numbered as it would stand; the program offered prints the page's console", async () => {
    // Two prints with nothing between them run together: 1 2 2 1.
    const { page, close } = await open(browser(), { fragment: "nums=1,2&prog=print_list(one,p);one.reverse();print_list(one,p);" });
    assert.equal((await readBuilder(page)).console, "1 2 ");  // its first statement
    const edit = async (selector, text) => {
      await pressUntilFocused(page, selector);
      await page.keyboard.press("Enter");
      assert.equal(await page.evaluate(() => document.activeElement.id), "b-text", selector);
      if (text === null) return;
      await page.keyboard.down("Control");
      await page.keyboard.press("a");
      await page.keyboard.up("Control");
      await page.keyboard.type(text);
      await page.keyboard.press("Enter");
    };
    await edit('[data-edit="2"]:not([data-replace])', "std::cout << std::endl;");
    let now = await readBuilder(page);
    assert.deepEqual(now.statements, ["print_list(one, p);", "one.reverse();", "std::cout << std::endl;", "print_list(one, p);"]);
    assert.equal(now.statement, "std::cout << std::endl;");
    // The change mode shows the statement's text; Escape leaves it unchanged.
    await edit('[data-edit="1"][data-replace]', null);
    assert.equal((await readBox(page)).text, "one.reverse();");
    assert.equal(await evalOne(page, "#b-text-label", (label) => label.textContent), "修改第 2 句：");
    await page.keyboard.press("Escape");
    assert.deepEqual([(await readBox(page)).text, (await readBuilder(page)).statements], ["", now.statements]);
    // One statement changed into two, and a print into another list's.
    await edit('[data-edit="1"][data-replace]', "one.insert(at(one, 1), 5); one.swap(two);");
    await edit('[data-edit="4"][data-replace]', "print_list(two, p);");
    now = await readBuilder(page);
    const built = ["print_list(one, p);", "one.insert(at(one, 1), 5);", "one.swap(two);",
                   "std::cout << std::endl;", "print_list(two, p);"];
    assert.deepEqual(now.statements, built);
    // A change no later statement survives is refused, and the program stays.
    await edit('[data-edit="1"][data-replace]', "one.pop_front(); one.pop_front(); one.pop_front();");
    assert.match((await readBuilder(page)).message, /^第 4 句 one\.pop_front\(\); 不能运行：one 是空的。/);
    assert.deepEqual((await readBuilder(page)).statements, built);
    await page.keyboard.press("Escape");
    // A statement that does not read, typed while changing statement k or inserting before it,
    // is numbered as it would stand in the program: k, and one more for each typed before it.
    for (const [selector, text, says] of [
      ['[data-edit="3"][data-replace]', "one.sort(); one.frob();", /^第 5 句：“one\.frob\(\)”不是本页能运行的语句。$/],
      ['[data-edit="2"]:not([data-replace])', "one.frob();", /^第 3 句：“one\.frob\(\)”不是本页能运行的语句。$/],
      ['[data-edit="2"]:not([data-replace])', "two.sort(); one.push_back(2147483648);", /^第 4 句：2147483648 超出了 int 的范围/],
      ['[data-edit="4"][data-replace]', "two.sort(); one.reverse(); one.sort()", /^第 7 句：“one\.sort\(\)”后面缺少分号。$/],
      ['[data-edit="0"]:not([data-replace])', "one.insert(two.begin(), 1);", /^第 1 句：two\.begin\(\) 不是 one 里的位置/],
    ]) {
      await edit(selector, text);
      const now = await readBuilder(page);
      assert.match(now.message, says, `${selector}: ${text}`);
      assert.deepEqual([now.statements, (await readBox(page)).text], [built, text], `${selector}: ${text}`);
      await page.keyboard.press("Escape");
    }
    await pressUntilFocused(page, "#next");
    await page.keyboard.press("End");
    const state = await readState(page);
    assert.equal(state.console, "1 2 \n1 5 2 " + PROMPT.zh);
    const program = state.program;
    assert.ok(program.startsWith("#include <cstdlib>\n#include <iostream>\n#include <list>\n\n"), program);
    for (const wanted of ["std::list<int>::iterator at(", "    std::list<int>::iterator p = one.end();",
                          ...built.map((code) => `    ${code}\n`)]) {
      assert.equal(program.split(wanted).length, 2, `once in the program: ${wanted}`);
    }
    for (const [compiler, command] of Object.entries(COMPILERS)) {
      const output = new TextDecoder("gbk").decode(await buildAndRun(command, program));
      assert.equal(output + PROMPT.zh, state.console, `the program built by ${compiler}`);
    }
    // A statement removed by keyboard leaves the focus, in sight, on the one that took its place,
    // or on the last when it was the last, or in the text box when none is left.
    const remove = async (i) => {
      await pressUntilFocused(page, `[data-remove="${i}"]`);
      await page.keyboard.press("Enter");
      await frameDrawn(page);
      return page.evaluate(() => {
        const at = document.activeElement;
        const box = at.getBoundingClientRect();
        const pane = document.getElementById("code").getBoundingClientRect();
        return { on: at.dataset.remove ?? at.id, seen: box.top >= pane.top && box.bottom <= pane.bottom,
                 left: document.querySelectorAll("#b-statements li").length };
      });
    };
    for (const [i, expected] of [[1, { on: "1", seen: true, left: 4 }], [3, { on: "2", seen: true, left: 3 }],
                                 [0, { on: "0", seen: true, left: 2 }], [0, { on: "0", seen: true, left: 1 }],
                                 [0, { on: "b-text", seen: true, left: 0 }]]) {
      assert.deepEqual(await remove(i), expected, `statement ${i + 1} removed`);
    }
    await close();
  });

  test("each run is an entry in the history and each step is not; Back and Forward bring the runs back; a program's address opens at its first statement", async () => {
    const { page, close } = await open(browser(), { fragment: "3" });
    const entries = async () => (await frameDrawn(page), page.evaluate(() => history.length));
    const at = await entries();
    const go = async (how, hash) => {
      await page.evaluate((how) => history[how](), how);
      await page.waitForFunction((hash) => location.hash === hash, {}, hash);
      return readBuilder(page);
    };
    await evalOne(page, "#builder", (builder) => { builder.open = true; });
    await typeStatements(page, "one.push_back(9);");
    const program = await readBuilder(page);
    await click(page, "#next");
    await click(page, "#previous");
    await click(page, "#previous");
    const stepped = await readBuilder(page);
    assert.equal(await entries(), at + 1, "a program is one entry, and steps are none");
    await click(page, "#lesson-run");
    assert.equal(await entries(), at + 2);
    assert.deepEqual((await readBuilder(page)).statements, []);
    let back = await go("back", stepped.hash);
    assert.deepEqual([back.statements, back.statement, back.console],
                     [program.statements, stepped.statement, stepped.console], "Back: the program, at its step");
    back = await go("back", "#3");
    assert.deepEqual([back.statements, back.statement], [[], lessonSteps[2].code], "Back: the lesson");
    const forward = await go("forward", stepped.hash);
    assert.deepEqual(forward.statements, program.statements, "Forward: the program");
    assert.equal(await entries(), at + 2);

    // With no step, a program opens at its first statement, and the page links that step so.
    const address = "nums=3,1,2&prog=one.sort();print_list(one,p);";
    await load(page, address);
    const state = await readState(page);
    assert.deepEqual([state.statement, state.hash, state.position], ["one.sort();", `#${address}`, "第 5 步，共 8 步"]);
    assert.equal(await evalOne(page, "#source li[aria-current] a", (link) => link.getAttribute("href")), `#${address}`);
    await close();
  });
});
