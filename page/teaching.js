// What a teacher and a learner pass between them: the steps to ask as a link (the questions
// panel), another question like the one on screen, and the results to hand in as plain text.

import { runAddress, withAsk, withLinks, withView } from "./address.js";
import { kindOf } from "./kinds/index.js";
import { askedSteps } from "./questions.js";
import { recordText } from "./record.js";
import { runAnswers } from "./state.js";

const byId = (id) => document.getElementById(id);

// The steps ticked in the panel: as the learner ticked them, or those asked now (a link's, or where
// a list operation decides).
export const chosenSteps = (s) => s.chosen ?? (Array.isArray(s.ask) ? s.ask : askedSteps(s.run, null, s.links));

// Whether the page was opened from a web address, which reaches a student; a path on this disk
// reaches no one.
export const fromWeb = () => location.protocol === "http:" || location.protocol === "https:";

// The name of the page's file, as the teacher sends it.
const pageFile = () => decodeURIComponent(location.pathname.split("/").pop() || "lesson.html");

// The run's link, asking these steps ("all", indices, or null for the default): from a web address
// the whole address; from disk only its # part, which a student adds to the file's own address.
export function linkOf(run, ask, links = false) {
  const fragment = withLinks(withAsk(runAddress(run), ask), links);
  return fromWeb() ? location.href.split("#")[0] + fragment : fragment;
}

// A guess or an answer as text: nodes with their values, each list's order, or what was written
// (a line break shown as ↵).
export const describe = (question, value, run, w) => kindOf(question).text(question, value, run, w);

// The record to hand in: the set of questions this session answers to, every try at each and the
// score, in the page's language (page/record.js); empty before any question is answered.
export function summaryOf(s) {
  const set = s.sets[s.set];
  return set ? recordText(set, s.learner, s.language) : "";
}

const drawn = { key: null };

// The panel's steps, one checkbox each, made again only when the run or the language changes.
function drawSteps(run, language, links, w) {
  if (drawn.key === run && drawn.language === language && drawn.links === links) return;
  drawn.key = run;
  drawn.language = language;
  drawn.links = links;
  byId("ask-steps").replaceChildren(...askedSteps(run, "all", links).map((index) => {
    const item = document.createElement("li");
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.dataset.step = index;
    label.append(box, " ", w.askStep(index + 1, run.steps[index].code));
    item.append(label);
    return item;
  }));
}

export function drawTeaching(s, w) {
  byId("ask-all-label").hidden = !s.predicting;
  byId("ask-all").checked = s.ask === "all";
  const kept = s.predicting && !s.question && runAnswers(s)[s.index];
  byId("another-box").hidden = !(s.question || kept) || !s.run.numbers;
  byId("another-message").textContent = s.anotherMessage ? s.anotherMessage(w) : "";

  if (!byId("tally-box").hidden) {
    byId("summary").textContent = summaryOf(s);
    for (const [id, value] of [["learner-name", s.learner.name], ["learner-id", s.learner.id]]) {
      if (byId(id).value !== value) byId(id).value = value;
    }
  }
  byId("summary-status").textContent = s.summaryStatus ? w[s.summaryStatus] ?? w.record[s.summaryStatus] : "";

  // The panel's steps are worked out only while it is open.
  if (!byId("set-questions").open) return;
  drawSteps(s.run, s.language, s.links, w);
  const chosen = chosenSteps(s);
  for (const box of byId("ask-steps").querySelectorAll("input")) {
    box.checked = chosen.includes(Number(box.dataset.step));
  }
  const link = byId("ask-link");
  // A link and a worksheet keep the links view the teacher has on.
  const address = chosen.length ? linkOf(s.run, chosen, s.links) : "";
  link.hidden = !address;
  byId("ask-none").hidden = Boolean(address);
  byId("copy-link").disabled = !address;
  const sheet = byId("sheet-link");
  sheet.hidden = !address;
  sheet.href = withView(withLinks(withAsk(runAddress(s.run), chosen), s.links), "worksheet");
  // The collector knows the set from its address.
  const collector = byId("collect-link");
  collector.hidden = !address;
  collector.href = withView(withLinks(withAsk(runAddress(s.run), chosen), s.links), "collect");
  if (link.getAttribute("href") !== address) {
    link.href = address;
    link.textContent = address;
  }
  const disk = byId("ask-from-disk");
  disk.hidden = !address || fromWeb();
  if (!disk.hidden) disk.textContent = w.askFromDisk(pageFile());
  byId("link-status").textContent = s.linkStatus ? w[s.linkStatus] : "";
}
