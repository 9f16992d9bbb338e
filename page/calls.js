// How the engine is called, on an instance's exports: what goes into its memory and where, and how
// a record comes back. The page's engine.js calls it through its traps; the tests in Node call it
// as it is, on an instance of the page's own module.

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

// Statements as the engine takes them and gives them back: these ints each, in this order
// (wasm/engine.cpp), a field left out as 0.
const FIELDS = ["operation", "list", "other", "value", "position", "from", "count"];
export const fieldsOf = (statements) => statements.flatMap((s) => FIELDS.map((name) => s[name] ?? 0));
const statementOf = (ints) => Object.fromEntries(FIELDS.map((name, i) => [name, ints[i]]));

// The record of the lesson on these numbers.
export function lessonOn(e, numbers) {
  writeInts(e, e.numbers(), numbers);
  return readOutput(e, e.run(numbers.length));
}

// The record of a program on these numbers (null: one starts empty), with how many statements
// ran, the step of the first, and why the next was refused.
export function programOn(e, numbers, statements) {
  if (numbers) writeInts(e, e.numbers(), numbers);
  writeInts(e, e.statements(), fieldsOf(statements));
  return readOutput(e, e.run_program(numbers ? numbers.length : -1, statements.length));
}

// The statements in a program's text, and why the reading stopped. The engine reads at most
// maxText bytes: what is cut off is read as a statement cut short.
export function readOn(e, text, maxText) {
  const bytes = new TextEncoder().encode(text).slice(0, maxText);
  new Uint8Array(e.memory.buffer, e.text(), bytes.length).set(bytes);
  const read = readOutput(e, e.read(bytes.length));
  read.statements = read.statements.map(statementOf);
  return read;
}

// The statements as C++ spells them.
export function spellOn(e, statements) {
  writeInts(e, e.statements(), fieldsOf(statements));
  return readOutput(e, e.spell_statements(statements.length));
}
