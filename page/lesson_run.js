// A run of the lesson's statements as the page shows it, the lesson's own or the engine's on other
// numbers: its steps, each list's nodes coloured by the list that made them, the source with the
// run in it and the whole program to take away. Apart from runs.js, whose words it does not need,
// so that the first step's drawing (first.js) bundles it alone.

import { lessonData, lessonPrinting, lessonSource } from "./facts.js";

export const linesOf = (text) => text.replace(/\n$/, "").split("\n");

// print_list.h and print_list.cpp written in where the source includes the header, so that one
// file is the whole program.
const printingLines = [
  "// print_list.h and print_list.cpp, written in so that this one file is the program:",
  ...linesOf(lessonPrinting),
];
function programOf(sourceLines) {
  const lines = [...sourceLines];
  lines.splice(lines.findIndex((line) => /^#include "/.test(line)), 1, ...printingLines);
  return lines.join("\n") + "\n";
}

// Which list made each node: the first it was seen in.
export function madeFor(steps) {
  const made = new Map();
  for (const step of steps) {
    for (const list of step.lists) {
      for (const node of list.nodes) {
        if (!made.has(node.node)) made.set(node.node, list.name);
      }
    }
  }
  return made;
}

// The lesson's run, or the engine's on other numbers: the engine's steps take the lines of the
// lesson's, statement for statement, and the lines that spell the numbers change.
export function makeRun(data) {
  const own = data !== lessonData;
  const sourceLines = linesOf(lessonSource);
  const changed = new Set();
  data.steps.forEach((step, i) => {
    const lessonStep = lessonData.steps[i];
    step.line = lessonStep.line;
    if (step.code === lessonStep.code) return;
    const old = sourceLines[step.line - 1];
    sourceLines[step.line - 1] = old.includes(lessonStep.code) ? old.replace(lessonStep.code, step.code)
                                                               : old.match(/^\s*/)[0] + step.code;
    changed.add(step.line);
  });
  return { steps: data.steps, library: data.library, numbers: data.numbers,
           madeFor: madeFor(data.steps), sourceLines, program: programOf(sourceLines), changed,
           own, built: false };
}

// Whether a record is of the lesson's statements, statement for statement: the engine's run of
// the lesson's own numbers must be, before the page trusts its runs of others.
export const isLessonRun = (data) =>
  Boolean(data) && Array.isArray(data.steps) && data.steps.length === lessonData.steps.length &&
  data.steps.every((step, i) => step.code === lessonData.steps[i].code);
