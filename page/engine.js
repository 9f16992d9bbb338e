// The engine: the recorder and the statements compiled to WebAssembly, embedded in the page. It
// runs the lesson on a learner's numbers and a learner's program on real lists, and it is the
// page's only reader and writer of statements as C++ text. It is compiled once, in the background.
//
// Every call goes through call(): a trap (a WebAssembly.RuntimeError) can leave the instance's
// memory in any state, so it becomes { trapped: true } and a new instance is made for the next
// call, which waits for it. Anything else thrown is the page's own fault and is thrown on.

import { facts, unpack } from "./facts.js";

let compiled = null;
let exports = null;  // the instance's exports; null while a new instance is made
let whenReady = () => {};

// Compiles the engine; ready() is called whenever an instance can take calls, the first and each
// after a trap, and failed() if the browser cannot run it.
export function startEngine(ready, failed) {
  whenReady = ready;
  unpack("engine").arrayBuffer()
    .then((bytes) => WebAssembly.compile(bytes))
    .then((module) => { compiled = module; return instantiate(); })
    .catch(failed);
}

async function instantiate() {
  const instance = await WebAssembly.instantiate(compiled, {});
  instance.exports._initialize();
  exports = instance.exports;
  whenReady();
}

export const engineReady = () => exports !== null;

// What work(exports) returns, as { value }, or { trapped: true }.
function call(work) {
  try {
    return { value: work(exports) };
  } catch (error) {
    if (!(error instanceof WebAssembly.RuntimeError)) throw error;
    exports = null;
    instantiate();
    return { trapped: true };
  }
}

const ints = (e, at, values) => new Int32Array(e.memory.buffer, at, values.length).set(values);
const output = (e, length) => {
  if (length < 0) throw new RangeError("the engine refused what it was given");
  return JSON.parse(new TextDecoder().decode(new Uint8Array(e.memory.buffer, e.output(), length)));
};
const fieldsOf = (statements) =>
  statements.flatMap((s) => [s.operation, s.list, s.other, s.value, s.position, s.from]);

// The record of the lesson on these numbers.
export const runLesson = (numbers) => call((e) => {
  ints(e, e.numbers(), numbers);
  return output(e, e.run(numbers.length));
});

// The record of a program on these numbers (null: one starts empty), with how many statements
// ran, the step of the first, and why the next was refused.
export const runProgram = (numbers, statements) => call((e) => {
  if (numbers) ints(e, e.numbers(), numbers);
  ints(e, e.statements(), fieldsOf(statements));
  return output(e, e.run_program(numbers ? numbers.length : -1, statements.length));
});

// The statements in a program's text, each as C++ spells it, and why the reading stopped. The
// engine reads at most maxText bytes: what is cut off is read as a statement cut short.
export const readStatements = (text) => call((e) => {
  const bytes = new TextEncoder().encode(text).slice(0, facts.maxText);
  new Uint8Array(e.memory.buffer, e.text(), bytes.length).set(bytes);
  const read = output(e, e.read(bytes.length));
  read.statements = read.statements.map(([operation, list, other, value, position, from]) =>
    ({ operation, list, other, value, position, from }));
  return read;
});

// The statements as C++ spells them.
export const spellStatements = (statements) => call((e) => {
  ints(e, e.statements(), fieldsOf(statements));
  return output(e, e.spell_statements(statements.length));
});
