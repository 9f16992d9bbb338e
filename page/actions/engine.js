// The actions of the engine, an instance ready or failing, and of the page starting and leaving.

import { builderFields } from "../builder.js";
import { runLesson, takeInstance } from "../engine.js";
import { lessonData } from "../facts.js";
import { isLessonRun } from "../runs.js";
import { connect, leave } from "../scorm.js";
import { builderChanged } from "./builder.js";
import { fromEngine, lessonRun, s, sayNumbers, show } from "./common.js";
import { followAddress, openProgram, runNumbers } from "./runs.js";

// The engine's run of the lesson's own numbers: its library, and whether it runs the lesson's
// statements as the page has them.
function checked(data) {
  s.engineChecked = true;
  s.engineLibrary = data.library;
  s.engineAgrees = isLessonRun(data);
  performance.mark("list_demo:engine-ready");
}

// An instance is ready, the first or a new one after a trap: the first time, its run of the
// lesson's numbers tells its library and whether it runs the lesson's statements; then what was
// asked for meanwhile runs.
export function engineIsReady() {
  s.engine = "ready";
  s.engineMark = "ready";
  if (!s.engineChecked) {
    const data = fromEngine(runLesson(lessonData.numbers), sayNumbers);
    if (data === null) return;  // a new instance is on its way
    checked(data);
  }
  const waiting = s.waiting;
  s.waiting = null;
  if (waiting && waiting.program !== undefined) {
    openProgram(waiting.numbers, waiting.program, waiting.index, false, waiting.given);
  } else if (waiting) {
    runNumbers(waiting.numbers, waiting.index, false);
  } else {
    builderChanged();
  }
}

export function engineFailed() {
  s.engine = "failed";
  s.engineMark = "failed";
  if (s.waiting) {
    s.waiting = null;
    sayNumbers((w) => w.engineFailed);
  }
  show();
}

// The page as the address asks for it, at once: the lesson's own run needs no engine.
export function start() {
  s.run = lessonRun;
  try {
    if (localStorage.getItem("list_demo.language") === "en") s.language = "en";
    s.predicting = localStorage.getItem("list_demo.predict") === "on";
    s.answers = JSON.parse(sessionStorage.getItem("list_demo.answers")) || {};
    const kept = JSON.parse(sessionStorage.getItem("list_demo.sets"));
    if (kept) Object.assign(s, { sets: kept.sets, set: kept.set });
    s.learner = JSON.parse(sessionStorage.getItem("list_demo.learner")) || s.learner;
  } catch {
    // Chinese, not predicting.
  }
  // Under a learning management system, the questions its package asks, unless the address asks.
  s.builder = builderFields();
  const connected = connect();
  if (connected) {
    if (connected.error) s.lmsError = connected.error;
    if (connected.lms) Object.assign(s, { lms: connected.lms, learner: connected.learner, predicting: true });
  }
  if (connected?.lms && connected.address && location.hash.length <= 1) {
    history.replaceState(null, "", connected.address);
  }
  // An instance that first.js made for a link's numbers, with its run of the lesson's: the link
  // runs at once, as first.js may have drawn it.
  const made = window.listDemoFirst?.instance;
  if (made) {
    takeInstance(made.exports);
    s.engine = "ready";
    s.engineMark = "ready";
    checked(made.lesson);
  }
  followAddress(false);
  // What the builder offers once there is an engine to spell it, as engineIsReady() does.
  if (made) builderChanged();
}

// The learner leaves: a learning management system is told the session ends. Nothing is drawn,
// as the page goes.
export function leavePage() {
  const left = leave(s);
  if (!left) return;
  s.lms = left.lms;
  if (left.error) s.lmsError = left.error;
}
