// The actions of stepping: a step, the next step or its question first, inside a print, which
// steps are asked, and the views (the class view, the links view, the language, the QR code).

import { checkAsk } from "../address.js";
import { questionOf, walkOffered } from "../questions.js";
import { runAnswers } from "../state.js";
import { turnsOf } from "../walk.js";
import { answer, openSet } from "./answers.js";
import { byId, clamp, keep, s, sayAddress, show } from "./common.js";

// focusOn: what takes the focus, found once the step is drawn.
export function goTo(index, animate = true, focusOn = null) {
  s.index = clamp(index);
  s.question = null;
  settleAsk();
  s.walk = null;
  settleWalk();
  s.reasonChoice = null;
  s.reasonMissing = false;
  show({ animate, focusOn });
}

// An address's ask=, checked against the run it opened: a step outside the run or one that asks
// nothing is said as a wrong address, and asks nothing. A new ask turns predict mode on for this
// visit only, and the step shown asks its question as → would.
export function settleAsk() {
  const check = s.askToCheck;
  if (!check) return;
  s.askToCheck = null;
  const error = check.error ||
    checkAsk(s.ask, s.run.steps.length, (index) => questionOf(s.run, index, "all", s.links) !== null);
  if (error) {
    s.ask = null;
    sayAddress(error);
    return;
  }
  // The collector reads the set; it answers nothing.
  if (!check.fresh || s.view === "collect") return;
  openSet(true);
  s.predicting = true;
  if (!runAnswers(s)[s.index]) s.question = questionOf(s.run, s.index, s.ask, s.links);
}

// An address's walk=, checked against the step it opened: a step that is no print, or a turn its
// loop does not have, is said as a wrong address. A print whose question is still to be answered
// keeps its walk closed.
export function settleWalk() {
  const check = s.walkToCheck;
  if (!check) return;
  s.walkToCheck = null;
  const step = s.run.steps[s.index];
  const n = s.index + 1;
  const turns = step.walk ? turnsOf(step) : 0;
  const error = check.error || (!step.walk ? (w) => w.walkNone(n)
    : check.walk >= turns ? (w) => w.walkOutside(check.walk + 1, turns) : null);
  if (error) sayAddress(error);
  else if (walkOffered(s)) s.walk = check.walk;
}

// Inside the print shown: print_list's loop at turn k, or closed (null). The step stays, so
// nothing moves. The focus stays on the walk's controls, on one still enabled, and goes back to
// the control that opens it once it is closed.
export function walkTo(k) {
  if (k !== null && !walkOffered(s)) return;
  s.walk = k === null ? null : Math.max(0, Math.min(turnsOf(s.run.steps[s.index]) - 1, k));
  const focusOn = () => {
    if (k === null) return byId("walk-open");
    const at = document.activeElement;
    if (at && at.closest("#walk") && !at.disabled) return at;
    return ["walk-next", "walk-prev", "walk-close"].map(byId).find((button) => !button.disabled);
  };
  show({ focusOn });
}

// Ask about everything, or only where a list operation decides; the address follows.
export function setAskAll(on) {
  s.ask = on ? "all" : null;
  goTo(s.index, false);
}

// The next step, or in predict mode its question first; while a question is asked, its answer.
export function forward() {
  if (s.question) {
    answer(true);
    return;
  }
  const index = clamp(s.index + 1);
  const question = s.predicting && !runAnswers(s)[index] ? questionOf(s.run, index, s.ask, s.links) : null;
  if (!question) {
    goTo(index);
    return;
  }
  s.index = index;
  s.question = question;
  s.walk = null;
  show({ focusOn: () => byId("question") });
}

// The class view's QR code shown or put away (closed by Escape, the dialog is closed already).
export function setQr(open) {
  if (s.qrOpen === open) return;
  s.qrOpen = open;
  show();
}

// The view for a class, on or off; the handout is an address of its own.
export function setView(view) {
  s.view = view;
  show();
}

// The links view asks its own questions: one on screen is put away unanswered.
export function setLinks(on) {
  s.links = on;
  if (s.question) goTo(s.index, false);
  else show();
}

export function switchLanguage() {
  s.language = s.language === "zh" ? "en" : "zh";
  keep(localStorage, "list_demo.language", s.language);
  s.copyStatus = null;
  s.linkStatus = null;
  s.summaryStatus = null;
  show();
}
