// Predict mode, drawn: the question asked (questions.js), or how a guess went. The learner's
// picks reach the actions through the data-action of what they press.

import { nodeFace } from "./lists.js";
import { kindOf } from "./kinds/index.js";
import { beliefOf, questionOf, reasonFitsGuess, reasonsOf } from "./questions.js";

// A node to pick, drawn as the node and read as the node; what pressing it does is its action.
function pickButton(node, pressed, action, madeFor, w, list = "") {
  const button = document.createElement("button");
  button.type = "button";
  button.className = "pick";
  nodeFace(button, node, false, madeFor, w);
  button.dataset.pick = node.node;
  button.dataset.action = action;
  if (list) button.dataset.list = list;
  if (pressed !== null) button.setAttribute("aria-pressed", String(pressed));
  const item = document.createElement("li");
  item.append(button);
  return item;
}

// What a written character that cannot be seen stands for: a mark drawn, and a word read in its
// place.
function markShown(box, className, mark, word) {
  const drawn = document.createElement("span");
  drawn.className = className;
  drawn.setAttribute("aria-hidden", "true");
  drawn.textContent = mark;
  const said = document.createElement("span");
  said.className = "sr-only";
  said.textContent = ` ${word} `;
  box.append(drawn, said);
}

// Spaces alone, which would print as an empty box: each shown as a mark, and read as a word.
export function spacesShown(box, text, w) {
  for (let i = 0; i < text.length; i++) markShown(box, "space", "\u2423", w.space);
  return box;
}
export const onlySpaces = (text) => /^ +$/.test(text);

// What a statement wrote, in the console's colours, with its line breaks shown and read.
function writtenElement(write, w) {
  const box = document.createElement("span");
  box.className = "written";
  if (write.pause || !write.text) {
    box.textContent = write.pause ? w.pause : w.writesNothing;
    return box;
  }
  if (onlySpaces(write.text)) return spacesShown(box, write.text, w);
  write.text.split("\n").forEach((part, i) => {
    if (i > 0) markShown(box, "newline", "\u21B5", w.newline);
    box.append(part);
  });
  return box;
}

function pickRow(label, nodes, labelId) {
  const row = document.createElement("div");
  row.className = "pick-row";
  const name = document.createElement("span");
  name.className = "list-name";
  name.id = labelId;
  name.textContent = label;
  const list = document.createElement("ol");
  list.className = "picks";
  list.setAttribute("aria-labelledby", labelId);
  list.append(...nodes);
  row.append(name, list);
  return row;
}

function radio(name, value, checked, action) {
  const input = document.createElement("input");
  input.type = "radio";
  input.name = name;
  input.value = value;
  input.checked = checked;
  input.dataset.action = action;
  return input;
}

// The question's own text, its tag as the kind draws it.
function questionText(tag, text) {
  const made = document.createElement(tag);
  made.id = "question-text";
  made.textContent = text;
  return made;
}

// What a kind of question draws with (kinds/index.js).
const ui = { nodeFace, pickButton, pickRow, radio, text: questionText, written: writtenElement };

// Where the focus goes after a pick, since the question is drawn again: to the same node, or to
// the one that took the place of a node placed or taken back, or to the check button when none
// is left.
function refocus(body, focus) {
  let target = null;
  if (focus.pick) target = body.querySelector(`button[data-pick="${focus.pick}"]`);
  const inRow = (id) => [...body.querySelectorAll(`[aria-labelledby="${id}"] button`)];
  if (focus.pool !== undefined) {
    const left = inRow("not-placed");
    target = left[Math.min(focus.pool, left.length - 1)];
  }
  if (focus.row !== undefined) {
    const left = inRow("place-" + focus.row);
    target = left[Math.min(focus.at, left.length - 1)] || inRow("not-placed").pop();
  }
  (target || document.getElementById("check")).focus();
}

// The verdict on the reason chosen with the guess, beside the guess's; after a wrong guess with
// the right reason, by which the statement would not have done what was guessed, a line saying so.
// (A wrong reason is followed by the right one in the note's line.)
function drawReasonVerdict(body, s, kept, w) {
  const verdict = document.createElement("p");
  verdict.className = "verdict " + (kept.reasonRight ? "right" : "wrong");
  verdict.id = "reason-verdict";
  verdict.textContent = kept.reasonRight ? w.reasonRight : w.reasonWrong;
  body.querySelector(".verdicts").append(verdict);
  const said = [verdict.textContent];
  if (kept.reasonRight && kept.result === "wrong" && !reasonFitsGuess(s.run, s.index, kept.reason, kept.guess, s.links)) {
    const line = document.createElement("p");
    line.id = "reason-misfit";
    line.textContent = w.reasonMisfit;
    body.append(line);
    said.push(line.textContent);
  }
  return said;
}

// The reasons offered with the question, to choose one of before the result is shown; after a
// Check with none chosen, a line asking for one.
function drawReasonChoice(body, s, w) {
  const reasons = reasonsOf(s.run, s.question.index);
  if (!reasons) return [];
  const set = document.createElement("fieldset");
  set.id = "reason";
  const legend = document.createElement("legend");
  legend.textContent = w.reasonAsk;
  set.append(legend);
  for (const key of reasons.choices) {
    const label = document.createElement("label");
    label.className = "choice";
    label.append(radio("reason", key, s.reasonChoice === key, "reason"), w.reasons[key]);
    set.append(label);
  }
  const said = [w.reasonAsk, ...reasons.choices.map((key) => w.reasons[key])];
  if (s.reasonMissing) {
    const missing = document.createElement("p");
    missing.id = "reason-needed";
    missing.textContent = w.reasonNeeded;
    set.append(missing);
    said.push(missing.textContent);
  }
  body.append(set);
  return said;
}

// How a guess went: right or not, the guess and what happened, and for a wrong guess the belief
// it matches.
function drawAnswered(body, question, kept, w, run, links) {
  const verdict = document.createElement("p");
  verdict.className = "verdict " + kept.result;
  verdict.textContent = w[kept.result];
  // The verdict on the reason, once chosen, stands beside it.
  const verdicts = document.createElement("div");
  verdicts.className = "verdicts";
  verdicts.append(verdict);
  body.append(verdicts);
  const said = [verdict.textContent];
  if (kept.result === "skipped") return said;
  // The guess and what happened side by side, each kept whole, or as the kind compares them.
  const kind = kindOf(question);
  const line = document.createElement("p");
  line.className = "compared";
  const compared = kind.compared ? kind.compared(question, kept, w)
    : [[w.yourGuess, kind.said(question, kept.guess, w, ui)], [w.actual, kind.said(question, question.answer, w, ui)]];
  for (const [label, value] of compared) {
    const part = document.createElement("span");
    part.append(label, value);
    line.append(part);
    said.push(part.textContent);
  }
  body.append(line);
  const belief = kept.result === "wrong" ? beliefOf(run, question.index, kept.guess, links) : null;
  if (belief) {
    const named = document.createElement("p");
    named.id = "belief";
    named.append(w.mistake, w.beliefs[belief]);
    body.append(named);
    said.push(named.textContent);
  }
  return said;
}

// The run's score: the guesses right of those made, the reasons right of those chosen, and the
// questions skipped.
export function tallyOf(answers, w) {
  const kept = Object.values(answers);
  const count = (test) => kept.filter(test).length;
  const right = count((each) => each.result === "right");
  const wrong = count((each) => each.result === "wrong");
  return w.tally(right, right + wrong, kept.length - right - wrong, count((each) => each.reasonRight === true),
                 count((each) => each.reason !== undefined));
}

// The question section: the question being asked, or how the guess at this step went, and at the
// last step the run's tally. Returns what a screen reader is told.
export function drawQuestion(s, answers, w, focus) {
  const section = document.getElementById("question");
  const body = document.getElementById("question-body");
  const heading = document.getElementById("question-heading");
  const kept = s.predicting && !s.question ? answers[s.index] : undefined;
  const results = Object.values(answers).map((each) => each.result);
  const atEnd = s.predicting && !s.question && s.index === s.run.steps.length - 1 &&
                results.length > 0;
  body.replaceChildren();
  let said = [];
  if (s.question) {
    heading.textContent = w.askHeading;
    said = [kindOf(s.question).draw(body, s.question, s.run, w, ui), ...drawReasonChoice(body, s, w)];
    if (focus) refocus(body, focus);
  } else if (kept) {
    heading.textContent = w.guessHeading;
    said = drawAnswered(body, questionOf(s.run, s.index, "all", s.links), kept, w, s.run, s.links);
    if (kept.reason !== undefined) said.push(...drawReasonVerdict(body, s, kept, w));
  } else {
    heading.textContent = w.tallyHeading;
  }
  document.getElementById("question-buttons").hidden = !s.question;
  document.getElementById("tally-box").hidden = !atEnd;
  if (atEnd) {
    const tally = tallyOf(answers, w);
    document.getElementById("tally").textContent = tally;
    said.push(tally);
  }
  section.hidden = !(s.question || kept || atEnd);
  // After a wrong reason, the right one opens the note that says why.
  const right = kept && kept.reason !== undefined && !kept.reasonRight ? reasonsOf(s.run, s.index) : null;
  const rightReason = document.getElementById("right-reason");
  rightReason.hidden = !right;
  rightReason.textContent = right ? `${w.rightReason}${w.reasons[right.right]} ` : "";
  if (right) said.push(rightReason.textContent);
  // The note explains the step: a guess wrong, or a reason chosen, is followed by it.
  document.getElementById("why").hidden = !(kept && (kept.reason !== undefined || kept.result === "wrong"));
  return said;
}
