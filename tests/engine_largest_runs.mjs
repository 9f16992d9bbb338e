// The largest runs that the engine lets through, on the module a build makes, run in Node as the
// page runs them: each must write all it should, and one instance must run them again and again
// with the same result, since each run takes back the whole arena that the last one used.
//
//     node tests/engine_largest_runs.mjs ENGINE
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { lessonOn, newInstance, programOn } from "../page/calls.js";

const [ENGINE] = process.argv.slice(2);
const MOST_DIGITS = -2147483648;
const RESIZE = 6, PRINT = 17;  // record/operations.h
const MAX_NUMBERS = 12, MAX_STATEMENTS = 40, MAX_NODES = 64;

const engine = await newInstance(await WebAssembly.compile(readFileSync(ENGINE)));

const numbers = Array(MAX_NUMBERS).fill(MOST_DIGITS);

const lesson = () => lessonOn(engine, numbers);

// one.resize(64), then print_list(one) up to the last statement allowed, and one more, which is
// refused: 64 nodes, twelve of them of the most digits, written 39 times, each time into the
// console of every step after it. Of all the programs tried, this one allocated the most.
const statement = (operation, count) => ({ operation, list: 0, other: 0, value: 0, position: 0, from: 0, count });
const statements = [statement(RESIZE, MAX_NODES)];
while (statements.length <= MAX_STATEMENTS) statements.push(statement(PRINT, 0));
const program = () => programOn(engine, numbers, statements);

const first = { lesson: lesson(), program: program() };
const ran = first.program;
assert.equal(ran.ran, MAX_STATEMENTS);
assert.equal(ran.refused, "too_many_statements");
const printed = `${MOST_DIGITS} `.repeat(MAX_NUMBERS) + "0 ".repeat(MAX_NODES - MAX_NUMBERS);
assert.equal(ran.steps.at(-1).console, printed.repeat(MAX_STATEMENTS - 1));
const declared = `int num[] = {${Array(MAX_NUMBERS).fill("-2147483647 - 1").join(", ")}};`;
assert.ok(first.lesson.steps.some((step) => step.code === declared), declared);

for (let round = 2; round <= 4; round++) {
  assert.deepEqual(program(), first.program, `round ${round}: the program's record changed`);
  assert.deepEqual(lesson(), first.lesson, `round ${round}: the lesson's record changed`);
}
console.log(`the lesson on ${MAX_NUMBERS} numbers and a program of ${MAX_STATEMENTS} statements ` +
            `(${first.program.steps.length} steps of record) ran four times in one instance`);
