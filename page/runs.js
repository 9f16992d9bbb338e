// Runs as the page shows them: a run's steps, each list's nodes coloured by the list they were
// made for, the source with the run in it and the whole program to take away. The lesson's own
// run comes from the page's step data; the others from the engine's record.

import { facts, lessonData, lessonPrinting, lessonSource, operationName } from "./facts.js";

const linesOf = (text) => text.replace(/\n$/, "").split("\n");

// The regions of the lesson's source that marker lines ("// {{{ name" to "// }}}") set apart,
// by name, without the markers, and the source without the marker lines.
const MARKER = /^\/\/ (\{\{\{ (\w+)|\}\}\})$/;
const regions = {};
const unmarked = [];
{
  let open = null;
  for (const line of linesOf(lessonSource)) {
    const marker = line.match(MARKER);
    if (marker) {
      open = marker[2] || null;
      if (open) regions[open] = [];
      continue;
    }
    if (open) regions[open].push(line);
    unmarked.push(line);
  }
}

// print_list.h and print_list.cpp written in where the source includes the header, so that one
// file is the whole program.
const printingLines = [
  "// print_list.h and print_list.cpp, written in so that this one file is the program:",
  ...linesOf(lessonPrinting),
];
function programOf(sourceLines) {
  const include = sourceLines.findIndex((line) => /^#include "/.test(line));
  const lines = sourceLines.filter((line) => !MARKER.test(line));
  const at = lines.indexOf(sourceLines[include]);
  lines.splice(at, 1, ...printingLines);
  return lines.join("\n") + "\n";
}

// Which list made each node: the first it was seen in.
function madeFor(steps) {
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

// A learner's program: the lesson's includes, finish_listing and its end when memory runs out,
// at(list, k) when a statement needs it, and main with the record's statements, one a line.
function programText(data, statements) {
  const includes = new Set(regions.includes);
  for (const s of statements) {
    const include = facts.operations[s.operation].include;
    if (include) includes.add(`#include ${include}`);
  }
  const needsAt = statements.some((s) =>
    (s.position >= 0 && facts.operations[s.operation].takes.includes("position")) ||
    operationName(s.operation) === "splice_one");
  const lines = [
    "// A program built in lesson.html, one statement a line; the page ran each on real lists and",
    "// showed what it did. print_list.h and print_list.cpp are written in, so that this one file",
    "// is the program.",
    "",
    ...linesOf(lessonPrinting),
    "",
    ...[...includes].sort(),
    "",
    "namespace {",
    "",
    ...regions.finish_listing,
  ];
  if (needsAt) lines.push("", ...linesOf(facts.at));
  lines.push("", "}  // namespace", "", "int main(int /*argc*/, char* /*argv*/[])", "try {");
  const first = lines.length + 1;
  lines.push(...data.steps.map((step) => "    " + step.code), "    return status;", "}",
             ...regions.out_of_memory);
  // Each step's statement is a line of main, in order.
  data.steps.forEach((step, i) => { step.line = first + i; });
  return lines.join("\n") + "\n";
}

// A run of a learner's program: its steps on the lines of its own program. address is the
// program's address without its step.
export function makeProgramRun(data, statements, address) {
  const ran = statements.slice(0, data.ran);
  const program = programText(data, ran);
  const yours = new Set(ran.map((s, i) => data.steps[data.first + i].line));
  return { steps: data.steps, library: data.library, numbers: data.numbers,
           madeFor: madeFor(data.steps), statements: ran, address, first: data.first,
           sourceLines: linesOf(program), program, changed: yours, own: true, built: true };
}

// Why the engine did not run a statement, in the page's words, from its record: the statement as
// C++ spells it and the lists in the step before it.
export function refusalText(w, data, s) {
  const code = data.code;
  const before = data.steps[data.before];
  const list = facts.lists[s.list];
  const other = facts.lists[s.other];
  const live = (name) => before.lists.find((each) => each.name === name).nodes.filter((n) => !n.ghost);
  const unsorted = [list, other].filter((name) =>
    live(name).some((node, i, all) => i > 0 && all[i - 1].value > node.value));
  const texts = {
    empty_list: () => w.emptyList2(code, list, operationName(s.operation)),
    past_the_end: () => w.pastTheEnd(code, list, live(list).length),
    erase_end: () => w.eraseEnd(code),
    no_such_node: () => w.noSuchNode(code, other, s.from, live(other).length),
    splice_into_self: () => w.spliceIntoSelf(code, list),
    merge_unsorted: () => w.mergeUnsorted(code, unsorted),
    merge_self: () => w.mergeSelf(code),
    negative_size: () => w.negativeSize(code),
    too_many_nodes: () => w.tooManyNodes(code, facts.maxNodes),
    too_many_statements: () => w.tooManyStatements(facts.maxStatements),
  };
  return (texts[data.refused] || (() => w.unreadable(code)))();
}

// Why a program's text did not read, in the page's words, from the engine's reading.
export function readingText(w, read) {
  const texts = {
    unreadable: () => w.unreadable(read.text),
    out_of_range: () => w.outOfRange(read.text),
    other_lists_position: () => w.otherListsPosition(read.list, read.position),
    no_semicolon: () => w.noSemicolon(read.text),
    too_many: () => w.tooManyStatements(facts.maxStatements),
  };
  return texts[read.error]();
}
