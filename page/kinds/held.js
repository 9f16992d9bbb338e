// Which iterators stay valid: asked where a statement made, destroyed or moved nodes while an
// iterator pointed at a node. The learner ticks those still valid, or where nodes cross lists
// chooses each one's list; a wrong guess is named by the beliefs about iterators (claims.js).

import { heldBy, liveNodes, namesOf } from "../reading.js";
import { fillIn } from "./shared.js";

// Each iterator valid before, and where it stands after ("" where it is invalid); null where the
// statement made, destroyed and moved no node, or no iterator pointed at a node.
function heldQuestion(index, before, after) {
  const was = (before.iterators || []).filter((held) => held.valid && held.list !== undefined);
  if (!was.some((held) => held.node !== null)) return null;
  const listOfNode = (lists) => new Map(lists.flatMap((list) => namesOf(liveNodes(list)).map((name) => [name, list.name])));
  const then = listOfNode(before.lists);
  const now = listOfNode(after.lists);
  const moved = [...then].some(([name, list]) => now.has(name) && now.get(name) !== list);
  const changed = moved || then.size !== now.size || [...now.keys()].some((name) => !then.has(name)) ||
    after.lists.some((list) => list.nodes.some((node) => node.ghost));
  if (!changed) return null;
  const nowHeld = heldBy(after);
  const answer = Object.fromEntries(was.map((held) => {
    const it = nowHeld.get(held.name);
    return [held.name, it && it.valid ? it.list : ""];
  }));
  return {
    index, kind: "held", answer, moved,
    was: Object.fromEntries(was.map((held) => [held.name, held.list])),
    at: Object.fromEntries(was.map((held) => [held.name, held.node])),
    lists: after.lists.map((list) => list.name),
    marked: {},
  };
}

// Each iterator valid before the statement: ticked if the learner says it still is, or where the
// statement moves nodes between lists, the list it belongs to after, or invalid.
function heldChoices(question, w, ui) {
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
      const input = ui.radio("held-" + name, `${name} ${list}`, question.marked[name] === list, "mark-as");
      label.append(input, list ? w.heldIn(list) : w.heldGone);
      group.append(label);
    }
    set.append(group);
  }
  return set;
}

const said = (question, value, w) =>
  w.nodeList(Object.keys(question.answer).map((name) => w.heldState(name, value[name] ?? "")));

export default {
  kind: "held",
  make: (run, index, before, after) => heldQuestion(index, before, after),
  guess: (question) =>
    Object.fromEntries(Object.keys(question.answer).map((name) => [name, question.marked[name] ?? ""])),
  isRight: (question, guess) => Object.entries(question.answer).every(([name, list]) => (guess[name] ?? "") === list),
  worth: () => true,
  asStep: () => null,
  beliefs: "iterators",
  draw(body, question, run, w, ui) {
    const code = run.steps[question.index].code;
    const text = ui.text("p", question.moved ? w.askHeldMoved(code) : w.askHeld(code));
    body.append(text, heldChoices(question, w, ui));
    return text.textContent;
  },
  said,
  covers: false,
  text: (question, value, run, w) => said(question, value, w),
  lms: { type: "fill-in", response: (question, guess) => fillIn(guess) },
  sheet: {
    ask: (w, code) => w.sheetAsk.held(code),
    part: (question, w, paper) => [paper.lines(question)],
    answer: (question, w) => said(question, question.answer, w),
    marked: false,
  },
};
