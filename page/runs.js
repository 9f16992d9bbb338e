// Runs as the page shows them: a run's steps, each list's nodes coloured by the list they were
// made for, the source with the run in it and the whole program to take away. The lesson's own
// run comes from the page's step data; the others from the engine's record.

import { facts, lessonPrinting, lessonSource, operationName } from "./facts.js";
import { linesOf, madeFor } from "./lesson_run.js";
import { words } from "./words.js";

export { isLessonRun, makeRun } from "./lesson_run.js";

// The comment lines just above lines[at], and that line.
function withComment(lines, at) {
  let from = at;
  while (lines[from - 1].trim().startsWith("//")) from--;
  return lines.slice(from, at + 1);
}
const lessonLines = linesOf(lessonSource);
const lessonAt = (start) =>
  withComment(lessonLines, lessonLines.findIndex((line) => line.trim().startsWith(start)));

// print_list as the lesson defines it, with its separator and what its header says of it.
const printing = linesOf(lessonPrinting);
const declared = printing.findIndex((line) => line.startsWith("void print_list("));
const printingDefinition = [
  printing.find((line) => line.startsWith("const char element_separator")), "",
  ...withComment(printing, declared).slice(0, -1),
  ...printing.slice(printing.indexOf(printing[declared].replace(";", ""))),
];

// The step of each statement that ran, in order: where a swap has left p invalid, the engine sets p
// to one.end() again in a step of its own ("reset") before the next statement that uses it.
export const statementSteps = (data) =>
  data.steps.map((step, i) => i).filter((i) => i >= data.first && data.steps[i].op !== "reset").slice(0, data.ran);

// A learner's program as a teacher would hand it out: the includes it uses, print_list, at(list, k)
// and what an operation calls where it uses them, and main with the record's statements, one a line, the pause at its end.
function programText(data, statements) {
  const used = (name) => statements.some((s) => operationName(s.operation) === name);
  const includes = new Set(["<cstdlib>", "<iostream>", "<list>"]);
  for (const s of statements) includes.add(facts.operations[s.operation].include || "<list>");
  const takes = (s, what) => facts.operations[s.operation].takes.includes(what);
  // at(list, k) where a position, a node or a range's end is an index.
  const needsAt = statements.some((s) => ["position", "from", "to"].some((what) => takes(s, what) && s[what] >= 0));
  // p, where print_list takes it or a statement names it.
  const usesP = statements.some((s) =>
    ["iterator", "position", "from", "to"].some((what) => takes(s, what) && s[what] === "p"));
  const namesP = used("print") || usesP;
  const lines = [...[...includes].sort().map((name) => `#include ${name}`), ""];
  if (used("print")) lines.push(...printingDefinition, "");
  if (needsAt) lines.push(...linesOf(facts.at), "");
  // What an operation used calls, defined once: a fixed predicate, say.
  const defined = new Set(statements.map((s) => facts.operations[s.operation].definition).filter(Boolean));
  for (const definition of defined) lines.push(...linesOf(definition), "");
  lines.push("int main()", "{");
  data.steps.forEach((step) => {
    if (step.code === "std::list<int> two;" && namesP) {
      // The lesson's comment says no step invalidates end(); a swap may, and says so itself.
      const declaration = lessonAt("std::list<int>::iterator p =");
      lines.push(...(used("swap") || usesP ? declaration.slice(-1) : declaration));
    }
    if (step.code === "std::cout.flush();") lines.push(...lessonAt("const int status =").slice(0, -1));
    if (step.code.startsWith("std::system(")) lines.push(...lessonAt("std::system(").slice(0, -1));
    lines.push("    " + step.code);
    // Each step's statement is a line of main, in order.
    step.line = lines.length;
  });
  lines.push("    return 0;", "}");
  return lines.join("\n") + "\n";
}

// The program to take away in the page's language: each comment of the sources in it, a block of
// lines, said in that language, line for line, so that every statement keeps its line.
export function programIn(text, language) {
  if (language === "en") return text;
  const lines = text.split("\n");
  for (const key of Object.keys(words.en.takeAwayComments)) {
    const en = words.en.takeAwayComments[key];
    for (let at = 0; at + en.length <= lines.length; at++) {
      if (!en.every((line, i) => lines[at + i].trim() === line)) continue;
      const indent = lines[at].match(/^\s*/)[0];
      words[language].takeAwayComments[key].forEach((line, i) => { lines[at + i] = indent + line; });
    }
  }
  return lines.join("\n");
}

// A run of a learner's program: its steps on the lines of its own program. address is the
// program's address without its step.
export function makeProgramRun(data, statements, address) {
  const ran = statements.slice(0, data.ran);
  const program = programText(data, ran);
  const at = statementSteps(data);
  const yours = new Set(at.map((i) => data.steps[i].line));
  return { steps: data.steps, library: data.library, numbers: data.numbers,
           madeFor: madeFor(data.steps), statements: ran, address, first: data.first, at,
           sourceLines: linesOf(program), program, changed: yours, own: true, built: true };
}

// Why the engine did not run a statement, in the page's words, from its record: the statement's
// number and its C++ text, and the lists in the step before it.
export function refusalText(w, data, s) {
  const before = data.steps[data.before];
  const list = facts.lists[s.list];
  const other = facts.lists[s.other];
  const live = (name) => before.lists.find((each) => each.name === name).nodes.filter((n) => !n.ghost);
  const unsorted = [list, other].filter((name) =>
    live(name).some((node, i, all) => i > 0 && all[i - 1].value > node.value));
  const texts = {
    empty_list: () => w.emptyList2(list, operationName(s.operation)),
    past_the_end: () => w.pastTheEnd(list, live(list).length),
    undeclared: () => w.undeclared(data.iterator),
    name_taken: () => w.nameTaken(data.iterator),
    too_many_iterators: () => w.tooManyIterators(facts.maxIterators),
    unset_iterator: () => w.unsetIterator(data.iterator),
    invalid_iterator: () => w.invalidIterator(data.iterator, data.by + 1, data.steps[statementSteps(data)[data.by]].code),
    other_lists_iterator: () => {
      const its = before.iterators.find((each) => each.name === data.iterator).list;
      return w.otherListsIterator(data.iterator, its, facts.lists.find((name) => name !== its));
    },
    increment_end: () => w.incrementEnd(data.iterator),
    decrement_begin: () => w.decrementBegin(data.iterator),
    not_a_node: () => w.notANode(data.iterator),
    bad_range: () => w.badRange,
    splice_range_into_itself: () => w.spliceRangeIntoItself,
    erase_end: () => w.eraseEnd,
    // Said as it was typed: an index, or an end() (a begin() is refused only where it is end()).
    no_such_node: () => {
      const n = live(other).length;
      return s.from === facts.atEnd && n > 0 ? w.endIsNoNode(other) : w.noSuchNode(other, s.from, n);
    },
    splice_into_self: () => w.spliceIntoSelf(list),
    merge_unsorted: () => w.mergeUnsorted(unsorted),
    merge_self: () => w.mergeSelf,
    negative_size: () => w.negativeSize,
    too_many_nodes: () => w.tooManyNodes(facts.maxNodes),
    too_many_statements: () => w.tooManyStatements(facts.maxStatements),
  };
  return w.cannotRun(data.ran + 1, data.code) + texts[data.refused]();
}

// Why a program's text did not read, in the page's words, from the engine's reading: first is the
// number of the text's first statement in the program.
export function readingText(w, read, first = 1) {
  const texts = {
    unreadable: () => w.unreadable(read.text),
    out_of_range: () => w.outOfRange(read.text),
    other_lists_position: () => w.otherListsPosition(read.list, read.position),
    no_semicolon: () => w.noSemicolon(read.text),
    reserved_name: () => w.reservedName(read.text),
    full_width: () => w.fullWidth(read.text, read.wanted),
    expected: () => w.expected(read.line, read.column, read.expected),
    not_declared: () => w.notDeclared(read.line, read.column, read.text),
    redeclared: () => w.redeclared(read.line, read.column, read.text),
    not_in_loop: () => w.notInLoop(read.line, read.column, read.text),
    not_run: () => w.notRun(read.line, read.column),
  };
  return read.error === "too_many" ? w.tooManyStatements(facts.maxStatements)
    : w.inStatement(first + read.at, texts[read.error]());
}
