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
// (wasm/engine.cpp), a field left out as 0. An iterator the program holds is named: the statement's
// iterator is its name (none: -1 to the engine), and a position, a node or a range's end may be
// one, which the engine takes as -3 less its place among the names passed with the statements.
const FIELDS = ["operation", "list", "other", "value", "position", "from", "count", "iterator", "to"];
const HELD = -3;
const POSITIONS = ["position", "from", "to"];

// The statements' ints, and the names they refer to by place.
export function fieldsOf(statements) {
  const names = [];
  const place = (name) => {
    if (!names.includes(name)) names.push(name);
    return names.indexOf(name);
  };
  const ints = statements.flatMap((s) => FIELDS.map((field) => {
    const value = s[field];
    if (typeof value === "string") return POSITIONS.includes(field) ? HELD - place(value) : place(value);
    return value ?? (field === "iterator" ? -1 : 0);
  }));
  return { ints, names };
}

function statementOf(ints, names) {
  const s = Object.fromEntries(FIELDS.map((field, i) =>
    [field, POSITIONS.includes(field) && ints[i] <= HELD ? names[HELD - ints[i]] : ints[i]]));
  if (s.iterator >= 0) s.iterator = names[s.iterator];
  else delete s.iterator;
  return s;
}

// The names into text(), where the engine reads them; their length in bytes.
function writeNames(e, names) {
  const bytes = new TextEncoder().encode(names.join(" "));
  new Uint8Array(e.memory.buffer, e.text(), bytes.length).set(bytes);
  return bytes.length;
}

// The record of the lesson on these numbers.
export function lessonOn(e, numbers) {
  writeInts(e, e.numbers(), numbers);
  return readOutput(e, e.run(numbers.length));
}

// The record of a program on these numbers (null: one starts empty), with how many statements
// ran, the step of the first, and why the next was refused.
export function programOn(e, numbers, statements) {
  if (numbers) writeInts(e, e.numbers(), numbers);
  const { ints, names } = fieldsOf(statements);
  writeInts(e, e.statements(), ints);
  return readOutput(e, e.run_program(numbers ? numbers.length : -1, statements.length, writeNames(e, names)));
}

// The statements in a program's text, and why the reading stopped. The engine reads at most
// maxText bytes: what is cut off is read as a statement cut short.
export function readOn(e, text, maxText) {
  const bytes = new TextEncoder().encode(text).slice(0, maxText);
  new Uint8Array(e.memory.buffer, e.text(), bytes.length).set(bytes);
  const read = readOutput(e, e.read(bytes.length));
  read.statements = read.statements.map((ints) => statementOf(ints, read.names));
  return read;
}

// The statements as C++ spells them.
export function spellOn(e, statements) {
  const { ints, names } = fieldsOf(statements);
  writeInts(e, e.statements(), ints);
  return readOutput(e, e.spell_statements(statements.length, writeNames(e, names)));
}
