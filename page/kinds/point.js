// Where an iterator points: asked where a statement set, moved or declared one iterator, valid
// after it. The learner picks the node or the head node it points at.

import { heldBy } from "../reading.js";
import { listsToPick } from "./shared.js";

// Where an iterator a step leaves points: "one c", or "one end" at a list's head node; "" for one
// never set.
const placeOf = (held) => (held && held.list !== undefined ? `${held.list} ${held.node ?? "end"}` : "");
// What a pick of a place is known by: the node's name, or "end one" for one's head node.
const pickOf = (held) => held.node ?? `end ${held.list}`;

// The iterator the statement set, moved or declared, valid after it; null if none. An iterator
// whose node a splice took to another list was not set: it points at the same node. Iterators are
// recorded from the first one held on, so one is declared only where others were recorded before.
// The page's own p = one.end() after a swap (the "reset" step) is not the learner's to guess.
function setBy(before, after) {
  if (!before.iterators || after.op === "reset") return null;
  const was = heldBy(before);
  // A node's iterator is set where its node differs; end()'s where its list does, or where it was
  // invalid, as an end() a swap invalidated is when set to the same list's end() again.
  const moved = (held, then) => !then || !then.valid ||
    (held.node === null ? placeOf(held) !== placeOf(then) : held.node !== then.node);
  const set = (after.iterators || []).filter((held) => held.valid && held.list !== undefined &&
    moved(held, was.get(held.name)));
  return set.length === 1 ? set[0] : null;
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

const said = (question, value, w) => (value === null ? w.none : w.placeName(value));

export default {
  kind: "point",
  make(run, index, before, after) {
    const set = setBy(before, after);
    return set && { index, kind: "point", iterator: set.name, answer: pickOf(set), choice: null,
                    lists: listsToPick(before) };
  },
  guess: (question) => question.choice,
  isRight: (question, guess) => guess === question.answer,
  worth: () => true,
  asStep: () => null,
  beliefs: null,
  draw(body, question, run, w, ui) {
    const text = ui.text("p", w.askPoint(run.steps[question.index].code, question.iterator));
    body.append(text);
    for (const list of question.lists) {
      body.append(ui.pickRow(list.name, [...list.nodes.map((node) =>
        ui.pickButton(node, question.choice === node.node, "place-at", run.madeFor, w)),
      headPick(list.name, question.choice === "end " + list.name, w)], "pick-" + list.name));
    }
    return text.textContent;
  },
  said,
  covers: false,
  text: (question, value, run, w) => said(question, value, w),
  lms: { type: "fill-in", response: (question, guess) => String(guess ?? "") },
  sheet: {
    ask: (w, code, question) => w.sheetAsk.point(code, question.iterator),
    part: () => [],
    answer: (question, w) => said(question, question.answer, w),
    marked: true,
  },
};
