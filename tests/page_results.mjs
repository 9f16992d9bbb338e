// The results a learner hands in (page/teaching.js's summaryOf), read in Node.js from the page's
// own modules: the questions come in the order of the steps, as the worksheet numbers them,
// whatever order they were answered in, each under its own step and statement.
//
//     node tests/page_results.mjs --page PAGE
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import { lessonData, pageModule } from "./lesson_page.mjs";

const { values: options } = parseArgs({ options: { page: { type: "string" } } });
const html = readFileSync(options.page, "utf8");
const lesson = lessonData(html);
// The results name the page's address, as the page has it.
globalThis.location = new URL(pathToFileURL(options.page).href);
const [{ summaryOf }, { makeRun }, { lessonData: pageLesson }, { askedSteps, questionOf }, { runKey }, { words }] =
  await Promise.all(["teaching.js", "runs.js", "facts.js", "questions.js", "state.js", "words.js"]
    .map((name) => pageModule(html, name)));

// A guess that is not the answer, of the question's own kind.
const wrongGuess = (question) => {
  if (question.kind === "print") return null;
  if (question.kind === "destroy") return [];
  return Object.fromEntries(Object.entries(question.answer).map(([name, order]) => [name, [...order].reverse()]));
};

// Answers kept as the page keeps them, made in the order given: right, wrong and skipped by turns.
function answered(run, indices) {
  const answers = {};
  indices.forEach((index, n) => {
    const question = questionOf(run, index, "all");
    const result = ["right", "wrong", "skipped"][n % 3];
    answers[index] = result === "skipped" ? { result }
      : { result, guess: result === "right" ? question.answer : wrongGuess(question) };
  });
  return answers;
}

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

test("the results list the questions in the steps' order, whatever order they were answered in", () => {
  const run = makeRun(pageLesson);
  const all = askedSteps(run, "all");
  // Steps of one digit and of two: an order by text would put step 10 before step 9.
  assert.ok(all.some((index) => index + 1 < 10) && all.some((index) => index + 1 >= 10), `steps asked: ${all}`);
  const cases = [
    { ask: "all", indices: [...all].reverse() },
    { ask: "all", indices: shuffled(all, 7) },
    { ask: "all", indices: shuffled(all, 2026).slice(0, 5) },
    { ask: null, indices: shuffled(askedSteps(run, null), 3) },
  ];
  for (const language of ["zh", "en"]) {
    const w = words[language];
    // Each step's line as the results would say it, from the lesson's record.
    const stepLines = new Map(lesson.steps.map((step, i) => [w.summaryStep(i + 1, step.code), i + 1]));
    for (const { ask, indices } of cases) {
      const s = { language, run, ask, answers: { [runKey(run)]: answered(run, indices) } };
      const text = summaryOf(s);
      const listed = text.split("\n").filter((line) => stepLines.has(line)).map((line) => stepLines.get(line));
      const steps = indices.map((index) => index + 1);
      assert.deepEqual(listed, [...steps].sort((a, b) => a - b),
                       `${language}, answered as steps ${steps.join(", ")}:\n${text}`);
    }
  }
});
