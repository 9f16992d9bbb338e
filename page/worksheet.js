// The worksheet (view=worksheet): the run's questions printed for a class. Each question shows its
// statement, the lists before it and room for the answer; the answer key, on a page of its own,
// shows the lists after it and the answer. Both are read from the run's record, as predict mode
// reads them.

import { element, listRows, printedTop } from "./handout.js";
import { answerWords } from "./predict.js";
import { questionOf, reasonsOf } from "./questions.js";

const drawn = { key: null };
const LETTERS = "ABCDEFGH";

// What a statement wrote, as one line of text: its line ends shown as ↵.
const writtenText = (write, w) => (write.pause ? w.pause : write.text ? write.text.replace(/\n/g, "\u21B5") : w.writesNothing);

// Choices lettered A, B, C...
function lettered(items) {
  const choices = element("ol", "sheet-choices");
  choices.append(...items.map((content, i) => {
    const item = element("li", null, `${LETTERS[i]}. `);
    item.append(content);
    return item;
  }));
  return choices;
}

// The question as it is printed: its words, and for a print the choices; then why, with the
// reasons predict mode offers.
function questionPart(run, question, w) {
  const code = run.steps[question.index].code;
  const part = [element("p", "sheet-ask", w.sheetAsk[question.kind](code, question.iterator))];
  if (question.kind === "print") {
    part.push(lettered(question.choices.map((write) => element("code", "written", writtenText(write, w)))));
  } else if (question.kind === "held") {
    const blanks = element("ul", "sheet-held");
    blanks.append(...Object.keys(question.answer).map((name) => element("li", null, `${name}  ________`)));
    part.push(blanks);
  } else if (question.kind === "point" || question.kind === "links") {
    // The answer is drawn on the lists above.
    part.push(element("div", "sheet-room sheet-room-small"));
  } else {
    part.push(element("div", "sheet-room"));
  }
  const reasons = reasonsOf(run, question.index);
  if (reasons) {
    part.push(element("p", "sheet-ask", w.sheetWhy),
              lettered(reasons.choices.map((key) => w.reasons[key])));
  }
  return part;
}

// The right reason's letter among those the question lists, or null where it lists none.
function reasonLetter(run, question) {
  const reasons = reasonsOf(run, question.index);
  return reasons ? LETTERS[reasons.choices.indexOf(reasons.right)] : null;
}

// The answer, in words, or for a print its choice's letter, as a key gives it.
function answerText(question, w) {
  if (["point", "links", "held"].includes(question.kind)) return answerWords(question, question.answer, w);
  if (question.kind === "destroy") return w.nodeList(question.answer);
  if (question.kind === "order") {
    return w.nodeList(Object.entries(question.answer)
      .map(([name, order]) => `${name}: ${order.join(" ") || w.emptyList}`));
  }
  return LETTERS[question.choices.findIndex((write) => write === question.answer)];
}

// back: the address of the run in the default view; info: what the run is.
export function drawWorksheet(s, w, back, info) {
  const sheet = document.getElementById("worksheet");
  sheet.hidden = s.view !== "worksheet";
  const key = sheet.hidden ? null : [s.language, back, s.run.steps.length, String(s.ask), s.links].join(" ");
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
    item.append(title(n + 1, question), element("p", "sheet-before", w.sheetBefore),
                listRows(run.steps[question.index - 1], run.madeFor, w, true, s.links && "plain"),
                ...questionPart(run, question, w));
    return item;
  }));
  const answers = element("ol", "sheet-questions");
  answers.append(...asked.map((question, n) => {
    const item = element("li", "sheet-question");
    // "答案：B；理由：C", as a key is read against the questions' letters.
    const letter = reasonLetter(run, question);
    const answer = element("p", "sheet-answer", w.sheetAnswer + answerText(question, w) +
                                                (letter ? w.sheetReasonLetter(letter) : ""));
    item.append(title(n + 1, question, "h3"), answer,
                listRows(run.steps[question.index], run.madeFor, w, false, s.links),
                element("p", "handout-note", run.steps[question.index][s.language]));
    return item;
  }));
  const answerKey = element("section", "answer-key");
  answerKey.setAttribute("aria-labelledby", "answer-key-heading");
  const keyHeading = element("h2", null, w.sheetKey);
  keyHeading.id = "answer-key-heading";
  answerKey.append(keyHeading, answers);
  sheet.replaceChildren(heading, links, element("p", "intro", info),
                        element("p", "sheet-name", w.sheetName),
                        asked.length ? questions : element("p", null, w.sheetNone), answerKey);
}
