// Inside a print: print_list's loop one turn at a time, from the walk the recorder made of the
// printed list. Turn k shows cursor where it stood and the console with what the turns up to k
// wrote, k's own included; the last turn is cursor at the head node, where the loop ends. Whether a
// step offers its walk is predict mode's to say (walkOffered() in questions.js).

export const turnsOf = (step) => step.walk[1].length;

// print_list's loop, as its source has it: the for line, the line it repeats and the closing brace.
export function loopLines(printing) {
  const lines = printing.split("\n");
  const at = lines.findIndex((line) => line.trim().startsWith("for ("));
  const indent = lines[at].search(/\S/);
  return lines.slice(at, at + 3).map((line) => line.slice(indent));
}

// The loop's line that turn k stands at: the body, writing at a node; the for, whose test ends
// the loop at the head node.
export const turnLine = (step, k) => (step.walk[1][k][0] ? 1 : 0);

// The step at turn k: what was written before it and by the turns so far, and cursor among the
// iterators held.
export function atTurn(step, before, k) {
  const [list, stops] = step.walk;
  const wrote = stops.slice(0, k + 1).map(([, text]) => text).join("");
  const cursor = { name: "cursor", list, node: stops[k][0] || null, valid: true };
  return { ...step, console: before.console + wrote, iterators: [...(step.iterators || []), cursor] };
}

// What turn k does, in the page's words w.
export function turnSaid(step, k, w) {
  const [node, wrote] = step.walk[1][k];
  if (node) return w.walkAt(node, wrote.trimEnd());
  return turnsOf(step) === 1 ? w.walkEmpty : w.walkEnd;
}
