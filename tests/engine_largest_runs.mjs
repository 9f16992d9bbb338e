// The largest runs that the engine lets through, on the module a build makes, run in Node as the
// page runs them: each must write all it should, and one instance must run them again and again
// with the same result, since each run takes back the whole arena that the last one used.
//
//     node tests/engine_largest_runs.mjs ENGINE
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";

const [ENGINE] = process.argv.slice(2);
const MOST_DIGITS = -2147483648;
const RESIZE = 6, PRINT = 17;  // record/program.h
const MAX_NUMBERS = 12, MAX_STATEMENTS = 40, MAX_NODES = 64;

const { instance } = await WebAssembly.instantiate(readFileSync(ENGINE), {});
const engine = instance.exports;
engine._initialize();

const numbers = Array(MAX_NUMBERS).fill(MOST_DIGITS);

function output(length) {
  assert.ok(length > 0, `the engine refused the run (${length})`);
  return new TextDecoder().decode(new Uint8Array(engine.memory.buffer, engine.output(), length));
}

function lesson() {
  new Int32Array(engine.memory.buffer, engine.numbers(), numbers.length).set(numbers);
  return output(engine.run(numbers.length));
}

// one.resize(64), then print_list(one) up to the last statement allowed, and one more, which is
// refused: 64 nodes, twelve of them of the most digits, written 39 times, each time into the
// console of every step after it. Of all the programs tried, this one allocated the most.
const statements = [[RESIZE, 0, 0, MAX_NODES, 0, 0]];
while (statements.length <= MAX_STATEMENTS) statements.push([PRINT, 0, 0, 0, 0, 0]);

function program() {
  new Int32Array(engine.memory.buffer, engine.numbers(), numbers.length).set(numbers);
  const fields = statements.flat();
  new Int32Array(engine.memory.buffer, engine.statements(), fields.length).set(fields);
  return output(engine.run_program(numbers.length, statements.length));
}

const first = { lesson: lesson(), program: program() };
const ran = JSON.parse(first.program);
assert.equal(ran.ran, MAX_STATEMENTS);
assert.equal(ran.refused, "too_many_statements");
const printed = `${MOST_DIGITS} `.repeat(MAX_NUMBERS) + "0 ".repeat(MAX_NODES - MAX_NUMBERS);
assert.equal(ran.steps.at(-1).console, printed.repeat(MAX_STATEMENTS - 1));
const declared = `int num[] = {${Array(MAX_NUMBERS).fill("-2147483647 - 1").join(", ")}};`;
assert.ok(JSON.parse(first.lesson).steps.some((step) => step.code === declared), declared);

for (let round = 2; round <= 4; round++) {
  assert.equal(program(), first.program, `round ${round}: the program's record changed`);
  assert.equal(lesson(), first.lesson, `round ${round}: the lesson's record changed`);
}
console.log(`the lesson on ${MAX_NUMBERS} numbers and a program of ${MAX_STATEMENTS} statements ` +
            `(${first.program.length} bytes of record) ran four times in one instance`);
