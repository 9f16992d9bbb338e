// A learner's numbers in docs/lesson.html, in Debian's Chromium and Firefox ESR (CTest names one
// a test):
//
//   - what the standard fixes about each statement, checked from what the page shows without
//     trusting any recorder, on a table of number sets opened by their address, each of which must
//     also be what the native program (list_nodes --numbers) records, and whose program to take
//     away, built with g++ (libstdc++) and clang++-19 (libc++) as C++98 with warnings as errors,
//     prints the page's console;
//   - numbers typed, good and bad (full-width digits and signs among them, in the field, the address
//     and the builder), each message in the page's language, the focus after Run;
//   - addresses wrong in all or in part, an engine that traps, the program copied and saved;
//   - axe-core on a learner's numbers and on each kind of message.
//
//     node tests/page_numbers.mjs --page PAGE --list-nodes LIST_NODES --cxx CXX --clang CLANG19
//                                 [BROWSER[=PATH]...]
//
// A native program is built once however many browsers offer it, and once between processes that
// share a LIST_DEMO_BUILDS folder.
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { inEachBrowser } from "./in_browsers.mjs";
import { PROMPT, buildAndRun, click, compilers, evalAll, evalOne, nativeSteps, readBuilder, readState,
         trapEngineRuns, waitForEngine, walkAtOnce } from "./lesson_page.mjs";
import { accessibleOnce, assertShows, keepsWhatTheStandardFixes, lessonPage } from "./showing_steps.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, "list-nodes": { type: "string" }, cxx: { type: "string" },
             clang: { type: "string" } },
  allowPositionals: true,
});
const LIST_NODES = options["list-nodes"];
const COMPILERS = compilers(options.cxx, options.clang);
const { pageUrl, lessonSteps, COUNT, stepOf, withLines, open, load } = lessonPage(options.page);

const NUMBER_SETS = {
  "the lesson's own": [0, 1, 2, 3, 4, 5],
  "all equal": [7, 7, 7, 7, 7],
  "already sorted": [-1, 0, 2, 4, 8],
  "reversed": [9, 8, 7, 6, 5, 4],
  "negative": [-3, -1, -2, 0, -1],
  "INT_MIN and INT_MAX": [2147483647, -2147483648, 0, -2147483648, 2147483647],
  "a single number": [42],
  "twelve, with runs of duplicates and zeros": [0, 0, 3, 3, 3, 0, 5, 5, 0, 0, 1, 1],
};

// The page follows a link to a learner's numbers, as it does one in the page, and shows their first
// step, whose address it writes (the step before any other keys, such as links=1).
async function follow(page, fragment) {
  await page.evaluate((fragment) => { location.hash = fragment; }, fragment);
  const [numbers, ...rest] = fragment.split("&");
  await page.waitForFunction((hash) => location.hash === hash, {}, `#${[numbers, "step=1", ...rest].join("&")}`);
}

const typeNumbers = async (page, text) => {
  await evalOne(page, "#numbers", (field) => { field.value = ""; });
  await page.type("#numbers", text);
  await page.keyboard.press("Enter");
};
// The field holds TEXT, as if typed, and Enter is pressed in it.
const enterNumbers = async (page, text) => {
  await evalOne(page, "#numbers", (field, text) => { field.value = text; }, text);
  await page.focus("#numbers");
  await page.keyboard.press("Enter");
};

inEachBrowser(positionals, ({ name, browser }) => {
  const assertAccessible = accessibleOnce();
  // What cannot differ between browsers (the engine's runs, which are one WebAssembly module, and
  // the words and verdicts the page's script works out) is checked in full in Chromium; Firefox
  // checks what the browsers can differ in: layout, keys, focus and the mouse.
  const inFull = name === "chromium";

  test("every number set of a table runs as the native program runs it, keeps what the standard fixes, and offers a program that prints the console", async () => {
    const { page, close } = await open(browser());
    const builds = [];
    // The first set opened as a new document, the others followed as links in the page are;
    // in Firefox, the set with the most to say.
    const sets = Object.entries(NUMBER_SETS).filter(([label], n) =>
      inFull || n === 0 || label === "twelve, with runs of duplicates and zeros");
    for (const [n, [label, numbers]] of sets.entries()) {
      // In the links view: each node's links and what each statement cost, drawn from the record.
      await (n === 0 ? load : follow)(page, `nums=${numbers.join(",")}&links=1`);
      const states = await walkAtOnce(page, COUNT);
      const steps = withLines(nativeSteps(LIST_NODES, numbers));
      assert.equal(steps.length, COUNT, `${label}: the native run's steps`);
      states.forEach((state, i) => assertShows(state, steps, i, "zh", `${label}, step ${i + 1}`,
                                               { hash: `#nums=${numbers.join(",")}&step=${i + 1}&links=1` }));
      assert.ok(states.every((state) => state.links !== null && state.cost !== null), `${label}: the links view`);
      assert.ok(states[0].info.includes(numbers.join(" ")), `${label}: the run's numbers: ${states[0].info}`);
      keepsWhatTheStandardFixes(numbers, states, label);
      if (n === 1) await assertAccessible(page, ["a learner's numbers"], label);

      const program = states[COUNT - 1].program;
      assert.ok(states.every((state) => state.program === program), `${label}: the program changed between steps`);
      const literal = numbers.map((n) => (n === -2147483648 ? "-2147483647 - 1" : String(n))).join(", ");
      assert.ok(program.includes(`    int num[] = {${literal}};\n`), `${label}: the program's numbers`);
      assert.ok(program.includes(`    one.insert(one.begin(), num, num + ${numbers.length});\n`), label);
      // The last step shows the listing and then the prompt of Windows' "pause".
      const last = states[COUNT - 1].console;
      assert.ok(last.endsWith(PROMPT.zh), `${label}: the last console`);
      // Built while the walks go on; a failure is reported at the end.
      for (const [compiler, command] of Object.entries(COMPILERS)) {
        const output = buildAndRun(command, program);
        output.catch(() => {});
        builds.push(async () => assert.equal(new TextDecoder("gbk").decode(await output), last.slice(0, -PROMPT.zh.length),
                                             `${label}: the program built by ${compiler} does not print the page's console`));
      }
    }
    // The notes in English, for the set with the most to say.
    const numbers = NUMBER_SETS["twelve, with runs of duplicates and zeros"];
    await click(page, "#language");
    const steps = withLines(nativeSteps(LIST_NODES, numbers));
    (await walkAtOnce(page, COUNT)).forEach((state, i) => assertShows(state, steps, i, "en", `in English, step ${i + 1}`));
    await close();
    for (const check of builds) await check();
  });

  test("numbers typed in run at the same step, the address keeps them, and the lesson comes back", async () => {
    const unique = stepOf("one.unique();");
    const { page, close } = await open(browser(), { fragment: String(unique) });
    const numbers = [3, 3, 1, 3];
    const steps = withLines(nativeSteps(LIST_NODES, numbers));
    const showsRun = async (number, where) => {
      const state = await readState(page);
      assertShows(state, steps, number - 1, "zh", where, { hash: `#nums=3,3,1,3&step=${number}` });
      assert.equal(state.message, "", where);
      return state;
    };
    await typeNumbers(page, "3, 3，1 3");  // commas, a Chinese comma and spaces alike
    const state = await showsRun(unique, "typed");
    assert.ok(state.info.includes("3 3 1 3"), state.info);
    assert.ok(state.program.includes("int num[] = {3, 3, 1, 3};"), "the program's numbers");
    // Run, the focus leaves the field for the step buttons, where the arrow keys step at once.
    assert.equal(await page.evaluate(() => document.activeElement.id), "next", "the focus after Run");
    await page.keyboard.press("ArrowRight");
    await showsRun(unique + 1, "→ after Run");
    await page.keyboard.press("ArrowLeft");
    // In the field the keys move its caret; out of it they move through the steps.
    await page.focus("#numbers");
    await page.keyboard.press("Home");
    assert.equal((await readState(page)).hash, `#nums=3,3,1,3&step=${unique}`, "Home in the field");
    await evalOne(page, "#numbers", (field) => field.blur());
    await page.keyboard.press("Home");
    await showsRun(1, "Home");
    await page.reload();
    await waitForEngine(page);
    await showsRun(1, "reloaded");
    await page.keyboard.press("End");
    await click(page, "#lesson-run");
    assertShows(await readState(page), lessonSteps, COUNT - 1, "zh", "the lesson again", { hash: `#${COUNT}` });
    assert.equal((await readState(page)).field, "", "the field after the lesson came back");
    await close();
  });

  test("bad numbers are explained beside the field, in the page's language, and lose nothing", async () => {
    const { page, close } = await open(browser());
    await enterNumbers(page, "3 3 1 3");
    await evalOne(page, "#numbers", (field) => field.blur());
    await page.keyboard.press("End");
    const shown = await readState(page);
    for (const [typed, says] of [["", "请输入 1 到 12 个整数"], ["   ", "请输入 1 到 12 个整数"],
                                 ["three", "“three”不是整数"], ["1.5", "“1.5”不是整数"],
                                 ["1,,2", "两个逗号之间缺了一个数"], ["1, 2,", "两个逗号之间缺了一个数"],
                                 ["2147483648", "2147483648 超出了 int 的范围"],
                                 ["-2147483649", "-2147483649 超出了 int 的范围"],
                                 ["1".repeat(40), "超出了 int 的范围"],
                                 [Array(13).fill("7").join(" "), "最多 12 个数，这里有 13 个"]]) {
      await enterNumbers(page, typed);
      const state = await readState(page);
      assert.ok(state.message.includes(says), `${JSON.stringify(typed)}: ${state.message}`);
      assert.equal(state.invalid, "true", typed);
      assert.equal(state.field, typed, "the field is kept, to be put right");
      assert.equal(await page.evaluate(() => document.activeElement.id), "numbers", `${JSON.stringify(typed)}: the focus`);
      for (const key of ["hash", "lists", "console", "note", "statement", "program"]) {
        assert.deepEqual(state[key], shown[key], `${JSON.stringify(typed)}: ${key} changed`);
      }
    }
    await assertAccessible(page, ["a message beside the field"], "a message beside the field");
    await click(page, "#language");
    assert.equal((await readState(page)).message, "12 numbers at most; this is 13.", "the message in English");
    await enterNumbers(page, "x");
    assert.equal((await readState(page)).message, "“x” is not an integer.");
    await click(page, "#language");
    await enterNumbers(page, "5 4");  // put right, the message goes
    const state = await readState(page);
    assert.equal(state.message, "");
    assert.equal(state.invalid, null);
    await close();
  });

  test("full-width digits, signs, spaces and commas read as their ASCII forms in the field, the address and the builder", async () => {
    // What is typed, and the numbers read or what is said of them.
    const cases = [
      ["１２３", [123]],
      ["－４，５　＋６", [-4, 5, 6]],
      ["３、－２１４７４８３６４８　２１４７４８３６４７", [3, -2147483648, 2147483647]],
      ["１２ｘ", "不是整数"],
      ["２１４７４８３６４８", "超出了 int 的范围"],
      ["－", "不是整数"],
      ["１，，２", "两个逗号之间缺了一个数"],
    ];
    const { page, close } = await open(browser());
    // The reading is the page's script, checked in full in Chromium; in Firefox, one number read
    // and one refused, through the address and the field.
    for (const [typed, read] of cases.filter((each, i) => inFull || i === 1 || i === 3)) {
      await load(page, `nums=${encodeURIComponent(typed)}`);
      const address = await readState(page);
      await load(page, "1");
      await enterNumbers(page, typed);
      const field = await readState(page);
      if (typeof read === "string") {
        assert.ok(address.message.startsWith("地址有误：") && address.message.includes(read), `${typed}: ${address.message}`);
        assert.ok(field.message.includes(read), `${typed}: ${field.message}`);
      } else {
        assert.equal(address.hash, `#nums=${read.join(",")}&step=1`, `${typed} in the address`);
        assert.equal(field.hash, `#nums=${read.join(",")}&step=1`, `${typed} in the field`);
        assert.equal(field.message, "", typed);
      }
    }
    // The builder's value and count, one number each.
    await click(page, "#builder summary");
    for (const [operation, selector, typed, made] of [["0", "#b-value", "１２３", "one.push_back(123);"],
                                                       ["1", "#b-value", "－４", "one.push_front(-4);"],
                                                       ["11", "#b-value", "＋５", "one.remove(5);"],
                                                       ["6", "#b-count", "３", "one.resize(3);"],
                                                       ["0", "#b-value", "１２ｘ", /“１２ｘ”不是整数/],
                                                       ["0", "#b-value", "１　２", /这里只能填一个整数/]]) {
      await page.select("#b-operation", operation);
      await evalOne(page, selector, (field, typed) => { field.value = typed; }, typed);
      await click(page, "#b-add");
      const state = await readBuilder(page);
      if (typeof made === "string") assert.equal(state.statement, made, typed);
      else assert.match(state.message, made, typed);
    }
    // A count and a value at once, each from its own field.
    for (const [label, made] of [["resize(n, v)", "one.resize(2, 9);"], ["insert(pos, n, v)", "one.insert(one.begin(), 2, 9);"]]) {
      await page.select("#b-operation", await evalAll(page, "#b-operation option", (options, label) =>
        options.find((option) => option.textContent === label).value, label));
      await evalOne(page, "#b-count", (field) => { field.value = "２"; });
      await evalOne(page, "#b-value", (field) => { field.value = "９"; });
      if (label.startsWith("insert")) await page.select("#b-position", "-2");  // one.begin()
      await click(page, "#b-add");
      assert.equal((await readBuilder(page)).statement, made, label);
    }
    await close();
  });

  test("an address wrong in all or in part opens what can be read and says what could not", async () => {
    const forty = "two.push_back(1);".repeat(40);
    // Opened as a new document (load), or followed as a link in the page is (link).
    const cases = [
      ["load", "nums=abc", { field: "abc" }, /^地址有误：.*“abc”不是整数/],
      ["load", "nums=1,,2", { field: "1,,2" }, /^地址有误：.*两个逗号之间缺了一个数/],
      ["load", "nums=", { field: "" }, /^地址有误：.*请输入 1 到 12 个整数/],
      ["load", "nums=3000000000&step=2", { field: "3000000000" }, /^地址有误：.*超出了 int 的范围/],
      ["load", `nums=${Array(13).fill(1).join(",")}`, { field: Array(13).fill(1).join(",") }, /^地址有误：.*最多 12 个数/],
      ["load", "nums=%E0%A4%A", { field: "" }, /^地址有误：.*无法识别/],
      ["load", "nums=1,2&colour=red", { field: "1,2" }, /^地址有误：.*无法识别“colour=red”/],
      ["load", "step=3", { field: "" }, /^地址有误：.*无法识别/],
      // Each hint fits the key it is about.
      ["load", "20&view=big", { field: "" }, /^地址有误：无法识别“view=big”。view= 只能是 class（课堂视图）、handout（讲义）、worksheet（练习卷）或 collect（收集答题记录）。$/],
      ["load", "nums=1,2&step=x", { field: "1,2" }, /^地址有误：无法识别“step=x”。step= 后面应写第几步，例如 step=9。$/],
      ["load", "nums=1,2&nums=3", { field: "1,2" }, /^地址有误：地址里 nums= 写了两次，只能写一次。$/],
      ["load", "prog=one.sort();", { field: "" }, /^地址有误：prog= 要和 nums= 一起写。/],
      ["link", "nums=3&prog=one.sort();one.frobnicate();one.reverse();", { statements: ["one.sort();"] },
       /^地址里的语句没有全部运行：第 2 句：“one.frobnicate\(\)”不是本页能运行的语句。/],
      ["link", "nums=3&prog=one.insert(at(one,5),1);", { statements: [] },
       /^地址里的语句没有全部运行：第 1 句 one.insert\(at\(one, 5\), 1\); 不能运行：位置超出了 one 的末尾。/],
      ["link", "nums=&prog=one.push_back(1);two.pop_back();", { statements: ["one.push_back(1);"] },
       /^地址里的语句没有全部运行：第 2 句 two.pop_back\(\); 不能运行：two 是空的。/],
      ["link", "nums=1&prog=one.insert(two.begin(),1);", { statements: [] },
       /^地址里的语句没有全部运行：第 1 句：two.begin\(\) 不是 one 里的位置/],
      ["link", "nums=1&prog=one.sort()", { statements: [] }, /^地址里的语句没有全部运行：第 1 句：“one.sort\(\)”后面缺少分号。/],
      ["link", `nums=1&prog=${forty}one.sort();${"x".repeat(100000)};`, { statements: Array(40).fill("two.push_back(1);") },
       /^最多 40 条语句。/],
      // The most negative int as a learner types it is read, and written as C++98 must write it;
      // one past it is not an int.
      ["link", "nums=1&prog=one.push_back(-2147483648);two.push_front(-2147483649);",
       { statements: ["one.push_back(-2147483647 - 1);"] },
       /^地址里的语句没有全部运行：第 2 句：-2147483649 超出了 int 的范围/],
    ];
    const { page, close } = await open(browser());
    for (const [how, fragment, expected, says] of cases) {
      const where = `${how} ${fragment.slice(0, 80)}`;
      if (how === "load") {
        await load(page, fragment);
        const state = await readState(page);
        assertShows(state, lessonSteps, 0, "zh", where, { hash: "#1" });
        assert.match(state.message, says, where);
        assert.equal(state.field, expected.field, where);
        await assertAccessible(page, ["a wrong address"], where);
      } else {
        // From the lesson's first step, loaded afresh: a reload would open the address the page
        // wrote since.
        await load(page, "1");
        await page.evaluate((fragment) => { location.hash = fragment; }, fragment);
        await page.waitForFunction(() => document.getElementById("b-message").textContent !== "");
        const state = await readBuilder(page);
        assert.deepEqual(state.statements, expected.statements, where);
        assert.match(state.message, says, where);
      }
    }
    await close();
  });

  test("a program's link that does not all run says so at the top of the steps, in view, and keeps the address and the learner's text", async () => {
    const typo = "nums=3,1,2&prog=one.push_back(7);one.sortt();print_list(one,p);&ask=all";
    const spaces = " ".repeat(9990);
    const cases = [
      // A typo: the statements before it run, the address stays whole, the box holds the rest.
      { fragment: typo, statements: ["one.push_back(7);"], box: "one.sortt();print_list(one,p);",
        says: /^地址里的语句没有全部运行：第 2 句：“one\.sortt\(\)”不是本页能运行的语句。/ },
      // A statement that reads and cannot run, as the first: the run on the numbers alone.
      { fragment: "nums=&prog=one.pop_back();one.sort();", statements: [],
        box: "one.pop_back();one.sort();", says: /^地址里的语句没有全部运行：第 1 句 one\.pop_back\(\); 不能运行：one 是空的。/ },
      // Longer than the engine reads: said, whatever the bytes it reads make of it.
      { fragment: `nums=1&prog=${encodeURIComponent(spaces)}one.sort();`, statements: [], box: "one.sort();",
        says: new RegExp(`^地址里的程序长达 ${spaces.length + 11} 字节，本页只读前 4096 字节`) },
    ];
    const sizes = [[1366, 768], [1280, 720], [1024, 768], [390, 844]];
    const { page, close } = await open(browser());
    for (const { fragment, statements, box, says } of cases) {
      for (const [width, height] of inFull ? sizes : sizes.slice(2)) {
        const where = `${fragment.slice(0, 60)} at ${width}×${height}`;
        await page.setViewport({ width, height });
        await load(page, fragment);
        await page.waitForFunction(() => document.getElementById("address-message").textContent !== "");
        const state = await readBuilder(page);
        const alert = await evalOne(page, "#address-message", (m) => {
          const box = m.getBoundingClientRect();
          return { text: m.textContent, role: m.getAttribute("role"),
                   inView: box.height > 0 && box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth };
        });
        assert.match(alert.text, says, where);
        assert.equal(alert.role, "alert", where);
        assert.ok(alert.inView, `${where}: the message is out of view`);
        assert.equal(state.message, alert.text, where);
        assert.deepEqual(state.statements, statements, where);
        assert.equal(decodeURIComponent(state.hash), decodeURIComponent(`#${fragment}`), where);
        assert.equal(await evalOne(page, "#b-text", (field) => field.value), box, where);
      }
      // A step keeps the address as given, with its step.
      await page.setViewport({ width: 1366, height: 768 });
      const position = () => evalOne(page, "#position", (p) => Number(p.textContent.match(/\d+/)[0]));
      const opened = await position();
      await click(page, "#next");
      const stepped = await readBuilder(page);
      assert.equal(await position(), opened + 1, fragment);
      const [given, ...rest] = fragment.split("&ask=");
      assert.equal(decodeURIComponent(stepped.hash),
                   decodeURIComponent(`#${given}&step=${opened + 1}${rest.length ? "&ask=" + rest[0] : ""}`), fragment);
    }
    // Mended in the box, the rest joins the statements that ran, and the message goes.
    await load(page, typo);
    await page.waitForFunction(() => document.getElementById("address-message").textContent !== "");
    await evalOne(page, "#b-text", (field) => { field.value = field.value.replace("sortt", "sort"); });
    await click(page, "#b-enter");
    const mended = await readBuilder(page);
    assert.deepEqual(mended.statements, ["one.push_back(7);", "one.sort();", "print_list(one, p);"]);
    assert.equal(await evalOne(page, "#address-message", (m) => m.textContent), "");
    await close();
  });

  test("a trap in the engine is reported beside the field and the page goes on, on a new instance", async () => {
    // The engine traps on four numbers, as a fault in it would; a new instance after the first
    // takes a while to be ready.
    const { page, close } = await open(browser(), { fragment: "20", beforeLoad: (page) => trapEngineRuns(page, 4, 300) });
    await enterNumbers(page, "1 2 3 4");
    const state = await readState(page);
    assert.ok(state.message.includes("引擎运行出错"), state.message);
    assert.equal(state.field, "1 2 3 4");
    assertShows(state, lessonSteps, 19, "zh", "after the trap", { hash: "#20" });
    // Numbers typed at once run on the new instance, as soon as it is ready.
    await enterNumbers(page, "2 1");
    await page.waitForFunction(() => location.hash.startsWith("#nums="));
    assertShows(await readState(page), withLines(nativeSteps(LIST_NODES, [2, 1])), 19, "zh", "on the new instance",
                { hash: "#nums=2,1&step=20" });
    await close();
  });

  test("the program to take away is copied and saved as shown", async () => {
    const downloads = mkdtempSync(join(tmpdir(), "list_demo-downloads-"));
    try {
      const { page, close } = await open(browser(), {
        downloads,
        beforeLoad: (page, context) => (name === "chromium" ? context.overridePermissions(
          pageUrl, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]) : undefined),
      });
      await enterNumbers(page, "-2147483648 2147483647");
      const program = (await readState(page)).program;
      assert.ok(program.includes("int num[] = {-2147483647 - 1, 2147483647};"), "the numbers in the program");
      assert.ok(program.includes("one.insert(one.begin(), num, num + 2);"), "the insert in the program");
      await click(page, "#save");
      const saved = join(downloads, "list_demo.cpp");
      const savedText = () => (existsSync(saved) ? readFileSync(saved, "utf8") : null);
      for (const deadline = Date.now() + 10000; savedText() !== program && Date.now() < deadline;) {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.equal(savedText(), program, "the saved program");
      await click(page, "#copy");
      await page.waitForFunction(() => document.getElementById("copy-status").textContent !== "");
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), program, "the copied program");
      await close();
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  });
});
