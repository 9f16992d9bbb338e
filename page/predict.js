// Predict mode, drawn: the question asked (questions.js), or how a guess went. The learner's
// picks reach the actions through the data-action of what they press.

import { nodeFace } from "./lists.js";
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

// What a statement wrote, in the console's colours, with its line breaks shown and read.
function writtenElement(write, w) {
  const box = document.createElement("span");
  box.className = "written";
  if (write.pause || !write.text) {
    box.textContent = write.pause ? w.pause : w.writesNothing;
    return box;
  }
  write.text.split("\n").forEach((part, i) => {
    if (i > 0) {
      const mark = document.createElement("span");
      mark.className = "newline";
      mark.setAttribute("aria-hidden", "true");
      mark.textContent = "\u21B5";
      const said = document.createElement("span");
      said.className = "sr-only";
      said.textContent = ` ${w.newline} `;
      box.append(mark, said);
    }
    box.append(part);
  });
  return box;
}

// A list's head node to pick, drawn as its end() box.
function headPick(list, pressed, w) {
  const button = document.createElement("button");
  button.type = "button";
  button.className = "pick head-pick";
  const face = document.createElement("span");
  face.textContent = "end()";
  face.setAttribute("aria-hidden", "true");
  const said = document.createElement("span");
  said.className = "sr-only";
  said.textContent = w.headPick(list);
  button.append(face, said);
  button.dataset.pick = "end " + list;
  button.dataset.action = "place-at";
  button.setAttribute("aria-pressed", String(pressed));
  const item = document.createElement("li");
  item.append(button);
  return item;
}

// A node, or a list's head node, with its two links to pick: prev on its left, next on its right.
function linkPicks(owner, face, picked, w) {
  const item = document.createElement("li");
  item.className = "link-picks";
  const button = (dir) => {
    const made = document.createElement("button");
    made.type = "button";
    made.className = "pick link-pick";
    made.textContent = dir === "prev" ? "\u2190 prev" : "next \u2192";
    const id = `${owner} ${dir}`;
    made.setAttribute("aria-label", w.linkName(id));
    made.dataset.pick = id;
    made.dataset.action = "toggle-link";
    made.setAttribute("aria-pressed", String(picked.includes(id)));
    return made;
  };
  face.setAttribute("aria-hidden", "true");
  item.append(button("prev"), face, button("next"));
  return item;
}

// Where an iterator points, a link, or each iterator's fate, in words: a guess or an answer.
export function answerWords(question, value, w) {
  if (question.kind === "point") return value === null ? w.none : w.placeName(value);
  if (question.kind === "links") return value.length ? w.nodeList(value.map(w.linkName)) : w.none;
  return w.nodeList(Object.keys(question.answer).map((name) => w.heldState(name, value[name] ?? "")));
}

// Each iterator valid before the statement: ticked if the learner says it still is, or where the
// statement moves nodes between lists, the list it belongs to after, or invalid.
function heldChoices(question, w) {
  const set = document.createElement("div");
  set.className = "held-choices";
  for (const name of Object.keys(question.answer)) {
    const marked = question.marked[name] ?? "";
    if (!question.moved) {
      const label = document.createElement("label");
      label.className = "choice";
      const box = document.createElement("input");
      box.type = "checkbox";
      box.value = name;
      box.checked = marked !== "";
      box.dataset.action = "mark";
      const code = document.createElement("code");
      code.textContent = name;
      label.append(box, code, " ", w.heldStill);
      set.append(label);
      continue;
    }
    const group = document.createElement("fieldset");
    group.className = "held-group";
    const legend = document.createElement("legend");
    legend.textContent = name;
    group.append(legend);
    for (const list of [...question.lists, ""]) {
      const label = document.createElement("label");
      label.className = "choice";
      const input = radio("held-" + name, `${name} ${list}`, question.marked[name] === list, "mark-as");
      label.append(input, list ? w.heldIn(list) : w.heldGone);
      group.append(label);
    }
    set.append(group);
  }
  return set;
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

// The question being asked; returns its text.
function drawAsking(body, question, run, w) {
  const code = run.steps[question.index].code;
  const text = document.createElement(question.kind === "print" ? "legend" : "p");
  text.id = "question-text";
  if (question.kind === "point") {
    text.textContent = w.askPoint(code, question.iterator);
    body.append(text);
    for (const list of question.lists) {
      body.append(pickRow(list.name, [...list.nodes.map((node) =>
        pickButton(node, question.choice === node.node, "place-at", run.madeFor, w)),
      headPick(list.name, question.choice === "end " + list.name, w)], "pick-" + list.name));
    }
  } else if (question.kind === "links") {
    text.textContent = w.askLinks(code);
    body.append(text);
    for (const list of question.lists) {
      const face = (node) => nodeFace(document.createElement("span"), node, false, run.madeFor, w);
      const head = document.createElement("span");
      head.className = "node head";
      const end = document.createElement("span");
      end.className = "value";
      end.textContent = "end()";
      head.append(end);
      body.append(pickRow(list.name, [...list.nodes.map((node) => linkPicks(node.node, face(node), question.picked, w)),
        linkPicks("end " + list.name, head, question.picked, w)], "pick-" + list.name));
    }
  } else if (question.kind === "held") {
    text.textContent = question.moved ? w.askHeldMoved(code) : w.askHeld(code);
    body.append(text, heldChoices(question, w));
  } else if (question.kind === "destroy") {
    text.textContent = w.askDestroy(code);
    body.append(text);
    for (const list of question.lists) {
      body.append(pickRow(list.name, list.nodes.map((node) =>
        pickButton(node, question.picked.includes(node.node), "toggle", run.madeFor, w)),
      "pick-" + list.name));
    }
  } else if (question.kind === "order") {
    text.textContent = w.askOrder(code);
    body.append(text);
    const placed = new Set(Object.values(question.placed).flat());
    const byName = new Map(question.pool.map((node) => [node.node, node]));
    const lists = Object.keys(question.placed);
    for (const name of lists) {
      const row = pickRow(name, question.placed[name].map((each) =>
        pickButton(byName.get(each), null, "unplace", run.madeFor, w, name)), "place-" + name);
      if (lists.length > 1) {
        // Which list the next node goes into: the list's name is the choice's label.
        const choice = document.createElement("label");
        choice.className = "row-choice";
        const into = radio("into", name, question.into === name, "into");
        into.setAttribute("aria-label", w.placeIn(name));
        const label = row.firstChild;
        label.replaceWith(choice);
        choice.append(into, label);
      }
      body.append(row);
    }
    const waiting = question.pool.filter((node) => !placed.has(node.node));
    body.append(pickRow(w.notPlaced, waiting.map((node) =>
      pickButton(node, null, "place", run.madeFor, w)), "not-placed"));
  } else {
    const set = document.createElement("fieldset");
    text.textContent = w.askPrint(code);
    set.append(text);
    question.choices.forEach((write, i) => {
      const label = document.createElement("label");
      label.className = "choice";
      label.append(radio("written", String(i), question.choice === i, "choose"),
                   writtenElement(write, w));
      set.append(label);
    });
    body.append(set);
  }
  return text.textContent;
}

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

// Whether the step's guess was answered and its reason is still to be chosen.
export function reasonPending(s, answers) {
  const kept = s.predicting && !s.question ? answers[s.index] : undefined;
  return Boolean(kept) && kept.result !== "skipped" && kept.reason === undefined &&
         reasonsOf(s.run, s.index) !== null;
}

// Why the step did what it did: the reasons to choose from, or how the choice went.
function drawReason(body, s, kept, w) {
  const reasons = reasonsOf(s.run, s.index);
  if (kept.reason !== undefined) {
    const verdict = document.createElement("p");
    verdict.className = "verdict " + (kept.reasonRight ? "right" : "wrong");
    verdict.id = "reason-verdict";
    verdict.textContent = kept.reasonRight ? w.reasonRight : w.reasonWrong;
    body.querySelector(".verdicts").append(verdict);
    const said = [verdict.textContent];
    // The right reason after a wrong guess, by which the statement would not have done what was
    // guessed, says so. (A wrong reason is followed by the right one in the note's line.)
    if (kept.reasonRight && kept.result === "wrong" && !reasonFitsGuess(s.run, s.index, kept.reason, kept.guess, s.links)) {
      const line = document.createElement("p");
      line.id = "reason-misfit";
      line.textContent = w.reasonMisfit;
      body.append(line);
      said.push(line.textContent);
    }
    return said;
  }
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
  const check = document.createElement("button");
  check.type = "button";
  check.id = "check-reason";
  check.textContent = w.checkReason;
  body.append(set, check);
  return [w.reasonAsk, ...reasons.choices.map((key) => w.reasons[key])];
}

// How a guess went: right or not, then (once its reason is chosen, as they would give it away)
// the guess and what happened, and for a wrong guess the belief it matches.
function drawAnswered(body, question, kept, w, run, pending, links) {
  const verdict = document.createElement("p");
  verdict.className = "verdict " + kept.result;
  verdict.textContent = w[kept.result];
  // The verdict on the reason, once chosen, stands beside it.
  const verdicts = document.createElement("div");
  verdicts.className = "verdicts";
  verdicts.append(verdict);
  body.append(verdicts);
  const said = [verdict.textContent];
  if (kept.result === "skipped" || pending) return said;
  const describe = (value) => {
    if (["point", "links", "held"].includes(question.kind)) return answerWords(question, value, w);
    if (question.kind === "destroy") return value.length ? w.nodeList(value) : w.none;
    if (question.kind === "order") {
      return w.nodeList(Object.keys(question.answer).map((name) =>
        `${name}: ${(value[name] || []).join(" ") || w.emptyList}`));
    }
    return value === null ? w.none : writtenElement(value, w);
  };
  // The guess and what happened side by side, each kept whole. Links are too many to name on the
  // stage, which draws those changed: the guess is told how it went.
  const line = document.createElement("p");
  line.className = "compared";
  const hits = question.kind === "links" && kept.guess.filter((link) => question.answer.includes(link)).length;
  const compared = question.kind === "links"
    ? [[w.yourGuess, w.linksGuessed(hits, question.answer.length - hits, kept.guess.length - hits)],
       [w.actual, w.linksChanged(question.answer.length)]]
    : [[w.yourGuess, describe(kept.guess)], [w.actual, describe(question.answer)]];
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
    said = [drawAsking(body, s.question, s.run, w)];
    if (focus) refocus(body, focus);
  } else if (kept) {
    heading.textContent = w.guessHeading;
    said = drawAnswered(body, questionOf(s.run, s.index, "all", s.links), kept, w, s.run, reasonPending(s, answers), s.links);
    if (kept.result !== "skipped" && reasonsOf(s.run, s.index)) said.push(...drawReason(body, s, kept, w));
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
  document.getElementById("why").hidden = !(kept && (kept.reason !== undefined ||
    (kept.result === "wrong" && !reasonPending(s, answers))));
  return said;
}
