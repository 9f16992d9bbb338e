// Under a learning management system that speaks SCORM 1.2: the page finds the system's API, asks
// the package's questions in predict mode, and reports each answer, the score and the status; it
// resumes where the learner left off. With no API nothing here does anything. What the connection
// keeps is the state's (state.lms), changed by the actions with what these functions return.
//
// The package (imsmanifest.xml and the page) carries its questions in a block of the page, since
// systems rewrite the launch address: { address: the # part to open ("" for the lesson's default
// questions), mastery: the percent right that passes }.

import { strToU8, zipSync } from "../tests/node_modules/fflate/esm/browser.js";
import { runAddress, withAsk, withLinks } from "./address.js";
import manifest from "./imsmanifest.xml";
import { kindOf } from "./kinds/index.js";
import { askedSteps, guessOf, questionOf, reasonsOf } from "./questions.js";
import { answersKey } from "./state.js";
import { chosenSteps } from "./teaching.js";

// The page as it arrived, before anything is drawn into it: what a package made here carries.
// The first step's drawing (first.js) kept a copy of the page as far as it was parsed, before it
// drew; the rest, after its script, nothing draws into. Written out only for a package.
function arrived() {
  const first = window.listDemoFirst;
  if (!first?.page) return document.documentElement.cloneNode(true);
  const page = first.page.cloneNode(true);
  for (let node = first.script.nextSibling; node; node = node.nextSibling) page.lastChild.append(node.cloneNode(true));
  return page;
}
const arrivedPage = arrived();
const pristine = () => "<!DOCTYPE html>\n" + arrivedPage.outerHTML;
const MARKER = "lms-package";
const SUSPEND_LIMIT = 4096;  // SCORM 1.2's cmi.suspend_data
const RESPONSE_LIMIT = 255;  // CMIString255
// How many parents are looked into: a system may nest its frames deep, but the search must end.
const PARENTS = 500;

export const manifestMastery = Number(/<adlcp:masteryscore>(\d+)</.exec(manifest)[1]);

function packageOf() {
  const block = document.getElementById(MARKER);
  if (!block) return null;
  try {
    const read = JSON.parse(block.textContent);
    return { address: String(read.address || ""), mastery: Number(read.mastery) };
  } catch {
    return null;
  }
}

// The API in this window or one of its parents, else in the window that opened it or one of its
// parents. A frame of another origin cannot be looked into; the search goes on past it.
function apiAbove(start) {
  let at = start;
  for (let i = 0; at && i <= PARENTS; i++) {
    try {
      if (at.API && typeof at.API.LMSInitialize === "function") return at.API;
    } catch {
      // Another origin's window.
    }
    if (at.parent === at) break;
    at = at.parent;
  }
  return null;
}

export function findApi(win = window) {
  const found = apiAbove(win);
  if (found) return found;
  try {
    return win.opener ? apiAbove(win.opener) : null;
  } catch {
    return null;
  }
}

// Calls into the API, each with its error checked: a "false" or an error code is kept as the
// last error (said on the page, as the state's lmsError), and the page goes on.
function caller(api) {
  const said = { error: null };
  const call = (name, ...args) => {
    let value;
    try {
      value = String(api[name](...args));
    } catch {
      value = "false";
    }
    let code;
    let text = "";
    try {
      code = String(api.LMSGetLastError());
      if (code !== "0" && code !== "") text = String(api.LMSGetErrorString(code));
    } catch {
      code = "101";
    }
    if (value === "false" || (code !== "0" && code !== "")) {
      // A bare "false" comes with no code.
      said.error = { call: args.length ? `${name}("${args[0]}")` : name, code: code === "0" ? "" : code, text };
    }
    return value;
  };
  return { call, get: (element) => call("LMSGetValue", element),
           set: (element, value) => call("LMSSetValue", element, String(value)), said };
}

const two = (n) => String(n).padStart(2, "0");
// CMITime, the time of day: HH:MM:SS.
const timeOfDay = (date) => `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
// CMITimespan: HHHH:MM:SS.SS.
function timespan(ms) {
  const hundredths = Math.max(0, Math.round(ms / 10));
  const seconds = Math.floor(hundredths / 100) % 60;
  const minutes = Math.floor(hundredths / 6000) % 60;
  const hours = Math.min(9999, Math.floor(hundredths / 360000));
  return `${String(hours).padStart(4, "0")}:${two(minutes)}:${two(seconds)}.${two(hundredths % 100)}`;
}

// Connects to the system, if there is one, as the page starts: null with no API; else the
// connection to keep in the state as lms (null where the system would not start a session), its
// learner's name and id, the address the package asks for, and the system's last error, if any.
export function connect() {
  const api = findApi();
  const marker = packageOf();
  if (!api) return null;
  const { call, get, set, said } = caller(api);
  if (call("LMSInitialize", "") !== "true") return { lms: null, error: said.error };
  // Launched, the lesson is begun: some systems take a session left "not attempted" as completed
  // at LMSFinish. A status an earlier session set (passed, failed, incomplete) stays.
  if (get("cmi.core.lesson_status") === "not attempted") {
    set("cmi.core.lesson_status", "incomplete");
    call("LMSCommit", "");
  }
  const learner = { name: get("cmi.core.student_name"), id: get("cmi.core.student_id") };
  const given = Number.parseFloat(get("cmi.student_data.mastery_score"));
  const mastery = Number.isFinite(given) ? given
    : marker && Number.isFinite(marker.mastery) ? marker.mastery : manifestMastery;
  const next = Number(get("cmi.interactions._count")) || 0;
  // Given back after a session left suspended; some systems say so in cmi.core.entry, some not.
  let resume;
  try {
    resume = JSON.parse(get("cmi.suspend_data") || "null");
  } catch {
    resume = null;
  }
  const lms = { api, started: Date.now(), key: null, steps: [], answers: {}, reported: {}, next, finished: false,
                resume, mastery };
  return { lms, learner, address: marker ? marker.address : "", error: said.error };
}

// The package's run is shown for the first time: its questions are known, the answers kept from
// the last session are back, and the step to open at is the next question. Returns null where
// that was done already (or there is no system); else { lms, answers, next }: the connection, the
// run's answers and the step to open at (null: the start).
export function packageShown(s) {
  const lms = s.lms;
  if (!lms || lms.key !== null) return null;
  const key = answersKey(s);
  const steps = askedSteps(s.run, s.ask, s.links);
  const kept = lms.resume && lms.resume.k === key ? lms.resume.a : null;
  const answers = {};
  const reported = { ...lms.reported };
  for (const [at, [result, guess, reason, reasonRight]] of Object.entries(kept || {})) {
    const index = Number(at);
    const question = questionOf(s.run, index, "all", s.links);
    if (!question || !steps.includes(index)) continue;
    // Cut to fit, the guess was left out (null in the data): it is shown as nothing chosen.
    const answer = { result, guess: guess ?? guessOf(question) };
    if (reason) Object.assign(answer, { reason, reasonRight: Boolean(reasonRight) });
    answers[index] = answer;
    reported[index] = "earlier";
  }
  const next = kept ? steps.find((index) => !answers[index]) ?? null : null;
  return { lms: { ...lms, key, steps, answers: { ...answers }, reported }, answers, next };
}

// The learner's answer as SCORM 1.2 takes it, as its kind gives it (kinds/index.js): a choice
// (a print's line, given as its letter) with the reason's number (1, 2, ...) after a comma; a
// fill-in, built on the picture, as text (CMIString255), with the reason's name after a bar.
function responseOf(s, question, kept) {
  const reasons = kept.reason ? reasonsOf(s.run, question.index) : null;
  const reasonAt = reasons ? reasons.choices.indexOf(kept.reason) : -1;
  const { type, response } = kindOf(question).lms;
  const guess = response(question, kept.guess);
  if (type === "choice") return [guess, reasonAt >= 0 ? String(reasonAt + 1) : ""].filter(Boolean).join(",");
  return (kept.reason ? `${guess} | ${kept.reason}` : guess).slice(0, RESPONSE_LIMIT);
}

const typeOf = (question) => kindOf(question).lms.type;

// What the page needs to go on next time, within SCORM 1.2's limit: the run, and each answer's
// result, guess and reason; guesses are left out, the earliest first, where they do not fit.
function suspendData(lms, answers) {
  const a = Object.fromEntries(Object.entries(answers).map(([index, kept]) =>
    [index, [kept.result, kept.guess, kept.reason || "", kept.reasonRight ? 1 : 0]]));
  let text = JSON.stringify({ k: lms.key, a });
  for (const index of Object.keys(a)) {
    if (text.length <= SUSPEND_LIMIT) break;
    a[index] = [a[index][0], null, a[index][2], a[index][3]];
    text = JSON.stringify({ k: lms.key, a });
  }
  return text.length <= SUSPEND_LIMIT ? text : JSON.stringify({ k: lms.key, a: {} }).slice(0, SUSPEND_LIMIT);
}

// Score: the percent of the package's questions guessed right; the status: incomplete while any is
// left, then passed or failed against the mastery score.
function progress(lms, answers) {
  const right = lms.steps.filter((index) => answers[index]?.result === "right").length;
  const done = lms.steps.every((index) => answers[index]);
  const score = lms.steps.length ? Math.round((100 * right) / lms.steps.length) : 0;
  return { score, done, status: !done ? "incomplete" : score >= lms.mastery ? "passed" : "failed" };
}

// The system keeps each question as first answered, with the reason chosen with that guess:
// asked again from the start, the learner practises, and nothing reported goes.
function firstAnswers(lms, answers) {
  for (const index of lms.steps) {
    const now = answers[index];
    const had = lms.answers[index];
    if (now && !had) lms.answers[index] = now;
  }
  return lms.answers;
}

// After an answer (with its reason) or a fresh start: what changed is reported and committed. Returns
// null where nothing is reported; else { lms, error }: the connection as it now stands and the
// system's last error, or null.
export function reportAnswers(s) {
  if (!s.lms || s.lms.finished || s.lms.key === null || answersKey(s) !== s.lms.key) return null;
  const lms = { ...s.lms, answers: { ...s.lms.answers }, reported: { ...s.lms.reported } };
  const { call, set, said } = caller(lms.api);
  const answers = firstAnswers(lms, s.answers[lms.key] || {});
  const now = new Date();
  for (const index of lms.steps) {
    const kept = answers[index];
    if (!kept) continue;
    const signature = JSON.stringify(kept);
    if (lms.reported[index] === "earlier" || lms.reported[index]?.signature === signature) continue;
    const question = questionOf(s.run, index, "all", s.links);
    const n = lms.reported[index]?.n ?? lms.next++;
    lms.reported[index] = { n, signature };
    const at = `cmi.interactions.${n}.`;
    set(at + "id", `q${lms.steps.indexOf(index) + 1}-step${index + 1}`);
    set(at + "type", typeOf(question));
    set(at + "time", timeOfDay(now));
    if (kept.result !== "skipped") set(at + "student_response", responseOf(s, question, kept));
    set(at + "result", kept.result === "right" ? "correct" : "wrong");
  }
  const { score, status } = progress(lms, answers);
  set("cmi.core.score.min", 0);
  set("cmi.core.score.max", 100);
  set("cmi.core.score.raw", score);
  set("cmi.core.lesson_status", status);
  set("cmi.suspend_data", suspendData(lms, answers));
  call("LMSCommit", "");
  return { lms, error: said.error };
}

// The learner leaves: the time spent, whether to come back, and the session ends. Returns null
// with no session; else { lms, error }, as reportAnswers() does.
export function leave(s) {
  const lms = s.lms;
  if (!lms || lms.finished) return null;
  const { call, set, said } = caller(lms.api);
  const answers = lms.key === null ? {} : lms.answers;
  set("cmi.core.session_time", timespan(Date.now() - lms.started));
  set("cmi.core.exit", lms.key !== null && progress(lms, answers).done ? "" : "suspend");
  // LMSFinish keeps what was set: a commit of its own, as the page goes, could not be sent.
  call("LMSFinish", "");
  return { lms: { ...lms, finished: true }, error: said.error };
}

// A package of the page for a learning management system, asking these questions (an address's #
// part): the manifest and the page, the questions in a block of it.
export function packageFiles(address) {
  const block = JSON.stringify({ address, mastery: manifestMastery }).replace(/</g, "\\u003c");
  const page = pristine().replace(new RegExp(`<script id="${MARKER}"[^>]*>[^<]*</script>`), "")
    .replace("</head>", `<script id="${MARKER}" type="application/json">${block}</script></head>`);
  return { "imsmanifest.xml": manifest, "lesson.html": page };
}

// The package of the questions ticked in the panel, on the run shown, as a zip's bytes; null
// with none ticked.
export function packageZip(s) {
  const chosen = chosenSteps(s);
  if (!chosen.length) return null;
  const address = withLinks(withAsk(runAddress(s.run), chosen), s.links);
  const files = Object.fromEntries(Object.entries(packageFiles(address)).map(([name, text]) => [name, strToU8(text)]));
  return zipSync(files, { level: 9 });
}

// The system's error, said at the top of the stage; the panel's package needs a question ticked.
export function drawLms(s, w) {
  document.getElementById("scorm-package").disabled = !chosenSteps(s).length;
  const alert = document.getElementById("lms-message");
  const text = s.lmsError ? w.lmsError(s.lmsError.call, s.lmsError.code, s.lmsError.text) : "";
  if (alert.textContent !== text) alert.textContent = text;
}
