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

// What each reason and belief claims, as markers its text must carry in each language: [zh, en],
// each a list of strings or patterns. No other claim of its kind carries all of its markers, so
// two texts exchanged between keys fail here. A belief speaks to the learner about their guess,
// then says what is true; a reason does not speak to them.
const REASON_SAYS = {
  printNow: [["现在", "从头"], ["as it is now", "first node"]],
  printLast: [["上一次"], ["last print"]],
  printBackwards: [["最后一个", "往前"], ["last node back"]],
  printSorted: [["从小到大", "输出"], ["sorts", "writes"]],
  printFirst: [["只", "第一个", "输出"], ["only", "first element"]],
  reverseRelinks: [["重新连接", "倒过来"], ["relinks", "opposite order"]],
  reverseSorts: [["reverse", "从小到大"], ["reverse", "smallest first"]],
  valuesMove: [["原位", "值被复制"], ["nodes stay put", "values are copied"]],
  sortStable: [["从小到大", "相等的值保持"], ["smallest first", "equal values keep their order"]],
  sortTiesSwap: [["相等", "调换"], ["Equal values swap"]],
  sortReverses: [["sort", "倒过来"], ["sort", "reverses"]],
  sortDescending: [["sort()", "从大到小"], ["sort()", "largest first"]],
  greaterStable: [["从大到小", "相等的值保持"], ["largest first", "equal values keep their order"]],
  greaterAscending: [["greater", "从小到大"], ["greater", "smallest first"]],
  uniqueAdjacent: [["相邻", "第一个"], ["neighbours", "keeps its first"]],
  uniqueEverywhere: [["所有重复", "多远"], ["Repeats", "far apart"]],
  uniqueKeepsLast: [["相同的值", "最后一个"], ["keeps its last"]],
  uniqueDropsAll: [["一个不留"], ["all go"]],
  removeEvery: [["每一个", "等于 v"], ["every node equal to v"]],
  removeFirst: [["只", "第一个值等于 v"], ["only the first node equal to v"]],
  removeAtIndex: [["第 v 个"], ["number v"]],
  destroysNothing: [["没有节点被销毁"], ["No node is destroyed"]],
  clearNow: [["立刻", "全部"], ["every node now"]],
  clearAtEnd: [["main 结束"], ["until main ends"]],
  clearFirst: [["只", /第一个节点/], [/only the first node\.$/]],
  clearValues: [["清零"], ["zero"]],
  popFront: [["pop_front", "第一个"], ["pop_front", "first node"]],
  popFrontLast: [["pop_front", "最后一个"], ["pop_front", "last node"]],
  popKeeps: [["取出值", "还在"], ["reads the value"]],
  popBack: [["pop_back", "最后一个"], ["pop_back", "last node"]],
  popBackFirst: [["pop_back", "第一个"], ["pop_back", "first node"]],
  eraseOne: [["销毁", "pos 指向的那一个"], ["just the node at pos"]],
  eraseToEnd: [["pos", "末尾"], ["pos to the end"]],
  eraseValue: [["pos 处的值"], ["equal to the value at pos"]],
  resizeBack: [["变短", "末尾"], ["shorter", "at the end"]],
  resizeFront: [["变短", "开头"], ["shorter", "front"]],
  resizeLargest: [["变短", "最大"], ["shorter", "largest"]],
  spliceMoves: [["移过来", "没有复制", "变空"], ["move in", "not copies", "empty"]],
  spliceCopies: [["副本"], ["copies are put in"]],
  spliceSwaps: [["互换"], ["two lists trade"]],
  spliceOneMoves: [["i 指向的那一个", "不复制"], ["just the node at i", "without copying"]],
  spliceOneAll: [["x 的全部节点"], ["all of x's nodes"]],
  mergeMoves: [["按大小", "变空", "有序"], ["by value", "empty", "sorted"]],
  mergeAppends: [["x", "末尾"], ["x's nodes at the end"]],
  swapTrades: [["交换", "既不移动也不复制"], ["trade", "none moves or is copied"]],
  endlBreak: [["换行", "刷新"], ["line break", "flushes"]],
  endlNothing: [["只刷新"], ["only flushes"]],
  endlSpace: [["空格"], ["space"]],
  headingText: [["标题", "无关"], ["heading's text", "nothing to do"]],
  headingNothing: [["std::endl"], ["until std::endl"]],
  headingList: [["链表的元素"], ["list's elements"]],
  pausePrompt: [["按任意键"], ["press any key"]],
  pauseEnds: [["直接结束"], ["ends at once"]],
  pauseClears: [["清空控制台"], ["clears the console"]],
};
const BELIEF_SAYS = {
  uniqueEverywhere: [["所有重复", "紧挨着"], ["repeats wherever", "only with the one before"]],
  uniqueKeepsLast: [["留下最后一个", "留下第一个"], ["keeps the last", "keeps the first"]],
  removeFirst: [["只销毁了第一个", "每一个"], ["only the first match", "every node equal to v"]],
  clearAtEnd: [["一个也不销毁", "不用等 main"], ["destroys nothing", "not when main ends"]],
  clearFirst: [["一部分", "每一个节点"], ["only some", "every node of the list"]],
  popFrontLast: [["另一端", "pop_front 销毁第一个"], ["other end", "pop_front destroys the first"]],
  popBackFirst: [["另一端", "pop_back 销毁最后一个"], ["other end", "pop_back destroys the last"]],
  eraseToEnd: [["销毁到了末尾", "一个节点"], ["up to the end", "just the node at pos"]],
  resizeFront: [["从开头", "末尾"], ["from the front", "at the end"]],
  reverseSorts: [["排好序", "倒过来"], ["is sorted", "turns the order around"]],
  sortReverses: [["只是把顺序倒过来", "按值的大小"], ["only turns the order around", "by value"]],
  sortTiesSwap: [["调换了相等", "稳定"], ["swaps equal", "stable"]],
  greaterAscending: [[/猜测是从小到大/, /greater.*从大到小/], [/guess is smallest first/, /greater.*largest first/]],
  spliceCopies: [["留在了原来", "不复制"], ["leaves nodes", "without copying"]],
  mergeAppends: [["接在了末尾", "按大小"], ["at the end", "by value"]],
  valuesMove: [["留着自己的节点", "不是值"], ["keep its own nodes", "not the values"]],
  printLast: [["上一次", "现在的样子"], ["last print wrote", "as it is now"]],
};
const TO_THE_LEARNER = [/你/, /\b(your|that is)\b/i];

test("each reason and belief says what it claims, in both languages, and no other claim says it", () => {
  const { reasons, beliefs } = claimKeys();
  assert.deepEqual(Object.keys(REASON_SAYS).sort(), [...reasons].sort(), "the reasons' markers");
  assert.deepEqual(Object.keys(BELIEF_SAYS).sort(), [...beliefs].sort(), "the beliefs' markers");
  const carries = (text, markers) => markers.every((marker) =>
    (typeof marker === "string" ? text.includes(marker) : marker.test(text)));
  ["zh", "en"].forEach((language, l) => {
    for (const [group, says] of [["reasons", REASON_SAYS], ["beliefs", BELIEF_SAYS]]) {
      const texts = nested[language][group];
      for (const [key, markers] of Object.entries(says)) {
        const where = `${language} ${group}.${key}`;
        assert.ok(carries(texts[key], markers[l]), `${where} does not say ${markers[l].join(", ")}: ${texts[key]}`);
        assert.equal(TO_THE_LEARNER[l].test(texts[key]), group === "beliefs",
                     `${where} ${group === "beliefs" ? "does not speak" : "speaks"} to the learner: ${texts[key]}`);
        for (const [other, text] of Object.entries(texts)) {
          assert.ok(other === key || !carries(text, markers[l]), `${language} ${group}.${other} says what ${key} says: ${text}`);
        }
      }
    }
    // The heading over the lists, before the statement or after it.
    assert.ok(nested[language].nodes.includes(["之后", "after"][l]) && !nested[language].nodes.includes(["之前", "before"][l]),
              `${language}: the lists' heading after a statement: ${nested[language].nodes}`);
    assert.ok(nested[language].nodesBefore.includes(["之前", "before"][l]) &&
              !nested[language].nodesBefore.includes(["之后", "after"][l]),
              `${language}: the lists' heading before a statement: ${nested[language].nodesBefore}`);
  });
});
