// The page as a learning management system runs it, SCORM 1.2, in Debian's Chromium and Firefox
// ESR, in both languages, against a real run-time: a launcher page installs scorm-again's SCORM 1.2
// API (its own dist file) and opens the package's page in a frame; its commits go to a small HTTP
// server of this test's own, which stands in for the system's back end.
//
//   - the package the build makes (the lesson's default questions) and the one the questions panel
//     makes for the questions ticked there (on the lesson, on other numbers, and on a program with
//     iterators), unzipped as a system does; each manifest valid against SCORM 1.2's schemas,
//     every file listed;
//   - answered right and wrong, with reasons: what the server received (each interaction's id,
//     type, response, result and time; the score on 0-100; incomplete while questions remain;
//     the session time; suspend on leaving), and no error from the run-time at any call;
//   - launched again with the first session's data, the page opens at the next question, and once
//     all are answered reports passed or failed against the mastery score;
//   - the API found two frames up, and through the window that opened the page;
//   - an error from the system is said on the page, and the page goes on.
//
//     node tests/page_scorm.mjs --page PAGE --package ZIP --list-nodes PATH [--xmllint PATH]
//                               [BROWSER[=PATH]...]
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { axeViolations, click, evalAll, evalOne, lessonData, middleOf, nativeSteps, outOfSight,
         readState } from "./lesson_page.mjs";
import { manifestProblems, unzipped } from "./scorm_manifest.mjs";
import { words } from "../page/words.js";

const { values: options, positionals } = parseArgs({
  options: { page: { type: "string" }, package: { type: "string" }, "list-nodes": { type: "string" },
             xmllint: { type: "string", default: "xmllint" } },
  allowPositionals: true,
});
const pageUrl = pathToFileURL(options.page).href;
const lesson = lessonData(readFileSync(options.page, "utf8"));
const LANGUAGES = ["zh", "en"];
// The run-time's own dist file, as the package's lock file pins it.
const RUNTIME = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "node_modules/scorm-again/dist/scorm12.min.js"));
// The lesson's steps (as the address numbers them) that ask by default.
const DEFAULT_ASKED = [5, 7, 8, 9, 12, 16, 17, 20, 21, 24, 25, 28];
const MASTERY = 60;

// ---------------------------------------------------------------------------------------------
// The system: packages to serve, a launcher, and the commits received, by session.

const packages = {};
const commits = {};
const launcher = (session, folder) => `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>A learning management system</title>
<script src="/scorm12.js"></script></head><body>
<script>
  const given = JSON.parse(decodeURIComponent(location.hash.slice(1)));
  const api = new Scorm12API({ lmsCommitUrl: "/commit/${session}", logLevel: 5 });
  api.loadFromJSON(given.cmi);
  // Every call the page makes, with what the run-time says of it at once.
  window.calls = [];
  for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit"]) {
    const real = api[name].bind(api);
    api[name] = (...args) => {
      const value = real(...args);
      window.calls.push({ name, args, value, error: String(api.LMSGetLastError()) });
      if (given.refuse && args[0] === given.refuse) return "false";
      return value;
    };
  }
  window.API = api;
</script>
<script>
  // The lesson in a frame; in a frame within a frame, as some systems wrap it; or in a window of
  // its own, opened from the system's page.
  if (given.open === "window") {
    const button = document.body.appendChild(document.createElement("button"));
    button.id = "open";
    button.textContent = "Open the lesson";
    button.onclick = () => window.open("/${folder}/lesson.html", "sco", "width=1366,height=768");
  } else {
    const frame = document.body.appendChild(document.createElement("iframe"));
    Object.assign(frame, { id: "sco", title: "lesson", src: given.open === "nested" ? "/wrap/${folder}" : "/${folder}/lesson.html" });
    frame.style.cssText = "width: 1366px; height: 768px; border: 0";
  }
</script>
</body></html>`;
const wrapper = (folder) => `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>A course's frame</title></head>
<body style="margin: 0"><iframe id="sco" title="lesson" src="/${folder}/lesson.html" style="width: 1366px; height: 768px; border: 0"></iframe></body></html>`;

const server = createServer((request, response) => {
  const [path] = request.url.split("?");
  if (request.method === "POST" && path.startsWith("/commit/")) {
    let body = "";
    request.on("data", (chunk) => { body += chunk; });
    request.on("end", () => {
      (commits[path.slice(8)] ??= []).push(JSON.parse(body));
      response.writeHead(200, { "content-type": "application/json" });
      response.end(JSON.stringify({ result: true, errorCode: 0 }));
    });
    return;
  }
  const launch = /^\/launch\/([\w-]+)\/(\w+)$/.exec(path);
  const wrap = /^\/wrap\/(\w+)$/.exec(path);
  const file = /^\/(\w+)\/(.+)$/.exec(path);
  if (path === "/scorm12.js") {
    response.writeHead(200, { "content-type": "text/javascript" });
    response.end(RUNTIME);
  } else if (launch || wrap) {
    response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
    response.end(launch ? launcher(launch[1], launch[2]) : wrapper(wrap[1]));
  } else if (file && packages[file[1]]?.[file[2]] !== undefined) {
    response.writeHead(200, { "content-type": file[2].endsWith(".html") ? "text/html; charset=utf-8" : "application/xml" });
    response.end(packages[file[1]][file[2]]);
  } else {
    response.writeHead(404);
    response.end();
  }
});

// The data a session ends with, as the system keeps it: the last commit's.
const lastCommit = (session) => commits[session].at(-1).cmi;
// The first commit of a session, once the run-time has posted it (its posts take a moment).
async function firstCommit(session) {
  for (const deadline = Date.now() + 5000; !commits[session]?.length && Date.now() < deadline;) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.ok(commits[session]?.length, `${session}: nothing committed`);
  return commits[session][0].cmi;
}

// ---------------------------------------------------------------------------------------------
// The learner.

const namesOf = (list) => list.nodes.filter((node) => !node.ghost).map((node) => node.node);

// What the step at index of a run did, from the record of the real run (its steps): the nodes it
// destroyed, the order it left each list whose nodes changed, or the line it wrote.
// A program's iterators are told by what C++ says of them, given by step: { kind: "point", right,
// wrong } (the place picked) or { kind: "held", right, wrong, moved } (each iterator's list).
function truthOf(steps, index) {
  if (!Array.isArray(steps)) return steps[index + 1];
  const lists = steps[index].lists;
  const destroyed = lists.flatMap((list) => list.nodes.filter((node) => node.ghost).map((node) => node.node));
  if (destroyed.length) return { kind: "destroy", nodes: destroyed };
  const was = new Map(steps[index - 1].lists.map((list) => [list.name, namesOf(list).join(" ")]));
  const changed = lists.filter((list) => namesOf(list).join(" ") !== was.get(list.name));
  if (changed.length) return { kind: "order", lists: Object.fromEntries(changed.map((list) => [list.name, namesOf(list)])) };
  // The console as the step leaves it, less what it held before.
  const [then, now] = [steps[index - 1].console, steps[index].console];
  assert.ok(now.startsWith(then), `step ${index + 1}: the console is not written on`);
  return { kind: "print", text: now.slice(then.length) };
}

// Clicks the middle of the element in the frame with the mouse, as the launcher's tab has it, and
// fails if something else is on top.
async function clickIn(frame, selector) {
  const point = await middleOf(frame, selector);
  // The frame's place in the tab: each frame it is in adds its own.
  let [x, y] = [point.x, point.y];
  for (let at = frame; at.parentFrame(); at = at.parentFrame()) {
    const box = await (await at.frameElement()).boundingBox();
    [x, y] = [x + box.x, y + box.y];
  }
  await frame.page().mouse.click(x, y);
}

// The step the frame shows, from 1, as its position says ("第 5 步，共 31 步", "Step 5 of 31").
const stepShown = async (frame) => Number(/\d+/.exec((await readState(frame)).position)[0]);

// Answers the question on screen, right or wrong (or skips it: "skip"), with the reason at that
// position (from 1, the first for 0) where the question asks why; returns what the system should be told: { type,
// response, result }.
async function answer(frame, steps, step, right, reasonAt) {
  const truth = truthOf(steps, step - 1);
  if (right === "skip") {
    await clickIn(frame, "#skip");
    return { type: truth.kind === "print" ? "choice" : "fill-in", response: "", result: "wrong" };
  }
  let response;
  if (truth.kind === "print") {
    const { choices } = (await readState(frame)).question;
    const at = right ? choices.indexOf(truth.text) : choices.findIndex((text) => text !== truth.text);
    assert.ok(at >= 0, `step ${step}: the line written is not among the choices ${JSON.stringify(choices)}`);
    await clickIn(frame, `#question input[name="written"][value="${at}"]`);
    response = "abcd"[at];
  } else if (truth.kind === "point") {
    const place = right ? truth.right : truth.wrong;
    await clickIn(frame, `#question button[data-pick="${place}"]`);
    response = place;
  } else if (truth.kind === "held") {
    // Each iterator marked still valid (in its list, where nodes moved); the rest left unmarked.
    const held = right ? truth.right : truth.wrong;
    for (const [name, list] of Object.entries(held)) {
      await clickIn(frame, truth.moved ? `#question input[value="${name} ${list}"]` : `#question input[value="${name}"]`);
    }
    response = Object.keys(truth.right).map((name) => `${name}: ${held[name] ?? ""}`).join("; ");
  } else if (truth.kind === "destroy") {
    // Wrong: nothing picked.
    if (right) for (const node of truth.nodes) await clickIn(frame, `#question [data-pick="${node}"]`);
    response = right ? truth.nodes.join(" ") : "";
  } else {
    // Wrong: each list's nodes placed backwards.
    const placed = Object.fromEntries(Object.entries(truth.lists).map(([name, nodes]) =>
      [name, right ? nodes : [...nodes].reverse()]));
    for (const [name, nodes] of Object.entries(placed)) {
      // With one list to place nodes in, there is nothing to choose.
      if (await frame.$(`#question input[name="into"]`)) await clickIn(frame, `#question input[name="into"][value="${name}"]`);
      for (const node of nodes) await clickIn(frame, `#question [aria-labelledby="not-placed"] [data-pick="${node}"]`);
    }
    response = Object.entries(placed).map(([name, nodes]) => `${name}: ${nodes.join(" ")}`).join("; ");
  }
  // The reason is chosen with the guess, before Check shows the result.
  const { reasons } = (await readState(frame)).question;
  if (reasons.length) {
    const at = reasonAt || 1;
    const key = reasons[at - 1];
    await clickIn(frame, `#question input[name="reason"][value="${key}"]`);
    response = truth.kind === "print" ? `${response},${at}` : `${response} | ${key}`;
  }
  await clickIn(frame, "#check");
  return { type: truth.kind === "print" ? "choice" : "fill-in", response, result: right ? "correct" : "wrong" };
}

// Steps on with → (the page's next button) until the question at step is asked.
async function onTo(frame, step) {
  for (let tries = 0; tries < 40; tries++) {
    const state = await readState(frame);
    if (state.question && !state.question.verdict && (await stepShown(frame)) === step) return;
    await clickIn(frame, "#next");
  }
  const shown = await readState(frame);
  assert.fail(`the question at step ${step} was never asked: the frame shows ${shown.hash}, ${shown.info}`);
}

// A launch: the launcher's tab, its frame with the page's engine ready, and how to leave.
async function launchIn(browser, session, folder, cmi, extra = {}) {
  // What the run-time says of the page's calls goes to the console too: a warning is a value it
  // had to mend, and fails the test as the page's own would.
  const given = encodeURIComponent(JSON.stringify({ cmi, ...extra }));
  const tab = await openPage(browser, `http://127.0.0.1:${server.address().port}/launch/${session}/${folder}#${given}`,
                             { viewport: { width: 1400, height: 880 }, engine: false, page: pageUrl });
  let frame;
  if (extra.open === "window") {
    const opened = new Promise((resolve) => tab.page.once("popup", resolve));
    await click(tab.page, "#open");
    const popup = await opened;
    await popup.setViewport({ width: 1366, height: 768 });
    frame = popup.mainFrame();
  } else {
    const outer = await (await tab.page.waitForSelector("#sco")).contentFrame();
    frame = extra.open === "nested" ? await (await outer.waitForSelector("#sco")).contentFrame() : outer;
  }
  await frame.waitForFunction(() => document.documentElement.dataset.engine === "ready");
  return {
    frame,
    calls: () => tab.page.evaluate(() => window.calls),
    // The learner goes elsewhere: the page is hidden, and the session ends.
    async leave() {
      await frame.evaluate(() => { location.href = "about:blank"; });
      await tab.page.waitForFunction(() => window.calls.some((each) => each.name === "LMSFinish"));
      const calls = await tab.page.evaluate(() => window.calls);
      await tab.close();
      return calls;
    },
    close: () => tab.close(),
  };
}

const learner = (language) => (language === "zh" ? { student_id: "2027001", student_name: "张, 小红" }
  : { student_id: "s-1024", student_name: "Lee, Ann" });

// No call refused, and each interaction's words as the page gave them, before the run-time
// could mend any: a result in SCORM 1.2's vocabulary, a type it has.
function assertNoErrors(calls, where) {
  const failed = calls.filter((each) => each.error !== "0" || each.value === "false");
  assert.deepEqual(failed, [], `${where}: calls the run-time refused`);
  const given = (element) => calls.filter((each) => each.name === "LMSSetValue" &&
    new RegExp(`^cmi\\.interactions\\.\\d+\\.${element}$`).test(each.args[0])).map((each) => each.args[1]);
  for (const result of given("result")) assert.ok(["correct", "wrong"].includes(result), `${where}: the result "${result}"`);
  for (const type of given("type")) assert.ok(["choice", "fill-in"].includes(type), `${where}: the type "${type}"`);
  assert.ok(given("result").length > 0, `${where}: no result given`);
}

// The interactions of a commit, in order.
const interactionsOf = (cmi) => Object.values(cmi.interactions ?? {});

// Checks what the system received against the answers given: asked, the package's steps; given,
// the answers of this session, by step; all, every answer so far, for the score.
function assertReceived(cmi, { asked, given, all, done, where }) {
  const received = interactionsOf(cmi);
  const steps = Object.keys(given).map(Number);
  assert.equal(received.length, steps.length, `${where}: the interactions: ${JSON.stringify(received)}`);
  steps.forEach((step, n) => {
    const got = received[n];
    const expected = given[step];
    assert.equal(got.id, `q${asked.indexOf(step) + 1}-step${step}`, `${where}: interaction ${n}'s id`);
    assert.equal(got.type, expected.type, `${where}: interaction ${n}'s type`);
    assert.equal(got.student_response, expected.response, `${where}: interaction ${n}'s response`);
    assert.equal(got.result, expected.result, `${where}: interaction ${n}'s result`);
    assert.match(got.time, /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/, `${where}: interaction ${n}'s time`);
  });
  const right = Object.values(all).filter((each) => each.result === "correct").length;
  const score = Math.round((100 * right) / asked.length);
  assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max].map(Number), [score, 0, 100],
                   `${where}: the score (raw, min, max)`);
  assert.equal(cmi.core.lesson_status, !done ? "incomplete" : score >= MASTERY ? "passed" : "failed", `${where}: the status`);
  assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length <= 4096, `${where}: the suspend data's length`);
}

// A session of a package: the first launch answers the first half of its questions and leaves; the
// second, given the first's data, opens at the next one and answers the rest.
async function twoSessions(browser, language, folder, steps, asked, plan) {
  const session = `${folder}-${language}-${browser.protocol ?? "b"}-${Date.now()}`;
  const first = await launchIn(browser, `${session}-1`, folder, {
    core: { ...learner(language), entry: "ab-initio" }, student_data: { mastery_score: String(MASTERY) },
  });
  if ((await readState(first.frame)).lang !== (language === "zh" ? "zh-CN" : "en")) await clickIn(first.frame, "#language");
  assert.equal((await readState(first.frame)).predicting, true, `${language}: predict mode under the system`);
  // Launched, the attempt is begun, before any answer.
  assert.equal((await firstCommit(`${session}-1`)).core.lesson_status, "incomplete", `${language}: the status at launch`);
  const half = Math.ceil(asked.length / 2);
  const all = {};
  const given1 = {};
  const verdicts = {};
  for (const step of asked.slice(0, half)) {
    await onTo(first.frame, step);
    given1[step] = await answer(first.frame, steps, step, plan[step].right, plan[step].reason);
    all[step] = given1[step];
    const { reasonVerdict } = (await readState(first.frame)).question;
    if (reasonVerdict) verdicts[step] = reasonVerdict;
    // Committed after each answer.
    assertReceived(lastCommit(`${session}-1`), { asked, given: given1, all, done: false, where: `${language}, after step ${step}` });
  }
  const calls1 = await first.leave();
  assertNoErrors(calls1, `${language}, the first session`);
  const ended = lastCommit(`${session}-1`);
  assert.equal(ended.core.exit, "suspend", `${language}: leaving unfinished`);
  assert.match(ended.core.session_time, /^\d{2,4}:[0-5]\d:[0-5]\d(\.\d{1,2})?$/, `${language}: the session time`);
  assert.ok(calls1.some((each) => each.name === "LMSGetValue" && each.args[0] === "cmi.core.student_name"),
            `${language}: the learner's name is not asked for`);
  const committed = calls1.filter((each) => each.name === "LMSCommit").length;
  assert.ok(committed >= half, `${language}: ${committed} commits for ${half} answers`);

  const second = await launchIn(browser, `${session}-2`, folder, {
    core: { ...learner(language), entry: "resume" }, suspend_data: ended.suspend_data,
    student_data: { mastery_score: String(MASTERY) },
  });
  // A launch is a tab of its own, whose settings start cleared: the learner picks the language again.
  if ((await readState(second.frame)).lang !== (language === "zh" ? "zh-CN" : "en")) await clickIn(second.frame, "#language");
  const state = await readState(second.frame);
  assert.ok(state.question && !state.question.verdict, `${language}: the second session asks no question at once`);
  assert.equal(await stepShown(second.frame), asked[half], `${language}: the second session opens at the next question`);
  // Each reason chosen in the first session is judged as it was then.
  for (const [step, verdict] of Object.entries(verdicts).reverse()) {
    for (let tries = 0; tries < 40 && (await stepShown(second.frame)) !== Number(step); tries++) await clickIn(second.frame, "#previous");
    assert.equal((await readState(second.frame)).question?.reasonVerdict, verdict, `${language}: step ${step}'s reason, resumed`);
  }
  const given2 = {};
  for (const step of asked.slice(half)) {
    await onTo(second.frame, step);
    given2[step] = await answer(second.frame, steps, step, plan[step].right, plan[step].reason);
    all[step] = given2[step];
  }
  assertReceived(lastCommit(`${session}-2`), { asked, given: given2, all, done: true, where: `${language}, all answered` });
  assert.deepEqual(await axeViolations(second.frame), [], `${language}: axe-core under the system`);
  const calls2 = await second.leave();
  assertNoErrors(calls2, `${language}, the second session`);
  assert.equal(lastCommit(`${session}-2`).core.exit, "", `${language}: leaving with every question answered`);
}

// A learner's program with iterators: where one points and which stay valid, as C++ has it.
const PROGRAM = "nums=1,2,3,2&prog=" + encodeURIComponent([
  "std::list<int>::iterator it = at(one, 2);", "std::list<int>::iterator jt = one.begin();",
  "two.push_back(7);", "two.splice(two.begin(), one, it);"].join(""));
const ITERATORS = {
  5: { kind: "point", right: "c", wrong: "end one" },
  6: { kind: "point", right: "a", wrong: "b" },
  // x is made in the empty two: no iterator is touched.
  7: { kind: "held", right: { p: "one", it: "one", jt: "one" }, wrong: { p: "one" }, moved: false },
  // c moves into two, and it with it.
  8: { kind: "held", right: { p: "one", it: "two", jt: "one" }, wrong: { p: "one", it: "one", jt: "one" }, moved: true },
};

// Right, wrong or skipped, with the first reason or the second where one is asked: which, by step.
const planOf = (asked, wrong, skipped = []) => Object.fromEntries(asked.map((step, i) =>
  [step, { right: skipped.includes(step) ? "skip" : !wrong.includes(step), reason: 1 + (i % 2) }]));

before(() => new Promise((resolve) => server.listen(0, "127.0.0.1", resolve)));
after(() => server.close());

inEachBrowser(positionals, ({ name, browser }) => {
  before(() => { packages.build = unzipped(readFileSync(options.package)); });

  test("the build's package validates, and reports every answer, the score and the status; a second launch resumes", async () => {
    assert.deepEqual(manifestProblems(packages.build, options.xmllint), [], "the build's package");
    for (const language of LANGUAGES) {
      // Passed in one language, failed in the other; a question skipped in each half.
      const [wrong, skipped] = language === "zh" ? [[7, 20], [8, 28]] : [[5, 8, 9, 16, 20, 24], [12, 21]];
      await twoSessions(browser(), language, "build", lesson.steps, DEFAULT_ASKED, planOf(DEFAULT_ASKED, wrong, skipped));
    }
  });

  test("the questions panel makes a package of the ticked questions of the run shown, offline, that validates and reports alike", async () => {
    // The lesson's run, and one on a learner's numbers, which the engine runs in the package too.
    for (const { fragment, numbers, tick, known } of [
      { fragment: "0", numbers: null, tick: [5, 16, 20, 24] },
      { fragment: "nums=3,1,2", numbers: [3, 1, 2], tick: 4 },
      { fragment: `${PROGRAM}&step=1`, numbers: null, tick: [5, 6, 7, 8], known: ITERATORS },
    ]) {
      const steps = known ?? (numbers ? nativeSteps(options["list-nodes"], numbers) : lesson.steps);
      const tab = await openPage(browser(), `${pageUrl}#${fragment}`);
      await click(tab.page, "#set-questions summary");
      await click(tab.page, "#tick-none");
      // The steps given, or the first of those the panel offers.
      const offered = await evalAll(tab.page, "#ask-steps input", (boxes) => boxes.map((box) => Number(box.dataset.step) + 1));
      const ticked = Array.isArray(tick) ? tick : offered.slice(0, tick);
      for (const step of ticked) await click(tab.page, `#ask-steps input[data-step="${step - 1}"]`);
      // The file the button saves, as its link hands it to the browser.
      const saved = tab.page.evaluate(() => new Promise((resolve) => {
        HTMLAnchorElement.prototype.click = function () {
          fetch(this.href).then((got) => got.arrayBuffer())
            .then((bytes) => resolve({ name: this.download, bytes: [...new Uint8Array(bytes)] }));
        };
      }));
      await click(tab.page, "#scorm-package");
      const { name: file, bytes } = await saved;
      await tab.close();
      assert.equal(file, "list_demo-scorm12.zip");
      const folder = known ? "program" : numbers ? "numbers" : "made";
      packages[folder] = unzipped(Buffer.from(bytes));
      assert.deepEqual(manifestProblems(packages[folder], options.xmllint), [], `${fragment}: the page's package`);
      for (const language of LANGUAGES) {
        await twoSessions(browser(), language, folder, steps, ticked,
                          planOf(ticked, language === "zh" ? [ticked[1]] : [ticked[0], ticked[2]]));
      }
    }
  });

  test("an error from the system is said on the page in both languages; the answers are kept and the page goes on", async () => {
    for (const language of LANGUAGES) {
      const w = words[language];
      const run = await launchIn(browser(), `refused-${language}-${Date.now()}`, "build", {
        core: { ...learner(language), entry: "ab-initio" },
      }, { refuse: "cmi.core.lesson_status" });
      if ((await readState(run.frame)).lang !== (language === "zh" ? "zh-CN" : "en")) await clickIn(run.frame, "#language");
      await onTo(run.frame, 5);
      await answer(run.frame, lesson.steps, 5, true, 0);
      const alert = await evalOne(run.frame, "#lms-message", (element) => ({ text: element.textContent, role: element.getAttribute("role") }));
      assert.equal(alert.role, "alert");
      assert.ok(alert.text === w.lmsError('LMSSetValue("cmi.core.lesson_status")', "", ""),
                `${language}: the alert says ${alert.text}`);
      assert.deepEqual(await axeViolations(run.frame), [], `${language}: axe-core with the alert`);
      // The alert takes room on the stage: at each size the statement, the nodes and the newest
      // console line still fit, the frame as large as the system's window.
      for (const [width, height] of [[1366, 768], [1280, 720], [1024, 768], [390, 844]]) {
        await run.frame.page().evaluate((w, h) => Object.assign(document.getElementById("sco").style,
          { width: `${w}px`, height: `${h}px` }), width, height);
        await run.frame.waitForFunction((w) => innerWidth === w, {}, width);
        assert.deepEqual(await run.frame.evaluate(`(${outOfSight})()`), [], `${language}, ${width}x${height}: out of sight`);
      }
      await run.frame.page().evaluate(() => Object.assign(document.getElementById("sco").style, { width: "1366px", height: "768px" }));
      await run.frame.waitForFunction(() => innerWidth === 1366);
      // The page goes on: the next question is asked and answered.
      await onTo(run.frame, 7);
      await answer(run.frame, lesson.steps, 7, true, 0);
      const kept = await run.frame.evaluate(() => JSON.parse(sessionStorage.getItem("list_demo.answers")).lesson);
      assert.deepEqual(Object.keys(kept), ["4", "6"], `${language}: the answers kept`);
      await run.close();
    }
  });

  test("launched and left, the status is incomplete; a status from an earlier session stays; a score at the mastery score passes", async () => {
    for (const earlier of ["not attempted", "passed", "failed"]) {
      const session = `status-${name}-${earlier.replace(" ", "-")}-${Date.now()}`;
      const run = await launchIn(browser(), session, "build", { core: { ...learner("en"), entry: earlier === "not attempted" ? "ab-initio" : "resume",
                                                                        lesson_status: earlier } });
      const calls = await run.leave();
      assert.deepEqual(calls.filter((each) => each.error !== "0" || each.value === "false"), [], `${earlier}: calls refused`);
      const set = calls.filter((each) => each.name === "LMSSetValue" && each.args[0] === "cmi.core.lesson_status");
      assert.deepEqual(set.map((each) => each.args[1]), earlier === "not attempted" ? ["incomplete"] : [], `${earlier}: set`);
      assert.equal(lastCommit(session).core.lesson_status, earlier === "not attempted" ? "incomplete" : earlier, earlier);
    }
    // Three of the twelve right, the rest skipped: 25, exactly the mastery score the system gives.
    const session = `mastery-${name}-${Date.now()}`;
    const run = await launchIn(browser(), session, "build", {
      core: { ...learner("zh"), entry: "ab-initio" }, student_data: { mastery_score: "25" },
    });
    for (const [i, step] of DEFAULT_ASKED.entries()) {
      await onTo(run.frame, step);
      await answer(run.frame, lesson.steps, step, i < 3 ? true : "skip", 0);
    }
    const ended = lastCommit(session).core;
    assert.deepEqual([Number(ended.score.raw), ended.lesson_status], [25, "passed"], "at the mastery score");
    assertNoErrors(await run.leave(), "at the mastery score");
  });

  test("the API is found further up: in a frame within the system's frame, and from a window the system's page opened", async () => {
    for (const open of ["nested", "window"]) {
      const session = `${open}-${Date.now()}`;
      const run = await launchIn(browser(), session, "build", { core: { ...learner("en"), entry: "ab-initio" } }, { open });
      await onTo(run.frame, 5);
      const given = { 5: await answer(run.frame, lesson.steps, 5, true, 0) };
      assertReceived(lastCommit(session), { asked: DEFAULT_ASKED, given, all: given, done: false, where: open });
      const calls = await run.leave();
      assertNoErrors(calls, open);
      assert.equal(lastCommit(session).core.exit, "suspend", `${open}: leaving unfinished`);
    }
  });

  test("asked again from the start, the system keeps each question as first answered", async () => {
    const session = `again-${name}-${Date.now()}`;
    const run = await launchIn(browser(), session, "build", { core: { ...learner("zh"), entry: "ab-initio" } });
    const given = {};
    await onTo(run.frame, 5);
    given[5] = await answer(run.frame, lesson.steps, 5, true, 1);
    await onTo(run.frame, 7);
    given[7] = await answer(run.frame, lesson.steps, 7, false, 0);
    // To the last step, where the page offers to start again, and again from the first.
    await run.frame.focus("#next");
    await run.frame.page().keyboard.press("End");
    await clickIn(run.frame, "#again");
    await onTo(run.frame, 5);
    await answer(run.frame, lesson.steps, 5, false, 0);
    await onTo(run.frame, 7);
    await answer(run.frame, lesson.steps, 7, true, 0);
    assertReceived(lastCommit(session), { asked: DEFAULT_ASKED, given, all: given, done: false, where: "asked again" });
    assertNoErrors(await run.leave(), "asked again");
  });

  test("with no system the page is as it was: no predict mode forced, nothing asked", async () => {
    const tab = await openPage(browser(), `http://127.0.0.1:${server.address().port}/build/lesson.html`, { engine: false });
    const state = await readState(tab.page);
    assert.equal(state.predicting, false, "predict mode without a system");
    assert.equal(await evalOne(tab.page, "#lms-message", (element) => element.textContent), "");
    await tab.close();
  });
});
