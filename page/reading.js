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
