// The first step, drawn as soon as the stage and the source are parsed, before the rest of the
// page's script is: by stage.js, which draws every step, from the lesson's data block (plain text,
// read at once) and the stage's words. It draws what a reader who just arrived sees there, and
// only where no question is asked (no setting or system asks for predict mode) and the address is
// the lesson's own run (none, or one of its steps) or a link's own numbers (nums=, step=), which
// it draws once the engine has run them: it starts compiling the engine for the page. Elsewhere
// it draws nothing and the page's script draws all. That script takes over from it, with the
// engine's instance it made, and draws the same again (which changes nothing seen); keys and
// clicks that step before then are kept for it (taken()).

import { readAddress } from "./address.js";
import { lessonOn, newInstance } from "./calls.js";
import { lessonData } from "./facts.js";
import { isLessonRun, makeRun } from "./lesson_run.js";
import { setText } from "./lists.js";
import { drawLanguage, drawSource, drawStep, drawWordsIn, runInfo } from "./stage.js";
import { inLanguage, STAGE_PAIRS } from "./stage_words.js";
import { engineModule } from "./unpack.js";

const byId = (id) => document.getElementById(id);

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

let over = false;  // the page's script has taken over
let engineParsed = null;
const parsed = new Promise((go) => { engineParsed = go; });
const first = {
  // The page as it arrived, as far as it is parsed, for a package made of it (scorm.js).
  page: document.documentElement.cloneNode(true),
  script: document.currentScript,
  // Compiled once its block, after this script, is parsed: the script after the block says so.
  engine: engineModule(parsed),
  engineParsed,
  instance: null,
  drawn: false,
  taken() {
    over = true;
    document.removeEventListener("keydown", keep);
    document.removeEventListener("click", keep);
    return kept.splice(0);
  },
};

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

// What the address asks of first.js: { index } of the lesson's run, { numbers, index } of a link's
// own numbers; null for anything else.
function asked(hash) {
  const index = stepAsked(hash, lessonData.steps.length);
  if (index !== null) return { index };
  if (!/^#nums=[^&]*(&step=[0-9]+)?$/.test(hash)) return null;
  const read = readAddress(hash.slice(1));
  if (read.error) return null;
  return { numbers: read.numbers, index: Math.max(0, Math.min(lessonData.steps.length - 1, read.step)) };
}

// The step of the run drawn, as the page's script draws it from the state s.
function drawRun(s) {
  const { language, index } = s;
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
  first.drawn = true;
  performance.mark("list_demo:first-step");
}

// The instance, for the page's script to take.
const offer = (instance) => { first.instance = instance; };

// A link's own numbers: run by an instance of the engine once it is compiled, and drawn if the
// page's script has not taken over meanwhile. The instance is the script's to take (instance),
// with the engine's run of the lesson's own numbers, which says whether it can be trusted; not
// one that trapped, whose memory may be in any state.
async function drawNumbers(s, numbers) {
  const exports = await newInstance(await first.engine);
  if (over) return;
  const lesson = lessonOn(exports, lessonData.numbers);
  const data = isLessonRun(lesson) ? lessonOn(exports, numbers) : null;
  offer({ exports, lesson });
  if (data && data.steps.length === lessonData.steps.length) drawRun({ ...s, run: makeRun(data), engine: "ready" });
}

function drawFirst() {
  const address = asked(location.hash);
  const { language, predicting } = settings();
  // A package for a learning management system asks its own questions.
  if (address === null || predicting || byId("lms-package")) return;
  const s = { language, run: null, index: address.index, predicting: false, question: null, walk: null,
              view: null, links: false, ask: null, engine: "loading", waiting: null };
  if (address.numbers) drawNumbers(s, address.numbers).catch(() => {});  // the page's script says a failure
  else drawRun({ ...s, run: makeRun(lessonData) });
}

window.listDemoFirst = first;
document.addEventListener("keydown", keep);
document.addEventListener("click", keep);
first.engine.catch(() => {});  // the page's script says a failure
drawFirst();
