// Which links a statement changes: asked in the links view where it changed links of nodes and
// head nodes that were there before it, read from the step's cost. The learner picks each prev or
// next; the answers are kept apart from the other views' (answersKey() in state.js).

import { liveNodes, namesOf } from "../reading.js";
import { fillIn, listsToPick, samePicks } from "./shared.js";

// A link as the questions know it, from the cost's "one a next": "a next", or "end one next" for
// a head node's, since a node keeps its name in any list and a head node its list's.
const linkId = (changed) => {
  const [list, node, dir] = changed.split(" ");
  return node === "end" ? `end ${list} ${dir}` : `${node} ${dir}`;
};

// The links the step at index changed that were there before it: a node's that lived, or a head
// node's of a list there was. The links of a node it made are new, not changed.
function changedLinks(run, index) {
  const before = run.steps[index - 1];
  const cost = run.steps[index].cost;
  if (!cost) return [];
  const alive = new Set(before.lists.flatMap((list) => namesOf(liveNodes(list))));
  const lists = new Set(before.lists.map((list) => list.name));
  return cost[4].filter((changed) => {
    const [list, node] = changed.split(" ");
    return node === "end" ? lists.has(list) : alive.has(node);
  }).map(linkId).sort();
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

const said = (question, value, w) => (value.length ? w.nodeList(value.map(w.linkName)) : w.none);

export default {
  kind: "links",
  make(run, index, before, after, ask, links) {
    const relinked = links ? changedLinks(run, index) : [];
    return relinked.length ? { index, kind: "links", answer: relinked, picked: [], lists: listsToPick(before) } : null;
  },
  guess: (question) => question.picked,
  isRight: samePicks,
  worth: () => true,
  asStep: () => null,
  beliefs: null,
  draw(body, question, run, w, ui) {
    const text = ui.text("p", w.askLinks(run.steps[question.index].code));
    body.append(text);
    for (const list of question.lists) {
      const face = (node) => ui.nodeFace(document.createElement("span"), node, false, run.madeFor, w);
      const head = document.createElement("span");
      head.className = "node head";
      const end = document.createElement("span");
      end.className = "value";
      end.textContent = "end()";
      head.append(end);
      body.append(ui.pickRow(list.name, [...list.nodes.map((node) => linkPicks(node.node, face(node), question.picked, w)),
        linkPicks("end " + list.name, head, question.picked, w)], "pick-" + list.name));
    }
    return text.textContent;
  },
  said,
  // Links are too many to name on the stage, which draws those changed: the guess is told how it
  // went.
  compared(question, kept, w) {
    const hits = kept.guess.filter((link) => question.answer.includes(link)).length;
    return [[w.yourGuess, w.linksGuessed(hits, question.answer.length - hits, kept.guess.length - hits)],
            [w.actual, w.linksChanged(question.answer.length)]];
  },
  covers: false,
  text: (question, value, run, w) => said(question, value, w),
  lms: { type: "fill-in", response: (question, guess) => fillIn(guess) },
  sheet: {
    ask: (w, code) => w.sheetAsk.links(code),
    part: () => [],
    answer: (question, w) => said(question, question.answer, w),
    marked: true,
  },
};
