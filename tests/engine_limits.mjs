// The engine keeps its own limits, whatever the page lets through: no more numbers, statements
// or text than it takes, each refused by the engine itself, on the module a build makes.
//
//     node tests/engine_limits.mjs ENGINE PAGE
// The limits are the page's facts, which the build writes from the same headers.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pageData } from "./lesson_page.mjs";
import { lessonOn, newInstance, programOn, spellOn, writeText } from "../page/calls.js";

const [ENGINE, PAGE] = process.argv.slice(2);
const facts = JSON.parse(pageData(readFileSync(PAGE, "utf8")).facts);
const engine = await newInstance(await WebAssembly.compile(readFileSync(ENGINE)));

const PUSH_BACK = facts.operations.findIndex((operation) => operation.name === "push_back");
const pushes = (count) => Array.from({ length: count }, (unused, i) =>
  ({ operation: PUSH_BACK, list: 0, other: 0, value: i, position: 0, from: 0 }));

test("the engine runs the most numbers it takes and refuses one more", () => {
  assert.ok(lessonOn(engine, Array(facts.maxNumbers).fill(1)).steps.length > 0);
  assert.equal(engine.run(facts.maxNumbers + 1), -1);
  assert.equal(engine.run(0), -1);
  assert.equal(engine.run_program(facts.maxNumbers + 1, 0), -1);
});

test("the engine runs the most statements a program has, refuses the next as one too many, and takes no more", () => {
  const data = programOn(engine, null, pushes(facts.maxStatements + 1));
  assert.equal(data.ran, facts.maxStatements);
  assert.equal(data.refused, "too_many_statements");
  assert.throws(() => programOn(engine, null, pushes(facts.maxStatements + 2)), RangeError);
  assert.throws(() => spellOn(engine, pushes(facts.maxStatements + 2)), RangeError);
  assert.equal(spellOn(engine, pushes(facts.maxStatements + 1)).length, facts.maxStatements + 1);
});

// A program's tree padded with spaces to length bytes, written into text().
function padded(length) {
  const json = JSON.stringify(pushes(1));
  return writeText(engine, json + " ".repeat(Math.max(0, length - json.length)), length);
}

test("the engine reads no more of a program's text, or of its tree, than it has room for", () => {
  assert.ok(engine.read(facts.maxText) > 0);
  assert.equal(engine.read(facts.maxText + 1), -1);
  assert.equal(engine.read(-1), -1);
  const room = engine.room();
  assert.ok(room >= facts.maxText);
  for (const call of ["run_program", "spell_statements", "read_tree"]) {
    const of = (length) => (call === "run_program" ? engine[call](-1, length) : engine[call](length));
    assert.ok(of(padded(room)) > 0, `${call}, a tree of ${room} bytes`);
    assert.equal(of(room + 1), -1, `${call}, ${room + 1} bytes`);
    assert.equal(of(-1), -1, `${call}, -1 bytes`);
  }
});
