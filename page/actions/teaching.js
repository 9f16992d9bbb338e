// The actions of what passes between a teacher and a learner: the program taken away, the
// questions a teacher sets, another question like this one, the results handed in, a class's
// records collected, a package for a learning management system.

import { TRIES, drawAnother, withShown } from "../another.js";
import { collect, csvText, teacherSet } from "../collect.js";
import { runLesson } from "../engine.js";
import { lessonData } from "../facts.js";
import { copyText, saveFile } from "../files.js";
import { askedSteps, interesting } from "../questions.js";
import { makeRun, programIn } from "../runs.js";
import { packageZip } from "../scorm.js";
import { answersKey } from "../state.js";
import { chosenSteps, linkOf, summaryOf } from "../teaching.js";
import { keepSets } from "./answers.js";
import { byId, fromEngine, s, show } from "./common.js";
import { recordProgram, showRun } from "./runs.js";

function copyStatus(word) {
  s.copyStatus = word;
  show();
}

// The program to take away, its comments in the page's language.
const programShown = () => (s.run.built ? programIn(s.run.program, s.language) : s.run.program);

export const copyProgram = () => copyText(programShown(), copyStatus);

export function saveProgram() {
  saveFile(programShown(), "text/x-c++src", "list_demo.cpp");
  copyStatus("saved");
}

// The questions panel opened or closed: its steps are drawn only while it is open.
export const showQuestionsPanel = () => show();

// A step ticked or not in the questions panel.
export function tickStep(index, on) {
  const steps = chosenSteps(s).filter((each) => each !== index);
  s.chosen = on ? [...steps, index].sort((a, b) => a - b) : steps;
  s.linkStatus = null;
  show();
}

// Every step that can ask ticked in the questions panel, or none.
export function tickAllSteps(on) {
  s.chosen = on ? askedSteps(s.run, "all", s.links) : [];
  s.linkStatus = null;
  show();
}

// Where the browser does not copy, the text is on screen to select.
const shownText = (word) => (word === "notCopied" ? "selectIt" : word);

export const copyLink = () => copyText(linkOf(s.run, chosenSteps(s), s.links), (word) => {
  s.linkStatus = shownText(word);
  show();
});

const summaryStatus = (word) => {
  s.summaryStatus = shownText(word);
  show();
};
// A record is handed in with a name and a student number: without them, the field wanting one is
// focused and the page says so.
function learnerMissing() {
  const missing = [["learner-name", s.learner.name], ["learner-id", s.learner.id]].find(([, value]) => !value.trim());
  if (!missing) return false;
  s.summaryStatus = "needName";
  show({ focusAfter: () => byId(missing[0]) });
  return true;
}

export function copySummary() {
  if (!learnerMissing()) copyText(summaryOf(s), summaryStatus);
}

// The collector's text: typed or pasted, or files chosen or dropped, added at its end.
export function setCollectText(text) {
  s.collectText = text;
  show();
}

export async function addCollectFiles(files) {
  const texts = await Promise.all([...files].map((file) => file.text()));
  const kept = s.collectText.trim();
  setCollectText([...(kept ? [kept] : []), ...texts.map((text) => text.replace(/^\uFEFF/, "").trim())].join("\n\n"));
}

export function saveCollectCsv() {
  // csvText starts with the byte-order mark.
  saveFile(csvText(collect(s.collectText, teacherSet(s)), s.language), "text/csv;charset=utf-8", "list_demo-records.csv");
}

export function saveSummary() {
  if (learnerMissing()) return;
  saveFile(summaryOf(s), "text/plain;charset=utf-8", "list_demo-results.txt");
  summaryStatus("savedSummary");
}

// The same statements on other numbers, chosen at random and run by the engine until the record
// makes this step's question worth asking; numbers this visit has shown are not taken again. The
// run is a new entry in the history, opened at the question.
export function anotherLike() {
  const run = s.run;
  const index = s.question ? s.question.index : s.index;
  const sayAnother = (message) => { s.anotherMessage = message; };
  if (!run.numbers) return;
  if (s.engine !== "ready" || !s.engineAgrees) {
    sayAnother((w) => (s.engine === "failed" ? w.engineFailed : w.anotherWait));
    show();
    return;
  }
  // A run, null after a trap (said; a new instance is on its way), or undefined to draw again.
  const found = drawAnother(run.numbers.length, withShown(s.seen, run.numbers), (numbers) => {
    let made;
    if (run.built) {
      const recorded = recordProgram(numbers, run.statements, sayAnother);
      made = recorded && (recorded.stop ? undefined : recorded.run);
    } else {
      const data = fromEngine(runLesson(numbers), sayAnother);
      made = data && (data.steps.length === lessonData.steps.length ? makeRun(data) : undefined);
    }
    if (made === null) return null;
    return made && made.steps.length === run.steps.length && interesting(made, index, s.ask, s.links) ? made : undefined;
  });
  if (found === null) {
    sayAnother((w) => w.anotherNone(TRIES));
  } else if (found.made !== null) {
    if (!run.built) s.numbersText = found.numbers.join(" ");
    // Its tries are tries at the set's question.
    const set = s.sets[s.set];
    const key = answersKey({ run: found.made, links: s.links });
    if (set && set.runs.includes(answersKey(s)) && !set.runs.includes(key)) {
      s.sets[s.set] = { ...set, runs: [...set.runs, key] };
      keepSets();
    }
    showRun(found.made, index, true, true, true, { focusAfter: () => byId("question") });
    return;
  }
  show();
}

// A package of the page for a learning management system, asking the questions ticked in the
// panel, saved as a file.
export function savePackage() {
  const zip = packageZip(s);
  if (zip) saveFile(zip, "application/zip", "list_demo-scorm12.zip");
}
