// The answer record a learner hands in: the set of questions the link asked, every try at each
// (the set question and each other question tried for it), the score, and a check code over the
// text; and its reading back, in either language, for the collector.

import { askedSteps } from "./questions.js";
import { words } from "./words.js";

// ---------------------------------------------------------------------------------------------
// The set and its tries, kept for the tab's session.

// A new set: the questions a run asks (a link's ask=, or the default), known by its address.
export function newSet(address, run, ask, links, key, at) {
  const asked = askedSteps(run, ask, links);
  return { address, asked, codes: asked.map((index) => run.steps[index].code), links, started: at,
           runs: [key], tries: {} };
}

// The set with a try added: try_ is { key, numbers, result, guess, actual, belief, at } (guess,
// actual and belief in both languages), with { reason, reasonRight } where a reason was chosen
// with the guess, at the step index.
export function withTry(set, index, try_) {
  const tries = set.tries[index] || [];
  return { ...set, tries: { ...set.tries, [index]: [...tries, try_] } };
}

// ---------------------------------------------------------------------------------------------
// The text.

// A short code over the record's lines: FNV-1a, 32 bits, over each line trimmed, blank lines
// left out, so that a chat program's spaces and line ends do not change it. It shows an edit or
// a cut; anyone who reads this code can make a matching one.
export function checkCode(lines) {
  const text = lines.map((line) => line.trim()).filter(Boolean).join("\n");
  let hash = 0x811c9dc5;
  for (const byte of new TextEncoder().encode(text)) {
    hash ^= byte;
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(16).padStart(8, "0");
}

const pad = (n) => String(n).padStart(2, "0");

// A time as the learner's clock has it, with its offset from UTC: "2027-01-02 09:30:05 +08:00".
export function localTime(iso) {
  const t = new Date(iso);
  const offset = -t.getTimezoneOffset();
  const sign = offset < 0 ? "-" : "+";
  return `${t.getFullYear()}-${pad(t.getMonth() + 1)}-${pad(t.getDate())} ` +
         `${pad(t.getHours())}:${pad(t.getMinutes())}:${pad(t.getSeconds())} ` +
         `${sign}${pad(Math.floor(Math.abs(offset) / 60))}:${pad(Math.abs(offset) % 60)}`;
}

// Each set question's first try decides its score: another question afterwards changes nothing.
export function scoreOf(set) {
  const first = set.asked.map((index) => (set.tries[index] || [])[0]).filter(Boolean);
  return { guesses: first.filter((each) => each.result === "right").length,
           reasons: first.filter((each) => each.reasonRight === true).length, count: set.asked.length };
}

// The record's data, in no language yet: { name, id, address, started, ended (ISO times; ended
// null before any try), questions: [{ n, index, code, tries }], unanswered (question numbers),
// score }. Each try is as withTry keeps it, with own: whether it was at the set's own run.
export function recordData(set, learner) {
  const questions = set.asked.map((index, n) => ({
    n: n + 1, index, code: set.codes[n],
    tries: (set.tries[index] || []).map((each) => ({ ...each, own: each.key === set.runs[0] })),
  }));
  const times = Object.values(set.tries).flat().map((each) => each.at).sort();
  return { name: (learner.name || "").trim(), id: (learner.id || "").trim(), address: set.address,
           started: set.started, ended: times.length ? times.at(-1) : null, questions,
           unanswered: questions.filter((each) => !each.tries.length).map((each) => each.n), score: scoreOf(set) };
}

// The record of the set the page shows, or null before there is one.
export const recordOf = (s) => (s.sets[s.set] ? recordData(s.sets[s.set], s.learner) : null);

// The record as text in the language given, ending with its check code.
export function recordText(set, learner, language) {
  const r = words[language].record;
  const w = words[language];
  const data = recordData(set, learner);
  const lines = [r.title, r.name + data.name, r.id + data.id, r.set + data.address,
                 r.started + localTime(data.started), r.ended + (data.ended ? localTime(data.ended) : "")];
  for (const question of data.questions) {
    lines.push(r.question(question.n, question.index + 1, question.code));
    if (!question.tries.length) lines.push("  " + r.notAnswered);
    question.tries.forEach((each, k) => {
      const verdict = r[each.result];
      lines.push("  " + (each.own ? r.tryOwn(k + 1, verdict)
        : r.tryAnother(k + 1, each.numbers ? each.numbers.join(",") : "", verdict)));
      if (each.result !== "skipped") {
        lines.push("    " + r.guess + each.guess[language], "    " + r.actual + each.actual[language]);
      }
      if (each.belief) lines.push("    " + r.belief + w.beliefs[each.belief]);
      if (each.reason) {
        lines.push("    " + r.reason + w.reasons[each.reason] + (each.reasonRight ? r.reasonRight : r.reasonWrong));
      }
    });
  }
  lines.push(r.unanswered + (data.unanswered.length ? data.unanswered.map(r.questionNumber).join(", ") : r.noneLeft));
  lines.push(r.score(data.score.guesses, data.score.reasons, data.score.count));
  lines.push(r.code + checkCode(lines));
  return lines.join("\n") + "\n";
}

// ---------------------------------------------------------------------------------------------
// Reading records back.

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// A word that takes things as a pattern that reads them back: the i-th thing the group gi, the
// same again where the word says it twice.
function shapeOf(word, groups) {
  const marks = groups.map((unused, i) => `\u0000${i}\u0000`);
  let source = escaped(word(...marks));
  marks.forEach((mark, i) => {
    source = source.replace(mark, `(?<g${i}>${groups[i]})`).replaceAll(mark, `\\k<g${i}>`);
  });
  return new RegExp(`^${source}$`);
}

const VERDICTS = ["right", "wrong", "skipped"];

// What each language's record looks like, worked out from its words.
const SHAPES = Object.fromEntries(Object.keys(words).map((language) => {
  const r = words[language].record;
  const verdict = VERDICTS.map((key) => escaped(r[key])).join("|");
  return [language, {
    question: shapeOf(r.question, ["[0-9]+", "[0-9]+", ".*"]),
    tryOwn: shapeOf(r.tryOwn, ["[0-9]+", verdict]),
    tryAnother: shapeOf(r.tryAnother, ["[0-9]+", "[-0-9,]*", verdict]),
    score: shapeOf(r.score, ["[0-9]+", "[0-9]+", "[0-9]+"]),
    verdictOf: (text) => VERDICTS.find((key) => r[key] === text),
    beliefOf: (text) => Object.keys(words[language].beliefs).find((key) => words[language].beliefs[key] === text),
    reasonOf: (text) => Object.keys(words[language].reasons).find((key) => words[language].reasons[key] === text),
  }];
}));

// What follows a label at a line's start, or null where the line does not start with it.
const after = (line, label) => (line.startsWith(label.trim()) ? line.slice(label.trim().length).trim() : null);

const titleLanguage = (line) => Object.keys(words).find((language) => words[language].record.title === line);

const isCodeLine = (line) => Object.values(words).some((w) => line.startsWith(w.record.code.trim()));

// A class's pasted text in pieces: each from a record's title to its check code, or to the next
// title where the code is missing; what stands outside records (a chat program's names and times)
// is a piece of its own, which reads as no record.
export function piecesOf(text) {
  const lines = text.replace(/^\uFEFF/, "").split(/\r\n|\r|\n/).map((line) => line.trim());
  const pieces = [];
  let piece = null;
  for (const line of lines) {
    if (titleLanguage(line) || piece === null || (line && isCodeLine(piece.at(-1) || ""))) {
      piece = [];
      pieces.push(piece);
    }
    if (line) piece.push(line);
  }
  return pieces.filter((each) => each.length);
}

// One piece read: { language, name, id, set, started, ended, questions: [{ n, step, code, tries:
// [{ result, numbers, own, guess, actual, belief, reason, reasonRight }], lines }], unanswered, score,
// code, problems }. problems lists what is wrong: "unreadable" (not a record, or a line that is
// not one of its language's), "cut" (no check code at its end), "edited" (the code does not match
// its text), "score" (the score does not follow from its tries).
export function readRecord(given) {
  const lines = given.map((line) => line.trim()).filter(Boolean);
  const language = titleLanguage(lines[0]);
  const out = { language, lines, questions: [], problems: [] };
  if (!language) {
    out.problems.push("unreadable");
    return out;
  }
  const r = words[language].record;
  const shape = SHAPES[language];
  const last = lines.at(-1);
  const body = last.startsWith(r.code) ? lines.slice(0, -1) : lines;
  if (body === lines) out.problems.push("cut");
  else if (last.slice(r.code.length) !== checkCode(body)) out.problems.push("edited");
  out.code = body === lines ? "" : last.slice(r.code.length);
  const field = (label) => {
    const line = body.find((each) => after(each, label) !== null);
    return line === undefined ? undefined : after(line, label);
  };
  out.name = field(r.name);
  out.id = field(r.id);
  out.set = field(r.set);
  out.started = field(r.started);
  out.ended = field(r.ended);
  out.unanswered = field(r.unanswered);
  const heads = [r.title, r.name, r.id, r.set, r.started, r.ended, r.unanswered].map((label) => label.trim());
  let unread = [out.name, out.id, out.set, out.started, out.ended, out.unanswered].includes(undefined) &&
    body !== lines;
  let question = null;
  let attempt = null;
  body.slice(1).forEach((line, at) => {
    let m;
    if (heads.some((head) => line.startsWith(head))) return;
    const inQuestion = question && !shape.score.test(line);
    if ((m = line.match(shape.question))) {
      question = { n: Number(m.groups.g0), step: Number(m.groups.g1), code: m.groups.g2, tries: [], lines: [] };
      attempt = null;
      out.questions.push(question);
    } else if (question && (m = line.match(shape.tryOwn) || line.match(shape.tryAnother))) {
      const own = shape.tryOwn.test(line);
      attempt = { result: shape.verdictOf(own ? m.groups.g1 : m.groups.g2), own, numbers: own ? "" : m.groups.g1 };
      question.tries.push(attempt);
    } else if (question && line === r.notAnswered) {
      attempt = null;
    } else if (attempt && after(line, r.guess) !== null) {
      attempt.guess = after(line, r.guess);
    } else if (attempt && after(line, r.actual) !== null) {
      attempt.actual = after(line, r.actual);
    } else if (attempt && shape.beliefOf(after(line, r.belief))) {
      attempt.belief = shape.beliefOf(after(line, r.belief));
    } else if (attempt && after(line, r.reason) !== null &&
               (line.endsWith(r.reasonRight.trim()) || line.endsWith(r.reasonWrong.trim()))) {
      attempt.reasonRight = line.endsWith(r.reasonRight.trim());
      const text = after(line, r.reason);
      attempt.reason = shape.reasonOf(text.slice(0, text.length -
                                      (attempt.reasonRight ? r.reasonRight : r.reasonWrong).trim().length).trim());
      if (!attempt.reason) unread = true;
    } else if ((m = line.match(shape.score))) {
      out.score = { guesses: Number(m.groups.g0), reasons: Number(m.groups.g1), count: Number(m.groups.g2) };
    } else if (!(body === lines && at === body.length - 2)) {
      unread = true;
    }
    if (line.match(shape.question)) question.lines.push(line);
    else if (inQuestion) question.lines.push(line);
  });
  // A record cut short lacks its last lines, and its last line may be cut in two: that is the cut.
  if (unread || (!out.score && !out.problems.includes("cut"))) {
    out.problems.push("unreadable");
    return out;
  }
  if (!out.score) return out;
  const first = out.questions.map((each) => each.tries[0]).filter(Boolean);
  const follows = out.score.count === out.questions.length &&
    out.score.guesses === first.filter((each) => each.result === "right").length &&
    out.score.reasons === first.filter((each) => each.reasonRight === true).length;
  if (!follows) out.problems.push("score");
  return out;
}

// The records of a class's text, each read.
export const readRecords = (text) => piecesOf(text).map(readRecord);
