// What the build wrote into the page: the lesson's source, print_list's, the step data of a real
// run of the lesson, and what the C++ that runs a learner's statements says of them.

import { expandSteps } from "./steps.js";

// The lesson's data: its source, print_list's, the step data and the facts, in one block of plain
// text (after the line break that opens it), read at once: the first step is drawn from it while
// the page is still being parsed (first.js).
const block = document.getElementById("lesson-data").textContent.replace(/^\n/, "");
const [source, printing, steps, factsText] = block.split("\x1e");
export const lessonSource = source;
export const lessonPrinting = printing;
// The lesson's step data, each step with its lists and all written so far.
export const lessonData = expandSteps(JSON.parse(steps));
// The operations ({ name, label, takes, include where it needs a header, list: false where it is
// on no list}), the lists, the positions atBegin and atEnd,
// the limits maxNumbers, maxStatements and maxNodes, the letters that name each list's nodes, and
// the definition of at(list, k).
export const facts = JSON.parse(factsText);

export const LISTS = facts.lists;
export const operationName = (operation) => facts.operations[operation].name;
// What an operation takes, its list too where it has one.
export const takes = (operation) =>
  [...facts.operations[operation].takes, ...(facts.operations[operation].list === false ? [] : ["list"])];
