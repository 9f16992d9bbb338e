// The page's words in both languages: every word the one has, the other has too, taking the same
// things, and none is left in the other language. A Chinese word has Chinese in it; an English
// word has none, but for the switch that names the other language.
//
//     node tests/page_words.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { claimKeys } from "../page/questions.js";
import { words as nested } from "../page/words.js";

// The words, with those grouped in an object (the reasons, the beliefs) each as "group.key".
const flat = (language) => Object.fromEntries(Object.entries(language).flatMap(([key, word]) =>
  (typeof word === "object" ? Object.entries(word).map(([inner, each]) => [`${key}.${inner}`, each])
                            : [[key, word]])));
const words = { zh: flat(nested.zh), en: flat(nested.en) };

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

test("every count said in English agrees with its noun, for 0, 1 and 2", () => {
  const wrong = /\b1 (node|number|statement|value)s\b|\b([02-9]|\d{2,}) (node|number|statement|value)\b(?!s)/;
  // The words whose counts come from a run, each with the things it takes for a count of n.
  const counted = {
    pastTheEnd: (n) => ["one.erase(at(one, 5));", "one", n],
    noSuchNode: (n) => ["one.splice(one.end(), two, at(two, 3));", "two", 3, n],
    tally: (n) => [n, n, n],
  };
  for (const [key, args] of Object.entries(counted)) {
    for (const n of [0, 1, 2]) {
      const text = words.en[key](...args(n));
      assert.ok(!wrong.test(text), `${key}(${n}): ${text}`);
    }
  }
});
