// The step data as the build writes it, compactly: each step [line, code, what it does, what it
// wrote, zh, en, its lists where they changed, 1 for the pause], a node [name, value] or [name,
// value, 1] for a ghost. Read out in full, as the engine writes its runs: each step with its lists
// and all written so far ({ line, code, op?, lists, console, pause?, zh, en }).
export function expandSteps(data) {
  let written = "";
  let lists = [];
  data.steps = data.steps.map(([line, code, op, wrote, zh, en, changed, pause]) => {
    written += wrote;
    if (changed) {
      lists = changed.map(([name, nodes]) => ({
        name,
        nodes: nodes.map(([node, value, ghost]) => (ghost ? { node, value, ghost: true } : { node, value })),
      }));
    }
    const step = { line, code, lists, console: written, zh, en };
    if (op) step.op = op;
    if (pause) step.pause = true;
    return step;
  });
  return data;
}
