// The step-through page docs/lesson.html in both browsers a classroom has, Debian's Chromium and
// Firefox ESR, driven by puppeteer-core, each browser named in turn (CTest names one a test): its
// steps.
//
//   - the walk: every step, in both languages, at 1366x768 and at a phone's width, shows the run's
//     record (statement, highlighted line, note, nodes with their ghosts, console, what is announced),
//     each node read as text from the browser's accessibility tree, each ghost drawn dashed and each
//     live node solid; → and ←, the buttons, Home, End, addresses and reloads; nodes move, and do
//     not under prefers-reduced-motion;
//   - what the standard fixes about each statement, checked from what the page shows without
//     trusting any recorder, on the lesson's run, which must also be what the native program
//     (list_nodes --numbers) records;
//   - a learner's iterators and the links view drawn at every step as the record has them;
//   - inside a print: at every turn of print_list's loop, on the lesson's numbers and a learner's,
//     cursor at its node or the head node and the console as the native record has them, the turn
//     kept in the address and reopened from it, closed by another step, and in predict mode kept
//     closed until the print's question is answered;
//   - axe-core on every statement's kind of step, in both languages and at both widths;
//   - the page loads nothing but itself, and says nothing in the browser's console (openPage()).
//
//     node tests/page_in_browsers.mjs --page PAGE --list-nodes LIST_NODES [BROWSER[=PATH]...]
//
// BROWSER is chromium or firefox (both by default), PATH the browser's program (/usr/bin/chromium,
// /usr/bin/firefox-esr).
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { inEachBrowser } from "./in_browsers.mjs";
import { EMPTY, HEAD_SAID, ITERATOR_SAID, SPOKEN, assertReadAloud, click, engineInstance, evalOne, isChromium,
         launch, nativeSteps, pageData, readState, waitForEngine, walkAtOnce } from "./lesson_page.mjs";
import { LANGUAGES, SIZES, accessibleOnce, assertShows, assertStructure, keepsWhatTheStandardFixes, lessonPage,
         reloadUntilKept } from "./showing_steps.mjs";
import { programOn, readOn } from "../page/calls.js";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, "list-nodes": { type: "string" } },
  allowPositionals: true,
});
const PAGE = options.page;
const LIST_NODES = options["list-nodes"];
const { lessonSteps, lessonNumbers, COUNT, stepOf, withLines, open, load } = lessonPage(PAGE);

// What a screen reader reads of each list at a recorded step: each node, or the empty list.
// Each list's items as a screen reader reads them: its nodes (or that it is empty), each with the
// iterators at it, then its head node with those at end().
const spokenLists = (step, language) => Object.fromEntries(step.lists.map((list) => {
  const at = (node) => (step.iterators || [])
    .filter((it) => it.list && (node === null ? it.valid && it.node === null && it.list === list.name : it.node === node))
    .map(ITERATOR_SAID[language]).join("");
  const nodes = list.nodes.length ? list.nodes.map((node) => SPOKEN[language](node) + at(node.node)) : [EMPTY[language]];
  return [list.name, [...nodes, HEAD_SAID[language](list.name) + at(null)]];
}));

// The steps every walk below expects are read from the page's block by the page's own reader
// (page/steps.js): what it reads must be the lesson's run as the native program records it.
test("the page's step data, as the page reads it, is the native record of the lesson's numbers", () => {
  assert.deepEqual(lessonSteps, withLines(nativeSteps(LIST_NODES, lessonNumbers)));
});

inEachBrowser(positionals, ({ name, path, browser }) => {
  const assertAccessible = accessibleOnce();
  // A step's kind: its statement's, numbers and headings aside.
  const statementKind = (step) => `statement ${step.code.replace(/\w+_heading/g, "heading").replace(/\d+/g, "N")}`;

  test("every step, in both languages and at both widths, shows the record, read aloud and drawn as the legend says; the lesson's run keeps what the standard fixes", async () => {
    for (const language of LANGUAGES) {
      for (const size of Object.keys(SIZES)) {
        const config = `${language}, ${size}`;
        const { page, close } = await open(browser(), { language, size });
        const ghost = lessonSteps.findIndex((step) => step.lists.some((list) => list.nodes.some((node) => node.ghost)));
        // The accessibility tree at the first step with a ghost, which has lists with live nodes,
        // a ghost and an empty list, in Chinese at 1366x768 and in English at a phone's width (each
        // look-up takes Firefox a while); in Chromium, where it is quick, at every step of the
        // first walk too. axe-core at that step in each walk, and for each kind of statement.
        const check = async (i, where) => {
          if ((i === ghost && ["zh, desktop", "en, phone"].includes(config)) ||
              (config === "zh, desktop" && isChromium(page))) {
            await assertReadAloud(page, spokenLists(lessonSteps[i], language), where);
          }
          await assertAccessible(page, [statementKind(lessonSteps[i]), ...(i === ghost ? [config] : [])], where);
        };
        if (config === "zh, desktop") {
          // The keys pressed for real, forward and back.
          const states = [];
          for (let i = 0; i < COUNT; i++) {
            const state = await readState(page);
            assertShows(state, lessonSteps, i, language, `${config}, step ${i + 1}`, { hash: `#${i + 1}` });
            assert.equal(state.question, null, `step ${i + 1}: a question outside predict mode`);
            await check(i, `${config}, step ${i + 1}`);
            states.push(state);
            await page.keyboard.press("ArrowRight");
          }
          assertShows(await readState(page), lessonSteps, COUNT - 1, language, "→ at the last step", { hash: `#${COUNT}` });
          keepsWhatTheStandardFixes(lessonNumbers, states, "the lesson");
          for (let i = COUNT - 2; i >= 0; i--) {
            await page.keyboard.press("ArrowLeft");
            assertShows(await readState(page), lessonSteps, i, language, `back to step ${i + 1}`, { hash: `#${i + 1}` });
          }
        } else {
          // One key pressed for real; then the page gets the keys as it gets a key press, all in
          // one call: quicker in Firefox, which takes some 50 ms over each call that changes the
          // page's address.
          await page.keyboard.press("ArrowRight");
          assertShows(await readState(page), lessonSteps, 1, language, `${config}, →`, { hash: "#2" });
          (await walkAtOnce(page, COUNT)).forEach((state, i) => {
            assertShows(state, lessonSteps, i, language, `${config}, step ${i + 1}`, { hash: `#${i + 1}` });
            assert.equal(state.question, null, `${config}, step ${i + 1}: a question outside predict mode`);
          });
          await load(page, String(ghost + 1));
          await check(ghost, `${config}, step ${ghost + 1}`);
        }
        await close();
      }
    }
  });

  test("the address names the step and a reload stays on it; the buttons, Home and End; the language is kept", async () => {
    const { page, close } = await open(browser());
    const shows = async (number, language, where) =>
      assertShows(await readState(page), lessonSteps, number - 1, language, where, { hash: `#${number}` });
    for (const [fragment, shown] of [["12", 12], [String(COUNT), COUNT], ["", 1], ["0", 1],
                                     [String(COUNT + 5), COUNT], ["nonsense", 1]]) {
      await load(page, fragment);
      await shows(shown, "zh", `#${fragment}`);
    }
    await load(page, "12");
    await page.reload();
    await waitForEngine(page);
    await shows(12, "zh", "#12, reloaded");

    await load(page, "1");
    const disabled = (id) => evalOne(page, id, (button) => button.disabled);
    await click(page, "#next");
    await shows(2, "zh", "the next button");
    await click(page, "#previous");
    await shows(1, "zh", "the previous button");
    assert.equal(await disabled("#previous"), true, "previous at the first step");
    await page.keyboard.press("End");
    await shows(COUNT, "zh", "End");
    assert.equal(await disabled("#next"), true, "next at the last step");
    await page.keyboard.press("Home");
    await shows(1, "zh", "Home");
    // A select keeps the keys it uses for itself: they choose an option, and do not step.
    await evalOne(page, "#builder", (builder) => { builder.open = true; });
    await page.focus("#b-operation");
    for (const key of ["End", "ArrowLeft", "ArrowRight", "Home"]) {
      const was = await evalOne(page, "#b-operation", (select) => select.value);
      await page.keyboard.press(key);
      await shows(1, "zh", `${key} in a select`);
      if (key === "End") assert.notEqual(await evalOne(page, "#b-operation", (select) => select.value), was, "End in a select");
    }
    await evalOne(page, "#builder", (builder) => { builder.open = false; });
    await page.focus("#next");

    // The language changes the page's words, not the program's, and is kept.
    await page.keyboard.press("End");
    await click(page, "#language");
    await shows(COUNT, "en", "English at the last step");
    await page.keyboard.press("Home");
    await shows(1, "en", "English, Home");
    await reloadUntilKept(page, (state) => state.lang === "en");
    await shows(1, "en", "English after a reload");
    await click(page, "#language");
    await shows(1, "zh", "Chinese again");
    await close();
  });

  test("nodes move at a splice, and not under prefers-reduced-motion; into a print and out of it, none moves", async () => {
    // Into the first print and on to the heading after it: the lists are as they were, and what
    // the print step alone shows (the control that opens its loop) moves no node.
    const print = stepOf("print_list(one, p);");
    {
      const { page, close } = await open(browser(), { fragment: String(print - 1) });
      for (const step of [print, print + 1]) {
        await page.keyboard.press("ArrowRight");
        const moving = await page.evaluate(() => document.getAnimations().filter((a) => a.playState === "running").length);
        assert.equal(moving, 0, `step ${step} ${lessonSteps[step - 1].code}: ${moving} animations running`);
      }
      await close();
    }
    const splice = lessonSteps.findIndex((step) => step.code.includes("splice(")) + 1;
    const still = await launch(name, path, { reducedMotion: true });
    try {
      for (const [where, other, motion] of [["motion", browser(), true], ["reduced motion", still, false]]) {
        const { page, close } = await open(other, { fragment: String(splice - 1) });
        await page.keyboard.press("ArrowRight");
        // The nodes the record has spliced, in two before the statement and in one after it, each
        // move themselves: some other animation in the document would not do.
        const names = (step, list) => step.lists.find((each) => each.name === list).nodes.filter((node) => !node.ghost)
          .map((node) => node.node);
        const spliced = names(lessonSteps[splice - 2], "two").filter((node) => names(lessonSteps[splice - 1], "one").includes(node));
        assert.ok(spliced.length, "the splice moves no node: the test shows nothing");
        const moving = await page.evaluate(() => document.getAnimations().filter((a) => a.playState === "running")
          .map((a) => a.effect?.target?.dataset?.node).filter(Boolean));
        assert.deepEqual(spliced.filter((node) => moving.includes(node)), motion ? spliced : [],
                         `${where}: the spliced nodes moving, of those moving: ${moving}`);
        assertShows(await readState(page), lessonSteps, splice - 1, "zh", where, { hash: `#${splice}` });
        await close();
      }
    } finally {
      await still.close();
    }
  });

  // Iterators at nodes that erase destroys (one set again by the erase), one whose node splice
  // takes to two, and a swap and a reverse with them held. The record is the page's engine's,
  // run here in Node.js; programs_in_page.mjs holds it to the native runs.
  test("a learner's iterators and links are drawn at every step as the record has them", async () => {
    const html = readFileSync(PAGE, "utf8");
    const engine = await engineInstance(html);
    const { maxText } = JSON.parse(pageData(html).facts);
    const text = "std::list<int>::iterator it = at(one, 1);std::list<int>::iterator jt = it;++jt;one.erase(it);" +
                 "it = one.erase(jt);two.push_back(9);two.splice(two.begin(), one, it);one.swap(two);one.reverse();";
    const read = readOn(engine, text, maxText);
    assert.equal(read.error, "read_all");
    const { steps } = programOn(engine, [1, 2, 3, 4], read.statements);
    const fragment = `nums=1,2,3,4&prog=${encodeURIComponent(text)}`;
    const { page, close } = await open(browser(), { fragment: `${fragment}&links=1` });
    const states = await walkAtOnce(page, steps.length);
    assert.equal(states.length, steps.length);
    states.forEach((state, i) => {
      assert.equal(state.statement, steps[i].code, `step ${i + 1}`);
      assertStructure(state, steps[i], `step ${i + 1} ${steps[i].code}`);
    });
    // The record has what is drawn: an iterator at a ghost, one beside its list, one in two.
    const places = steps.flatMap((step) => step.iterators || []);
    assert.ok(places.some((it) => !it.valid && it.node !== null), "no iterator at a destroyed node");
    assert.ok(places.some((it) => it.valid && it.list === "two" && it.node !== null), "no iterator in two");
    await close();
    // An end() that a swap invalidated is drawn beside its list as what it is: no node is gone.
    const erased = "std::list<int>::iterator e = one.end();std::list<int>::iterator q = one.begin();one.erase(q);";
    const labels = (page) => page.evaluate(() =>
      Object.fromEntries([...document.querySelectorAll("#lists [data-list]")].filter((row) => !row.querySelector(".beside").hidden)
        .map((row) => [row.dataset.list, row.querySelector(".beside .loose-label").textContent])));
    for (const [program, shownAt, key] of [["std::list<int>::iterator e = one.end();one.swap(two);", "one.swap(two);", "besideEnd"],
                                           [erased + "one.push_back(5);", "one.push_back(5);", "besideList"],
                                           [erased + "one.swap(two);", "one.swap(two);", "besideBoth"]]) {
      const run = programOn(engine, [1, 2], readOn(engine, program, maxText).statements);
      const at = run.steps.findIndex((each) => each.code === shownAt) + 1;
      const shown = await open(browser(), { fragment: `nums=1,2&prog=${encodeURIComponent(program)}&step=${at}` });
      const beside = await labels(shown.page);
      assert.deepEqual(Object.keys(beside), ["one"], `${program} step ${at}: ${JSON.stringify(beside)}`);
      assert.ok([words.zh[key], words.en[key]].includes(beside.one), `${program} step ${at}: ${beside.one}`);
      await shown.close();
    }
  });

  // Inside a print: where cursor stands, what the console shows and what the turn says, as the page
  // draws them.
  const readWalk = (page) => page.evaluate(() => {
    const marks = [...document.querySelectorAll('#lists [data-iterator="cursor"]')];
    const at = marks.map((mark) => mark.closest("[data-node], [data-head]"));
    return {
      hash: location.hash,
      at: at.map((item) => (item ? item.dataset.node ?? `head ${item.dataset.head}` : "nowhere")),
      list: at.map((item) => item?.closest("[data-list]").dataset.list),
      console: document.querySelector("#console .out").firstChild?.textContent ?? "",
      said: document.getElementById("walk-said").textContent,
      line: document.querySelector("#walk-loop .current")?.textContent.trim() ?? null,
      open: !document.getElementById("walk-open").hidden,
      next: !document.getElementById("walk-next").disabled,
      message: document.getElementById("numbers-message").textContent,
    };
  });

  test("inside a print, cursor walks from begin() to the head node as the native record has it, the console growing, and the address keeps the turn", async () => {
    const unique = stepOf("one.unique();") + 1;
    const cleared = stepOf("one.clear();") + 1;
    const cases = [
      { numbers: lessonNumbers, number: unique, base: `#${unique}` },
      { numbers: [3, 3, 1], number: unique, base: `#nums=3,3,1&step=${unique}` },
      { numbers: lessonNumbers, number: cleared, base: `#${cleared}` },
    ];
    const w = words.zh;
    const { page, close } = await open(browser(), { fragment: cases[0].base.slice(1) });
    for (const { numbers, number, base } of cases) {
      const steps = nativeSteps(LIST_NODES, numbers);
      const step = steps[number - 1];
      assert.equal(step.code, "print_list(one, p);", base);
      const [list, stops] = step.walk;
      // At turn k, from 0: cursor at its stop and all written before the print and by turns 0 to k.
      const showsTurn = async (k, where) => {
        await page.waitForFunction((hash) => location.hash === hash, {}, `${base}&walk=${k + 1}`);
        const shown = await readWalk(page);
        const [node, wrote] = stops[k];
        assert.deepEqual(shown.at, [node ? node : `head ${list}`], where);
        assert.deepEqual(shown.list, [list], where);
        const written = stops.slice(0, k + 1).map(([, text]) => text).join("");
        assert.equal(shown.console, steps[number - 2].console + written, where);
        if (k === stops.length - 1) assert.equal(shown.console, step.console, `${where}: the whole line`);
        const said = node ? w.walkAt(node, wrote.trimEnd()) : stops.length === 1 ? w.walkEmpty : w.walkEnd;
        assert.equal(shown.said, said, where);
        // The loop's line: its body, writing at a node; its for, whose test ends it at the head node.
        assert.equal(shown.line, node ? "std::cout << *cursor << element_separator;"
          : "for (cursor = list.begin(); cursor != list.end(); ++cursor) {", `${where}: the loop's line`);
        assert.equal(shown.next, k < stops.length - 1, `${where}: the next turn`);
      };
      await load(page, base.slice(1));
      const closed = await readWalk(page);
      assert.ok(closed.open, `${base}: the control that opens the walk`);
      assert.deepEqual(closed.at, [], `${base}: no cursor before the walk opens`);
      await click(page, "#walk-open");
      for (let k = 0; k < stops.length; k++) {
        await showsTurn(k, `${base}, turn ${k + 1}`);
        if (k < stops.length - 1) await click(page, "#walk-next");
      }
      // Reopened from the address at a turn in the middle, and back a turn from there.
      const middle = Math.floor(stops.length / 2);
      await load(page, `${base.slice(1)}&walk=${middle + 1}`);
      await showsTurn(middle, `${base}&walk=${middle + 1} loaded`);
      if (middle > 0) {
        await click(page, "#walk-prev");
        await showsTurn(middle - 1, `${base}, back a turn`);
      }
      await click(page, "#walk-close");
      await page.waitForFunction((hash) => location.hash === hash, {}, base);
      assert.deepEqual((await readWalk(page)).at, [], `${base}: closed`);
      // Another step closes the walk.
      await click(page, "#walk-open");
      await page.waitForFunction((hash) => location.hash === hash, {}, `${base}&walk=1`);
      await page.keyboard.press("ArrowRight");
      await page.waitForFunction((hash) => !hash.includes("walk="), {}, base);
      assert.deepEqual((await readWalk(page)).at, [], `${base}: the next step`);
    }
    // A turn the print does not have, a step that is no print and what is not a turn are said.
    for (const [fragment, error] of [[`${unique}&walk=99`, w.walkOutside(99, nativeSteps(LIST_NODES, lessonNumbers)[unique - 1].walk[1].length)],
                                     [`${unique - 1}&walk=1`, w.walkNone(unique - 1)],
                                     [`${unique}&walk=0`, w.badWalk("walk=0")]]) {
      await load(page, fragment);
      const shown = await readWalk(page);
      assert.equal(shown.message, w.address + error, fragment);
      assert.deepEqual(shown.at, [], fragment);
    }
    await close();
  });

  test("predict mode keeps a print's walk closed until its question is answered", async () => {
    const unique = stepOf("one.unique();") + 1;
    const { page, close } = await open(browser(), { predict: true, fragment: `${unique}&walk=1` });
    const shown = await readWalk(page);
    assert.deepEqual([shown.open, shown.at], [false, []], "opened at the unanswered print");
    await click(page, "#previous");
    await click(page, "#next");
    assert.equal(await evalOne(page, "#question", (element) => element.hidden), false, "the print's question");
    assert.equal((await readWalk(page)).open, false, "while the question is asked");
    await click(page, "#skip");
    await page.waitForFunction(() => !document.getElementById("walk-open").hidden);
    await click(page, "#walk-open");
    await page.waitForFunction((hash) => location.hash === hash, {}, `#${unique}&walk=1`);
    assert.equal((await readWalk(page)).at.length, 1, "cursor once answered");
    await close();
  });
});
