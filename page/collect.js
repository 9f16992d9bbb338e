// The collector (view=collect): a class's answer records pasted or dropped in, read back
// (page/record.js), flagged where a code does not match or the questions are not the teacher's,
// shown as a table with the class's share right on each question and the beliefs named most
// often, and given as CSV. Nothing leaves the page.

import { runAddress, withAsk, withLinks } from "./address.js";
import { element, printedTop } from "./handout.js";
import { readRecords } from "./record.js";
import { words } from "./words.js";

// ---------------------------------------------------------------------------------------------
// Reading a class's records: pure, for the page and its tests.

// The records of a class's text, each with its flags: its own problems, "otherSet" where it
// answers other questions than the teacher's set, "again" where its student number came before. teacherSet is the address of the set the
// teacher gave (as a record's questions line says it), or null: then the first record that reads
// whole gives it. Returns { records, set: { address, from: "address" | "record" | null }, read,
// other }: read, how many of the pieces are records (each begins with a record's title), other,
// how many are other text (a chat program's names and times), shown flagged but no record.
export function collect(text, teacherSet) {
  const records = readRecords(text);
  const first = records.find((each) => !each.problems.length);
  const set = teacherSet ? { address: teacherSet, from: "address" }
    : first ? { address: first.set, from: "record" } : { address: null, from: null };
  const ids = new Set();
  for (const each of records) {
    each.flags = [...each.problems];
    if (!each.problems.includes("unreadable") && set.address !== null && each.set !== set.address) {
      each.flags.push("otherSet");
    }
    // A student number met before: a second record of one student, both kept.
    if (each.id) {
      if (ids.has(each.id)) each.flags.push("again");
      ids.add(each.id);
    }
  }
  const read = records.filter((each) => each.language).length;
  return { records, set, read, other: records.length - read };
}

// The teacher's set, as a record names its set: the address's ask= on its run; null without one,
// or while the run it names is still on its way.
export const teacherSet = (s) =>
  (s.ask && !s.waiting ? withLinks(withAsk(runAddress(s.run), s.ask), s.links) : null);

// The question numbers a class's table has columns for: the set's, and any further a record has.
export function questionNumbers(collected) {
  const most = Math.max(0, ...collected.records.map((each) => each.questions.length));
  return Array.from({ length: most }, (unused, i) => i + 1);
}

// For the class, from the records not flagged: each question's first tries that answered it (a
// skip answers nothing), and how many of them right; and the beliefs wrong guesses matched, most
// often first ([key, times]).
export function classSummary(collected) {
  const good = collected.records.filter((each) => !each.flags.length);
  const questions = questionNumbers(collected).map((n) => {
    const first = good.map((each) => each.questions[n - 1]?.tries[0])
      .filter((attempt) => attempt && attempt.result !== "skipped");
    const question = good.map((each) => each.questions[n - 1]).find(Boolean);
    return { n, step: question?.step, code: question?.code, answered: first.length,
             right: first.filter((each) => each.result === "right").length, of: good.length };
  });
  const beliefs = new Map();
  for (const each of good) {
    for (const attempt of each.questions.flatMap((question) => question.tries)) {
      if (attempt.belief) beliefs.set(attempt.belief, (beliefs.get(attempt.belief) || 0) + 1);
    }
  }
  return { good: good.length, questions,
           beliefs: [...beliefs].sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0])) };
}

// A question's tries as a cell says them: "错、对（换题）".
export function verdictsText(question, w) {
  const c = w.collect;
  if (!question) return "";
  if (!question.tries.length) return c.none;
  return question.tries.map((attempt) => c[attempt.result] + (attempt.own ? "" : c.another)).join(c.between);
}

// A field for CSV: quoted where it holds a comma, a quote or a line end, its quotes doubled.
// A field that a spreadsheet would run as a formula (a name typed as "=HYPERLINK(…)", say; a
// spreadsheet reads the full-width signs as their ASCII ones) is kept as text by a leading
// apostrophe; a number keeps its sign. asText: digits a spreadsheet would read as a number
// and show otherwise (0012345 as 12345, or rounded past 15 digits) are given as the text they are.
export const csvField = (value, asText = false) => {
  const given = value === undefined || value === null ? "" : String(value);
  const text = asText && /^(0[0-9]|[0-9]{16})[0-9]*$/.test(given) ? `="${given}"`
    : /^[=+\-@\t\r＝＋－＠]/.test(given) && !/^[+-]?[0-9]+(\.[0-9]+)?$/.test(given) ? `'${given}` : given;
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
};

// The table as CSV in the page's language: one row a record, every field of it, each question's
// verdicts and its lines as the record has them; UTF-8 with a byte-order mark, so that a
// spreadsheet opens the Chinese as Chinese; lines end in CR LF.
export function csvText(collected, language) {
  const w = words[language];
  const c = w.collect;
  const numbers = questionNumbers(collected);
  const head = [w.collectColumn.name, w.collectColumn.id, w.collectColumn.flags, w.collectColumn.guesses, w.collectColumn.reasons,
                w.collectColumn.count, w.collectColumn.started, w.collectColumn.ended, w.collectColumn.set, w.collectColumn.unanswered,
                w.collectColumn.code, w.collectColumn.language,
                ...numbers.flatMap((n) => [w.collectColumn.question(n), w.collectColumn.lines(n)])];
  const rows = collected.records.map((each) => [
    each.name, each.id, each.flags.map((flag) => w.collectFlag[flag]).join(c.between),
    each.score?.guesses, each.score?.reasons, each.score?.count, each.started, each.ended, each.set,
    each.unanswered, each.code, each.language ? w.collectLanguage[each.language] : "",
    ...numbers.flatMap((n) => {
      const question = each.questions[n - 1];
      return [verdictsText(question, w), question ? question.lines.join("\n") : ""];
    }),
  ]);
  // The student number is a name, not a number: its zeros stay.
  return "\uFEFF" + [head, ...rows].map((row, at) => row.map((field, i) => csvField(field, at > 0 && i === 1)).join(","))
    .join("\r\n") + "\r\n";
}

// ---------------------------------------------------------------------------------------------
// Drawing it.

const drawn = { key: null };

function cell(name, text, scope) {
  const made = element(name, null, text);
  if (scope) made.scope = scope;
  return made;
}

function table(collected, w) {
  const c = w.collect;
  const numbers = questionNumbers(collected);
  const made = element("table", "collect-table");
  made.id = "collect-table";
  made.append(element("caption", null, c.tableCaption));
  const head = element("tr");
  head.append(...[w.collectColumn.name, w.collectColumn.id, w.collectColumn.score, ...numbers.map(w.collectColumn.question),
                  w.collectColumn.flags].map((text) => cell("th", text, "col")));
  const thead = element("thead");
  thead.append(head);
  const body = element("tbody");
  body.append(...collected.records.map((each) => {
    const row = element("tr");
    if (each.flags.length) row.dataset.flagged = each.flags.join(" ");
    const score = each.score ? c.scoreCell(each.score.guesses, each.score.reasons, each.score.count) : "";
    row.append(cell("th", each.name || c.noName, "row"), cell("td", each.id || ""), cell("td", score),
               ...numbers.map((n) => cell("td", verdictsText(each.questions[n - 1], w))),
               cell("td", each.flags.map((flag) => w.collectFlag[flag]).join(c.between)));
    return row;
  }));
  made.append(thead, body);
  return made;
}

function summaryPart(collected, w) {
  const c = w.collect;
  const summary = classSummary(collected);
  const part = element("section", "collect-class");
  part.setAttribute("aria-labelledby", "collect-class-heading");
  const heading = element("h2", null, c.classHeading(summary.good));
  heading.id = "collect-class-heading";
  const shares = element("ul", "collect-shares");
  shares.id = "collect-shares";
  shares.append(...summary.questions.map((question) => {
    const item = element("li", null, c.share(question.n, question.step, question.right, question.answered,
                                             question.of) + " ");
    if (question.code) item.append(element("code", null, question.code));
    return item;
  }));
  const beliefs = element("ol", "collect-beliefs");
  beliefs.id = "collect-beliefs";
  beliefs.append(...summary.beliefs.slice(0, 5).map(([key, times]) =>
    element("li", null, c.beliefTimes(w.beliefsSaid[key], times))));
  part.append(heading, shares, element("h3", null, c.beliefsHeading),
              summary.beliefs.length ? beliefs : element("p", null, c.noBeliefs));
  return part;
}

// The field and the file picker, made once: drawn again, the field would lose what the teacher
// is typing.
function inputPart() {
  const field = element("textarea");
  field.id = "collect-text";
  field.rows = 8;
  field.spellcheck = false;
  const files = element("input");
  files.type = "file";
  files.id = "collect-files";
  files.multiple = true;
  files.accept = ".txt,text/plain";
  const label = element("label");
  label.htmlFor = "collect-text";
  const filesLabel = element("label");
  filesLabel.htmlFor = "collect-files";
  const input = element("div", "collect-input");
  input.append(label, field, filesLabel, files);
  return input;
}

// s.collectText: what was pasted or dropped; given: the set the address gives, or null;
// back: the address of the run in the default view.
export function drawCollect(s, w, given, back) {
  const page = document.getElementById("collect");
  page.hidden = s.view !== "collect";
  // What is wrong with the address (a bad ask=) is said here, where the teacher is looking.
  const wrong = s.addressWrong && s.numbersMessage ? s.numbersMessage(w) : "";
  const key = page.hidden ? null : [s.language, back, given, s.collectText, wrong].join("\u0000");
  if (drawn.key === key) return;
  drawn.key = key;
  if (key === null) {
    page.replaceChildren();
    return;
  }
  const c = w.collect;
  if (!page.querySelector("#collect-text")) {
    const top = element("div");
    top.id = "collect-top";
    const results = element("div");
    results.id = "collect-results";
    page.replaceChildren(top, inputPart(), results);
  }
  const [heading, links] = printedTop(c.title, "collect-heading", back, w);
  const csv = element("button", null, c.csv);
  csv.type = "button";
  csv.id = "collect-csv";
  links.append(csv);
  page.querySelector("#collect-top").replaceChildren(heading, links, element("p", "intro", c.intro),
                                                     element("p", "collect-note", c.codeNote));
  page.querySelector("label[for=collect-text]").textContent = c.pasteLabel;
  page.querySelector("label[for=collect-files]").textContent = c.filesLabel;
  const field = page.querySelector("#collect-text");
  if (field.value !== s.collectText) field.value = s.collectText;

  const collected = collect(s.collectText, given);
  const flagged = collected.records.filter((each) => each.language && each.flags.length).length;
  const status = element("p", "collect-status", c.status(collected.read, flagged, collected.other));
  status.id = "collect-status";
  status.setAttribute("role", "status");
  const setLine = element("p", "collect-set", collected.set.from === "address" ? c.setFromAddress(collected.set.address)
    : collected.set.from === "record" ? c.setFromRecord(collected.set.address) : c.setNone);
  setLine.id = "collect-set";
  const parts = [status, setLine];
  if (wrong) {
    const said = element("p", "collect-address", wrong);
    said.id = "collect-address";
    said.setAttribute("role", "alert");
    parts.unshift(said);
  }
  if (collected.records.length) parts.push(table(collected, w), summaryPart(collected, w));
  page.querySelector("#collect-results").replaceChildren(...parts);
}
