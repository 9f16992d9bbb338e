// Which nodes a statement destroys: asked where it destroyed any. The learner picks them.

import { liveNodes, namesOf } from "../reading.js";
import { fillIn, listsToPick, samePicks, valuesAround } from "./shared.js";

export default {
  kind: "destroy",
  make(run, index, before, after) {
    const destroyed = after.lists.flatMap((list) => namesOf(list.nodes.filter((node) => node.ghost)));
    return destroyed.length ? { index, kind: "destroy", answer: destroyed, picked: [],
                                lists: listsToPick(before).filter((list) => list.nodes.length) } : null;
  },
  guess: (question) => question.picked,
  isRight: samePicks,
  // Not when every node of the lists it changed goes.
  worth: (question, { lists }) => lists.flatMap((list) => liveNodes(list)).length > question.answer.length,
  // The nodes picked destroyed.
  asStep(t, question, guess) {
    const byName = new Map([...t.was.values()].flat().map((node) => [node.node, node]));
    return { ...t, v: t.gone[0]?.value, gone: guess.map((name) => byName.get(name)).filter(Boolean),
             now: new Map([...t.was].map(([name, nodes]) => [name, nodes.filter((node) => !guess.includes(node.node))])) };
  },
  beliefs: "operation",
  draw(body, question, run, w, ui) {
    const text = ui.text("p", w.askDestroy(run.steps[question.index].code));
    body.append(text);
    for (const list of question.lists) {
      body.append(ui.pickRow(list.name, list.nodes.map((node) =>
        ui.pickButton(node, question.picked.includes(node.node), "toggle", run.madeFor, w)),
      "pick-" + list.name));
    }
    return text.textContent;
  },
  said: (question, value, w) => (value.length ? w.nodeList(value) : w.none),
  covers: false,
  text: (question, value, run, w) => (value.length ? w.nodeList(valuesAround(run, question.index)(value)) : w.none),
  lms: { type: "fill-in", response: (question, guess) => fillIn(guess) },
  sheet: {
    ask: (w, code) => w.sheetAsk.destroy(code),
    part: () => [],
    answer: (question, w) => w.nodeList(question.answer),
    marked: true,
  },
};
