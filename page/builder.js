// The statement builder: the learner picks a list, an operation and what it takes, or types
// statements as C++, and they are added to their program, inserted before a statement or put in
// its place. This module reads the builder's fields and draws the builder from the state; the
// engine spells every statement it shows.

import { readNumbers } from "./address.js";
import { facts, LISTS, takes } from "./facts.js";

const field = (id) => document.getElementById(id);

// A position as C++ spells it, from the forms the engine writes.
function positionText(position, list) {
  if (position === facts.atBegin) return facts.positions.begin.replace("{list}", list);
  if (position === facts.atEnd) return facts.positions.end.replace("{list}", list);
  return facts.positions.at.replace("{list}", list).replace("{k}", position);
}

// The numbers a program may start from: those of the run shown, the lesson's own by default.
export function shownNumbers(run, lessonNumbers) {
  if (run.built) return run.numbers || lessonNumbers;
  return run.own ? run.numbers : lessonNumbers;
}

// Where a new program starts: those numbers, or nothing.
export const startNumbers = (run, lessonNumbers) =>
  field("start-empty").checked ? null : shownNumbers(run, lessonNumbers);

// The lists as the program so far leaves them: before its first statement when there is none,
// one's nodes named as the recorder names them.
function listsNow(run, lessonNumbers) {
  if (run.built) return run.steps[run.first + run.statements.length - 1].lists;
  const numbers = startNumbers(run, lessonNumbers) || [];
  const one = numbers.map((value, i) => ({ node: facts.letters.one[i], value }));
  return [{ name: LISTS[0], nodes: one }, { name: LISTS[1], nodes: [] }];
}

// The iterators the program holds after its last statement; before any, the lesson's p.
function iteratorsNow(run) {
  if (run.built) return run.steps[run.first + run.statements.length - 1].iterators;
  return [{ name: "p", list: LISTS[0], node: null, valid: true }];
}

// A menu's value: an index, begin() or end(), or an iterator's name.
const positionOf = (value) => (value === "" || /^-?\d+$/.test(value) ? Number(value) : value);

// The statement that the builder's fields make, or what is wrong with them.
export function builderStatement() {
  const s = { operation: Number(field("b-operation").value), list: Number(field("b-list").value),
              other: Number(field("b-other").value), value: 0, position: 0, from: 0, count: 0, to: 0 };
  const needs = takes(s.operation);
  if (!needs.includes("list")) s.list = 0;
  if (!needs.includes("other")) s.other = s.list;
  for (const name of ["position", "from", "to"]) {
    if (needs.includes(name)) s[name] = positionOf(field("b-" + name).value);
  }
  if (needs.includes("iterator")) s.iterator = field("b-iterator").value;
  if (needs.includes("name")) s.iterator = field("b-name").value.trim();
  for (const name of ["value", "count"]) {
    if (!needs.includes(name)) continue;
    const read = readNumbers(field("b-" + name).value);
    if (read.error) return { error: read.error };
    if (read.numbers.length !== 1) return { error: (w) => w.oneNumber };
    s[name] = read.numbers[0];
  }
  return { statement: s };
}

// The operations' menu, once.
export function fillOperations() {
  field("b-operation").replaceChildren(...facts.operations.map((operation, i) =>
    new Option(operation.label, i)));
}

// A select's options are changed only where they change: its options take the new values and
// text in place, and options are made or removed only where there are more or fewer.
function fill(select, options) {
  const key = JSON.stringify(options);
  if (select.dataset.options === key) return;
  select.dataset.options = key;
  const was = select.value;
  const shown = select.options;
  options.forEach(([value, text], i) => {
    if (!shown[i]) {
      select.append(new Option(text, value));
      return;
    }
    if (shown[i].value !== String(value)) shown[i].value = value;
    if (shown[i].text !== text) shown[i].text = text;
  });
  while (shown.length > options.length) shown[options.length].remove();
  // The option chosen stays chosen, wherever it now is; else the first is.
  const kept = options.findIndex(([value]) => String(value) === was);
  select.selectedIndex = kept === -1 ? Math.min(0, options.length - 1) : kept;
}

// A button of a statement in the list of statements: what it does is in its data- attribute.
function statementButton(text, label, data) {
  const button = document.createElement("button");
  button.type = "button";
  button.className = "remove";
  button.textContent = text;
  button.setAttribute("aria-label", label);
  Object.assign(button.dataset, data);
  return button;
}

// A statement's item: its code and its buttons, which name it and its place, i.
function statementItem({ code, changing }, key, i, w) {
  const item = document.createElement("li");
  item.dataset.key = key;
  const text = document.createElement("code");
  text.textContent = code;
  if (changing) item.className = "editing";
  item.append(text, " ", statementButton(w.change, w.changeNamed(code), { edit: i, replace: "" }),
              statementButton(w.insert, w.insertNamed(code), { edit: i }),
              statementButton(w.removeStatement, w.removeNamed(code), { remove: i }));
  return item;
}

// The program's statements: the items that stand as they stood at the start and at the end stay,
// those at the end told their new places, so that adding, inserting, changing or removing a
// statement makes or removes one item, not every item after it.
function drawStatements(statements, language, w) {
  const items = field("b-statements").children;
  const keys = statements.map(({ code, changing }) => `${language} ${changing} ${code}`);
  const was = Array.from(items, (item) => item.dataset.key);
  let head = 0;
  while (head < keys.length && head < was.length && keys[head] === was[head]) head++;
  let tail = 0;
  while (tail < keys.length - head && tail < was.length - head &&
         keys[keys.length - 1 - tail] === was[was.length - 1 - tail]) tail++;
  for (let k = was.length - tail - 1; k >= head; k--) items[k].remove();
  const made = keys.slice(head, keys.length - tail).map((key, k) =>
    statementItem(statements[head + k], key, head + k, w));
  if (items[head]) items[head].before(...made);
  else field("b-statements").append(...made);
  for (let i = keys.length - tail; i < keys.length; i++) {
    for (const button of items[i].querySelectorAll("button")) {
      const name = "remove" in button.dataset ? "remove" : "edit";
      if (button.dataset[name] !== String(i)) button.dataset[name] = i;
    }
  }
}

// The builder for the lists as they are now: positions name the nodes they stand at; the
// program's statements, each with its buttons to change it, insert before it and remove it; the
// text box, which adds statements or changes or inserts one.
export function drawBuilder(s, lessonNumbers, w) {
  const lists = listsNow(s.run, lessonNumbers);
  const needs = takes(Number(field("b-operation").value));
  for (const label of field("builder").querySelectorAll("[data-takes]")) {
    label.hidden = !needs.includes(label.dataset.takes);
  }
  const live = (i) => lists[i].nodes.filter((node) => !node.ghost);
  const named = (node) => `${node.node}（${node.value}）`;
  const list = Number(field("b-list").value);
  const end = (i) => [facts.atEnd, `${positionText(facts.atEnd, LISTS[i])} → ${w.pastLast}`];
  const positionsIn = (i) => [
    ...live(i).map((node, k) => {
      const position = k === 0 ? facts.atBegin : k;
      return [position, `${positionText(position, LISTS[i])} → ${named(node)}`];
    }),
    end(i),
  ];
  const other = Number(field("b-other").value);
  // The iterators held, by name, in the menus of their list's positions and in their own.
  const held = iteratorsNow(s.run);
  const heldText = (it) => (!it.list ? w.heldUnset(it.name) : !it.valid ? w.heldInvalid(it.name)
    : `${it.name} → ${it.node ? named(lists.flatMap((each) => each.nodes).find((node) => node.node === it.node))
                              : positionText(facts.atEnd, it.list)}`);
  const heldIn = (i) => held.filter((it) => it.list === LISTS[i]).map((it) => [it.name, heldText(it)]);
  // Only the menus the operation takes are filled: the others are hidden, and a program's change
  // is drawn within a frame.
  if (needs.includes("position")) fill(field("b-position"), [...positionsIn(list), ...heldIn(list)]);
  if (needs.includes("iterator")) {
    // The newest first, and one just declared chosen: it is the likeliest to be used next.
    const menu = field("b-iterator");
    const offered = Array.from(menu.options, (option) => option.value);
    fill(menu, [...held].reverse().map((it) => [it.name, heldText(it)]));
    const fresh = [...held].reverse().find((it) => !offered.includes(it.name));
    if (fresh) menu.value = fresh.name;
  }
  // A new iterator's name, while the one in the field is taken and the learner is not typing.
  const name = field("b-name");
  if (needs.includes("name") && document.activeElement !== name && held.some((it) => it.name === name.value.trim())) {
    name.value = ["it", "q", "first", "last", "r", "s"].find((free) => !held.some((it) => it.name === free)) ?? "";
  }
  const ranged = needs.includes("to");
  if (needs.includes("from")) {
    fill(field("b-from"), [...live(other).map((node, k) =>
      [k, `${positionText(k, LISTS[other])} → ${named(node)}`]), ...(ranged ? [end(other)] : []), ...heldIn(other)]);
  }
  const rangeList = needs.includes("other") ? other : list;
  if (ranged) fill(field("b-to"), [...positionsIn(rangeList), ...heldIn(rangeList)]);
  field("b-preview").textContent = s.preview;
  const codes = s.run.built ? s.run.statements.map((each, i) => s.run.steps[s.run.first + i].code)
                            : [];
  const editing = s.editing;
  drawStatements(codes.map((code, i) =>
    ({ code, changing: Boolean(editing && editing.replace && editing.at === i) })), s.language, w);
  const n = editing && editing.at + 1;
  field("b-text-label").textContent = !editing ? w.bText : editing.replace ? w.changing(n) : w.inserting(n);
  field("b-enter").textContent = !editing ? w.bAdd : editing.replace ? w.saveStatement : w.insert;
  field("b-cancel").hidden = !editing;
  const text = field("b-text");
  if (s.builderMessage && s.typedWrong) text.setAttribute("aria-invalid", "true");
  else text.removeAttribute("aria-invalid");
  field("b-reset").disabled = codes.length === 0;
  field("start-numbers-text").textContent = w.startNumbers(shownNumbers(s.run, lessonNumbers).join(" "));
  field("b-message").textContent = s.builderMessage ? s.builderMessage(w) : "";
}
