// One rule for reading a number, in both of the page's readers: the number fields (address.js's
// readNumbers, which the builder's value and count take one number from) and the engine's reader
// of typed statements (record/parser.cpp, run here as the page's WebAssembly module). Both are
// tried on one table of texts, good and bad, and must read each alike; C++'s own forms, which a
// field does not take, are read by the engine as C++ reads them.
//
//     node tests/reading_numbers.mjs [PAGE]
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { engineInstance, pageModule } from "./lesson_page.mjs";
import { readOn, readTreeOn, spellOn } from "../page/calls.js";

const PAGE = process.argv[2] ?? new URL("../docs/lesson.html", import.meta.url).pathname;
const html = readFileSync(PAGE, "utf8");
const { readNumbers } = await pageModule(html, "address.js");
const { facts } = await pageModule(html, "facts.js");
const engine = await engineInstance(html);

const NOT = "not a number";
const OUT = "out of range";
const MINUS = "\u2212";  // U+2212 MINUS SIGN

// Each text, and what both readers make of it: the number, NOT or OUT.
const TEXTS = [
  ["7", 7], ["+7", 7], ["-7", -7], ["0", 0], ["-0", 0], ["+0", 0],
  ["１２３", 123], ["1２", 12], ["＋５", 5], ["－４", -4], [`${MINUS}5`, -5], [`${MINUS}０`, 0],
  ["2147483647", 2147483647], ["+2147483647", 2147483647], ["-2147483648", -2147483648],
  ["－２１４７４８３６４８", -2147483648], [`${MINUS}2147483648`, -2147483648],
  ["2147483648", OUT], ["+2147483648", OUT], ["-2147483649", OUT], ["２１４７４８３６４８", OUT],
  [`${MINUS}2147483649`, OUT], ["9".repeat(40), OUT], ["-" + "１".repeat(12), OUT],
  ["", NOT], ["+", NOT], ["-", NOT], ["－", NOT], [MINUS, NOT], ["+-7", NOT], ["-+7", NOT], ["--7", NOT],
  ["7-", NOT], ["1.5", NOT], ["1e3", NOT], ["0x10", NOT], ["7u", NOT], ["x", NOT], ["１２ｘ", NOT],
  ["1 2", NOT], ["１　２", NOT], ["- 1 2", NOT], ["(7)", NOT], ["7,", NOT], ["／", NOT], ["：", NOT],
];

// What C++ reads otherwise than a field: a sign apart from its digits, which a field takes for two
// words, and a 0 before another digit, an octal number in C++ (010 is 8), which a statement does
// not take. Each text, what a field reads and what a statement reads.
const CPP_OWN = [
  ["- 7", NOT, -7], ["+ 7", NOT, 7], ["－ ７", NOT, -7], [`${MINUS} 2147483649`, NOT, OUT],
  ["010", 10, NOT], ["007", 7, NOT], ["-01", -1, NOT], ["00", 0, NOT], ["０１", 1, NOT],
];

// A number field's reading of one number: the builder's value or count.
function fieldReads(text) {
  const read = readNumbers(text);
  if (read.error) {
    let key = null;
    read.error(new Proxy({}, { get: (target, name) => { key ??= name; return () => ""; } }));
    return key === "outOfRange" ? OUT : NOT;
  }
  return read.numbers.length === 1 ? read.numbers[0] : NOT;
}

// The engine's reading of the number in a statement, and, out of range, the text it says.
function statementReads(template, text) {
  const read = readOn(engine, template.replace("N", text), facts.maxText);
  if (read.error === "out_of_range") {
    assert.equal(read.text, text.replace(/\s+/g, ""), `${template}: the number said out of range`);
    return OUT;
  }
  if (read.error !== "read_all") return NOT;
  // The program to take away spells the number as plain C++.
  const spelled = spellOn(engine, read.statements)[0];
  const value = read.statements[0][template.includes("resize") ? "count" : "value"];
  assert.equal(spelled, template.replace("N", value === -2147483648 ? "-2147483647 - 1" : String(value)),
               `${template} with ${text}: spelled`);
  return value;
}

// A value, a count, and a value after a position, each as a typed statement.
const STATEMENTS = ["one.push_back(N);", "two.resize(N);", "one.insert(one.end(), N);"];

test("the number fields and typed statements read every number alike", () => {
  for (const [text, reads] of TEXTS) {
    assert.equal(fieldReads(text), reads, `the field: ${JSON.stringify(text)}`);
    for (const template of STATEMENTS) {
      assert.equal(statementReads(template, text), reads, `${template}: ${JSON.stringify(text)}`);
    }
  }
});

test("a statement reads a sign and spaces as C++ does, and no octal number", () => {
  for (const [text, field, statement] of CPP_OWN) {
    assert.equal(fieldReads(text), field, `the field: ${JSON.stringify(text)}`);
    for (const template of STATEMENTS) {
      assert.equal(statementReads(template, text), statement, `${template}: ${JSON.stringify(text)}`);
    }
  }
});

// The builder's name for a new iterator is read as a typed declaration is, by the same reader:
// what C++ or the program keeps, and what is no name, are refused as typed.
test("a name given in the builder is read as the same name typed", () => {
  const declare = facts.operations.findIndex((operation) => operation.name === "declare");
  for (const name of ["it", "LastOne", "int", "one", "__x", "_X", "a b", "7up", ""]) {
    const given = readTreeOn(engine, [{ operation: declare, list: 0, other: 0, position: facts.atBegin, iterator: name }]);
    const typed = readOn(engine, `std::list<int>::iterator ${name} = one.begin();`, facts.maxText);
    assert.deepEqual(given, typed, JSON.stringify(name));
  }
  const read = readTreeOn(engine, [{ operation: declare, list: 0, other: 0, position: facts.atBegin, iterator: "int" }]);
  assert.deepEqual([read.error, read.text], ["reserved_name", "int"]);
});
