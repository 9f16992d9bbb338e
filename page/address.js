// A learner's numbers as typed in the field or the address, and the page's addresses: "#12" is
// the lesson's twelfth step, "#nums=3,3,1,3&step=9" the ninth step of a run on those numbers,
// "#nums=3,1,2&prog=one.sort();&step=5" the fifth of a learner's program ("nums=" with no numbers:
// one starts empty; with no step, at its first statement).

import { facts } from "./facts.js";

const INT_MIN = -2147483648;
const INT_MAX = 2147483647;

// The numbers in text, or what is wrong with them (a function of the page's words).
export function readNumbers(text) {
  const normal = text.replace(/[，、]/g, ",").trim();
  if (normal === "") return { error: (w) => w.empty(facts) };
  const numbers = [];
  for (const typed of normal.split(/\s*,\s*|\s+/)) {
    if (typed === "") return { error: (w) => w.missing };
    // A Chinese keyboard's full-width digits and signs read as their ASCII forms.
    const item = typed.replace(/[０-９＋－]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0))
      .replace(/−/g, "-");
    if (!/^[+-]?[0-9]+$/.test(item)) return { error: (w) => w.notInteger(typed) };
    // Long runs of digits are out of range before they are numbers at all.
    const digits = item.replace(/^[+-]?0*/, "");
    const value = digits.length > 10 ? Infinity : Number(item);
    if (value < INT_MIN || value > INT_MAX) return { error: (w) => w.outOfRange(typed) };
    numbers.push(value === 0 ? 0 : value);  // -0 is 0
  }
  if (numbers.length > facts.maxNumbers) {
    return { error: (w) => w.tooMany(numbers.length, facts.maxNumbers) };
  }
  return { numbers };
}

// What an address fragment asks for: { step } for the lesson, with numbers for a run on them,
// with program (its text, unread) for a learner's program, whose step is undefined when the
// address has none; or { error } and the field's text.
export function readAddress(fragment) {
  if (!fragment.includes("=")) {
    const n = parseInt(fragment, 10);
    return { step: Number.isNaN(n) ? 0 : n - 1 };
  }
  let text = null;
  let step;
  let program = null;
  for (const part of fragment.split("&")) {
    const at = part.indexOf("=");
    const key = part.slice(0, at);
    let value;
    try {
      value = decodeURIComponent(part.slice(at + 1));
    } catch {
      return { step: 0, error: (w) => w.unknownPart(part) };
    }
    // Each hint fits its key: a key given twice, a step that is no number, a key unknown.
    const error = (said) => ({ step: 0, error: said, text });
    if (key === "nums") {
      if (text !== null) return error((w) => w.twice(key));
      text = value;
    } else if (key === "prog") {
      if (program !== null) return error((w) => w.twice(key));
      program = value;
    } else if (key === "step") {
      if (!/^[0-9]+$/.test(value)) return error((w) => w.badStep(part));
      step = parseInt(value, 10) - 1;
    } else {
      return error((w) => w.unknownPart(part));
    }
  }
  if (text === null && program !== null) return { step: 0, error: (w) => w.progAlone };
  if (text === null) return { step: 0, error: (w) => w.unknownPart(fragment) };
  if (program !== null) {
    const numbers = text.trim() === "" ? { numbers: null } : readNumbers(text);
    if (numbers.error) return { step: 0, error: numbers.error, text };
    return { step, numbers: numbers.numbers, program, text };
  }
  const read = readNumbers(text);
  if (read.error) return { step: 0, error: read.error, text };
  return { step: step ?? 0, numbers: read.numbers, text };
}

// A program's statements as an address holds them: their C++ text with no spaces, escaped where
// a browser needs it.
export const programAddress = (codes) =>
  codes.join("").replace(/[%<>#&"]/g, (c) => encodeURIComponent(c))
    // Spaces go, but one between two words, which C++ needs: std::list<int>::iterator it.
    .replace(/(\w)\s+(?=\w)/g, "$1%20").replace(/\s+/g, "");

// The address of a run's step; a program's address alone is its first statement's.
export function addressOf(run, index) {
  if (run.built) return index === run.first ? run.address : `${run.address}&step=${index + 1}`;
  return run.own ? `#nums=${run.numbers.join(",")}&step=${index + 1}` : `#${index + 1}`;
}

// The views of the page besides the default: "class" for a projector, "handout" for printing
// every step of a run, "worksheet" for printing its questions, "collect" for reading a class's
// answer records.
const VIEWS = ["class", "handout", "worksheet", "collect"];

// The part "key=..." of an address, wherever it stands, taken out: { part, value, rest }, rest the
// address without it; null where it has none.
function takeKey(fragment, key) {
  const parts = fragment.split("&");
  const at = parts.findIndex((part) => part.startsWith(`${key}=`));
  if (at === -1) return null;
  const [part] = parts.splice(at, 1);
  return { part, value: part.slice(key.length + 1), rest: parts.join("&") };
}

// The view an address asks for ("view=class" among its keys, wherever it stands: "#20&view=class"),
// and the address without it; or the lesson's first step and what is wrong.
export function splitView(fragment) {
  const taken = takeKey(fragment, "view");
  if (!taken) return { fragment, view: null };
  const { part, value, rest } = taken;
  if (!VIEWS.includes(value)) return { fragment: "", view: null, error: (w) => w.badView(part) };
  return { fragment: rest, view: value };
}

// An address without its step, if it has one.
export const withoutStep = (fragment) => (takeKey(fragment, "step") || { rest: fragment }).rest;

export const withView = (address, view) => (view ? `${address}&view=${view}` : address);

// Whether an address asks for the links view ("links=1" among its keys, wherever it stands), and
// the address without it.
export function splitLinks(fragment) {
  const parts = fragment.split("&");
  const at = parts.indexOf("links=1");
  if (at === -1) return { fragment, links: false };
  parts.splice(at, 1);
  return { fragment: parts.join("&"), links: true };
}

export const withLinks = (address, links) => (links ? `${address}&links=1` : address);

// Which turn of print_list's loop an address opens its print at ("walk=2", the second, from 1,
// wherever it stands), and the address without it: { walk: the turn's index, or null with none }.
// Whether the step has that turn is for the run to say.
export function splitWalk(fragment) {
  const taken = takeKey(fragment, "walk");
  if (!taken) return { fragment, walk: null };
  const { part, value, rest } = taken;
  if (!/^[1-9][0-9]*$/.test(value)) return { fragment: rest, walk: null, error: (w) => w.badWalk(part) };
  return { fragment: rest, walk: parseInt(value, 10) - 1 };
}

export const withWalk = (address, walk) => (walk === null ? address : `${address}&walk=${walk + 1}`);

// Which steps predict mode asks, as an address says it ("ask=all", or "ask=20,24" in step numbers
// from 1, wherever it stands), and the address without it: { ask: "all" or step indices, or null
// with none }. Whether each step is within the run and asks something is checkAsk's, once the run
// is there.
export function splitAsk(fragment) {
  const taken = takeKey(fragment, "ask");
  if (!taken) return { fragment, ask: null };
  const { part, value, rest } = taken;
  if (value === "all") return { fragment: rest, ask: "all" };
  if (!/^[0-9]+(,[0-9]+)*$/.test(value)) return { fragment: rest, ask: null, error: (w) => w.badAsk(part) };
  const steps = [...new Set(value.split(",").map((n) => parseInt(n, 10) - 1))].sort((a, b) => a - b);
  return { fragment: rest, ask: steps };
}

// What is wrong with asking these steps of a run, or null: a step outside it, or one that asks
// nothing (isAsked(index) says whether a step can ask).
export function checkAsk(ask, count, isAsked) {
  if (!Array.isArray(ask)) return null;
  const outside = ask.find((index) => index < 0 || index >= count);
  if (outside !== undefined) return (w) => w.askOutside(outside + 1, count);
  const silent = ask.find((index) => !isAsked(index));
  if (silent !== undefined) return (w) => w.askNothing(silent + 1);
  return null;
}

export const askPart = (ask) =>
  (ask === "all" ? "ask=all" : `ask=${ask.map((index) => index + 1).join(",")}`);
export const withAsk = (address, ask) => (ask && ask.length ? `${address}&${askPart(ask)}` : address);

// The address of a run as a whole: its first step's, or a program's own.
export const runAddress = (run) => (run.built ? run.address : addressOf(run, 0));
