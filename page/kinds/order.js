// In what order a statement leaves the nodes it moves: asked where live nodes stand in a new
// order and none was made. The learner places them, list by list.

import { liveNodes, namesOf } from "../reading.js";
import { fillIn, valuesAround } from "./shared.js";

export default {
  kind: "order",
  make(run, index, before, after) {
    const was = new Map(before.lists.map((list) => [list.name, liveNodes(list)]));
    const alive = new Set(before.lists.flatMap((list) => namesOf(liveNodes(list))));
    const born = after.lists.some((list) => liveNodes(list).some((node) => !alive.has(node.node)));
    const changed = after.lists.filter((list) =>
      namesOf(liveNodes(list)).join(" ") !== namesOf(was.get(list.name) || []).join(" "));
    if (!changed.length || born) return null;
    return {
      index, kind: "order",
      answer: Object.fromEntries(changed.map((list) => [list.name, namesOf(liveNodes(list))])),
      pool: changed.flatMap((list) => was.get(list.name) || []),
      placed: Object.fromEntries(changed.map((list) => [list.name, []])),
      into: changed[0].name,
    };
  },
  guess: (question) => question.placed,
  isRight: (question, guess) => Object.entries(question.answer).every(([name, order]) =>
    (guess[name] || []).join(" ") === order.join(" ")),
  worth: () => true,
  // The nodes placed in the order placed.
  asStep(t, question, guess) {
    const byName = new Map([...t.was.values()].flat().map((node) => [node.node, node]));
    return { ...t, gone: [], now: new Map([...t.was].map(([name, nodes]) =>
      [name, name in guess ? guess[name].map((each) => byName.get(each)) : nodes])) };
  },
  beliefs: "operation",
  draw(body, question, run, w, ui) {
    const text = ui.text("p", w.askOrder(run.steps[question.index].code));
    body.append(text);
    const placed = new Set(Object.values(question.placed).flat());
    const byName = new Map(question.pool.map((node) => [node.node, node]));
    const lists = Object.keys(question.placed);
    for (const name of lists) {
      const row = ui.pickRow(name, question.placed[name].map((each) =>
        ui.pickButton(byName.get(each), null, "unplace", run.madeFor, w, name)), "place-" + name);
      if (lists.length > 1) {
        // Which list the next node goes into: the list's name is the choice's label.
        const choice = document.createElement("label");
        choice.className = "row-choice";
        const into = ui.radio("into", name, question.into === name, "into");
        into.setAttribute("aria-label", w.placeIn(name));
        const label = row.firstChild;
        label.replaceWith(choice);
        choice.append(into, label);
      }
      body.append(row);
    }
    const waiting = question.pool.filter((node) => !placed.has(node.node));
    body.append(ui.pickRow(w.notPlaced, waiting.map((node) =>
      ui.pickButton(node, null, "place", run.madeFor, w)), "not-placed"));
    return text.textContent;
  },
  said: (question, value, w) => w.nodeList(Object.keys(question.answer).map((name) =>
    `${name}: ${(value[name] || []).join(" ") || w.emptyList}`)),
  covers: false,
  text(question, value, run, w) {
    const named = valuesAround(run, question.index);
    return w.nodeList(Object.keys(question.answer).map((name) =>
      `${name}: ${named(value[name] || []).join(" ") || w.emptyList}`));
  },
  lms: { type: "fill-in", response: (question, guess) => fillIn(guess) },
  sheet: {
    ask: (w, code) => w.sheetAsk.order(code),
    part: (question, w, paper) => [paper.lines(question)],
    answer: (question, w) =>
      w.sheetOrders(Object.entries(question.answer).map(([name, order]) => [name, order.join(" ") || w.emptyList])),
    marked: false,
  },
};
