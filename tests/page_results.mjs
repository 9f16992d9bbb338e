// The answer record a learner hands in (page/record.js), in Node.js from the page's own modules, on the lesson's run:
//
//   - the record lists every set question, numbered as the worksheet numbers it, with every try at
//     it in the order made, whatever order they came in; the questions not answered; the score
//     from each question's first try; it reads back as it was written, in both languages;
//   - its check code changes with any line of it, and a record cut short or edited is flagged;
//   - the collector's reading of a class (page/collect.js): a student number met again after a
//     flagged record flagged too and kept out of the class's figures, a skip no answer, chat text
//     no record, the beliefs as a teacher names them, and the CSV's fields as a spreadsheet shows
//     them (formulas kept as text, a signed number a number, a student number's zeros kept);
//
//     node tests/page_results.mjs --page PAGE
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { LESSON_ASKED, pageModule } from "./lesson_page.mjs";

const { values: options } = parseArgs({ options: { page: { type: "string" } } });
const html = readFileSync(options.page, "utf8");
globalThis.location = new URL(pathToFileURL(options.page).href);
// The page's questions, reasons and beliefs only make the tries a learner would make; what the
// record must list is the lesson's own (LESSON_ASKED).
const [record, { makeRun }, { lessonData }, { beliefOf, questionOf, reasonsOf },
       { describe }, { words }, collector] =
  await Promise.all(["record.js", "runs.js", "facts.js", "questions.js", "teaching.js", "words.js", "collect.js"]
    .map((name) => pageModule(html, name)));

const run = makeRun(lessonData);
const another = { ...run, numbers: [4, 1, 4, 2] };
const LANGUAGES = ["zh", "en"];

// A wrong guess of the question's own kind.
const wrongGuess = (question) => {
  if (question.kind === "print") return null;
  if (question.kind === "destroy") return [];
  return Object.fromEntries(Object.entries(question.answer).map(([name, order]) => [name, [...order].reverse()]));
};

// A try as the page keeps it (actions.js's keepTry): on the set's own run or on another question.
function tryAt(index, result, { own = true, reasonRight, n = 0 } = {}) {
  const question = questionOf(run, index, "all");
  const guess = result === "right" ? question.answer : wrongGuess(question);
  const both = (value) => Object.fromEntries(LANGUAGES.map((language) =>
    [language, describe(question, value, run, words[language])]));
  const reasons = reasonsOf(run, index);
  const made = {
    key: own ? "lesson" : "nums=4,1,4,2", numbers: own ? run.numbers : another.numbers, result,
    at: new Date(Date.UTC(2027, 0, 2, 1, 0, n)).toISOString(),
    belief: result === "wrong" ? beliefOf(run, index, guess) : null,
    guess: result === "skipped" ? null : both(guess), actual: result === "skipped" ? null : both(question.answer),
  };
  if (reasons && reasonRight !== undefined && result !== "skipped") {
    made.reason = reasonRight ? reasons.right : reasons.choices.find((key) => key !== reasons.right);
    made.reasonRight = reasonRight;
  }
  return made;
}

const ASKED = LESSON_ASKED.all.map((step) => step - 1);
// Steps of one digit and of two, so that an order by text would put step 10 before step 9.
const SET = [ASKED[0], ASKED[3], ASKED[5], ASKED.at(-1)];
const setAddress = `#1&ask=${SET.map((index) => index + 1).join(",")}`;

function makeSet(tries) {
  let set = record.newSet(setAddress, run, SET, false, "lesson", "2027-01-02T01:00:00.000Z");
  set = { ...set, runs: ["lesson", "nums=4,1,4,2"] };
  for (const [index, made] of tries) set = record.withTry(set, index, made);
  return set;
}

test("a set of questions: the worksheet's numbers, every try in order, what was left, a score from first tries", () => {
  assert.ok(SET.some((index) => index + 1 < 10) && SET.some((index) => index + 1 >= 10), `steps: ${SET}`);
  // Answered from the last question back; the second question first on another question, then
  // itself; the third left.
  const set = makeSet([
    [SET[3], tryAt(SET[3], "wrong", { reasonRight: true, n: 1 })],
    [SET[1], tryAt(SET[1], "skipped", { own: false, n: 2 })],
    [SET[1], tryAt(SET[1], "right", { reasonRight: false, n: 3 })],
    [SET[0], tryAt(SET[0], "right", { reasonRight: true, n: 4 })],
    [SET[0], tryAt(SET[0], "wrong", { own: false, n: 5 })],
  ]);
  assert.deepEqual(record.scoreOf(set), { guesses: 1, reasons: 2, count: 4 });
  for (const language of LANGUAGES) {
    const r = words[language].record;
    const text = record.recordText(set, { name: "  李小明 ", id: "20230417" }, language);
    const lines = text.trimEnd().split("\n");
    const questions = lines.filter((line) => !line.startsWith(" ") && SET.some((index, n) =>
      line === r.question(n + 1, index + 1, run.steps[index].code)));
    assert.equal(questions.length, SET.length, text);
    assert.deepEqual(questions, SET.map((index, n) => r.question(n + 1, index + 1, run.steps[index].code)));
    const read = record.readRecord(lines);
    assert.deepEqual(read.problems, [], text);
    assert.deepEqual([read.name, read.id, read.set], ["李小明", "20230417", setAddress]);
    assert.deepEqual(read.questions.map((each) => each.tries.map((t) => [t.result, t.own, t.numbers, t.reasonRight])), [
      [["right", true, "", true], ["wrong", false, "4,1,4,2", undefined]],
      [["skipped", false, "4,1,4,2", undefined], ["right", true, "", false]],
      [],
      [["wrong", true, "", true]],
    ], text);
    assert.equal(read.unanswered, r.questionNumber(3), text);
    assert.deepEqual(read.score, { guesses: 1, reasons: 2, count: 4 });
    assert.ok(lines.includes(r.score(1, 2, 4)), text);
  }
});

test("the check code changes with every line, and a record cut or edited is flagged", () => {
  const set = makeSet([[SET[0], tryAt(SET[0], "wrong", { reasonRight: false })],
                       [SET[2], tryAt(SET[2], "right", { reasonRight: true })]]);
  for (const language of LANGUAGES) {
    const lines = record.recordText(set, { name: "王芳", id: "7" }, language).trimEnd().split("\n");
    assert.deepEqual(record.readRecord(lines).problems, []);
    // Spaces and line ends as a chat program leaves them change nothing.
    const chatted = record.readRecords(lines.map((line) => `${line.trim()}  `).join("\r\n"));
    assert.deepEqual(chatted.map((each) => each.problems), [[]]);
    for (let i = 1; i < lines.length - 1; i++) {
      const edited = lines.with(i, lines[i].replace(/[0-9]/, (d) => String((Number(d) + 1) % 10)) + "x");
      assert.ok(record.readRecord(edited).problems.includes("edited"), `line ${i + 1} edited: ${edited[i]}`);
      const cut = lines.toSpliced(i, 1);
      assert.ok(record.readRecord(cut).problems.includes("edited"), `line ${i + 1} cut: ${lines[i]}`);
    }
    // The code itself gone, or the last lines with it.
    assert.deepEqual(record.readRecord(lines.slice(0, -1)).problems, ["cut"]);
    assert.ok(record.readRecord(lines.slice(0, -2)).problems.includes("cut"));
  }
});

// Shuffled from a fixed seed, so that a failure can be run again.
function shuffled(items, seed) {
  const out = [...items];
  for (let i = out.length - 1; i > 0; i--) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const j = seed % (i + 1);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

test("the questions follow the worksheet's order, whatever order they were answered in", () => {
  const cases = [
    { ask: "all", indices: [...ASKED].reverse() },
    { ask: "all", indices: shuffled(ASKED, 7) },
    { ask: "all", indices: shuffled(ASKED, 2026).slice(0, 5) },
    { ask: null, indices: shuffled(LESSON_ASKED.byDefault.map((step) => step - 1), 3) },
  ];
  for (const language of LANGUAGES) {
    const r = words[language].record;
    for (const { ask, indices } of cases) {
      let set = record.newSet("#1", run, ask, false, "lesson", "2027-01-02T01:00:00.000Z");
      indices.forEach((index, n) => {
        set = record.withTry(set, index, tryAt(index, ["right", "wrong", "skipped"][n % 3], { n }));
      });
      const read = record.readRecord(record.recordText(set, { name: "a", id: "1" }, language).split("\n"));
      const steps = indices.map((index) => index + 1);
      assert.deepEqual(read.problems, [], `${language}, ${ask}`);
      assert.deepEqual(read.questions.map((each) => each.step), ask === "all" ? LESSON_ASKED.all : LESSON_ASKED.byDefault,
                       `${language}, ${ask}: the questions set`);
      assert.deepEqual(read.questions.map((each) => each.n), read.questions.map((each, n) => n + 1));
      assert.deepEqual(read.questions.filter((each) => each.tries.length).map((each) => each.step),
                       [...steps].sort((a, b) => a - b), `${language}, answered as steps ${steps.join(", ")}`);
      const left = read.questions.filter((each) => !each.tries.length).map((each) => r.questionNumber(each.n));
      assert.equal(read.unanswered, left.length ? left.join(", ") : r.noneLeft);
    }
  }
});

test("the record's data, for a system to report, holds what its text says", () => {
  const set = makeSet([
    [SET[2], tryAt(SET[2], "wrong", { reasonRight: true, n: 7 })],
    [SET[0], tryAt(SET[0], "skipped", { own: false, n: 3 })],
    [SET[0], tryAt(SET[0], "right", { reasonRight: false, n: 9 })],
  ]);
  const learner = { name: " 赵磊 ", id: "42" };
  const data = record.recordOf({ sets: { [setAddress]: set }, set: setAddress, learner });
  assert.equal(record.recordOf({ sets: {}, set: null, learner }), null, "no record before a set");
  assert.deepEqual([data.name, data.id, data.address, data.started, data.ended],
                   ["赵磊", "42", setAddress, "2027-01-02T01:00:00.000Z", "2027-01-02T01:00:09.000Z"]);
  assert.deepEqual(data.unanswered, [2, 4]);
  assert.deepEqual(data.score, { guesses: 0, reasons: 1, count: 4 });
  const read = record.readRecord(record.recordText(set, learner, "zh").split("\n"));
  assert.deepEqual(data.questions.map((each) => [each.n, each.index + 1, each.code]),
                   read.questions.map((each) => [each.n, each.step, each.code]));
  assert.deepEqual(data.questions.map((each) => each.tries.map((t) => [t.result, t.own, t.reason ?? undefined, t.reasonRight])),
                   read.questions.map((each) => each.tries.map((t) => [t.result, t.own, t.reason, t.reasonRight])));
});

// A learner's record: each set question's tries, [result, reason right] in order.
function recordOf(name, id, answers, language = "zh") {
  const tries = SET.flatMap((index, q) => (answers[q] || []).map(([result, reasonRight], k) =>
    [index, tryAt(index, result, { reasonRight, n: 10 * q + k })]));
  return record.recordText(makeSet(tries), { name, id }, language);
}

test("the collector: a repeated student number after a flagged record, skips, chat text and the beliefs as the class's figures take them", () => {
  const w = words.zh;
  const first = recordOf("王伟", "2026001", [[["wrong", true]], [["right", true]]]);
  // Its verdict edited: flagged, and the next record under its student number flagged as a second.
  const edited = first.replace(w.record.wrong, w.record.right);
  assert.notEqual(edited, first);
  const again = recordOf("王伟", "2026001", [[["right", true]], [["right", true]]]);
  const skipper = recordOf("李芳", "2026002", [[["skipped"], ["right", true]], [["wrong", false]]]);
  const right = recordOf("张娜", "2026003", [[["right", true]], [["skipped"]]], "en");
  const chat = (n) => `王老师 10:0${n}\n收到，谢谢`;
  const text = [chat(1), edited, chat(2), again, chat(3), skipper, chat(4), right].join("\n");
  const collected = collector.collect(text, null);
  const rows = collected.records.map((each) => [each.name ?? null, each.flags.join(" ")]);
  assert.deepEqual(rows, [[null, "unreadable"], ["王伟", "edited score"], [null, "unreadable"], ["王伟", "again"],
                          [null, "unreadable"], ["李芳", ""], [null, "unreadable"], ["张娜", ""]]);
  assert.deepEqual([collected.read, collected.other], [4, 4], "four records and four pieces of chat");
  // The class's figures: the two records not flagged; a first try skipped answers nothing.
  const summary = collector.classSummary(collected);
  assert.equal(summary.good, 2);
  assert.deepEqual(summary.questions.slice(0, 2).map(({ answered, right: r, of }) => [answered, r, of]),
                   [[1, 1, 2], [1, 0, 2]]);
  assert.equal(w.collect.share(1, SET[0] + 1, 1, 1, 2), `第 1 题（第 ${SET[0] + 1} 步）：1 人作答，1 人猜对（100%），1 人未答。`);
  // Each belief as the teacher's page names it: a claim about the operation, to no learner.
  for (const language of LANGUAGES) {
    const said = words[language].beliefsSaid;
    assert.deepEqual(Object.keys(said).sort(), Object.keys(words[language].beliefs).sort(), language);
    for (const [key, text1] of Object.entries(said)) {
      assert.ok(text1 && !/你|\byour?\b/i.test(text1), `${language} ${key}: ${text1}`);
      assert.notEqual(text1, words[language].beliefs[key], `${language} ${key}`);
    }
  }
});

// What a spreadsheet shows of a CSV field as read: a formula runs, a number is shown as a number,
// a leading apostrophe shows itself, anything else is text.
function shown(field) {
  const quoted = /^="(.*)"$/.exec(field);
  if (quoted) return { text: quoted[1] };
  if (/^[=+\-@\t\r＝＋－＠]/.test(field) && !/^[+-]?[0-9]+(\.[0-9]+)?$/.test(field)) return { formula: field };
  if (/^[+-]?[0-9]+(\.[0-9]+)?$/.test(field)) return { number: String(Number(field)) };
  return { text: field };
}
// One RFC 4180 field back from its CSV text.
const unquoted = (text) => (text.startsWith('"') ? text.slice(1, -1).replaceAll('""', '"') : text);

test("the CSV keeps what a spreadsheet would run as text, a signed number a number and a student number's zeros", () => {
  const cases = [
    // [the field, what a spreadsheet must show]
    ['=HYPERLINK("http://127.0.0.1/")', { text: "'=HYPERLINK(\"http://127.0.0.1/\")" }],
    ["+1+cmd", { text: "'+1+cmd" }], ["-1+cmd", { text: "'-1+cmd" }], ["@SUM(A1)", { text: "'@SUM(A1)" }],
    ["\t=1+1", { text: "'\t=1+1" }], ["\r=1+1", { text: "'\r=1+1" }],
    ["＝1+1", { text: "'＝1+1" }], ["＋1+1", { text: "'＋1+1" }], ["－1+1", { text: "'－1+1" }], ["＠SUM(A1)", { text: "'＠SUM(A1)" }],
    ["-5", { number: "-5" }], ["+7", { number: "7" }], ["-2.5", { number: "-2.5" }], ["12", { number: "12" }],
    ["王伟", { text: "王伟" }], ["a=b", { text: "a=b" }],
  ];
  for (const [given, expected] of cases) {
    const field = unquoted(collector.csvField(given));
    const seen = shown(field);
    assert.deepEqual(seen, expected.number ? expected : { text: expected.text }, JSON.stringify(given));
  }
  // A student number is text: its zeros, and every digit of a long one, as given.
  for (const id of ["0012345", "00", "2026001", "12345678901234567890"]) {
    const seen = shown(unquoted(collector.csvField(id, true)));
    assert.equal(seen.text ?? seen.number, id, id);
  }
  // In the CSV the collector gives, the student number's column is such a field.
  const csv = collector.csvText(collector.collect(recordOf("王伟", "0012345", [[["right", true]]]), null), "zh");
  const row = csv.split("\r\n")[1];
  assert.equal(shown(unquoted(row.split(",")[1])).text, "0012345", row.slice(0, 60));
});
