// The statement builder: the learner picks a list, an operation and what it takes, or types
// statements as C++, and they are added to their program, inserted before a statement or put in
// its place. What its fields hold is the state's (state.builder, each field's value as the field
// gives it, a string), which this module reads the statement from, settles against the menus the
// run offers, and draws; the engine spells every statement it shows.

import { readNumbers } from "./address.js";
import { facts, LISTS, takes } from "./facts.js";
import { words } from "./words.js";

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
export const startNumbers = (s, lessonNumbers) =>
  s.builder.start === "empty" ? null : shownNumbers(s.run, lessonNumbers);

// The builder's fields: the state's, and the fields' names in the page (b-operation...).
const FIELDS = ["operation", "list", "other", "position", "from", "to", "iterator", "name", "value", "count", "text"];

// The fields as the page arrived with them (a browser may give back what a reload left there).
export function builderFields() {
  return { ...Object.fromEntries(FIELDS.map((name) => [name, field("b-" + name).value])),
           start: field("start-empty").checked ? "empty" : "numbers", open: field("builder").open, offered: [] };
}

// The step of a program's last statement, or before its first where none ran: the one that makes two.
const lastStep = (run) => (run.statements.length ? run.at[run.statements.length - 1] : run.first - 1);

// The lists as the program so far leaves them: before its first statement when there is none,
// one's nodes named as the recorder names them.
function listsNow(s, lessonNumbers) {
  const run = s.run;
  if (run.built) return run.steps[lastStep(run)].lists;
  const numbers = startNumbers(s, lessonNumbers) || [];
  const one = numbers.map((value, i) => ({ node: facts.letters.one[i], value }));
  return [{ name: LISTS[0], nodes: one }, { name: LISTS[1], nodes: [] }];
}

// The iterators the program holds after its last statement; before any, the lesson's p.
function iteratorsNow(run) {
  if (run.built) return run.steps[lastStep(run)].iterators;
  return [{ name: "p", list: LISTS[0], node: null, valid: true }];
}

// A menu's value: an index, begin() or end(), or an iterator's name.
const positionOf = (value) => (value === "" || /^-?\d+$/.test(value) ? Number(value) : value);

// The statement that the builder's fields make, or what is wrong with them.
export function builderStatement(state) {
  const fields = state.builder;
  const s = { operation: Number(fields.operation), list: Number(fields.list),
              other: Number(fields.other), value: 0, position: 0, from: 0, count: 0, to: 0 };
  const needs = takes(s.operation);
  if (!needs.includes("list")) s.list = 0;
  if (!needs.includes("other")) s.other = s.list;
  for (const name of ["position", "from", "to"]) {
    if (needs.includes(name)) s[name] = positionOf(fields[name]);
  }
  if (needs.includes("iterator")) s.iterator = fields.iterator;
  if (needs.includes("name")) s.iterator = fields.name.trim();
  for (const name of ["value", "count"]) {
    if (!needs.includes(name)) continue;
    const read = readNumbers(fields[name]);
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
// text in place, and options are made or removed only where there are more or fewer. The option
// chosen is the state's, which settleBuilder() has made one offered.
function fill(select, options, chosen) {
  const key = JSON.stringify(options);
  if (select.dataset.options !== key) {
    select.dataset.options = key;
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
  }
  const at = options.findIndex(([value]) => String(value) === chosen);
  if (select.selectedIndex !== at) select.selectedIndex = at;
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

// The menus of positions, nodes, iterators and a range's end, for the lists as the program leaves
// them, each [value, text]: positions name the nodes they stand at, and the iterators held are
// offered, by name, in the menus of their list's positions and in their own. Only the menus the
// operation takes are made: the others are hidden, and a program's change is drawn within a frame.
function menusOf(s, fields, lessonNumbers, w) {
  const lists = listsNow(s, lessonNumbers);
  const needs = takes(Number(fields.operation));
  const live = (i) => lists[i].nodes.filter((node) => !node.ghost);
  const named = (node) => `${node.node}（${node.value}）`;
  const list = Number(fields.list);
  const end = (i) => [facts.atEnd, `${positionText(facts.atEnd, LISTS[i])} → ${w.pastLast}`];
  const positionsIn = (i) => [
    ...live(i).map((node, k) => {
      const position = k === 0 ? facts.atBegin : k;
      return [position, `${positionText(position, LISTS[i])} → ${named(node)}`];
    }),
    end(i),
  ];
  const other = Number(fields.other);
  const held = iteratorsNow(s.run);
  const heldText = (it) => (!it.list ? w.heldUnset(it.name) : !it.valid ? w.heldInvalid(it.name)
    : `${it.name} → ${it.node ? named(lists.flatMap((each) => each.nodes).find((node) => node.node === it.node))
                              : positionText(facts.atEnd, it.list)}`);
  const heldIn = (i) => held.filter((it) => it.list === LISTS[i]).map((it) => [it.name, heldText(it)]);
  const menus = { needs, held };
  if (needs.includes("position")) menus.position = [...positionsIn(list), ...heldIn(list)];
  // The newest first.
  if (needs.includes("iterator")) menus.iterator = [...held].reverse().map((it) => [it.name, heldText(it)]);
  const ranged = needs.includes("to");
  if (needs.includes("from")) {
    menus.from = [...live(other).map((node, k) =>
      [k, `${positionText(k, LISTS[other])} → ${named(node)}`]), ...(ranged ? [end(other)] : []), ...heldIn(other)];
  }
  const rangeList = needs.includes("other") ? other : list;
  if (ranged) menus.to = [...positionsIn(rangeList), ...heldIn(rangeList)];
  return menus;
}

// The builder's fields as the menus now offered can hold them: a choice still offered stays
// chosen, wherever it now is, else the first is; an iterator just declared is chosen, as the
// likeliest to be used next; and a new iterator's name, while the one in the field is taken and
// the learner is not typing there, is one still free.
export function settleBuilder(s, lessonNumbers) {
  const fields = { ...s.builder };
  const menus = menusOf(s, fields, lessonNumbers, words[s.language]);
  const chosen = (options, was) => (options.some(([value]) => String(value) === was) ? was
    : options.length ? String(options[0][0]) : "");
  for (const name of ["position", "from", "to"]) {
    if (menus[name]) fields[name] = chosen(menus[name], fields[name]);
  }
  if (menus.iterator) {
    const fresh = menus.iterator.find(([name]) => !fields.offered.includes(name));
    fields.iterator = fresh ? fresh[0] : chosen(menus.iterator, fields.iterator);
    fields.offered = menus.iterator.map(([name]) => name);
  }
  const held = menus.held;
  if (menus.needs.includes("name") && document.activeElement !== field("b-name") &&
      held.some((it) => it.name === fields.name.trim())) {
    fields.name = ["it", "q", "first", "last", "r", "s"].find((free) => !held.some((it) => it.name === free)) ?? "";
  }
  return fields;
}

// A field's value, written only where it differs from what it shows.
function setValue(input, value) {
  if (input.value !== value) input.value = value;
}

// The builder as the state has it: its fields and menus; the program's statements, each with its
// buttons to change it, insert before it and remove it; the text box, which adds statements or
// changes or inserts one.
export function drawBuilder(s, lessonNumbers, w) {
  const fields = s.builder;
  const builder = field("builder");
  if (builder.open !== fields.open) builder.open = fields.open;
  field(fields.start === "empty" ? "start-empty" : "start-numbers").checked = true;
  for (const name of ["operation", "list", "other", "name", "value", "count", "text"]) {
    setValue(field("b-" + name), fields[name]);
  }
  const menus = menusOf(s, fields, lessonNumbers, w);
  for (const label of builder.querySelectorAll("[data-takes]")) {
    label.hidden = !menus.needs.includes(label.dataset.takes);
  }
  for (const name of ["position", "iterator", "from", "to"]) {
    if (menus[name]) fill(field("b-" + name), menus[name], fields[name]);
  }
  field("b-preview").textContent = s.preview;
  const codes = s.run.built ? s.run.statements.map((each, i) => s.run.steps[s.run.at[i]].code)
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
