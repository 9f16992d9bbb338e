// The worksheet (view=worksheet): the run's questions printed as a class's exercise sheet. Its top
// has the lines for a class, a name and a student number; each question shows its statement, the
// lists before it and room for the answer, its choices and reasons lettered; the answer key, on a
// page of its own, gives each answer by its letters, as "答案：B；理由：C", and the step's note. All
// are read from the run's record, as predict mode reads them.

import { element, listRows, printedTop } from "./handout.js";
import { kindOf } from "./kinds/index.js";
import { onlySpaces, spacesShown } from "./predict.js";
import { questionOf, reasonsOf } from "./questions.js";

const drawn = { key: null };
const LETTERS = "ABCDEFGH";

// What a statement wrote, as one line of text: its line ends shown as ↵.
const writtenText = (write, w) => (write.pause ? w.pause : write.text ? write.text.replace(/\n/g, "\u21B5") : w.writesNothing);

// Choices lettered A, B, C...
function lettered(items, className) {
  const choices = element("ol", `sheet-choices ${className}`);
  choices.append(...items.map((content, i) => {
    const item = element("li", null, `${LETTERS[i]}. `);
    item.append(content);
    return item;
  }));
  return choices;
}

// The reasons a question offers, in one order for every question of the sheet and its key: by
// their names, which every question shares, rather than the screen's order, which turns from step
// to step so that a learner stepping through cannot learn where the rule stands.
function paperReasons(run, index) {
  const reasons = reasonsOf(run, index);
  return reasons && { ...reasons, choices: [...reasons.choices].sort() };
}

// A step with only the lists its statement changed (their nodes, or the iterators into them), or
// all of them where it changed none: what a key draws, so that a list left alone takes no room.
function changedLists(run, index) {
  const shown = (step, list) => JSON.stringify([list.nodes.map((node) => [node.node, Boolean(node.ghost)]),
    (step.iterators ?? []).filter((it) => it.list === list.name)]);
  const [before, after] = [run.steps[index - 1], run.steps[index]];
  const changed = after.lists.filter((list) => {
    const was = before.lists.find((each) => each.name === list.name);
    return !was || shown(before, was) !== shown(after, list);
  });
  return changed.length ? { ...after, lists: changed } : after;
}

// A line to write on, after its label.
function blank(label, className) {
  const line = element("span", className, label);
  line.append(element("span", "sheet-blank"));
  return line;
}

// The question as it is printed: its words, and what its kind prints under them (for a print the
// choices, for an order a line for each list, for the iterators a line each); then why, with the
// reasons predict mode offers. Nodes to destroy, where an iterator points and links are marked on
// the lists drawn above.
function questionPart(run, question, w) {
  const code = run.steps[question.index].code;
  const kind = kindOf(question);
  const paper = {
    lettered,
    written: (write) => (!write.pause && onlySpaces(write.text ?? "")
      ? spacesShown(element("code", "written"), write.text, w) : element("code", "written", writtenText(write, w))),
    lines: (asked) => {
      const lines = element("p", "sheet-lines");
      lines.append(...Object.keys(asked.answer).map((name) => blank(w.sheetLine(name), "sheet-line")));
      return lines;
    },
  };
  const part = [element("p", "sheet-ask", kind.sheet.ask(w, code, question)), ...kind.sheet.part(question, w, paper)];
  const reasons = paperReasons(run, question.index);
  if (reasons) {
    part.push(element("p", "sheet-ask sheet-why", w.sheetWhy),
              lettered(reasons.choices.map((key) => w.reasons[key]), "sheet-reasons"));
  }
  return part;
}

// The right reason's letter among those the question lists, or null where it lists none.
function reasonLetter(run, question) {
  const reasons = paperReasons(run, question.index);
  return reasons ? LETTERS[reasons.choices.indexOf(reasons.right)] : null;
}

// The answer, in words, or for a print its choice's letter, as a key gives it.
const answerText = (question, w) => kindOf(question).sheet.answer(question, w, LETTERS);

// back: the address of the run in the default view; info: what the run is.
export function drawWorksheet(s, w, back, info) {
  const sheet = document.getElementById("worksheet");
  sheet.hidden = s.view !== "worksheet";
  const key = sheet.hidden ? null : [s.language, back, s.run.steps.length, String(s.ask), s.links, info].join(" ");
  if (drawn.key === key) return;
  drawn.key = key;
  if (key === null) {
    sheet.replaceChildren();
    return;
  }
  const run = s.run;
  const asked = run.steps.map((step, i) => questionOf(run, i, s.ask, s.links)).filter(Boolean);
  const [heading, links] = printedTop(w.sheetTitle, "worksheet-heading", back, w);
  // A question's title: a heading under the worksheet's title, or under the answers' heading.
  const title = (n, question, level = "h2") => {
    const text = element(level, null, w.sheetQuestion(n, question.index + 1) + " ");
    text.append(element("code", null, run.steps[question.index].code));
    return text;
  };
  const questions = element("ol", "sheet-questions");
  questions.append(...asked.map((question, n) => {
    const item = element("li", "sheet-question");
    item.dataset.kind = question.kind;
    // The lists before the statement, their label beside them.
    const before = element("div", "sheet-drawing");
    before.append(element("p", "sheet-before", w.sheetBefore),
                  listRows(run.steps[question.index - 1], run.madeFor, w, true, s.links && "plain"));
    item.append(title(n + 1, question), before, ...questionPart(run, question, w));
    return item;
  }));
  const answers = element("ol", "sheet-questions");
  answers.append(...asked.map((question, n) => {
    const item = element("li", "sheet-question");
    item.dataset.kind = question.kind;
    // "答案：B；理由：C", as a key is read against the questions' letters.
    const letter = reasonLetter(run, question);
    const answer = element("p", "sheet-answer", w.sheetAnswer + answerText(question, w) +
                                                (letter ? w.sheetReasonLetter(letter) : ""));
    item.append(title(n + 1, question, "h3"), answer);
    // Where the learner marks the drawing, the drawing after the statement to mark against.
    if (kindOf(question).sheet.marked) {
      item.append(listRows(changedLists(run, question.index), run.madeFor, w, false, s.links));
    }
    item.append(element("p", "handout-note", w.sheetNote + run.steps[question.index][s.language]));
    return item;
  }));
  const answerKey = element("section", "answer-key");
  answerKey.setAttribute("aria-labelledby", "answer-key-heading");
  const keyHeading = element("h2", null, w.sheetKey);
  keyHeading.id = "answer-key-heading";
  answerKey.append(keyHeading, answers);
  // The lines a class's sheet has at its top, to write on.
  const names = element("p", "sheet-name");
  names.append(...Object.values(w.sheetName).map((label) => blank(w.sheetLine(label), "sheet-field")));
  sheet.replaceChildren(heading, links, element("p", "intro", info), names, element("p", "legend", w.paperLegend),
                        asked.length ? questions : element("p", null, w.sheetNone), answerKey);
}
