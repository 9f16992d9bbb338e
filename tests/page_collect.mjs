// The collector (view=collect) in the browsers, on a class's records made by the page's record
// module from varied answers:
//
//   - fifty records, in both languages, some pasted and some chosen as files, and a dozen bad ones
//     (an edited score, a score and code both remade, a cut line, a record cut short, other
//     questions, other numbers, a record rewritten in the other language, mixed languages, an
//     edited name or verdict, chat text, a second record under one student number): exactly the bad
//     ones are flagged, each for what is wrong;
//   - the class's share right on each question and the beliefs named most often, as the answers
//     given make them;
//   - the CSV, read back by an RFC 4180 reader: a byte-order mark first, then every field of every
//     record, the Chinese intact;
//   - axe-core on the collector.
//
//     node tests/page_collect.mjs --page PAGE [BROWSER[=PATH]...]
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { inEachBrowser, openPage } from "./in_browsers.mjs";
import { LESSON_ASKED, axeViolations, evalAll, evalOne, frameDrawn, isChromium,
         pageModule } from "./lesson_page.mjs";

const { values: options, positionals } = parseArgs({ options: { page: { type: "string" } }, allowPositionals: true });
const html = readFileSync(options.page, "utf8");
const pageUrl = pathToFileURL(options.page).href;
globalThis.location = new URL(pageUrl);
// The page's questions, reasons and beliefs only make the tries the class hands in; what the
// collector makes of them is checked against those tries.
const [record, { makeRun }, { lessonData }, { beliefOf, questionOf, reasonsOf }, { describe: said },
       { words }] =
  await Promise.all(["record.js", "runs.js", "facts.js", "questions.js", "teaching.js", "words.js"]
    .map((name) => pageModule(html, name)));

const run = makeRun(lessonData);
const ASKED = LESSON_ASKED.all.map((step) => step - 1);
const SET = [ASKED[0], ASKED[2], ASKED[4], ASKED.at(-1)];
const setAddress = (steps, numbers) =>
  `${numbers ? `#nums=${numbers.join(",")}&step=1` : "#1"}&ask=${steps.map((index) => index + 1).join(",")}`;
const TEACHER = setAddress(SET);

// Fixed seeds, so that a failure can be run again.
function random(seed) {
  let state = seed;
  return (n) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return Math.floor((state / 2147483648) * n);
  };
}

const wrongGuess = (question) => {
  if (question.kind === "print") return question.choices.find((write) => write !== question.answer) ?? null;
  if (question.kind === "destroy") return [];
  if (["point", "links", "held"].includes(question.kind)) return null;
  return Object.fromEntries(Object.entries(question.answer).map(([name, order]) => [name, [...order].reverse()]));
};

// A try as the page keeps it, from the choices made.
function tryAt(index, result, reasonRight, own, numbers, second) {
  const question = questionOf(run, index, "all");
  const guess = result === "right" ? question.answer : wrongGuess(question);
  const both = (value) => Object.fromEntries(["zh", "en"].map((language) =>
    [language, said(question, value, run, words[language])]));
  const made = {
    key: own ? "lesson" : `nums=${numbers}`, numbers: own ? run.numbers : numbers, result,
    at: new Date(Date.UTC(2027, 0, 4, 1, 0, second)).toISOString(),
    belief: result === "wrong" ? beliefOf(run, index, guess) : null,
    guess: result === "skipped" ? null : both(guess), actual: result === "skipped" ? null : both(question.answer),
  };
  const reasons = reasonsOf(run, index);
  if (reasons && reasonRight !== null && result !== "skipped") {
    made.reason = reasonRight ? reasons.right : reasons.choices.find((key) => key !== reasons.right);
    made.reasonRight = reasonRight;
  }
  return made;
}

const SURNAMES = ["王", "李", "张", "刘", "陈", "杨", "黄", "赵", "周", "吴"];
const FORMULA = '=HYPERLINK("http://127.0.0.1/","成绩")';
const GIVEN = ["伟", "芳", "娜", "敏", "静", "磊", "洋", "艳", "勇", "杰", "娟", "涛"];

// A learner's answers: for each set question none to three tries, each on the question itself or
// on another, right, wrong or skipped, with a reason right, wrong or none. Returns the record's
// text and what it holds, as made.
function learner(i, steps = SET, numbers = null) {
  const pick = random(1000 + i);
  const language = pick(10) < 7 ? "zh" : "en";
  // One learner types a formula for a name, which a spreadsheet must not run.
  const name = i === 4 ? FORMULA : `${SURNAMES[i % 10]}${GIVEN[pick(12)]}${i % 3 ? "" : GIVEN[pick(12)]}`;
  const id = `2026${String(i).padStart(4, "0")}`;
  let set = record.newSet(setAddress(steps, numbers), run, steps, false, "lesson", "2027-01-04T01:00:00.000Z");
  set = { ...set, runs: ["lesson", "nums=2,5,2,1"] };
  const made = [];
  let second = 1;
  for (const index of steps) {
    const tries = [];
    for (let k = pick(4); k > 0; k--) {
      const made1 = tryAt(index, ["right", "wrong", "skipped"][pick(3)], [true, false, null][pick(3)],
                          pick(3) > 0, [2, 5, 2, 1], second++);
      tries.push(made1);
      set = record.withTry(set, index, made1);
    }
    made.push(tries);
  }
  return { language, name, id, set, tries: made, text: record.recordText(set, { name, id }, language) };
}

const GOOD = Array.from({ length: 50 }, (unused, i) => learner(i));
const lines = (text) => text.trimEnd().split("\n");
// A Chinese record made again in English, and its code.
const inEnglish = (made) => lines(record.recordText(made.set, made, "en"));
const codeOf = (made) => lines(made.text).at(-1).slice(words[made.language].record.code.length);

// Each bad record: its text, and what the collector is to say of it.
const bad = (i) => learner(100 + i);
const BAD = [
  (() => {
    const made = bad(0);
    // Its code no longer matches, and its tries say another score.
    const text = made.text.replace(/(\d+)\/(\d+)/, (all, n, of) => `${of}/${of}`);
    return { name: made.name, text, flags: ["edited", "score"] };
  })(),
  (() => {
    // The score raised and the code made again over the new text: the tries still say otherwise.
    const made = bad(1);
    const body = lines(made.text).slice(0, -1);
    const count = SET.length;
    body[body.length - 1] = words[made.language].record.score(count, count, count);
    const text = [...body, words[made.language].record.code + record.checkCode(body)].join("\n");
    return { name: made.name, text, flags: made.tries.every((t) => t[0]?.result === "right" && t[0].reasonRight) ? [] : ["score"] };
  })(),
  (() => {
    const made = bad(2);
    const text = lines(made.text).toSpliced(8, 1).join("\n");
    return { name: made.name, text, flags: ["edited"] };
  })(),
  (() => {
    const made = bad(3);
    return { name: made.name, text: lines(made.text).slice(0, -3).join("\n"), flags: ["cut"] };
  })(),
  (() => {
    // Cut in the middle of a line.
    const made = bad(4);
    return { name: made.name, text: made.text.slice(0, Math.floor(made.text.length * 0.6)), flags: ["cut"] };
  })(),
  (() => {
    const made = learner(105, [ASKED[1], ASKED[3]]);
    return { name: made.name, text: made.text, flags: ["otherSet"] };
  })(),
  (() => {
    const made = learner(106, SET, [1, 2, 3]);
    return { name: made.name, text: made.text, flags: ["otherSet"] };
  })(),
  (() => {
    // A Chinese record said in English with its code kept.
    let made = bad(7);
    for (let i = 7; made.language !== "zh"; i += 20) made = bad(i);
    const text = [...inEnglish(made).slice(0, -1), words.en.record.code + codeOf(made)].join("\n");
    return { name: made.name, text, flags: ["edited"] };
  })(),
  (() => {
    // Half of a record in English words, half in Chinese: a line no record of its title has.
    let made = bad(8);
    for (let i = 8; made.language !== "zh"; i += 20) made = bad(i);
    // Its code line in English too: to the Chinese title, no code at all.
    const text = [...lines(made.text).slice(0, 6), ...inEnglish(made).slice(6)].join("\n");
    return { name: made.name, text, flags: ["cut", "unreadable"] };
  })(),
  (() => {
    const made = bad(9);
    return { name: `${made.name}改`, text: made.text.replace(made.name, `${made.name}改`), flags: ["edited"] };
  })(),
  (() => {
    // A first try said right where it was wrong: the code no longer matches, nor the score.
    const firstWrong = (made) => made.tries.find((tries) => tries.some((t) => t.result === "wrong"))?.[0].result === "wrong";
    let made = bad(10);
    for (let i = 10; !firstWrong(made); i += 20) made = bad(i);
    const r = words[made.language].record;
    return { name: made.name, text: made.text.replace(`：${r.wrong}`, `：${r.right}`).replace(`: ${r.wrong}`, `: ${r.right}`),
             flags: ["edited", "score"] };
  })(),
  (() => {
    // A second record under a student number already handed in.
    const made = bad(12);
    return { name: made.name, text: record.recordText(made.set, { name: made.name, id: GOOD[5].id }, made.language),
             flags: ["again"] };
  })(),
  { name: null, text: "张老师 14:02\n收到，谢谢大家！\n明天交作业。", flags: ["unreadable"] },
].map((each, n) => ({ ...each, bad: n, language: lines(each.text)[0] === words.en.record.title ? "en" : "zh" }));

// Every good record in order, with a bad one after every fourth; the last two good ones are
// chosen as files.
const ORDER = [];
GOOD.slice(0, 48).forEach((each, i) => {
  ORDER.push(each);
  if (i % 4 === 3 && BAD[i >> 2]) ORDER.push(BAD[i >> 2]);
});
ORDER.push(...BAD.slice(12));
const FILES = GOOD.slice(48);
const SHOWN = [...ORDER, ...FILES];

// A small RFC 4180 reader: fields split by commas, quoted fields with doubled quotes and line
// ends inside, records ended by CR LF.
function readCsv(text) {
  const rows = [];
  let row = [];
  let field = "";
  let i = 0;
  while (i < text.length) {
    if (text[i] === '"' && field === "") {
      i++;
      for (;;) {
        assert.ok(i < text.length, "a quoted field not closed");
        if (text[i] === '"' && text[i + 1] === '"') { field += '"'; i += 2; }
        else if (text[i] === '"') { i++; break; }
        else field += text[i++];
      }
      assert.ok(i >= text.length || [",", "\r"].includes(text[i]), `a quote closed inside a field at ${i}`);
    } else if (text[i] === ",") {
      row.push(field); field = ""; i++;
    } else if (text.startsWith("\r\n", i)) {
      row.push(field); rows.push(row); row = []; field = ""; i += 2;
    } else {
      assert.notEqual(text[i], "\n", "a bare line feed outside quotes");
      field += text[i++];
    }
  }
  assert.equal(field + row.join(""), "", "the last record ends in CR LF");
  return rows;
}

// What a record's text says at a label, as the test reads it: the rest of the line.
const at = (text, label) => lines(text).find((line) => line.startsWith(label.trim()))?.slice(label.trim().length).trim();
// The lines of each question of a record, as the test cuts them: from its line to the next.
function questionLines(made) {
  const r = words[made.language].record;
  const all = lines(made.text);
  const heads = all.map((line, i) => (line.match(/^(第 \d+ 题（|Question \d+ \()/) ? i : -1)).filter((i) => i >= 0);
  const end = all.findIndex((line) => line.startsWith(r.unanswered.trim()));
  return heads.map((start, n) => all.slice(start, heads[n + 1] ?? end).map((line) => line.trim()));
}

async function savedBytes(path) {
  for (const deadline = Date.now() + 10000; !existsSync(path) && Date.now() < deadline;) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await new Promise((resolve) => setTimeout(resolve, 200));
  return readFileSync(path);
}

const folder = mkdtempSync(join(tmpdir(), "list_demo-collect-"));
const files = FILES.map((made, i) => {
  const path = join(folder, `record-${i}.txt`);
  writeFileSync(path, made.text);
  return path;
});
after(() => rmSync(folder, { recursive: true, force: true }));

test("the class's records as made: fifty in both languages, a dozen bad ones of every kind", () => {
  assert.equal(new Set(GOOD.map((each) => each.language)).size, 2);
  assert.ok(GOOD.some((each) => each.tries.some((tries) => tries.some((t) => !t.key.startsWith("lesson")))),
            "tries at another question");
  assert.ok(GOOD.some((each) => each.tries.some((tries) => !tries.length)), "questions left");
  assert.ok(GOOD.some((each) => each.tries.flat().some((t) => t.belief)), "beliefs named");
  assert.ok(BAD.every((each) => each.flags.length), "each bad record is bad");
});

inEachBrowser(positionals, ({ name, browser }) => {

  test("a wrong ask= is said in the collector, which then takes its set from the first record", async () => {
    const { page, close } = await openPage(browser(), `${pageUrl}#1&ask=x&view=collect`);
    try {
      await frameDrawn(page);
      const w = words.zh;
      assert.equal(await evalOne(page, "#collect-address", (each) => each.textContent), w.address + w.badAsk("ask=x"));
      await evalOne(page, "#collect-text", (field, text) => {
        field.value = text;
        field.dispatchEvent(new Event("input", { bubbles: true }));
      }, [BAD[5].text, GOOD[0].text].join("\n"));
      await frameDrawn(page);
      assert.equal(await evalOne(page, "#collect-set", (each) => each.textContent), w.collect.setFromRecord(at(BAD[5].text, words[BAD[5].language].record.set)));
      assert.deepEqual(await evalAll(page, "#collect-table tbody tr", (each) => each.map((row) => row.dataset.flagged ?? "")),
                       ["", "otherSet"], "the first record's set is the set");
    } finally {
      await close();
    }
  });

  test("record files dropped on the collector are read after what was pasted", async () => {
    const { page, close } = await openPage(browser(), `${pageUrl}${TEACHER}&view=collect`);
    try {
      await evalOne(page, "#collect-text", (field, text) => {
        field.value = text;
        field.dispatchEvent(new Event("input", { bubbles: true }));
      }, GOOD[0].text);
      // Two files as a file manager drops them, one with a byte-order mark as some editors save.
      await evalOne(page, "#collect", (target, texts) => {
        const files = new DataTransfer();
        texts.forEach((text, i) => files.items.add(new File([text], `record-${i}.txt`, { type: "text/plain" })));
        target.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true, cancelable: true }));
      }, [`\uFEFF${GOOD[1].text}`, GOOD[2].text]);
      await page.waitForFunction(() => document.querySelectorAll("#collect-table tbody tr").length === 3, { timeout: 10000 });
      assert.deepEqual(await evalAll(page, "#collect-table tbody tr", (each) => each.map((row) =>
        [row.querySelector("th").textContent, row.dataset.flagged ?? ""])), GOOD.slice(0, 3).map((each) => [each.name, ""]));
    } finally {
      await close();
    }
  });

  for (const language of name === "chromium" ? ["zh", "en"] : ["zh"]) {
    const w = words[language];
    test(`the collector flags exactly the bad records, sums up the class and gives every field as CSV (${language})`, async () => {
      const downloads = mkdtempSync(join(tmpdir(), "list_demo-csv-"));
      const tab = await openPage(browser(), `${pageUrl}${TEACHER}&view=collect`,
                                 { context: { downloadBehavior: { policy: "allow", downloadPath: downloads } } });
      const { page } = tab;
      try {
        if (language === "en") await page.click("#language");
        await frameDrawn(page);
        assert.equal(await evalOne(page, "#collect-status", (each) => each.textContent), w.collect.status(0, 0));

        await evalOne(page, "#collect-text", (field, text) => {
          field.value = text;
          field.dispatchEvent(new Event("input", { bubbles: true }));
        }, ORDER.map((each) => each.text).join("\n\n"));
        const input = await page.$("#collect-files");
        await input.uploadFile(...files);
        const rowCount = () => evalAll(page, "#collect-table tbody tr", (each) => each.length);
        for (const deadline = Date.now() + 10000; await rowCount() !== SHOWN.length && Date.now() < deadline;) {
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        assert.equal(await rowCount(), SHOWN.length, "a row for each record pasted or chosen");
        await frameDrawn(page);

        // The rows: who, and for a bad record what is wrong; none flagged else.
        const rows = await evalAll(page, "#collect-table tbody tr", (each) => each.map((row) =>
          [row.querySelector("th").textContent, row.dataset.flagged ?? ""]));
        assert.deepEqual(rows, SHOWN.map((each) =>
          [each.name ?? w.collect.noName, (each.flags ?? []).join(" ")]));
        // Counted as records only what begins as one: chat text is shown, flagged, and said apart.
        const isRecord = (each) => Object.values(words).some((them) => lines(each.text)[0] === them.record.title);
        const records = SHOWN.filter(isRecord);
        const flagged = records.filter((each) => each.flags?.length).length;
        assert.ok(records.length < SHOWN.length, "chat text among the records");
        assert.equal(await evalOne(page, "#collect-status", (each) => each.textContent),
                     w.collect.status(records.length, flagged, SHOWN.length - records.length));
        assert.equal(await evalOne(page, "#collect-set", (each) => each.textContent), w.collect.setFromAddress(TEACHER));

        // The class, as the answers given make it: the good records, each question by its first
        // try, a skip no answer.
        const good = SHOWN.filter((each) => !each.flags?.length);
        assert.ok(good.some((each) => each.tries.some((tries) => tries[0]?.result === "skipped")), "a first try skipped");
        const shares = SET.map((index, n) => {
          const first = good.map((each) => each.tries[n][0]).filter((t) => t && t.result !== "skipped");
          return w.collect.share(n + 1, index + 1, first.filter((t) => t.result === "right").length, first.length,
                                 good.length) + " " + run.steps[index].code;
        });
        assert.deepEqual(await evalAll(page, "#collect-shares li", (each) => each.map((item) => item.textContent)), shares);
        const times = new Map();
        for (const t of good.flatMap((each) => each.tries.flat())) {
          if (t.belief) times.set(t.belief, (times.get(t.belief) || 0) + 1);
        }
        const most = [...times].sort((a, b) => b[1] - a[1]);
        const beliefs = await evalAll(page, "#collect-beliefs li", (each) => each.map((item) => item.textContent));
        assert.ok(beliefs.length > 0 && beliefs.length <= 5);
        assert.deepEqual(beliefs.map((text) => Number(text.match(/(\d+)\D*$/)[1])), most.slice(0, beliefs.length).map((each) => each[1]));
        for (const text of beliefs) {
          // As the teacher names it to the class, not as it speaks to a learner of their guess.
          const key = Object.keys(w.beliefs).find((each) => text === w.collect.beliefTimes(w.beliefsSaid[each], times.get(each)));
          assert.ok(key, `a belief named as often as the answers name it: ${text}`);
          assert.doesNotMatch(text, /你|\byour?\b/i, "said to the teacher");
        }

        const violations = await axeViolations(page);
        assert.deepEqual(violations, [], `axe-core on the collector (${language})`);

        // The CSV: a byte-order mark, then a row a record with every field of it.
        await page.click("#collect-csv");
        const bytes = await savedBytes(join(downloads, "list_demo-records.csv"));
        assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "a byte-order mark first");
        const [head, ...csv] = readCsv(bytes.subarray(3).toString("utf8"));
        const column = (title) => {
          const i = head.indexOf(title);
          assert.ok(i >= 0, `a column ${title}`);
          return i;
        };
        const c = w.collectColumn;
        assert.equal(csv.length, SHOWN.length);
        SHOWN.forEach((made, n) => {
          const row = csv[n];
          assert.equal(row.length, head.length, `row ${n + 1} has every column`);
          assert.equal(row[column(c.flags)] === "", !made.flags?.length, `row ${n + 1} flagged as it should be`);
          if (made.flags?.includes("unreadable") || made.flags?.includes("cut")) return;
          const r = words[made.language].record;
          assert.equal(row[column(c.name)], made.name === FORMULA ? `'${FORMULA}` : made.name);
          assert.equal(row[column(c.id)], at(made.text, r.id));
          for (const [title, label] of [[c.set, r.set], [c.started, r.started], [c.ended, r.ended],
                                        [c.unanswered, r.unanswered], [c.code, r.code]]) {
            assert.equal(row[column(title)], at(made.text, label), `${made.name}: ${title}`);
          }
          const score = lines(made.text).at(-2);
          assert.equal(r.score(row[column(c.guesses)], row[column(c.reasons)], row[column(c.count)]), score);
          questionLines(made).forEach((kept, q) => {
            assert.equal(row[column(c.lines(q + 1))], kept.join("\n"), `${made.name}: question ${q + 1}`);
          });
        });
        // Chinese intact: a name and a Chinese record's own lines, byte for byte.
        assert.ok(csv.some((row) => row.includes(GOOD.find((each) => each.language === "zh").name)));

        // Printed on A4: the table, without the field the records were pasted into.
        if (isChromium(page)) {
          await page.emulateMediaType("print");
          const pdf = join(downloads, "collect.pdf");
          writeFileSync(pdf, await page.pdf({ format: "A4" }));
          const printed = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" }).replace(/\s+/g, "");
          for (const text of [w.collect.tableCaption, GOOD[0].name, GOOD[0].id, FILES.at(-1).name, w.collect.beliefsHeading]) {
            assert.ok(printed.includes(text.replace(/\s+/g, "")), `printed: ${text}`);
          }
          assert.ok(!printed.includes(w.collect.filesLabel.replace(/\s+/g, "")), "the file picker is not printed");
          assert.ok(!printed.includes(words[GOOD[0].language].record.title.replace(/\s+/g, "")), "nor the records pasted");
        }
      } finally {
        await tab.close();
        rmSync(downloads, { recursive: true, force: true });
      }
    });
  }
});
