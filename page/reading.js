// What a step's record says, read alike by the questions, their kinds and their claims: the live
// nodes of a list, what a step wrote, the run's last print before it. No DOM here.

export const liveNodes = (list) => list.nodes.filter((node) => !node.ghost);
export const namesOf = (nodes) => nodes.map((node) => node.node);
export const ascending = (nodes) => [...nodes].sort((a, b) => a.value - b.value);
export const descending = (nodes) => [...nodes].sort((a, b) => b.value - a.value);

// What the step at index wrote: the text it added to the console, or the command interpreter's
// prompt ({ pause: true }); null if it wrote nothing.
export function writtenBy(run, index) {
  const before = run.steps[index - 1];
  const after = run.steps[index];
  if (after.pause && !before.pause) return { pause: true };
  if (after.console.length > before.console.length && after.console.startsWith(before.console)) {
    return { text: after.console.slice(before.console.length) };
  }
  return null;
}

// A list's elements as a print writes them: each value and a space.
export const elementsText = (nodes) => nodes.map((node) => `${node.value} `).join("");

export const sameWrite = (a, b) => Boolean(a.pause) === Boolean(b.pause) && a.text === b.text;

// What writes a list's elements: the questions ask what it writes only if that changed since the
// last of them. Headings, line ends and the pause are shown, not asked, unless everything is.
export const PRINTS = ["print", "copy"];

// What the run's last print before the step at index wrote; undefined if none, null if it wrote
// nothing.
export function lastPrintBefore(run, index) {
  for (let j = index - 1; j > 0; j--) {
    if (PRINTS.includes(run.steps[j].op)) return writtenBy(run, j);
  }
  return undefined;
}

export function printsSomethingNew(run, index, write) {
  if (!PRINTS.includes(run.steps[index].op) || write.pause) return false;
  const last = lastPrintBefore(run, index);
  return !last || !sameWrite(last, write);
}

// Which steps the questions are about: null for the default (what a list operation decides),

// The iterators a step holds, by name.
export const heldBy = (step) => new Map((step.iterators || []).map((held) => [held.name, held]));

// Splits a call's arguments at the commas outside brackets.
function argumentsIn(text) {
  const out = [];
  let depth = 0;
  let from = 0;
  for (let i = 0; i < text.length; i++) {
    if (text[i] === "(") depth++;
    else if (text[i] === ")") depth--;
    else if (text[i] === "," && depth === 0) {
      out.push(text.slice(from, i).trim());
      from = i + 1;
    }
  }
  if (text.trim()) out.push(text.slice(from).trim());
  return out;
}

// What the statement of the step at index names, read from its code as the engine spells it:
// { list, args }, the list it works on and its arguments, each a place ({ list, index }: begin()
// is 0, end() the list's size, an iterator where the step before holds it), a list's name or a
// number; null for a statement that is no call on a list.
export function partsOf(run, index) {
  const code = run.steps[index].code;
  const method = code.match(/^(?:\w+ = )?(one|two)\.\w+\((.*)\);$/);
  const print = code.match(/^(?:print_list|std::copy)\((one|two)\b/);
  if (!method && !print) return null;
  const before = run.steps[index - 1];
  const nodesOf = (name) => liveNodes(before.lists.find((each) => each.name === name) || { nodes: [] });
  const held = heldBy(before);
  const place = (text) => {
    let found;
    if ((found = text.match(/^(one|two)\.begin\(\)$/))) return { list: found[1], index: 0 };
    if ((found = text.match(/^(one|two)\.end\(\)$/))) return { list: found[1], index: nodesOf(found[1]).length };
    if ((found = text.match(/^at\((one|two), (\d+)\)$/))) return { list: found[1], index: Number(found[2]) };
    const it = held.get(text);
    if (it && it.list) {
      const nodes = namesOf(nodesOf(it.list));
      return { list: it.list, index: it.node === null ? nodes.length : nodes.indexOf(it.node) };
    }
    return /^-?\d+$/.test(text) ? Number(text) : text;
  };
  return { list: (method ?? print)[1], args: method ? argumentsIn(method[2]).map(place) : [] };
}
