// Where people look at docs/lesson.html, in Debian's Chromium and Firefox ESR: a learner's screen
// and a phone (the class view is page_class_view.mjs's, paper page_paper.mjs's).
//
//   - one screen: at each size, in both languages, for every step of the lesson, of a run on
//     twelve numbers and of a 30-statement program with the builder open (and with predict mode
//     answering as it goes), the statement, every node of both lists and the newest console line lie
//     inside the viewport and the stage, with the page itself never scrolled, and so do the links
//     in the links view; body text is 16 px or more;
//   - a list that wraps reads as one chain: its name at its start, a link after each live node (to
//     the next, or to the head node that ends the row), and each destroyed node in its place with
//     the chain passing over it;
//   - a destroyed node's ghost right after the node it followed, on its row, in every view;
//   - on a phone, a print's choices wrapped inside the viewport;
//   - the ways to the numbers, the builder and the questions panel in view at first load, and the
//     source's heading above its lines as they scroll.
//
//     node tests/page_views.mjs --page PAGE [BROWSER[=PATH]...]
//
// Needs Debian's chromium and firefox-esr, and `npm ci --prefix tests`.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser } from "./in_browsers.mjs";
import { click, evalAll, evalOne, outOfSight, waitForEngine } from "./lesson_page.mjs";
import { GHOSTS, PROGRAM, SIZES, TWELVE, opener, walkAndLook } from "./where_people_look.mjs";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" } }, allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const open = opener(pageUrl);

const RUNS = {
  lesson: { fragment: "1" },
  "twelve numbers": { fragment: `nums=${TWELVE}` },
  "30-statement program, builder open": { fragment: `nums=${TWELVE}&prog=${PROGRAM.join("")}`, builder: true },
};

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

// In the page: the lists' box scrolling (a scrollbar, and a box a keyboard cannot reach), and an
// iterator's label over its node's words or under the console.
function crowded() {
  const out = [];
  const lists = document.getElementById("lists");
  if (lists.scrollHeight > lists.clientHeight + 1 || lists.scrollWidth > lists.clientWidth + 1) {
    out.push(`the lists' box scrolls (${lists.scrollWidth}x${lists.scrollHeight} in ${lists.clientWidth}x${lists.clientHeight})`);
  }
  const meet = (a, b) => a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
  const screen = (document.querySelector(".screen") ?? document.getElementById("console")).getBoundingClientRect();
  for (const label of lists.querySelectorAll(".nodes .iterator")) {
    const box = label.getBoundingClientRect();
    const node = label.closest("[data-node], [data-head]");
    const name = node.dataset.node ?? `${node.dataset.head}'s head node`;
    for (const words of node.querySelectorAll(".value, .name")) {
      if (meet(box, words.getBoundingClientRect())) out.push(`${label.textContent} covers ${name}'s "${words.textContent}"`);
    }
    if (meet(box, screen)) out.push(`${label.textContent} under the console`);
  }
  return out;
}
const lookCrowded = `() => [...(${outOfSight})(), ...(${crowded})()]`;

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

inEachBrowser(positionals, ({ browser }) => {
  test("at every size and in both languages, every step of each run keeps the statement, the nodes and the newest console line in view, also answering questions", async () => {
    const failures = [];
    for (const [sizeName, size] of Object.entries(SIZES)) {
      // One tab a size, which keeps the language as the page stores it; each run loaded afresh.
      const { page, problems, close } = await open(browser(), "1", size);
      for (const language of ["zh", "en"]) {
        if (language === "en") await click(page, "#language");
        for (const [runName, run] of Object.entries(RUNS)) {
          await page.goto("about:blank");
          await page.goto(`${pageUrl}#${run.fragment}`);
          await waitForEngine(page);
          assert.equal(await page.evaluate(() => document.documentElement.lang), language === "zh" ? "zh-CN" : "en");
          if (run.builder) {
            await page.evaluate(() => { document.getElementById("builder").open = true; });
            const statements = await evalAll(page, "#b-statements li", (items) => items.length);
            assert.equal(statements, PROGRAM.length, "the program did not run whole");
          }
          const where = `${sizeName}, ${language}, ${runName}`;
          for (const missing of await walkAndLook(page, { look: lookCrowded })) failures.push(`${where}, ${missing}`);
          // What the reader does in the other pane leaves the stage in view.
          const look = async (did) => {
            for (const missing of await page.evaluate(`(${outOfSight})()`)) failures.push(`${where}, ${did}: ${missing}`);
          };
          if (run.builder) {
            await evalOne(page, "#b-text", (box) => { box.value = "one.reverse(); std::cout << std::endl;"; });
            await evalOne(page, "#b-typed", (form) => form.requestSubmit());
            await look("statements typed");
            // Typed at the box, a statement leaves the box where it was: the pane stays where
            // the reader is working rather than going to the statement's line.
            await page.focus("#b-text");
            const top = () => evalOne(page, "#b-text", (box) =>
              box.getBoundingClientRect().top - document.getElementById("code").getBoundingClientRect().top);
            const before = await top();
            await page.keyboard.type("two.sort();");
            await page.keyboard.press("Enter");
            const after = await top();
            if (after !== before) failures.push(`${where}, a statement typed at the box: it moved in its pane from ${before} to ${after}`);
            await look("a statement typed at the box");
            await evalOne(page, "#b-statements [data-remove]", (button) => button.click());
            await look("a statement removed");
            await evalOne(page, "#b-statements [data-replace]", (button) => button.click());
            await evalOne(page, "#b-text", (box) => { box.value = "one.sort();"; });
            await evalOne(page, "#b-typed", (form) => form.requestSubmit());
            await look("a statement changed");
          } else if (run !== RUNS.lesson) {
            await evalOne(page, "#numbers", (field) => { field.value = "5 5 2 9 9 0 7 3 3 3 1 3"; });
            await evalOne(page, "#numbers-form", (form) => form.requestSubmit());
            await look("numbers run");
          }
          if (run === RUNS.lesson) {
            await click(page, "#predict");
            for (const missing of await walkAndLook(page, { look: lookCrowded })) failures.push(`${where}, predict mode, ${missing}`);
            await click(page, "#predict");  // off again, as the page keeps it
          }
          // The links view: every node with its links; on the lesson, answering its questions too.
          await click(page, "#links-view");
          const links = await evalAll(page, "#lists [data-link]", (drawn) => drawn.length);
          if (!links) failures.push(`${where}: the links view draws no link`);
          for (const missing of await walkAndLook(page)) failures.push(`${where}, links view, ${missing}`);
          if (run === RUNS.lesson) {
            await click(page, "#predict");
            for (const missing of await walkAndLook(page)) failures.push(`${where}, links view, predict mode, ${missing}`);
            await click(page, "#predict");
          }
          await click(page, "#links-view");
          for (const small of await smallText(page)) failures.push(`${where}: body text ${small}`);
          assert.deepEqual(problems(), [], where);
        }
      }
      await close();
    }
    assert.deepEqual([...new Set(failures)], []);
  });

  test("a destroyed node's ghost stays right after the node it followed, on its row, at every size, in the links view, the class view and the handout", async () => {
    const runs = ["1", `nums=${TWELVE}`, `nums=${TWELVE}&prog=${GHOSTS.join("")}`];
    const failures = [];
    const views = [...Object.keys(SIZES).map((size) => [size, ""]), ["1024x768", "&view=class"], ["1366x768", "&view=class"]];
    for (const [size, view] of views) {
      const { page, close } = await open(browser(), `1${view}`, SIZES[size]);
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
      const { page, close } = await open(browser(), `nums=${TWELVE}&prog=${GHOSTS.join("")}&view=handout`, SIZES[size]);
      assert.ok(await page.$("#handout [data-ghost]"), "the handout draws no ghost: the test shows nothing");
      for (const out of await page.evaluate(`(${ghostsOutOfPlace})("#handout")`)) failures.push(`${size}, the handout, ${out}`);
      await close();
    }
    assert.deepEqual(failures, []);
  });

  test("a list that wraps on a phone reads as one chain: its name at its start, links across each break, each destroyed node in its place with the chain passing over it", async () => {
    const { page, close } = await open(browser(), `nums=${TWELVE}&step=20`, SIZES["phone 390x844"]);
    assert.equal(await evalOne(page, "#statement code", (code) => code.textContent), "one.unique();");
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

  test("a head node that a row break puts at the start of a row has a link drawn into it, and none where it follows its node", async () => {
    // At the lesson's remove (step 24) one holds b to f with a and x destroyed: on a phone its head
    // node goes on a row of its own; on a wide screen it follows f.
    for (const [size, wraps] of [["phone 390x844", true], ["1366x768", false]]) {
      const { page, close } = await open(browser(), "24", SIZES[size]);
      const seen = await page.evaluate(() => {
        for (const animation of document.getAnimations()) animation.finish();
        const head = document.querySelector('#lists [data-list="one"] [data-head]');
        const last = [...document.querySelectorAll('#lists [data-list="one"] [data-node]:not([data-ghost])')].pop();
        const link = getComputedStyle(head, "::before");
        return { below: head.getBoundingClientRect().top >= last.getBoundingClientRect().bottom,
                 link: link.content.includes("\u21C4") && link.display !== "none" };
      });
      assert.equal(seen.below, wraps, `${size}: the head node ${wraps ? "does not wrap" : "wraps"}: the test shows nothing`);
      assert.equal(seen.link, wraps, `${size}: a link into the head node`);
      await close();
    }
  });

  test("on a phone a print's choices wrap: every choice's text lies inside the viewport", async () => {
    // Twelve numbers of four digits: each choice is the whole list printed, and what tells them
    // apart is at their ends.
    const numbers = "1200,1100,1000,900,800,700,600,500,400,300,200,100";
    const { page, close } = await open(browser(), `nums=${numbers}&step=17&ask=17`, SIZES["phone 390x844"]);
    const seen = await page.evaluate(() => {
      const choices = [...document.querySelectorAll("#question .choice .written")];
      const out = [];
      let long = false;
      choices.forEach((written, i) => {
        const texts = document.createTreeWalker(written, NodeFilter.SHOW_TEXT);
        let left = Infinity;
        let width = 0;
        for (let text = texts.nextNode(); text; text = texts.nextNode()) {
          if (text.parentElement.closest(".sr-only")) continue;
          const range = document.createRange();
          range.selectNodeContents(text);
          for (const box of range.getClientRects()) {
            if (!box.width) continue;
            left = Math.min(left, box.left);
            width += box.width;
            if (box.left < -1 || box.right > innerWidth + 1) {
              out.push(`choice ${i + 1} "${text.data.trim()}": ${Math.round(box.left)} to ${Math.round(box.right)} px`);
            }
          }
        }
        // On one line, from where it starts, it would run past the right edge.
        long ||= left + width > innerWidth;
      });
      const state = document.getElementById("state");
      return { count: choices.length, out, long, scrolls: state.scrollWidth > state.clientWidth + 1 };
    });
    assert.equal(seen.count, 4, "the print's choices are not asked: the test shows nothing");
    assert.ok(seen.long, "no choice is too long for one line: the test shows nothing");
    assert.deepEqual(seen.out, [], "choices past the viewport's edges");
    assert.equal(seen.scrolls, false, "the stage scrolls sideways");
    await close();
  });

  test("at first load the numbers, the builder and the questions panel are announced in view, and each is a click away", async () => {
    for (const size of ["1366x768", "phone 390x844"]) {
      const { page, close } = await open(browser(), "1", SIZES[size]);
      for (const target of ["numbers-form", "builder", "set-questions"]) {
        await page.goto("about:blank");
        await page.goto(`${pageUrl}#1`);
        await waitForEngine(page);
        const button = `#jump [data-jump="${target}"]`;
        const seen = await evalOne(page, button, (element) => {
          const box = element.getBoundingClientRect();
          return box.width > 0 && box.top >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
        });
        assert.ok(seen, `${size}: the way to ${target} is out of view`);
        await click(page, button);
        const shown = await evalOne(page, `#${target}`, (element) => {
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
      const { page, close } = await open(browser(), `nums=${TWELVE}&prog=${PROGRAM.join("")}&step=30`, SIZES[size]);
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
});
