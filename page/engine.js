// The engine: the recorder and the statements compiled to WebAssembly, embedded in the page. It
// runs the lesson on a learner's numbers and a learner's program on real lists, and it is the
// page's only reader and writer of statements as C++ text. It is compiled once, in the background.
//
// Every call goes through call(): a trap (a WebAssembly.RuntimeError) can leave the instance's
// memory in any state, so it becomes { trapped: true } and a new instance is made for the next
// call, which waits for it. Anything else thrown is the page's own fault and is thrown on.

import { lessonOn, newInstance, programOn, readOn, readTreeOn, spellOn } from "./calls.js";
import { facts } from "./facts.js";
import { engineModule } from "./unpack.js";

let compiled = null;
let exports = null;  // the instance's exports; null while a new instance is made
let whenReady = () => {};

// Takes the engine as it is compiled (from the start, by first.js); ready() is called whenever an
// instance can take calls, the first (unless one was taken from first.js) and each after a trap,
// and failed() if the browser cannot run it.
export function startEngine(ready, failed) {
  whenReady = ready;
  engineModule().then((module) => {
    compiled = module;
    return exports === null ? instantiate() : undefined;
  }).catch(failed);
}

// The instance first.js made to run a link's numbers, taken as the first.
export function takeInstance(made) {
  exports = made;
}

async function instantiate() {
  exports = await newInstance(compiled);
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

// The record of the lesson on these numbers.
export const runLesson = (numbers) => call((e) => lessonOn(e, numbers));

// The record of a program on these numbers (null: one starts empty).
export const runProgram = (numbers, statements) => call((e) => programOn(e, numbers, statements));

// The statements in a program's text, each as C++ spells it, and why the reading stopped.
export const readStatements = (text) => call((e) => readOn(e, text, facts.maxText));

// The statements as C++ spells them.
export const spellStatements = (statements) => call((e) => spellOn(e, statements));

// The statements read as their C++ text would be: a name given in the builder is refused as a
// typed one is.
export const readTree = (statements) => call((e) => readTreeOn(e, statements));
