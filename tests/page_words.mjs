// The page's words in both languages: every word the one has, the other has too, taking the same
// things, and none is left in the other language. A Chinese word has Chinese in it; an English
// word has none, but for the switch that names the other language. Each count said in English
// agrees with its noun, said through the code that says it, on the page's own engine and facts.
//
//     node tests/page_words.mjs [PAGE]
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { engineInstance, pageModule } from "./lesson_page.mjs";
import { programOn } from "../page/calls.js";
import { UNFIXED, claimKeys, questionOf, reasonHolds, ruleOf } from "../page/questions.js";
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

// The operations whose step is never asked are those the engine's table marks unfixed.
test("the steps never asked are the operations the engine marks unfixed", async () => {
  const { facts } = await pageModule(readFileSync(PAGE, "utf8"), "facts.js");
  assert.deepEqual([...UNFIXED].sort(),
                   facts.operations.filter((operation) => operation.unfixed).map((operation) => operation.name).sort());
});

// Each operation the engine knows, run by the engine where it changes something: one holding
// 3 1 2 1 and two 5 4, or, for an operation that needs them sorted, 1 1 2 3 and 4 5.
test("every operation the engine knows has its reasons where its step asks: the rule first, true of what it did, and said in both languages", async () => {
  const html = readFileSync(PAGE, "utf8");
  const { facts } = await pageModule(html, "facts.js");
  const engine = await engineInstance(html);
  const push = facts.operations.findIndex((operation) => operation.name === "push_back");
  const declare = facts.operations.findIndex((operation) => operation.name === "declare");
  const asked = new Set();
  for (const [operation, { name, takes }] of facts.operations.entries()) {
    // One that moves or reads an iterator has it, it, at one's second node; one that declares
    // names another; a range ends at end().
    const statement = { operation, list: 0, other: takes.includes("other") ? 1 : 0, value: 1, position: facts.atBegin,
                        from: 0, count: 2, to: facts.atEnd };
    if (takes.includes("iterator")) statement.iterator = "it";
    if (takes.includes("name")) statement.iterator = "q";
    const it = takes.includes("iterator") ? [{ operation: declare, list: 0, position: 1, iterator: "it" }] : [];
    const runs = [[[3, 1, 2, 1], [5, 4]], [[1, 1, 2, 3], [4, 5]]].map(([one, two]) => programOn(engine, one, [
      ...two.map((value) => ({ operation: push, list: 1, other: 1, value, position: 0, from: 0 })), ...it, statement]))
      .filter((data) => data.refused === "runs");
    assert.ok(runs.length, `${name}: refused on both`);
    const index = runs[0].first + 2 + it.length;
    // A step that destroys nodes, puts the nodes there before in another order or writes
    // something must ask, unless its answer is not fixed (the facts' unfixed, from the
    // operations' table). The run where it does, of the two, where one does.
    const decides = ({ steps }) => {
      const [before, after] = [steps[index - 1], steps[index]];
      const live = (step) => step.lists.map((list) => list.nodes.filter((node) => !node.ghost).map((node) => node.node));
      const had = new Set(live(before).flat());
      const made = live(after).flat().some((node) => !had.has(node));
      return after.lists.some((list) => list.nodes.some((node) => node.ghost)) ||
        (!made && JSON.stringify(live(before)) !== JSON.stringify(live(after))) || after.console.length > before.console.length;
    };
    const ran = runs.find(decides) ?? runs[0];
    const run = { steps: ran.steps };
    assert.equal(run.steps[index].op, name, `${name}: the step's operation`);
    const question = questionOf(run, index, "all");
    if (!question) {
      assert.ok(!decides(run) || facts.operations[operation].unfixed, `${name}: decides what its step shows, and asks nothing`);
      continue;
    }
    asked.add(name);
    const rule = ruleOf(run, index);
    // Where an iterator points is asked of the statements that set one; they have no reasons.
    if (question.kind === "point") {
      assert.equal(rule, null, `${name}: sets an iterator, and has reasons`);
      continue;
    }
    assert.ok(rule, `${name}: asks, and has no reasons`);
    assert.ok(reasonHolds(run, index, rule), `${name}: its rule ${rule} is not what it did`);
    for (const language of ["zh", "en"]) assert.ok(nested[language].reasons[rule], `${name}: ${rule} in ${language}`);
  }
  // Every operation that destroys, reorders or writes asked, so the loop above checked reasons.
  for (const name of ["erase", "remove", "unique", "sort", "reverse", "clear", "splice_all", "print"]) {
    assert.ok(asked.has(name), `${name}: never asked`);
  }
});

// The English words that say a count, each said as the page says it: those whose count comes
// from a run through the code that calls them, on runs of the page's engine with 0, 1 and 2 of
// what is counted; those whose count is a limit of the page's, with the limit 0, 1 and 2.
const NOUNS = "int|integer|iterator|node|number|statement|value|step|question|try";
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
  const statement = (name, fields) => ({ operation: op(name), list: 0, other: 0, value: 0, position: 0, from: 0, count: 0, ...fields });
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
    // n right of n + 1 guessed, n skipped; likewise the reasons. (None guessed says so in words.)
    tally: (n) => words.en.tally(n, n + 1, n, n, n + 1),
    numbersHelp: (n) => words.en.numbersHelp(limits(n)),
    empty: (n) => words.en.empty(limits(n)),
    builderHelp: (n) => words.en.builderHelp(limits(n)),
    tooMany: (n) => words.en.tooMany(n + 1, n),
    tooManyNodes: (n) => words.en.tooManyNodes(n),
    tooManyIterators: (n) => words.en.tooManyIterators(n),
    tooManyStatements: (n) => words.en.tooManyStatements(n),
    anotherNone: (n) => words.en.anotherNone(n),
    cost: (n) => words.en.cost(n, n, n, n),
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
  uniqueEverywhere: [["第一次出现", "隔多远"], ["first node; later repeats", "far apart"]],
  uniqueKeepsLast: [["相同的值", "最后一个"], ["keeps its last"]],
  uniqueDropsAll: [["连第一个也删掉"], ["its first one too"]],
  removeEvery: [["每一个值等于括号里"], ["every node holding the value in its brackets"]],
  removeFirst: [["只", "第一个值等于括号里"], ["only the first node holding the value"]],
  removeAtIndex: [["括号里的数当作位置"], ["number in its brackets as a position"]],
  destroysNothing: [["没有节点被销毁"], ["No node is destroyed"]],
  clearNow: [["立刻", "全部"], ["every node now"]],
  clearAtEnd: [["main 结束"], ["until main ends"]],
  clearFirst: [["只", /第一个节点/], [/only the first node\.$/]],
  popFront: [["pop_front", "第一个"], ["pop_front", "first node"]],
  popFrontLast: [["pop_front", "最后一个"], ["pop_front", "last node"]],
  popKeeps: [["取出值", "还在"], ["reads the value"]],
  popBack: [["pop_back", "最后一个"], ["pop_back", "last node"]],
  popBackFirst: [["pop_back", "第一个"], ["pop_back", "first node"]],
  eraseOne: [["销毁", "pos 指向的那一个"], ["just the node at pos"]],
  eraseToEnd: [["pos", "末尾"], ["pos to the end"]],
  eraseRangeHalfOpen: [["last 之前为止", "留下"], ["from first up to, not including, last", "stays"]],
  spliceRangeMoves: [["整段", "移到 pos 前面"], ["from first up to, not including, last", "move before pos"]],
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
  endlNothing: [["只刷新", "什么也不输出"], ["only flushes"]],
  endlSpace: [["空格"], ["space"]],
  headingText: [["标题", "无关"], ["heading's text", "nothing to do"]],
  headingNothing: [["std::endl"], ["until std::endl"]],
  headingList: [["链表的元素"], ["list's elements"]],
  pausePrompt: [["按任意键"], ["press any key"]],
  pauseEnds: [["直接结束"], ["ends at once"]],
};
const BELIEF_SAYS = {
  uniqueEverywhere: [["所有重复", "紧挨着"], ["repeats wherever", "only with the one before"]],
  uniqueKeepsLast: [["留下最后一个", "留下第一个"], ["keeps the last", "keeps the first"]],
  removeFirst: [["只销毁了第一个", "每一个"], ["only the first match", "every node holding the value"]],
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
  printBackwards: [["倒过来的顺序", "沿着 next"], ["list backwards", "along each next"]],
  printSorted: [["排好序的顺序", "不会替你排序"], ["list sorted", "sorts nothing"]],
  printFirst: [["只选了第一个", "一直走到 end()"], ["first element alone", "goes on to end()"]],
  sortDescending: [["从大到小。sort()", "按 < 比较"], ["largest first. sort()", "compares with <"]],
  eraseInvalidatesAll: [["所有迭代器都失效", "只有指向被删节点"], ["leaves no iterator valid", "only the iterators to the nodes destroyed"]],
  insertMoves: [["插入之后失效", "所有迭代器仍然有效"], ["invalid after the insert", "every iterator stays valid"]],
  spliceIteratorStays: [["迭代器留在原来的链表里", "跟着它的节点"], ["keeps the iterator in the list", "goes with its node"]],
  uniqueDropsAll: [["全删光", "留下第一个"], ["removes every value that repeats", "keeps the first node"]],
  removeAtIndex: [["当成了位置", "括号里的是值"], ["as a position", "What remove takes is a value"]],
  destroysNothing: [["一个节点也不销毁。其实这条语句会销毁"], ["keeps every node, but this statement destroys"]],
  popKeeps: [["只把值取出来", "front()"], ["only took the value out", "front()"]],
  eraseOne: [["只销毁了一个节点", "整段"], ["destroys one node only", "up to, not including, last"]],
  eraseValue: [["值相等的节点", "remove(v)"], ["holding pos's value", "remove(v)"]],
  resizeLargest: [["值最大", "不看值"], ["largest values", "does not look at values"]],
  spliceSwaps: [["互换了节点", "x 变空"], ["trades the lists' nodes", "leaving x empty"]],
  spliceOneAll: [["全移过来", "带迭代器"], ["moves all of x's nodes", "given iterators"]],
  spliceMoves: [["全接到了另一个", "swap"], ["empties one list into the other", "swap trades"]],
  endlNothing: [["什么也不输出。std::endl"], ["writes nothing. std::endl"]],
  endlSpace: [["一个空格", "不是空格"], ["Your choice is a space", "not a space"]],
  headingNothing: [["不用等 std::endl"], ["does not wait for std::endl"]],
  headingList: [["链表的元素", "print_list"], ["Your choice is the list's elements", "print_list"]],
  pauseEnds: [["什么也不显示", "按了键"], ["shows nothing", "only after a key"]],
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

test("every refusal the engine makes is said in both languages", async () => {
  const html = readFileSync(PAGE, "utf8");
  const { refusalText } = await pageModule(html, "runs.js");
  const { facts } = await pageModule(html, "facts.js");
  const engine = await engineInstance(html);
  const op = (name) => facts.operations.findIndex((operation) => operation.name === name);
  const statement = (name, fields) => ({ operation: op(name), list: 0, other: 0, value: 0, position: 0, from: 0, count: 0, ...fields });
  const push = (list, value) => statement("push_back", { list, other: list, value });
  // Each refusal: the program, one starting as 3, 1, 2 and its last statement refused, and what
  // the page says of it in Chinese and in English.
  const refusals = {
    empty_list: [[statement("pop_front", { list: 1, other: 1 })],
      "第 1 句 two.pop_front(); 不能运行：two 是空的。对空链表调用 pop_front() 是未定义行为。",
      "Statement 1, two.pop_front();, cannot run: two is empty. pop_front() on an empty list is undefined behaviour; C++ does not say what happens."],
    past_the_end: [[statement("insert", { position: 4, value: 9 })],
      "第 1 句 one.insert(at(one, 4), 9); 不能运行：位置超出了 one 的末尾。one 有 3 个节点，at(one, k) 的 k 最大是 3，也就是 end()。",
      "Statement 1, one.insert(at(one, 4), 9);, cannot run: the position is past the end of one, which has 3 nodes, so k in at(one, k) is at most 3, which is end()."],
    erase_end: [[statement("erase", { position: facts.atEnd })],
      "第 1 句 one.erase(one.end()); 不能运行：end() 不指向任何节点，erase(end()) 是未定义行为。",
      "Statement 1, one.erase(one.end());, cannot run: end() is not a node, and erase(end()) is undefined behaviour."],
    no_such_node: [[push(1, 4), statement("splice_one", { other: 1, position: facts.atBegin, from: 1 })],
      "第 2 句 one.splice(one.begin(), two, at(two, 1)); 不能运行：two 只有 1 个节点，没有第 1 个（从 0 数起）。要移动的节点必须存在。",
      "Statement 2, one.splice(one.begin(), two, at(two, 1));, cannot run: two has 1 node, so there is no node 1 (counting from 0). The node to move must exist."],
    splice_into_self: [[statement("splice_all", { position: facts.atEnd })],
      "第 1 句 one.splice(one.end(), one); 不能运行：splice(位置, x) 要求 x 不是 one 自己。把链表整个接进它自己是未定义行为。",
      "Statement 1, one.splice(one.end(), one);, cannot run: splice(position, x) needs x to be another list than one. Splicing a whole list into itself is undefined behaviour."],
    merge_unsorted: [[push(1, 2), push(1, 1), statement("merge", { other: 1 })],
      "第 3 句 one.merge(two); 不能运行：merge 要求两个链表都已按升序排好，而 one 和 two 没有。这时调用 merge 是未定义行为；可以先 sort()。",
      "Statement 3, one.merge(two);, cannot run: merge needs both lists in ascending order, and one and two are not. Calling merge then is undefined behaviour; sort() first."],
    merge_self: [[statement("merge")],
      "第 1 句 one.merge(one); 不能运行：C++98 没有规定一个链表和它自己 merge 会怎样，这就是未定义行为（C++11 起规定这样调用什么也不做）。",
      "Statement 1, one.merge(one);, cannot run: C++98 does not say what merging a list with itself does, so it is undefined behaviour (since C++11 it does nothing)."],
    negative_size: [[statement("resize", { list: 1, other: 1, count: -1 })],
      "第 1 句 two.resize(-1); 不能运行：个数不能是负数。",
      "Statement 1, two.resize(-1);, cannot run: a count cannot be negative."],
    too_many_nodes: [[statement("resize", { count: facts.maxNodes + 1 })],
      `第 1 句 one.resize(${facts.maxNodes + 1}); 不能运行：本页最多 ${facts.maxNodes} 个节点，运行它会超出。`,
      `Statement 1, one.resize(${facts.maxNodes + 1});, cannot run: this page allows ${facts.maxNodes} nodes at most, and it would make more.`],
    undeclared: [[statement("pre_increment", { iterator: "it" })],
      "第 1 句 ++it; 不能运行：it 还没有声明：要先写 std::list<int>::iterator it = …; 才能用它，否则程序编译不过。",
      "Statement 1, ++it;, cannot run: it is not declared yet: it needs std::list<int>::iterator it = …; before it is used, or the program does not compile."],
    name_taken: [[statement("declare", { iterator: "p", position: facts.atBegin })],
      "第 1 句 std::list<int>::iterator p = one.begin(); 不能运行：p 已经声明过了，同一个名字不能在 main 里声明两次（p 是本课程序自己的迭代器）。",
      "Statement 1, std::list<int>::iterator p = one.begin();, cannot run: p is declared already, and main cannot declare one name twice (p is the lesson's own iterator)."],
    too_many_iterators: [["a", "b", "c", "d"].map((iterator) => statement("declare_unset", { iterator })),
      "第 4 句 std::list<int>::iterator d; 不能运行：本页最多同时有 4 个迭代器，p 也算一个。",
      "Statement 4, std::list<int>::iterator d;, cannot run: this page holds 4 iterators at most, p among them."],
    unset_iterator: [[statement("declare_unset", { iterator: "it" }), statement("pre_increment", { iterator: "it" })],
      "第 2 句 ++it; 不能运行：it 声明时没有赋值，还不指向任何地方。给它赋值之前使用它，哪怕只是复制，都是未定义行为。",
      "Statement 2, ++it;, cannot run: it was declared without a value and points nowhere yet. Using it before it is given one, even copying it, is undefined behaviour."],
    invalid_iterator: [[statement("declare", { iterator: "it", position: facts.atBegin }), statement("erase", { position: "it" }),
      statement("write", { iterator: "it", value: 5 })],
      "第 3 句 *it = 5; 不能运行：it 在第 2 句 one.erase(it); 之后就失效了。使用失效的迭代器是未定义行为；先给它重新赋值。",
      "Statement 3, *it = 5;, cannot run: it has been invalid since statement 2, one.erase(it);. Using an invalid iterator is undefined behaviour; set it again first."],
    other_lists_iterator: [[statement("declare", { iterator: "it", position: facts.atBegin }), push(1, 4),
      statement("insert", { list: 1, other: 1, position: "it", value: 5 })],
      "第 3 句 two.insert(it, 5); 不能运行：it 指向的是 one 里的位置，不是 two 的。把别的链表的迭代器交给 two 是未定义行为。",
      "Statement 3, two.insert(it, 5);, cannot run: it is a position in one, not in two. Giving two an iterator of another list is undefined behaviour."],
    increment_end: [[statement("pre_increment", { iterator: "p" })],
      "第 1 句 ++p; 不能运行：p 已经在 end()，再往后没有位置了：越过 end() 是未定义行为。",
      "Statement 1, ++p;, cannot run: p is at end(), and there is nowhere after it: going past end() is undefined behaviour."],
    decrement_begin: [[statement("declare", { iterator: "it", position: facts.atBegin }), statement("post_decrement", { iterator: "it" })],
      "第 2 句 it--; 不能运行：it 已经在 begin()，前面没有节点了：退到 begin() 之前是未定义行为。",
      "Statement 2, it--;, cannot run: it is at begin(), and there is no node before it: going before begin() is undefined behaviour."],
    not_a_node: [[statement("print_value", { iterator: "p" })],
      "第 1 句 std::cout << *p; 不能运行：p 在 end()，那里没有元素，也没有节点：对它解引用或者把它当作节点交出去，是未定义行为。",
      "Statement 1, std::cout << *p;, cannot run: p is at end(), where there is no element and no node: dereferencing it, or giving it as a node, is undefined behaviour."],
    bad_range: [[statement("erase_range", { position: 2, to: facts.atBegin })],
      "第 1 句 one.erase(at(one, 2), one.begin()); 不能运行：从 first 一直 ++ 走不到 last，[first, last) 不是一个范围：这是未定义行为。",
      "Statement 1, one.erase(at(one, 2), one.begin());, cannot run: last cannot be reached from first by ++, so [first, last) is no range: undefined behaviour."],
    splice_range_into_itself: [[statement("splice_range", { position: 1, from: facts.atBegin, to: facts.atEnd })],
      "第 1 句 one.splice(at(one, 1), one, one.begin(), one.end()); 不能运行：插入的位置落在要搬走的范围 [first, last) 里面：这是未定义行为。",
      "Statement 1, one.splice(at(one, 1), one, one.begin(), one.end());, cannot run: the position lies inside the range [first, last) being moved: undefined behaviour."],
    too_many_statements: [Array(facts.maxStatements + 1).fill(statement("reverse")),
      `第 ${facts.maxStatements + 1} 句 one.reverse(); 不能运行：最多 ${facts.maxStatements} 条语句。`,
      `Statement ${facts.maxStatements + 1}, one.reverse();, cannot run: ${facts.maxStatements} statements at most.`],
  };
  // Every refusal the engine knows (the list LIST_DEMO_REFUSALS in record/operations.h, which
  // gives refusal_key() its keys) is here, but that of a statement the page cannot make.
  const known = [...readFileSync(new URL("../record/operations.h", import.meta.url), "utf8")
    .match(/#define LIST_DEMO_REFUSALS\(X\)([\s\S]*?)\n\n/)[1].matchAll(/\bX\((\w+)\)/g)].map((match) => match[1]);
  // Only a program with loops, ints or conditions makes these, and the page reads such a program
  // but does not run it yet (the engine's read refuses it as not_run).
  const loopsOnly = ["loop_not_ended", "empty_front", "overflow", "divide_by_zero", "unset_int"];
  assert.deepEqual(Object.keys(refusals).sort(),
                   known.filter((key) => !["runs", "malformed", ...loopsOnly].includes(key)).sort());
  for (const [refusal, [statements, zh, en]] of Object.entries(refusals)) {
    const data = programOn(engine, [3, 1, 2], statements);
    assert.deepEqual([data.refused, data.ran], [refusal, statements.length - 1], refusal);
    const said = (language) => refusalText(nested[language], data, statements[data.ran]);
    assert.deepEqual([said("zh"), said("en")], [zh, en], refusal);
  }
  // A refusal says the position as it was typed: no index for an end(), and none for a begin().
  const asTyped = [
    [[push(1, 4), statement("splice_one", { other: 1, position: facts.atBegin, from: facts.atEnd })],
      "第 2 句 one.splice(one.begin(), two, two.end()); 不能运行：two.end() 不指向任何节点：它在 two 最后一个节点的后面。要移动的节点必须存在。",
      "Statement 2, one.splice(one.begin(), two, two.end());, cannot run: two.end() is no node: it stands after two's last node. The node to move must exist."],
    [[statement("splice_one", { other: 1, position: facts.atBegin, from: facts.atBegin })],
      "第 1 句 one.splice(one.begin(), two, two.begin()); 不能运行：two 是空的，没有节点可移动。",
      "Statement 1, one.splice(one.begin(), two, two.begin());, cannot run: two is empty: there is no node to move."],
  ];
  for (const [statements, zh, en] of asTyped) {
    const data = programOn(engine, [3, 1, 2], statements);
    const said = (language) => refusalText(nested[language], data, statements[data.ran]);
    assert.deepEqual([data.refused, said("zh"), said("en")], ["no_such_node", zh, en]);
  }
});

// Why a text does not read, as the page says it, for each reason the engine's reader gives: what
// was typed, and for a full-width mark what C++ wants instead.
test("every reason a text does not read is said in both languages", async () => {
  const html = readFileSync(PAGE, "utf8");
  const { readingText } = await pageModule(html, "runs.js");
  const { readOn } = await pageModule(html, "calls.js");
  const engine = await engineInstance(html);
  const { facts } = await pageModule(html, "facts.js");
  const readings = {
    unreadable: ["one.sort(); one.shuffle();", "第 2 句：“one.shuffle()”不是本页能运行的语句。",
      "Statement 2: “one.shuffle()” is not a statement this page can run."],
    out_of_range: ["one.push_back(2147483648);", null, null],
    other_lists_position: ["one.insert(two.begin(), 1);", null, null],
    no_semicolon: ["one.sort(); one.push_back(4) // four", "第 2 句：“one.push_back(4) // four”后面缺少分号。",
      "Statement 2: “one.push_back(4) // four” lacks its semicolon."],
    reserved_name: ["std::list<int>::iterator NULL = one.begin();",
      "第 1 句：“NULL”不能用作迭代器的名字：它是 C++ 的关键字或保留的名字、标准头文件定义的宏，或者程序已经用了这个名字。",
      "Statement 1: “NULL” cannot name an iterator: it is a C++ keyword or reserved name, a macro the standard headers define, or a name the program uses already."],
    full_width: ["one.push_back(4); // 四\none.push_back(4)；", "第 2 句：用了全角分号“；”，C++ 要的是半角分号“;”。",
      "Statement 2: “；” is a full-width semicolon: C++ wants the ASCII semicolon “;”."],
    too_many: [Array(facts.maxStatements + 1).fill("one.sort();").join(""), null, null],
    expected: ["one.sort();\nwhile (one.size() > ) one.pop_back();", "第 2 句：第 2 行第 21 列：这里 C++ 要的是一个表达式。",
      "Statement 2: Line 2, column 21: C++ expects an expression here."],
    not_declared: ["for (int i = 0; i < 3; ++i) one.push_back(1);\nstd::cout << i;",
      "第 1 句：第 2 行第 14 列：“i”在这里没有声明，或者已经出了它的作用域。",
      "Statement 1: Line 2, column 14: “i” is not declared here, or its scope has ended."],
    redeclared: ["int n = 1; int n = 2;", null, null],
    not_in_loop: ["one.sort(); break;", null, null],
    not_run: ["one.sort();\n  while (!one.empty()) one.pop_front();",
      "第 2 句：从第 2 行第 3 列起用到了循环、条件判断、int 变量或谓词：本页读得懂这样的程序，但暂时还不能一步步运行。",
      "Statement 2: From line 2, column 3 the program has loops, conditions, ints or predicates: the page reads them but cannot step through them yet."],
  };
  const known = [...readFileSync(new URL("../record/parser.h", import.meta.url), "utf8")
    .match(/#define LIST_DEMO_READ_ERRORS\(X\)([\s\S]*?)\n\n/)[1].matchAll(/\bX\((\w+)\)/g)].map((match) => match[1]);
  assert.deepEqual(Object.keys(readings).sort(), known.filter((key) => key !== "read_all").sort());
  for (const [error, [text, zh, en]] of Object.entries(readings)) {
    const read = readOn(engine, text, facts.maxText);
    assert.equal(read.error, error, text);
    const said = [readingText(nested.zh, read), readingText(nested.en, read)];
    for (const [language, sentence] of [[0, zh], [1, en]]) {
      if (sentence !== null) assert.equal(said[language], sentence, text);
      else assert.ok(said[language] && !/undefined(?! behaviour)|NaN/.test(said[language]), `${text}: ${said[language]}`);
    }
  }
  // Each mark a Chinese keyboard gives in place of C++'s is named in both languages.
  for (const mark of ["；", "，", "（", "）", "。", "、", "＜", "＞", "：", "＝", "＊", "　"]) {
    const read = readOn(engine, `one.sort()${mark}`, facts.maxText);
    assert.equal(read.error, "full_width", mark);
    assert.ok(!/字符|character/.test(readingText(nested.zh, read) + readingText(nested.en, read)),
              `${mark} is said without its name: ${readingText(nested.en, read)}`);
  }
});

// The program to take away says its comments in the page's language: on a Chinese page every
// comment is Chinese, line for line, so every statement keeps its line; each English block is the
// sources' own comment, found in the program as they write it.
test("the program to take away says its comments in the page's language", async () => {
  const html = readFileSync(PAGE, "utf8");
  const { makeProgramRun, programIn } = await pageModule(html, "runs.js");
  const { facts } = await pageModule(html, "facts.js");
  const engine = await engineInstance(html);
  const op = (name) => facts.operations.findIndex((operation) => operation.name === name);
  const statements = [{ operation: op("print"), list: 0, other: 0, value: 0, position: 0, from: 0, count: 0 },
                      { operation: op("insert"), list: 0, other: 0, value: 7, position: 1, from: 0, count: 0 }];
  const program = makeProgramRun(programOn(engine, [3, 1, 2], statements), statements, "").program;
  assert.equal(programIn(program, "en"), program);
  const en = program.split("\n");
  for (const [key, block] of Object.entries(nested.en.takeAwayComments)) {
    assert.equal(nested.zh.takeAwayComments[key].length, block.length, `${key}: a line for a line`);
    assert.ok(en.some((line, at) => block.every((each, i) => en[at + i]?.trim() === each)), `${key}: not in the program as the sources write it`);
  }
  const zh = programIn(program, "zh").split("\n");
  assert.equal(zh.length, en.length);
  zh.forEach((line, i) => {
    if (en[i].trim().startsWith("//")) assert.match(line, /^\s*\/\/.*[\u4e00-\u9fff]/, `line ${i + 1}: ${line}`);
    else assert.equal(line, en[i], `line ${i + 1}`);
  });
});

// Each library the page's script bundles from node_modules: its copyright, as its own files give
// it, and the MIT permission notice, in the page that carries it.
test("the page carries the notice of every library it bundles", () => {
  const html = readFileSync(PAGE, "utf8");
  const pageDir = new URL("../page/", import.meta.url);
  const bundled = new Set();
  for (const file of readdirSync(pageDir).filter((name) => name.endsWith(".js"))) {
    for (const [, name] of readFileSync(new URL(file, pageDir), "utf8").matchAll(/from "\.\.\/tests\/node_modules\/([^/"]+)\//g)) {
      bundled.add(name);
    }
  }
  assert.ok(bundled.size > 0, "no bundled library found");
  for (const name of bundled) {
    const root = new URL(`node_modules/${name}/`, import.meta.url);
    const files = readdirSync(root, { recursive: true }).filter((each) => /^(LICENSE|dist\/[^/]+\.m?js)$/.test(each));
    const line = files.map((each) => /Copyright \(c\) \d{4} [^\n.]+/.exec(readFileSync(new URL(each, root), "utf8"))?.[0])
      .find(Boolean);
    assert.ok(line, `${name}: no copyright line in its files`);
    assert.ok(html.includes(line.trim()), `${name}: the page does not say ${line}`);
  }
  assert.ok(html.includes("Permission is hereby granted, free of charge"), "the MIT permission notice");
});
