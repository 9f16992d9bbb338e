// The engine keeps its own limits, whatever the page lets through: no more numbers, statements
// or text than it takes, each refused by the engine itself, on the module a build makes.
//
//     node tests/engine_limits.mjs ENGINE PAGE
// The limits are the page's facts, which the build writes from the same headers.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { pageData } from "./lesson_page.mjs";
import { lessonOn, newInstance, programOn } from "../page/calls.js";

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
  assert.equal(engine.run_program(-1, facts.maxStatements + 2), -1);
  assert.equal(engine.spell_statements(facts.maxStatements + 2), -1);
});

test("the engine reads no more of a program's text, or of its iterators' names, than it has room for", () => {
  assert.ok(engine.read(facts.maxText) > 0);
  assert.equal(engine.read(facts.maxText + 1), -1);
  assert.equal(engine.read(-1), -1);
  for (const [length, answer] of [[facts.maxText, (n) => n > 0], [facts.maxText + 1, (n) => n === -1], [-1, (n) => n === -1]]) {
    assert.ok(answer(engine.run_program(-1, 1, length)), `run_program, names of ${length} bytes`);
    assert.ok(answer(engine.spell_statements(1, length)), `spell_statements, names of ${length} bytes`);
  }
});
