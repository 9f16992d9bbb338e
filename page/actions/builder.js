// The actions of the statement builder: its fields, a statement added, typed, changed, inserted or
// removed, the program's start, a node clicked to choose a position.

import { builderStatement, startNumbers } from "../builder.js";
import { engineReady as instanceReady, readStatements, readTree, spellStatements } from "../engine.js";
import { facts, takes } from "../facts.js";
import { readingText } from "../runs.js";
import { byId, fromEngine, lessonNumbers, s, sayBuilder, show } from "./common.js";
import { changeProgram, engineAbsent } from "./runs.js";

// The builder's fields as they stand in the page, handed over by its listeners: the state
// follows them (the iterators its menu offered last are the state's own). A field that does not
// make the statement again (the text box, a name, an iterator or a range's end) needs no draw: the
// field shows it already.
export function followBuilder(fields) {
  s.builder = { ...fields, offered: s.builder.offered };
}

// The builder's fields changed: the statement they make, as the engine spells it.
export function builderChanged(fields = null) {
  if (fields) followBuilder(fields);
  const made = builderStatement(s);
  s.preview = "";
  if (made.statement && instanceReady()) {
    const codes = fromEngine(spellStatements([made.statement]), sayBuilder);
    if (codes) s.preview = codes[0];
  }
  show();
}

// New statements where the learner asked: at the end, before a statement, or in place of one.
// The text box keeps its text until they run, and is then cleared.
function place(statements, typed) {
  const now = s.run.built ? s.run.statements : [];
  const { at = now.length, replace = false } = s.editing || {};
  const program = [...now];
  program.splice(at, replace ? 1 : 0, ...statements);
  s.typedWrong = typed;
  if (program.length > facts.maxStatements) {
    sayBuilder((w) => w.tooManyStatements(facts.maxStatements));
    show();
  } else {
    const cleared = () => { if (typed) s.builder = { ...s.builder, text: "" }; };
    changeProgram(startNumbers(s, lessonNumbers), program, at + statements.length - 1, {}, cleared);
  }
}

export function addStatement(fields) {
  followBuilder(fields);
  const made = builderStatement(s);
  if (!made.error && takes(made.statement.operation).includes("name") && !engineAbsent()) {
    // The name given is read back as a typed one is: C++'s keywords, the program's own names and
    // what is no name are refused as typed.
    const read = fromEngine(readTree([made.statement]), sayBuilder);
    if (read && read.error !== "read_all") {
      sayBuilder((w) => readingText(w, read, (s.editing ? s.editing.at : s.run.built ? s.run.statements.length : 0) + 1));
    }
    if (!read || read.error !== "read_all") {
      s.typedWrong = false;
      show();
      return;
    }
  }
  if (!made.error) {
    place([made.statement], false);
    return;
  }
  sayBuilder(made.error);
  s.typedWrong = false;
  show();
}

// Statements typed as C++, read by the engine as an address's are.
export function addTyped(fields) {
  followBuilder(fields);
  if (engineAbsent()) return;
  const read = fromEngine(readStatements(fields.text), sayBuilder);
  if (read && read.error !== "read_all") {
    const first = (s.editing ? s.editing.at : s.run.built ? s.run.statements.length : 0) + 1;
    sayBuilder((w) => readingText(w, read, first));
    s.typedWrong = true;
  }
  if (!read || read.error !== "read_all" || read.statements.length === 0) {
    show();
    return;
  }
  place(read.statements, true);
}

// A statement of the program to change in place (replace) or to insert before, in the text box.
export function editStatement(at, replace) {
  s.editing = { at, replace };
  s.builder = { ...s.builder, text: replace ? s.run.steps[s.run.at[at]].code : "" };
  sayBuilder(null);
  show({ focusAfter: () => byId("b-text") });
}

export function cancelEdit() {
  s.editing = null;
  s.builder = { ...s.builder, text: "" };
  sayBuilder(null);
  show();
}

// The focus goes to the statement that took the removed one's place, or to the last, or to the
// text box when none is left, rather than to nowhere with the removed button.
export function removeStatement(i) {
  const code = s.run.steps[s.run.at[i]].code;
  const statements = s.run.statements.filter((each, j) => j !== i);
  const next = () => {
    const buttons = byId("b-statements").querySelectorAll("[data-remove]");
    return buttons[Math.min(i, buttons.length - 1)] || byId("b-text");
  };
  if (changeProgram(s.run.numbers, statements, statements.length - 1, { focusOn: next })) return;
  // A later statement would not run without this one: the program stays as it was.
  const stop = s.builderMessage;
  if (stop) sayBuilder((w) => w.cannotRemove(code, stop(w)));
  show();
}

export const resetProgram = () => changeProgram(s.run.numbers, []);

// The start changed ("numbers" or "empty"): the program again from there, or back to where it
// started if it does not run from there.
export function changeStart(fields) {
  followBuilder(fields);
  if (s.run.built && !changeProgram(startNumbers(s, lessonNumbers), s.run.statements)) {
    s.builder = { ...s.builder, start: s.run.numbers ? "numbers" : "empty" };
  }
  builderChanged();
}

// A node clicked while the builder is open chooses the position it stands at, or for a splice of
// one node, the node to move.
export function pickPosition(list, index, given) {
  followBuilder(given);
  const fields = s.builder;
  const operation = Number(fields.operation);
  if (takes(operation).includes("from") && list === Number(fields.other) && list !== Number(fields.list)) {
    s.builder = { ...fields, from: String(index) };
  } else if (takes(operation).includes("position")) {
    // A position of that list.
    s.builder = { ...fields, list: String(list), position: String(index === 0 ? facts.atBegin : index) };
  }
  builderChanged();
}
