// The page's words in both languages: every word the one has, the other has too, taking the same
// things, and none is left in the other language. A Chinese word has Chinese in it; an English
// word has none, but for the switch that names the other language. Each count said in English
// agrees with its noun, said through the code that says it, on the page's own engine and facts.
//
//     node tests/page_words.mjs [PAGE]
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { engineInstance, pageModule } from "./lesson_page.mjs";
import { programOn } from "../page/calls.js";
import { claimKeys } from "../page/questions.js";
import { words as nested } from "../page/words.js";

// The words, with those grouped in an object (the reasons, the beliefs) each as "group.key".
const flat = (language) => Object.fromEntries(Object.entries(language).flatMap(([key, word]) =>
  (typeof word === "object" ? Object.entries(word).map(([inner, each]) => [`${key}.${inner}`, each])
                            : [[key, word]])));
const words = { zh: flat(nested.zh), en: flat(nested.en) };
const PAGE = process.argv[2] ?? new URL("../docs/lesson.html", import.meta.url).pathname;

const CJK = /[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]/;
// What a word may be given: a list's name, a number, names of nodes, a statement, the facts.
const sample = (count) => Array.from({ length: count }, (unused, i) =>
  new Proxy(["x", "y"], {
    get: (target, key) => (typeof key === "symbol" || key in target ? target[key] : 12 + i),
  }));
const said = (word) => (typeof word === "function" ? String(word(...sample(word.length))) : word);

test("every word is in both languages, taking the same things", () => {
  assert.deepEqual(Object.keys(words.en).sort(), Object.keys(words.zh).sort());
  for (const key of Object.keys(words.zh)) {
    assert.equal(typeof words.en[key], typeof words.zh[key], key);
    if (typeof words.zh[key] === "function") assert.equal(words.en[key].length, words.zh[key].length, key);
  }
});

test("no word is left in the other language", () => {
  for (const key of Object.keys(words.zh)) {
    const zh = said(words.zh[key]);
    const en = said(words.en[key]);
    if (key === "language") {
      // The switch names the language it switches to.
      assert.ok(CJK.test(en) && !CJK.test(zh), key);
      continue;
    }
    assert.ok(CJK.test(zh), `zh.${key} has no Chinese: ${zh}`);
    assert.ok(!CJK.test(en), `en.${key} has Chinese: ${en}`);
    assert.notEqual(zh, en, key);
  }
});

test("every reason and belief the questions offer has its words, and no words are left over", () => {
  const { reasons, beliefs } = claimKeys();
  for (const language of ["zh", "en"]) {
    assert.deepEqual(Object.keys(nested[language].reasons).sort(), [...reasons].sort(), `${language}: reasons`);
    assert.deepEqual(Object.keys(nested[language].beliefs).sort(), [...beliefs].sort(), `${language}: beliefs`);
  }
});

// The English words that say a count, each said as the page says it: those whose count comes
// from a run through the code that calls them, on runs of the page's engine with 0, 1 and 2 of
// what is counted; those whose count is a limit of the page's, with the limit 0, 1 and 2.
const NOUNS = "int|integer|node|number|statement|value|step|question|try";
const wrong = new RegExp(`\\b1 (${NOUNS.replace("try", "trie")})s\\b|\\b([02-9]|\\d{2,}) (${NOUNS})\\b`);
// Whether a word's code says a count before a noun.
const saysCount = (word) => typeof word === "function" &&
  (new RegExp(`\\$\\{[^}]+\\} (${NOUNS}|tries)`).test(String(word)) || /\bcounted\(/.test(String(word)));

test("every count said in English agrees with its noun, for 0, 1 and 2", async () => {
  const html = readFileSync(PAGE, "utf8");
  const { refusalText } = await pageModule(html, "runs.js");
  const { checkAsk } = await pageModule(html, "address.js");
  const { facts } = await pageModule(html, "facts.js");
  const engine = await engineInstance(html);
  const op = (name) => facts.operations.findIndex((operation) => operation.name === name);
  const statement = (name, fields) => ({ operation: op(name), list: 0, other: 0, value: 0, position: 0, from: 0, ...fields });
  // Why the last of these statements is refused, as the builder says it.
  const refused = (statements) => {
    const data = programOn(engine, null, statements);
    assert.equal(data.ran, statements.length - 1, JSON.stringify(data.refused));
    return refusalText(words.en, data, statements[data.ran]);
  };
  const pushes = (list, n) => Array.from({ length: n }, () => statement("push_back", { list, other: list, value: 1 }));
  const limits = (n) => ({ ...facts, maxNumbers: n, maxStatements: n, maxNodes: n });
  const counted = {
    // one holds n nodes; an erase at n + 1 is past its end.
    pastTheEnd: (n) => refused([...pushes(0, n), statement("erase", { position: n + 1 })]),
    // two holds n nodes; one.splice(one.end(), two, at(two, n)) names a node it lacks.
    noSuchNode: (n) => refused([...pushes(1, n), statement("splice_one", { other: 1, position: facts.atEnd, from: n })]),
    // An address asks about the step after a run of n.
    askOutside: (n) => checkAsk([n], n, () => true)(words.en),
    tally: (n) => words.en.tally(n, n, n),
    numbersHelp: (n) => words.en.numbersHelp(limits(n)),
    empty: (n) => words.en.empty(limits(n)),
    builderHelp: (n) => words.en.builderHelp(limits(n)),
    tooMany: (n) => words.en.tooMany(n + 1, n),
    tooManyNodes: (n) => words.en.tooManyNodes(n),
    tooManyStatements: (n) => words.en.tooManyStatements(n),
    anotherNone: (n) => words.en.anotherNone(n),
  };
  const unsaid = Object.keys(words.en).filter((key) => saysCount(words.en[key]) && !(key in counted));
  assert.deepEqual(unsaid, [], "words that say a count and are not said here");
  for (const [key, say] of Object.entries(counted)) {
    for (const n of [0, 1, 2]) {
      const text = say(n);
      // The count said as a number, before its noun where it has one ("0 of 0 right" has none);
      // a splice from an empty list says so.
      const said = key === "tally" ? `\\b${n}\\b`
        : key === "noSuchNode" && n === 0 ? "two is empty" : `\\b${n} (${NOUNS}|tries)`;
      assert.match(text, new RegExp(said), `${key}(${n}) does not say the count: ${text}`);
      assert.doesNotMatch(text, wrong, `${key}(${n})`);
    }
  }
});
