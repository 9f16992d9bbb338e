// The first step, drawn as soon as the stage and the source are parsed, before the rest of the
// page's script is: by stage.js, which draws every step, from the lesson's data block (plain text,
// read at once) and the stage's words. It draws what a reader who just arrived sees there, and
// only where that is the lesson's own run with no question asked: the address names no step or
// one of the lesson's, and no setting or system asks for predict mode. Elsewhere it draws nothing
// and the page's script draws all. That script takes over from it and draws the same again (which
// changes nothing seen); keys and clicks that step before then are kept for it (taken()).

import { lessonData } from "./facts.js";
import { makeRun } from "./lesson_run.js";
import { setText } from "./lists.js";
import { drawLanguage, drawSource, drawStep, drawWordsIn, runInfo } from "./stage.js";
import { inLanguage, STAGE_PAIRS } from "./stage_words.js";

const byId = (id) => document.getElementById(id);

// The step an address of the lesson's run asks for (#3), the first for none; null for any other.
function stepAsked(hash, count) {
  if (hash === "" || hash === "#") return 0;
  const found = /^#([1-9]\d*)$/.exec(hash);
  return found && Number(found[1]) <= count ? Number(found[1]) - 1 : null;
}

function settings() {
  try {
    return { language: localStorage.getItem("list_demo.language") === "en" ? "en" : "zh",
             predicting: localStorage.getItem("list_demo.predict") === "on" };
  } catch {
    return { language: "zh", predicting: false };
  }
}

function drawFirst() {
  const index = stepAsked(location.hash, lessonData.steps.length);
  const { language, predicting } = settings();
  // A package for a learning management system asks its own questions.
  if (index === null || predicting || byId("lms-package")) return false;
  const s = { language, run: makeRun(lessonData), index, predicting: false, question: null, walk: null,
              view: null, links: false, ask: null, engine: "loading", waiting: null };
  const w = inLanguage(STAGE_PAIRS, language === "zh" ? 0 : 1);
  drawLanguage(language, w);
  drawWordsIn(w);
  setText(byId("run-info"), runInfo(s, w));
  byId("question-heading").textContent = w.tallyHeading;
  byId("question-buttons").hidden = true;
  drawSource(s.run, null, null, null, false);
  const step = s.run.steps[index];
  const { look } = drawStep(s, w, null, { offered: Boolean(step.walk), covered: false, answered: false });
  // Laid out with the frame, not in the middle of the page's parse.
  requestAnimationFrame(look);
  const lists = step.lists.map((list) =>
    w.listState(list.name, list.nodes.map((node) => w.node(node.node, node.value, node.ghost))));
  const said = [w.position(index + 1, s.run.steps.length), step.code, step[language], ...lists].join("\n");
  requestAnimationFrame(() => setTimeout(() => setText(byId("announce"), said)));
  performance.mark("list_demo:first-step");
  return true;
}

// The keys that step and the clicks on Previous and Next, from now until the page's script takes
// them (taken(), which stops keeping them and hands them over).
const kept = [];
const STEPPING = ["ArrowRight", "ArrowLeft", "Home", "End"];
function keep(event) {
  if (event.type === "keydown") {
    if (!STEPPING.includes(event.key) || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (event.target instanceof Element && event.target.closest("input, select, textarea")) return;
    event.preventDefault();
  }
  else if (!(event.target instanceof Element && event.target.closest("#previous, #next"))) return;
  kept.push(event);
}
document.addEventListener("keydown", keep);
document.addEventListener("click", keep);

window.listDemoFirst = {
  // The page as it arrived, as far as it is parsed, for a package made of it (scorm.js).
  page: document.documentElement.cloneNode(true),
  script: document.currentScript,
  drawn: drawFirst(),
  taken() {
    document.removeEventListener("keydown", keep);
    document.removeEventListener("click", keep);
    return kept.splice(0);
  },
};
