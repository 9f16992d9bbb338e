// What the kinds of question share.

import { liveNodes } from "../reading.js";

// The lists before the statement, each with its live nodes, to pick among.
export const listsToPick = (before) => before.lists.map((list) => ({ name: list.name, nodes: liveNodes(list) }));

// A guess as SCORM 1.2's fill-in takes it (CMIString255): the nodes or links picked, or each
// list's nodes or each iterator's list.
export function fillIn(guess) {
  if (Array.isArray(guess)) return guess.join(" ");
  if (guess && typeof guess === "object") {
    return Object.entries(guess).map(([name, value]) =>
      `${name}: ${Array.isArray(value) ? value.join(" ") : value}`).join("; ");
  }
  return "";
}

// Nodes picked, the same as the answer's in any order.
export const samePicks = (question, guess) => guess.length === question.answer.length &&
  question.answer.every((name) => guess.includes(name));

// A guess or an answer of a node's name, as a record says it: with the node's value.
export function valuesAround(run, index) {
  const values = new Map(run.steps[index - 1].lists.concat(run.steps[index].lists)
    .flatMap((list) => list.nodes).map((node) => [node.node, node.value]));
  return (names) => names.map((name) => `${name}(${values.get(name)})`);
}
