// Why: after a guess, the learner chooses the reason the step did what it did. Each operation has
// a set of claims, the rule first and then beliefs people hold about it, each with a check on the
// record: does what this step did, from the step before to the step after, agree with the claim?
// The rule must agree; the beliefs offered are those this step refutes, so that what the learner
// sees decides it.
//
// Each operation's reasons and the beliefs about it stand together in CLAIMS, each claim beside
// its words, each a pair [Chinese, English]: a reason is [key, check, its words as a reason, its
// words as a belief a wrong guess may hold (not for a rule no guess contradicts)], a belief of a
// guess [key, match, its words]. A key listed before (another operation's, or the shared print
// and resize claims) has its words where it was first listed. No DOM here: the tests run it in
// Node on native runs' records.

import { kindOf } from "./kinds/index.js";
import { isRight, questionOf } from "./questions.js";
import { ascending, descending, elementsText, lastPrintBefore, liveNodes, namesOf, partsOf, sameWrite,
         writtenBy } from "./reading.js";
// The step's lists before and after (live nodes by list name), the nodes it destroyed, what it
// wrote, what the run's last earlier print wrote (undefined if none), and the list its statement
// names with the arguments it gives (partsOf).
function stepOf(run, index) {
  const before = run.steps[index - 1];
  const after = run.steps[index];
  const parts = partsOf(run, index);
  return {
    list: parts?.list,
    args: parts?.args ?? [],
    was: new Map(before.lists.map((list) => [list.name, liveNodes(list)])),
    now: new Map(after.lists.map((list) => [list.name, liveNodes(list)])),
    gone: after.lists.flatMap((list) => list.nodes.filter((node) => node.ghost)),
    write: writtenBy(run, index),
    lastPrint: lastPrintBefore(run, index),
  };
}

const same = (a, b) => namesOf(a).join(" ") === namesOf(b).join(" ");
const valuesOf = (nodes) => nodes.map((node) => node.value).join(" ");
const numbersIn = (write) => ((write && write.text) || "").match(/-?\d+/g)?.join(" ") ?? "";
// Sorted with equal values in the reverse of their order.
const tiesReversed = (nodes, order) => order([...nodes].reverse());
const without = (nodes, gone) => nodes.filter((node) => !gone.includes(node));
const everyName = (lists) => [...lists.values()].flatMap(namesOf).sort().join(" ");
const listOf = (lists, name) => [...lists].find(([, nodes]) => nodes.some((node) => node.node === name))?.[0];

// The claim that the statement's list is f of what it was, the other untouched; where the list is
// not known, each list f of what it was or untouched, and where f would change a list, one list
// at least changed so: a step that changed nothing does not agree with a claim that something
// changes.
const eachList = (f) => (t) => {
  if (t.was.has(t.list)) {
    return [...t.now].every(([name, nodes]) => same(nodes, name === t.list ? f(t.was.get(name)) : t.was.get(name)));
  }
  const lists = [...t.now].map(([name, nodes]) => [nodes, t.was.get(name), f(t.was.get(name))]);
  return lists.every(([now, was, then]) => same(now, was) || same(now, then)) &&
    (lists.every(([, was, then]) => same(was, then)) ||
     lists.some(([now, was, then]) => !same(was, then) && same(now, then)));
};
// Nodes kept if keep(node, i, nodes) says so, the others destroyed.
const keeping = (keep) => eachList((nodes) => nodes.filter(keep));
const runStarts = (node, i, nodes) => i === 0 || nodes[i - 1].value !== node.value;
const runEnds = (node, i, nodes) => i === nodes.length - 1 || nodes[i + 1].value !== node.value;
const firstOfValue = (node, i, nodes) => nodes.findIndex((other) => other.value === node.value) === i;
const alone = (node, i, nodes) => runStarts(node, i, nodes) && runEnds(node, i, nodes);
// No node made or destroyed, and at least one node in another list than before.
const sameNodes = (t) => everyName(t.was) === everyName(t.now);
const crossed = (t) => [...t.now].some(([name, nodes]) =>
  nodes.some((node) => listOf(t.was, node.node) !== name));
// Every list still holds its nodes in their order, perhaps with others among them.
const keptAll = (t) => [...t.was].every(([name, nodes]) => {
  const now = namesOf(t.now.get(name) || []);
  let at = 0;
  return nodes.every((node) => (at = now.indexOf(node.node, at) + 1) > 0);
});
const destroyedOne = (pick) => (t) => {
  const [name] = t.gone.length === 1 ? [listOf(t.was, t.gone[0].node)] : [];
  if (t.was.has(t.list) && name !== t.list) return false;
  return name !== undefined && pick(t.was.get(name)).node === t.gone[0].node;
};
const destroyedSome = (t) => t.gone.length > 0;
// Nodes destroyed as f(nodes, at) keeps them, at the place of pos (of erase(first, last), of
// first), or where the place is not known, of the first node destroyed.
const erasedAt = (f) => (t) => {
  const place = t.args[0] && typeof t.args[0] === "object" ? t.args[0].index : undefined;
  return destroyedSome(t) && eachList((nodes) => {
    const at = place ?? nodes.findIndex((node) => node.node === t.gone[0].node);
    return at === -1 || at >= nodes.length ? nodes : f(nodes, at);
  })(t);
};
// Each list now holds what the other held.
const traded = (t) => [...t.now].every(([name, nodes]) =>
  [...t.was].some(([other, was]) => other !== name && same(nodes, was)));
// One list emptied into the other: its nodes among the other's, in order, the other's kept.
const emptiedInto = (t) => sameNodes(t) && crossed(t) && keptAll({ was: new Map(
  [...t.was].filter(([name]) => t.now.get(name).length > 0)), now: t.now }) &&
  [...t.was].some(([name, nodes]) => nodes.length > 0 && t.now.get(name).length === 0);
// Exactly one node is somewhere else: without it, every list is as it was, and with it one is not.
const oneMoved = (t) => sameNodes(t) && [...t.now].some(([name, nodes]) => !same(nodes, t.was.get(name))) && [...t.was].flatMap(([, nodes]) => nodes).some((moved) =>
  [...t.now].every(([name, nodes]) => same(without(nodes, nodes.filter((node) => node.node === moved.node)),
                                           without(t.was.get(name), [moved]))));
const written = (text) => (t) => Boolean(t.write && t.write.text === text);
// What a print wrote is some list's elements, in the given order.
const printed = (order) => (t) => [...t.now.values()].some((nodes) => valuesOf(order(nodes)) === numbersIn(t.write));
// What a print wrote is exactly the list it prints, in the given order, as print_list writes it.
const printedOwn = (order) => (t) => t.now.has(t.list) &&
  ((t.write && t.write.text) || "") === elementsText(order(t.now.get(t.list)));
const textOf = (write) => (write && write.text) || "";

// Each list as it is now, where lists gives those that change: the others untouched.
const becomes = (t, lists) => [...t.now].every(([name, nodes]) => same(nodes, lists.get(name) ?? t.was.get(name)));
// The lists a splice leaves: the nodes from first up to, not including, last of the list source
// moved in their order before the node at pos in the list the statement names, none copied; or
// null where its places are not known.
function spliced(t, pos, source, first, last) {
  if (!t.was.has(t.list) || !t.was.has(source) || pos === undefined || first === undefined || last === undefined) {
    return null;
  }
  const run = t.was.get(source).slice(first, last);
  const at = t.was.get(t.list)[pos];
  const lists = new Map([[source, without(t.was.get(source), run)]]);
  const into = without(lists.get(t.list) ?? t.was.get(t.list), run);
  // A position inside the run leaves the run where it is.
  if (at && run.includes(at)) return new Map([[t.list, t.was.get(t.list)]]);
  const place = at ? into.indexOf(at) : into.length;
  lists.set(t.list, [...into.slice(0, place), ...run, ...into.slice(place)]);
  return lists;
}
const indexOf = (place) => (place && typeof place === "object" ? place.index : undefined);

const PRINT_REASONS = [
  ["printNow", printedOwn((nodes) => nodes),
    ["按链表现在的样子，从头到尾输出每个元素。",
     "It writes the list as it is now, from the first node on."]],
  ["printLast", (t) => t.lastPrint === undefined || textOf(t.lastPrint) === textOf(t.write),
    ["输出的还是上一次输出的内容。",
     "It writes what the last print wrote."],
    ["你选的是上一次输出的内容。输出写的是链表现在的样子。",
     "That is what the last print wrote. A print writes the list as it is now."]],
  ["printBackwards", printedOwn((nodes) => [...nodes].reverse()),
    ["从最后一个节点往前输出。",
     "It writes from the last node back."],
    ["你选的是倒过来的顺序。print_list 从 begin() 沿着 next 往后走，先输出第一个节点。",
     "That is the list backwards. print_list walks from begin() along each next, so the first node comes first."]],
  ["printSorted", printedOwn(ascending),
    ["先从小到大排好再输出。",
     "It sorts the elements, then writes them."],
    ["你选的是排好序的顺序。输出不会替你排序，节点在链表里是什么顺序就输出什么顺序。",
     "That is the list sorted. A print sorts nothing: it writes the nodes in the order the list holds them."]],
  ["printFirst", printedOwn((nodes) => nodes.slice(0, 1)),
    ["只输出第一个元素。",
     "It writes only the first element."],
    ["你只选了第一个元素。print_list 的循环一直走到 end()，每个节点都输出。",
     "That is the first element alone. print_list's loop goes on to end(), writing every node."]],
];
// resize(n) and resize(n, v) destroy alike: from the end, down to n nodes.
const sizeLeft = (t, nodes) => (typeof t.args[0] === "number" ? t.args[0] : nodes.length - t.gone.length);
const RESIZE_REASONS = [
  ["resizeBack", (t) => destroyedSome(t) && eachList((nodes) => nodes.slice(0, sizeLeft(t, nodes)))(t),
    ["变短时从末尾销毁多出来的节点。",
     "Made shorter, it destroys the nodes at the end."]],
  ["resizeFront", (t) => destroyedSome(t) && eachList((nodes) => nodes.slice(nodes.length - sizeLeft(t, nodes)))(t),
    ["变短时从开头销毁节点。",
     "Made shorter, it destroys the nodes at the front."],
    ["你的猜测从开头销毁。resize 变短时，销毁的是末尾的节点。",
     "Your guess destroys from the front. A shorter resize destroys the nodes at the end."]],
  ["resizeLargest", (t) => destroyedSome(t) && eachList((nodes) => ascending(nodes).slice(0, sizeLeft(t, nodes))
    .sort((a, b) => nodes.indexOf(a) - nodes.indexOf(b)))(t),
    ["变短时销毁值最大的节点。",
     "Made shorter, it destroys the largest values."],
    ["你的猜测销毁的是值最大的节点。resize 不看值，变短时从末尾销毁节点。",
     "Your guess destroys the largest values. resize does not look at values: shrinking, it destroys nodes from the end."]],
  ["destroysNothing", (t) => !destroyedSome(t),
    ["没有节点被销毁，只是不显示了。",
     "No node is destroyed; they are only hidden."],
    ["你的猜测是一个节点也不销毁。其实这条语句会销毁节点，释放它们占的内存（图中画成虚线框）。",
     "Your guess keeps every node, but this statement destroys nodes (drawn dashed)."]],
];
// What a guess claims, as the beliefs about each operation read it.
const picked = (guess) => (Array.isArray(guess) ? guess : []);
const pickedIn = (t, guess) => [...t.was].flatMap(([, nodes]) =>
  nodes.filter((node) => picked(guess).includes(node.node)).map((node) => ({ node, nodes })));
// The guess puts in each changed list the nodes f makes of what that list was.
const placedAs = (f) => (t, guess, question) => Object.entries(question.answer).every(([name]) =>
  (guess[name] || []).join(" ") === namesOf(f(t.was.get(name) || [])).join(" "));
const singlePick = (pick) => (t, guess, question) => picked(guess).length === 1 &&
  question.answer.length === 1 && [...t.was.values()].some((nodes) =>
  nodes.length > 1 && nodes.some((node) => node.node === question.answer[0]) && pick(nodes).node === guess[0]);
// The guess has equal values in another order than the answer's.
const tiesSwapped = (t, guess, question) => Object.entries(question.answer).every(([name, order]) => {
  const value = new Map((t.was.get(name) || []).map((node) => [node.node, node.value]));
  const mine = guess[name] || [];
  return mine.length === order.length && mine.every((each, i) => value.get(each) === value.get(order[i]));
});
// The guess leaves a node in the list it was in, where the answer takes it to another.
const leftBehind = (t, guess, question) => Object.entries(guess || {}).some(([name, nodes]) =>
  nodes.some((node) => listOf(t.was, node) === name && !question.answer[name].includes(node)));

const RESIZE_BELIEFS = [["resizeFront", (t, guess, question) => picked(guess).length === question.answer.length &&
  [...t.was.values()].some((nodes) => same(nodes.slice(0, question.answer.length), pickedIn(t, guess).map((each) => each.node)))]];

// A print guessed as the last print's text, or as a list's elements backwards, sorted or only
// the first: the beliefs its reasons offer.
const guessedAs = (order) => (t, guess) => guess !== null && !guess.pause &&
  [...t.now.values()].some((nodes) => nodes.length > 1 && guess.text === elementsText(order(nodes)));
const PRINT_BELIEFS = [
  ["printLast", (t, guess) => guess !== null && t.lastPrint !== undefined && t.lastPrint !== null &&
    sameWrite(guess, t.lastPrint)],
  ["printBackwards", guessedAs((nodes) => [...nodes].reverse())],
  ["printSorted", guessedAs(ascending)],
  ["printFirst", guessedAs((nodes) => nodes.slice(0, 1))],
];

// Each operation's claims, { reasons, beliefs }: its reasons, the rule first, then the beliefs
// it may refute, each [key, check on the step, its words as a reason, its words as a belief]; and
// the beliefs a wrong guess at its step may hold, each [key, match of the guess, its words where
// no reason has them]. A wrong guess is named by the first belief it matches, else by a wrong
// reason the record refutes and the guess agrees with.
const CLAIMS = {
  reverse: {
    reasons: [
      ["reverseRelinks", eachList((nodes) => [...nodes].reverse()),
        ["重新连接节点，顺序倒过来；节点和值都不变。",
         "It relinks the nodes in the opposite order; nodes and values stay."]],
      ["reverseSorts", eachList(ascending),
        ["reverse 会把元素从小到大排好。",
         "reverse sorts the elements, smallest first."],
        ["你的猜测是排好序的顺序。reverse 不比较大小，只把顺序倒过来。",
         "Your guess is sorted. reverse compares nothing: it only turns the order around."]],
      ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name))),
        ["节点留在原位，只是值被复制到别的节点。",
         "The nodes stay put; only values are copied between them."],
        ["你的猜测让每个链表留着自己的节点。swap 交换的是节点本身，不是值。",
         "Your guess has each list keep its own nodes. swap trades the nodes themselves, not the values."]],
    ],
    beliefs: [["reverseSorts", placedAs(ascending)]],
  },
  sort: {
    reasons: [
      ["sortStable", eachList(ascending),
        ["按从小到大重新连接节点；相等的值保持原来的先后。",
         "It relinks the nodes smallest first; equal values keep their order."]],
      ["sortTiesSwap", eachList((nodes) => tiesReversed(nodes, ascending)),
        ["相等的值排序后会调换先后。",
         "Equal values swap places."],
        ["你的猜测调换了相等的值。sort 是稳定的：相等的值保持原来的先后。",
         "Your guess swaps equal values. sort is stable: equal values keep their order."]],
      ["sortReverses", eachList((nodes) => [...nodes].reverse()),
        ["sort 只是把顺序倒过来。",
         "sort just reverses the order."],
        ["你的猜测只是把顺序倒过来。sort 按值的大小排，不看原来的顺序。",
         "Your guess only turns the order around. sort orders by value, whatever the order was."]],
      ["sortDescending", eachList(descending),
        ["sort() 默认从大到小排。",
         "sort() puts the largest first."],
        ["你的猜测是从大到小。sort() 不加参数时按 < 比较，从小到大排。",
         "Your guess is largest first. sort() with no argument compares with <, smallest first."]],
      ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
    ],
    beliefs: [["sortReverses", placedAs((nodes) => [...nodes].reverse())], ["sortDescending", placedAs(descending)],
      ["sortTiesSwap", tiesSwapped]],
  },
  sort_greater: {
    reasons: [
      ["greaterStable", eachList(descending),
        ["按从大到小重新连接节点；相等的值保持原来的先后。",
         "It relinks the nodes largest first; equal values keep their order."]],
      ["greaterAscending", eachList(ascending),
        ["加不加 std::greater<int>()，都是从小到大排。",
         "It sorts smallest first, std::greater<int>() or not."],
        ["你的猜测是从小到大。std::greater<int>() 让 sort 从大到小排。",
         "Your guess is smallest first. std::greater<int>() makes sort put the largest first."]],
      ["sortTiesSwap", eachList((nodes) => tiesReversed(nodes, descending))],
      ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
    ],
    beliefs: [["greaterAscending", placedAs(ascending)], ["sortTiesSwap", tiesSwapped]],
  },
  unique: {
    reasons: [
      ["uniqueAdjacent", keeping(runStarts),
        ["只比较相邻的节点，每段相同的值只留第一个。",
         "Only neighbours are compared; a run keeps its first."]],
      ["uniqueEverywhere", keeping(firstOfValue),
        ["每个值只留第一次出现的那个，后面再出现的，不管隔多远都删掉。",
         "Each value keeps its first node; later repeats go, however far apart."],
        ["你的猜测像是 unique 会删掉所有重复的值。其实 unique 只拿每个元素和它前面紧挨着的那个比较。",
         "Your guess removes repeats wherever they are. unique compares each element only with the one before it."]],
      ["uniqueKeepsLast", keeping(runEnds),
        ["每段相同的值只留最后一个。",
         "A run of equal values keeps its last."],
        ["你的猜测像是每段相同的值里留下最后一个。其实 unique 留下第一个，销毁它后面相等的。",
         "Your guess keeps the last of a run. unique keeps the first and destroys the equal ones after it."]],
      ["uniqueDropsAll", keeping(alone),
        ["凡是有重复的值，连第一个也删掉，一个不留。",
         "A repeated value loses every node, its first one too: all go."],
        ["你的猜测把有重复的值全删光了，连第一个也没留。其实 unique 每段相同的值都留下第一个，只销毁紧跟在它后面的那些。",
         "Your guess removes every value that repeats, its first node too. unique keeps the first node of each run of equal values and destroys only those right after it."]],
    ],
    beliefs: [
      ["uniqueEverywhere", (t, guess) => pickedIn(t, guess).some(({ node, nodes }) => {
        const i = nodes.indexOf(node);
        return runStarts(node, i, nodes) && !firstOfValue(node, i, nodes);
      })],
      // A run's first node destroyed and its last kept.
      ["uniqueKeepsLast", (t, guess) => pickedIn(t, guess).some(({ node, nodes }) => {
        const i = nodes.indexOf(node);
        let end = i;
        while (!runEnds(nodes[end], end, nodes)) end++;
        return runStarts(node, i, nodes) && end > i && !picked(guess).includes(nodes[end].node);
      })],
    ],
  },
  remove: {
    reasons: [
      ["removeEvery", (t) => destroyedSome(t) && t.gone.every((node) => node.value === (t.v ?? t.gone[0].value)) &&
        keeping((node) => node.value !== (t.v ?? t.gone[0].value))(t),
        ["销毁每一个值等于括号里那个值的节点，其余的顺序不变。",
         "It destroys every node holding the value in its brackets; the rest keep their order."]],
      // v, where a guess is checked, is the value the statement really removed.
      ["removeFirst", (t) => t.gone.length === 1 && (t.v === undefined || t.gone[0].value === t.v),
        ["只销毁第一个值等于括号里那个值的节点。",
         "It destroys only the first node holding the value in its brackets."],
        ["你的猜测只销毁了第一个匹配的节点。remove 会销毁每一个值等于括号里那个值的节点。",
         "Your guess destroys only the first match. remove destroys every node holding the value in its brackets."]],
      ["removeAtIndex", (t) => t.gone.length === 1 &&
        [...t.was.values()].some((nodes) => nodes[t.v ?? t.gone[0].value]?.node === t.gone[0].node),
        ["把括号里的数当作位置，销毁那个位置上的节点（从 0 数起）。",
         "It takes the number in its brackets as a position and destroys the node there, counting from 0."],
        ["你的猜测像是把括号里的数当成了位置，销毁了那个位置上的节点。remove 括号里的是值：销毁的是每一个值等于它的节点。",
         "Your guess takes the number in the brackets as a position and destroys the node there. What remove takes is a value: every node holding it is destroyed."]],
      ["destroysNothing", (t) => !destroyedSome(t)],
    ],
    beliefs: [["removeFirst", (t, guess, question) => question.answer.length > 1 && picked(guess).length === 1 &&
      question.answer.includes(guess[0])]],
  },
  clear: {
    reasons: [
      ["clearNow", (t) => destroyedSome(t) && eachList(() => [])(t),
        ["立刻销毁全部节点；链表变空，但它本身还在。",
         "It destroys every node now; the list is empty, and still there."]],
      ["clearAtEnd", (t) => !destroyedSome(t),
        ["节点还在，要等 main 结束才销毁。",
         "The nodes stay until main ends."],
        ["你的猜测是一个也不销毁。clear 当场就销毁全部节点，不用等 main 结束。",
         "Your guess destroys nothing. clear destroys every node at once, not when main ends."]],
      ["clearFirst", (t) => t.gone.length === 1,
        ["只销毁第一个节点。",
         "It destroys only the first node."],
        ["你的猜测只销毁了一部分。clear 销毁链表的每一个节点。",
         "Your guess destroys only some nodes. clear destroys every node of the list."]],
    ],
    beliefs: [
      ["clearAtEnd", (t, guess) => picked(guess).length === 0],
      ["clearFirst", (t, guess, question) => picked(guess).length < question.answer.length],
    ],
  },
  pop_front: {
    reasons: [
      ["popFront", destroyedOne((nodes) => nodes[0]),
        ["pop_front 销毁第一个节点。",
         "pop_front destroys the first node."]],
      ["popFrontLast", destroyedOne((nodes) => nodes[nodes.length - 1]),
        ["pop_front 销毁最后一个节点。",
         "pop_front destroys the last node."],
        ["你选的是另一端。pop_front 销毁第一个节点，pop_back 才销毁最后一个。",
         "That is the other end. pop_front destroys the first node; pop_back the last."]],
      ["popKeeps", (t) => !destroyedSome(t),
        ["只是取出值，节点还在链表里。",
         "It only reads the value; the node stays."],
        ["你的猜测是一个节点也不销毁，像是 pop 只把值取出来。pop_front 和 pop_back 不返回值，它们销毁一个节点；要取值，先用 front() 或 back()。",
         "Your guess destroys no node, as if pop only took the value out. pop_front and pop_back return nothing and destroy a node; to read the value, call front() or back() first."]],
    ],
    beliefs: [["popFrontLast", singlePick((nodes) => nodes[nodes.length - 1])]],
  },
  pop_back: {
    reasons: [
      ["popBack", destroyedOne((nodes) => nodes[nodes.length - 1]),
        ["pop_back 销毁最后一个节点。",
         "pop_back destroys the last node."]],
      ["popBackFirst", destroyedOne((nodes) => nodes[0]),
        ["pop_back 销毁第一个节点。",
         "pop_back destroys the first node."],
        ["你选的是另一端。pop_back 销毁最后一个节点，pop_front 才销毁第一个。",
         "That is the other end. pop_back destroys the last node; pop_front the first."]],
      ["popKeeps", (t) => !destroyedSome(t)],
    ],
    beliefs: [["popBackFirst", singlePick((nodes) => nodes[0])]],
  },
  erase: {
    reasons: [
      ["eraseOne", erasedAt((nodes, at) => nodes.filter((node, i) => i !== at)),
        ["只销毁 pos 指向的那一个节点。",
         "It destroys just the node at pos."],
        ["你的猜测只销毁了一个节点。erase(first, last) 销毁从 first 到 last 之前的整段节点。",
         "Your guess destroys one node only. erase(first, last) destroys the nodes from first up to, not including, last."]],
      ["eraseToEnd", erasedAt((nodes, at) => nodes.slice(0, at)),
        ["销毁从 pos 到末尾的所有节点。",
         "It destroys every node from pos to the end."],
        ["你的猜测销毁到了末尾。erase(pos) 只销毁 pos 指向的一个节点。",
         "Your guess destroys up to the end. erase(pos) destroys just the node at pos."]],
      ["eraseValue", erasedAt((nodes, at) => nodes.filter((node) => node.value !== nodes[at].value)),
        ["销毁所有和 pos 处的值相等的节点。",
         "It destroys every node equal to the value at pos."],
        ["你的猜测销毁了所有和 pos 处的值相等的节点。erase(pos) 按位置销毁，只销毁 pos 指向的那一个；按值删除要用 remove(v)。",
         "Your guess destroys every node holding pos's value. erase(pos) destroys by position, only the node at pos; remove(v) is the one that goes by value."]],
      ["destroysNothing", (t) => !destroyedSome(t)],
    ],
    // Exactly the nodes from pos to the end.
    beliefs: [["eraseToEnd", (t, guess, question) => picked(guess).length > 1 && [...t.was.values()].some((nodes) => {
      const at = nodes.findIndex((each) => each.node === question.answer[0]);
      return at !== -1 && namesOf(nodes.slice(at)).sort().join(" ") === [...picked(guess)].sort().join(" ");
    })]],
  },
  // erase(first, last): the run from first, last itself kept.
  erase_range: {
    reasons: [
      ["eraseRangeHalfOpen", (t) => {
        const [first, last] = t.args.map(indexOf);
        const nodes = t.was.get(t.list);
        if (!nodes || first === undefined || last === undefined) return false;
        const run = nodes.slice(first, last);
        return destroyedSome(t) && becomes(t, new Map([[t.list, without(nodes, run)]]));
      },
        ["销毁从 first 开始、到 last 之前为止的那一段节点，last 所指的节点留下。",
         "It destroys the run of nodes from first up to, not including, last; the node at last stays."]],
      ["eraseToEnd", erasedAt((nodes, at) => nodes.slice(0, at))],
      ["eraseOne", erasedAt((nodes, at) => nodes.filter((node, i) => i !== at))],
      ["destroysNothing", (t) => !destroyedSome(t)],
    ],
  },
  resize: {
    reasons: RESIZE_REASONS,
    beliefs: RESIZE_BELIEFS,
  },
  resize_value: {
    reasons: RESIZE_REASONS,
    beliefs: RESIZE_BELIEFS,
  },
  splice_all: {
    reasons: [
      // All of x's nodes, in their order, before pos.
      ["spliceMoves", (t) => {
        const [pos, x] = t.args;
        const lists = t.was.has(x) && x !== t.list && t.was.get(x).length > 0 &&
          spliced(t, indexOf(pos), x, 0, t.was.get(x).length);
        return Boolean(lists) && sameNodes(t) && becomes(t, lists);
      },
        ["节点本身被移过来，没有复制；另一个链表变空。",
         "The nodes themselves move in, not copies; the other list is left empty."],
        ["你的猜测把一个链表的节点全接到了另一个链表里。swap 是两个链表互换全部节点，两边都不会变空（除非原来就是空的）。",
         "Your guess empties one list into the other. swap trades all their nodes, so neither ends up empty unless the other was."]],
      ["spliceCopies", keptAll,
        ["节点留在原来的链表里，放进来的是副本。",
         "The nodes stay where they were; copies are put in."],
        ["你的猜测把节点留在了原来的链表里。splice 和 merge 移动节点本身，不复制，原来的链表里就没有它们了。",
         "Your guess leaves nodes in the list they came from. splice and merge move the nodes themselves, without copying, so that list no longer has them."]],
      ["spliceSwaps", traded,
        ["两个链表互换全部节点。",
         "The two lists trade all their nodes."],
        ["你的猜测让两个链表互换了节点。splice(pos, x) 只把 x 的节点移过来，x 变空，原来的节点不会跑到 x 里去。",
         "Your guess trades the lists' nodes. splice(pos, x) only moves x's nodes in, leaving x empty; none goes the other way."]],
    ],
    beliefs: [["spliceCopies", leftBehind]],
  },
  splice_one: {
    reasons: [
      ["spliceOneMoves", (t) => {
        const [pos, x, i] = t.args;
        const lists = t.was.has(x) && indexOf(i) !== undefined && spliced(t, indexOf(pos), x, indexOf(i), indexOf(i) + 1);
        return Boolean(lists) && oneMoved(t) && becomes(t, lists);
      },
        ["只把 i 指向的那一个节点移到 pos 前面，不复制。",
         "It moves just the node at i to before pos, without copying."]],
      ["spliceCopies", keptAll],
      ["spliceOneAll", emptiedInto,
        ["把 x 的全部节点都移过来。",
         "It moves all of x's nodes."],
        ["你的猜测把 x 的节点全移过来了。带迭代器的 splice 只移动指定的节点：一个 i，或者 [first, last) 这一段。",
         "Your guess moves all of x's nodes. A splice given iterators moves only the nodes it names: one, i, or the run [first, last)."]],
    ],
    beliefs: [["spliceCopies", leftBehind]],
  },
  splice_range: {
    reasons: [
      ["spliceRangeMoves", (t) => {
        const [pos, x, first, last] = t.args;
        const lists = t.was.has(x) && spliced(t, indexOf(pos), x, indexOf(first), indexOf(last));
        return Boolean(lists) && sameNodes(t) && becomes(t, lists);
      },
        ["从 first 到 last 之前的节点按原来的顺序整段移到 pos 前面，不复制。",
         "The nodes from first up to, not including, last move before pos in their order, without copying."]],
      ["spliceCopies", keptAll],
      ["spliceOneAll", emptiedInto],
    ],
  },
  merge: {
    reasons: [
      ["mergeMoves", (t) => emptiedInto(t) && [...t.now.values()].every((nodes) => same(nodes, ascending(nodes))),
        ["把 x 的节点按大小插进来，x 变空，结果仍然有序。",
         "It moves x's nodes in by value; x is left empty, the result sorted."]],
      // x's nodes after the list's own, x left empty.
      ["mergeAppends", (t) => {
        const [x] = t.args;
        return t.was.has(x) && t.was.has(t.list) && x !== t.list &&
          becomes(t, new Map([[t.list, [...t.was.get(t.list), ...t.was.get(x)]], [x, []]]));
      },
        ["把 x 的节点原样接在末尾。",
         "It puts x's nodes at the end as they are."],
        ["你的猜测把 x 的节点接在了末尾。merge 按大小把它们插到合适的位置。",
         "Your guess puts x's nodes at the end. merge puts each in its place by value."]],
      ["spliceCopies", keptAll],
    ],
    beliefs: [["spliceCopies", leftBehind], ["mergeAppends", (t, guess, question) =>
      Object.entries(question.answer).some(([name, order]) => order.length > 0 && (guess[name] || []).join(" ") ===
        [...t.was].sort(([a]) => (a === name ? -1 : 1)).flatMap(([, nodes]) => namesOf(nodes)).join(" "))]],
  },
  swap: {
    reasons: [
      ["swapTrades", (t) => sameNodes(t) && traded(t),
        ["两个链表交换全部节点，节点既不移动也不复制。",
         "The lists trade all their nodes; none moves or is copied."]],
      ["valuesMove", (t) => [...t.now].every(([name, nodes]) => same(nodes, t.was.get(name)))],
      // As splice(pos, x) moves them: each list's nodes keep their order.
      ["spliceMoves", (t) => emptiedInto(t) && keptAll({ was: t.was, now: new Map([...t.now].map(([name]) =>
        [name, [...t.now.values()].flat()])) })],
    ],
    beliefs: [["valuesMove", placedAs((nodes) => nodes)]],
  },
  print: {
    reasons: PRINT_REASONS,
    beliefs: PRINT_BELIEFS,
  },
  copy: {
    reasons: PRINT_REASONS,
    beliefs: PRINT_BELIEFS,
  },
  endl: {
    reasons: [
      ["endlBreak", written("\n"),
        ["输出一个换行符，再刷新输出缓冲区。",
         "It writes a line break, then flushes."]],
      ["endlNothing", (t) => !t.write,
        ["只刷新输出缓冲区，什么也不输出。",
         "It only flushes and writes nothing."],
        ["你选的是什么也不输出。std::endl 输出一个换行符，再刷新输出缓冲区。",
         "Your choice writes nothing. std::endl writes a line break and flushes the output buffer."]],
      ["endlSpace", written(" "),
        ["输出一个空格。",
         "It writes a space."],
        ["你选的是一个空格。std::endl 输出的是换行符，不是空格。",
         "Your choice is a space. std::endl writes a line break, not a space."]],
    ],
  },
  heading: {
    reasons: [
      // Some text, and not a list's elements.
      ["headingText", (t) => Boolean(t.write && t.write.text) && !(numbersIn(t.write) !== "" && printed((nodes) => nodes)(t)),
        ["输出标题字符串本身，和链表无关。",
         "It writes the heading's text, which has nothing to do with the lists."]],
      ["headingNothing", (t) => !t.write,
        ["要等到 std::endl 才输出。",
         "Nothing is written until std::endl."],
        ["你选的是什么也不输出。把标题字符串交给 std::cout，它就输出了，不用等 std::endl。",
         "Your choice writes nothing. A string given to std::cout is written then; it does not wait for std::endl."]],
      ["headingList", (t) => numbersIn(t.write) !== "" && printed((nodes) => nodes)(t),
        ["输出链表的元素。",
         "It writes the list's elements."],
        ["你选的是链表的元素。这一句只输出标题字符串本身，链表的元素要等 print_list 才输出。",
         "Your choice is the list's elements. This statement writes the heading's string alone; the elements wait for print_list."]],
    ],
  },
  pause: {
    reasons: [
      ["pausePrompt", (t) => Boolean(t.write && t.write.pause),
        ["Windows 显示“请按任意键继续”，等待按键。",
         "Windows shows its “press any key” prompt and waits."]],
      ["pauseEnds", (t) => !t.write,
        ["程序直接结束，什么也不显示。",
         "The program ends at once, showing nothing."],
        ["你选的是什么也不显示。system(\"pause\") 在 Windows 上显示“请按任意键继续. . .”，等你按了键程序才结束。",
         "Your choice shows nothing. system(\"pause\") on Windows shows “Press any key to continue . . .” and the program ends only after a key."]],
    ],
  },
};
// it = one.erase(pos) destroys as erase(pos) does.
CLAIMS.erase_set = CLAIMS.erase;

const REASONS = Object.fromEntries(Object.entries(CLAIMS).map(([op, { reasons }]) => [op, reasons]));
const BELIEFS = Object.fromEntries(Object.entries(CLAIMS).flatMap(([op, { beliefs }]) => (beliefs ? [[op, beliefs]] : [])));

// The rule of what the step at index does, the right reason wherever its question is asked; null
// for a statement that has none.
export const ruleOf = (run, index) => REASONS[run.steps[index].op]?.[0][0] ?? null;

// Whether the claim key agrees with what the step at index did, by the record.
export function reasonHolds(run, index, key) {
  const found = (REASONS[run.steps[index].op] || []).find(([each]) => each === key);
  return Boolean(found) && found[1](stepOf(run, index));
}

// The step as the learner's guess has it: the nodes picked destroyed, the nodes placed in the
// order placed, or the choice written; null for a guess of iterators or links, of which the
// reasons say nothing.
const guessedStep = (t, question, guess) => kindOf(question).asStep(t, question, guess);

// Whether the reason key agrees with the learner's own guess at the step at index: false where,
// by that reason, the statement would not have done what they guessed.
export function reasonFitsGuess(run, index, key, guess, links = false) {
  const question = questionOf(run, index, "all", links);
  const found = (REASONS[run.steps[index].op] || []).find(([each]) => each === key);
  if (!question || !found || guess === null || guess === undefined) return true;
  const t = guessedStep(stepOf(run, index), question, guess);
  return t === null || found[1](t);
}

// Whether some guess the question allows agrees with the claim: any set of nodes picked or order
// placed may, but of a print only its choices can.
const guessable = (t, question, claim) => {
  const guesses = kindOf(question).guesses;
  return !guesses || guesses(question).some((choice) => claim(guessedStep(t, question, choice)));
};

// The reasons offered at a step that asks a question: { choices, right }, the rule among up to
// three beliefs the record refutes and a guess could hold, in an order that changes from step to
// step; or null.
export function reasonsOf(run, index) {
  const set = REASONS[run.steps[index]?.op];
  const question = set && questionOf(run, index, "all");
  if (!question) return null;
  const t = stepOf(run, index);
  const [right, check] = set[0];
  const wrong = set.slice(1).filter(([, claim]) => !claim(t) && guessable(t, question, claim))
    .map(([key]) => key).slice(0, 3);
  if (!check(t) || wrong.length === 0) return null;
  const choices = [right, ...wrong];
  const turn = index % choices.length;
  return { choices: [...choices.slice(turn), ...choices.slice(0, turn)], right };
}

// A wrong guess, named: the belief it matches, where one does. Each belief is checked against the
// guess and the record.

// Beliefs about iterators carried over from vectors, where every element after an erase or an
// insert moves: an erase leaves none valid, an insert leaves none valid, and a splice copies, so an
// iterator stays in the list it was in.
const wasValid = (question) => Object.keys(question.answer);
const HELD_BELIEFS = [
  ["eraseInvalidatesAll", (t, guess, question) => t.gone.length > 0 &&
    wasValid(question).some((name) => question.answer[name]) && wasValid(question).every((name) => !guess[name]),
    ["你的猜测让所有迭代器都失效了，像是套用了 vector 的规则（vector 删除元素后，从被删的位置起往后的迭代器都会失效）。" +
     "链表删除节点时，只有指向被删节点的迭代器失效，" +
     "其余节点原地不动，指向它们的迭代器（还有 end()）照样有效。",
     "Your guess leaves no iterator valid, as if a vector's rule held (there, an erase invalidates " +
     "the iterators from the erased element on). Erasing from a list " +
     "invalidates only the iterators to the nodes destroyed; the other nodes stay where they " +
     "are, and iterators to them (and end()) stay valid."],
    ["删除一个节点后，所有迭代器都失效（套用了 vector 的规则）。",
     "After an erase no iterator is valid (a vector's rule)."]],
  ["insertMoves", (t, guess, question) => t.gone.length === 0 && !question.moved &&
    wasValid(question).some((name) => question.at[name] !== null && question.answer[name] && !guess[name]),
    ["你的猜测让迭代器在插入之后失效了，像是插入会挪动其他元素（vector 是这样）。链表插入只新建一个节点、" +
     "改几个指针，别的节点都不动，所有迭代器仍然有效。",
     "Your guess has iterators invalid after the insert, as if inserting moved the other " +
     "elements, as in a vector. A list's insert makes one node and changes a few links; no other " +
     "node moves, and every iterator stays valid."],
    ["插入会挪动别的节点，迭代器随之失效（vector 是这样）。",
     "An insert moves the other nodes, and iterators to them become invalid (as in a vector)."]],
  ["spliceIteratorStays", (t, guess, question) => question.moved && wasValid(question).some((name) =>
    question.answer[name] && question.answer[name] !== question.was[name] && guess[name] === question.was[name]),
    ["你的猜测让迭代器留在原来的链表里，像是 splice 复制了节点。splice 移动的是节点本身，" +
     "迭代器跟着它的节点走，现在属于另一个链表，而且仍然有效。",
     "Your guess keeps the iterator in the list it was in, as if splice copied the nodes. " +
     "splice moves the nodes themselves: an iterator goes with its node, now belongs to the " +
     "other list, and stays valid."],
    ["splice 复制节点，迭代器留在原来的链表里。",
     "splice copies the nodes, and an iterator stays in the list it was in."]],
];

// The belief a wrong guess at the step at index matches, or null.
export function beliefOf(run, index, guess, links = false) {
  const question = questionOf(run, index, "all", links);
  if (!question || guess === undefined || isRight(question, guess)) return null;
  const t = stepOf(run, index);
  const { beliefs } = kindOf(question);
  if (beliefs === "iterators") {
    const held = HELD_BELIEFS.find(([, matches]) => matches(t, guess, question));
    return held ? held[0] : null;
  }
  if (beliefs !== "operation") return null;
  const found = (BELIEFS[run.steps[index].op] || []).find(([, matches]) => matches(t, guess, question));
  if (found) return found[0];
  // Else a wrong reason the record refutes and the guess agrees with.
  const [, ...wrong] = REASONS[run.steps[index].op] || [];
  const guessed = guessedStep(t, question, guess);
  const held = wrong.find(([, claim]) => !claim(t) && claim(guessed));
  return held ? held[0] : null;
}

// The keys of every reason and every belief, each of which must have its words.
export const claimKeys = () => ({
  reasons: new Set(Object.values(REASONS).flatMap((set) => set.map(([key]) => key))),
  beliefs: new Set([...Object.values(BELIEFS), HELD_BELIEFS, ...Object.values(REASONS).map((set) => set.slice(1))]
    .flatMap((set) => set.map(([key]) => key))),
});

// The words of every claim, from where it is first listed: { reasons, beliefs, beliefsSaid }, each
// by key a pair [Chinese, English], which words.js gives each language. A belief speaks to the
// learner of their guess; beliefsSaid states each belief as a teacher names it to the class: its
// words as a reason, or a belief about iterators as its own line says it.
export function claimWords() {
  const reasons = {};
  const beliefs = {};
  for (const [key, , reason, belief] of Object.values(REASONS).flat()) {
    if (reason && !reasons[key]) reasons[key] = reason;
    if (belief && !beliefs[key]) beliefs[key] = belief;
  }
  for (const [key, , belief] of [...Object.values(BELIEFS).flat(), ...HELD_BELIEFS]) {
    if (belief && !beliefs[key]) beliefs[key] = belief;
  }
  const held = Object.fromEntries(HELD_BELIEFS.map(([key, , , said]) => [key, said]));
  const beliefsSaid = Object.fromEntries(Object.keys(beliefs).map((key) => [key, reasons[key] ?? held[key]]));
  return { reasons, beliefs, beliefsSaid };
}
