// How the engine is called, on an instance's exports: what goes into its memory and where, and how
// a record comes back. The page's engine.js calls it through its traps; the tests in Node call it
// as it is, on an instance of the page's own module.
//
// A program crosses in one form: its tree as JSON, an array of statements as the page holds them
// ({ operation, list, other, value, position, from, count, iterator, to }, an iterator held by its
// name), which the engine reads as it gives them back from a program's text.

// An instance of the engine, ready for calls.
export async function newInstance(module) {
  const instance = await WebAssembly.instantiate(module, {});
  instance.exports._initialize();
  return instance.exports;
}

export const writeInts = (e, at, values) => new Int32Array(e.memory.buffer, at, values.length).set(values);

// The record the engine wrote, LENGTH bytes of JSON; a length below 0 is a refusal of what it was
// given (too many numbers, statements or bytes).
export function readOutput(e, length) {
  if (length < 0) throw new RangeError("the engine refused what it was given");
  return JSON.parse(new TextDecoder().decode(new Uint8Array(e.memory.buffer, e.output(), length)));
}

// Text into text(), as much of it as there is room for, at most most bytes; its length in bytes,
// or one more than the room where it does not fit, which the engine refuses.
export function writeText(e, text, most = e.room()) {
  const bytes = new TextEncoder().encode(text).slice(0, most);
  if (bytes.length > e.room()) return e.room() + 1;
  new Uint8Array(e.memory.buffer, e.text(), bytes.length).set(bytes);
  return bytes.length;
}

// The statements as the engine takes them.
const treeOf = (e, statements) => writeText(e, JSON.stringify(statements));

// The record of the lesson on these numbers.
export function lessonOn(e, numbers) {
  writeInts(e, e.numbers(), numbers);
  return readOutput(e, e.run(numbers.length));
}

// The record of a program on these numbers (null: one starts empty), with how many statements
// ran, the step of the first, and why the next was refused.
export function programOn(e, numbers, statements) {
  if (numbers) writeInts(e, e.numbers(), numbers);
  return readOutput(e, e.run_program(numbers ? numbers.length : -1, treeOf(e, statements)));
}

// The statements in a program's text, and why the reading stopped. The engine reads at most
// maxText bytes: what is cut off is read as a statement cut short.
export const readOn = (e, text, maxText) => readOutput(e, e.read(writeText(e, text, maxText)));

// The statements as C++ spells them.
export const spellOn = (e, statements) => readOutput(e, e.spell_statements(treeOf(e, statements)));

// The statements read as their C++ text would be, as readOn reads a program's text.
export const readTreeOn = (e, statements) => readOutput(e, e.read_tree(treeOf(e, statements)));
