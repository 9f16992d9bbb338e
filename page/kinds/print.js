// What a statement writes: asked of a print of a list whose text changed since the last print,
// and, when everything is asked, of headings, line ends and the pause too. The learner chooses
// among the list's own elements as the beliefs about a print have them, or among what the
// statements before really wrote. The lists are covered while it is asked.

import { ascending, elementsText, lastPrintBefore, liveNodes, PRINTS, printsSomethingNew, sameWrite,
         writtenBy } from "../reading.js";

const LETTERS = "abcdefghijklmnopqrstuvwxyz";

function printQuestion(run, index, ask) {
  const after = run.steps[index];
  const write = writtenBy(run, index);
  if (!write || (ask === null && !printsSomethingNew(run, index, write))) return null;
  const print = PRINTS.includes(run.steps[index].op);
  // The other choices: for a print, its list's elements as the beliefs about a print have them
  // (the last print's text, backwards, sorted, only the first); for the rest, what the statements
  // before it really wrote, the nearest first. None that a later step writes, so that no choice
  // gives away what the run has not shown yet.
  const others = [];
  const later = run.steps.slice(index + 1).map((step, k) => writtenBy(run, index + 1 + k)).filter(Boolean);
  const offer = (other) => {
    if (other && !sameWrite(other, write) && !others.some((each) => sameWrite(each, other)) &&
        !later.some((each) => sameWrite(each, other))) others.push(other);
  };
  if (print) {
    const nodes = liveNodes(after.lists.find((list) => elementsText(liveNodes(list)) === write.text) || after.lists[0]);
    offer(lastPrintBefore(run, index) ?? null);
    for (const order of [(all) => [...all].reverse(), ascending, (all) => all.slice(0, 1)]) {
      offer({ text: elementsText(order(nodes)) });
    }
  } else {
    // Nothing at all, as if the output waited for std::endl; for std::endl, a space.
    offer({ text: "" });
    if (run.steps[index].op === "endl") offer({ text: " " });
    for (let j = index - 1; j > 0; j--) offer(writtenBy(run, j));
  }
  const all = [write, ...others.slice(0, 3)];
  const turn = index % all.length;
  const choices = [...all.slice(turn), ...all.slice(0, turn)];
  return { index, kind: "print", answer: write, choices, choice: null };
}

export default {
  kind: "print",
  make: (run, index, before, after, ask) => printQuestion(run, index, ask),
  guess: (question) => (question.choice === null ? null : question.choices[question.choice]),
  isRight: (question, guess) => guess !== null && sameWrite(guess, question.answer),
  // A print that writes something new.
  worth: (question, { run, index }) => PRINTS.includes(run.steps[index].op) && !question.answer.pause &&
    printsSomethingNew(run, index, question.answer),
  // The choice written.
  asStep: (t, question, guess) => ({ ...t, write: guess && (guess.pause || guess.text) ? guess : null }),
  guesses: (question) => question.choices,
  beliefs: "operation",
  draw(body, question, run, w, ui) {
    const set = document.createElement("fieldset");
    const text = ui.text("legend", w.askPrint(run.steps[question.index].code));
    set.append(text);
    question.choices.forEach((write, i) => {
      const label = document.createElement("label");
      label.className = "choice";
      label.append(ui.radio("written", String(i), question.choice === i, "choose"), ui.written(write, w));
      set.append(label);
    });
    body.append(set);
    return text.textContent;
  },
  said: (question, value, w, ui) => (value === null ? w.none : ui.written(value, w)),
  covers: true,
  // A line break shown as ↵.
  text(question, value, run, w) {
    if (value === null) return w.none;
    return value.pause ? w.pause : value.text ? value.text.replace(/\n/g, "\u21B5") : w.writesNothing;
  },
  // One of the choices offered, given as its letter.
  lms: {
    type: "choice",
    response(question, guess) {
      const choice = guess === null || guess === undefined ? -1
        : question.choices.findIndex((each) => sameWrite(each, guess));
      return choice >= 0 ? LETTERS[choice] : "";
    },
  },
  sheet: {
    ask: (w, code) => w.sheetAsk.print(code),
    part: (question, w, paper) =>
      [paper.lettered(question.choices.map((write) => paper.written(write)), "sheet-writes")],
    answer: (question, w, letters) => letters[question.choices.findIndex((write) => write === question.answer)],
    marked: false,
  },
};
