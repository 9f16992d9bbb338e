// The step data as the build writes it, compactly: each step [line, code, what it does, what it
// wrote, zh, en, its lists or 0 where they are the step before's, 1 for the pause or 0, what it
// cost, the iterators held where there are any (0 for none before a walk), a print's walk], a node
// [name, value] or [name, value, 1] for a ghost, a walk [list, [[node, wrote], ...]] whose last
// stop is the head node's, ["", ""]. Read out in full, as the engine writes its runs: each step
// with its lists and all written so far ({ line, code, op?, lists, console, pause?, cost,
// iterators?, walk?, zh, en }).
export function expandSteps(data) {
  let written = "";
  let lists = [];
  data.steps = data.steps.map(([line, code, op, wrote, zh, en, changed, pause, cost, iterators, walk]) => {
    written += wrote;
    if (changed) {
      lists = changed.map(([name, nodes]) => ({
        name,
        nodes: nodes.map(([node, value, ghost]) => (ghost ? { node, value, ghost: true } : { node, value })),
      }));
    }
    const step = { line, code, lists, console: written, cost, zh, en };
    if (op) step.op = op;
    if (pause) step.pause = true;
    if (iterators) step.iterators = iterators;
    if (walk) step.walk = walk;
    return step;
  });
  return data;
}
