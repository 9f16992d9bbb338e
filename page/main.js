// Start-up: the page is drawn (the first step already is, by first.js, which this takes over
// from); the engine is compiled in the background, and the reader's controls are wired to the
// actions.

import "./after_first.js";
import * as act from "./actions.js";
import { builderFields, fillOperations } from "./builder.js";
import { startEngine } from "./engine.js";
import { facts } from "./facts.js";
import { state } from "./state.js";

const byId = (id) => document.getElementById(id);
const on = (id, type, handler) => byId(id).addEventListener(type, handler);

on("previous", "click", () => act.goTo(state.index - 1));
on("next", "click", act.forward);
on("check", "click", () => act.answer(false));
on("skip", "click", () => act.answer(true));
on("again", "click", act.predictAgain);
on("predict", "click", () => act.setPredicting(!state.predicting));
on("language", "click", act.switchLanguage);
on("view-class", "click", () => act.setView(state.view === "class" ? null : "class"));
on("links-view", "click", () => act.setLinks(!state.links));
on("qr-show", "click", () => act.setQr(true));
on("qr-close", "click", () => act.setQr(false));
on("qr-dialog", "close", () => act.setQr(false));
on("walk-open", "click", () => act.walkTo(0));
on("walk-prev", "click", () => act.walkTo(state.walk - 1));
on("walk-next", "click", () => act.walkTo(state.walk + 1));
on("walk-close", "click", () => act.walkTo(null));
// The print buttons of the pages to print (the handout, the worksheet, the collector).
document.addEventListener("click", (event) => {
  if (event.target.closest("[data-print]")) window.print();
});
on("collect", "click", (event) => {
  if (event.target.closest("#collect-csv")) act.saveCollectCsv();
});
on("collect", "input", (event) => {
  if (event.target.id === "collect-text") act.setCollectText(event.target.value);
});
on("collect", "change", (event) => {
  if (event.target.id === "collect-files") act.addCollectFiles(event.target.files);
});
on("collect", "dragover", (event) => event.preventDefault());
on("collect", "drop", (event) => {
  event.preventDefault();
  if (event.dataTransfer.files.length) act.addCollectFiles(event.dataTransfer.files);
});

// The keys that step, except where a control uses them itself.
function stepKey(event) {
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  // A field, a select or a choice uses the arrows, Home and End itself.
  if (event.target instanceof Element && event.target.closest("input, select, textarea")) return;
  if (event.key === "ArrowRight") {
    event.preventDefault();
    act.forward();
    return;
  }
  const to = { ArrowLeft: state.index - 1, Home: 0, End: state.run.steps.length - 1 };
  if (!(event.key in to)) return;
  event.preventDefault();
  act.goTo(to[event.key]);
}
document.addEventListener("keydown", stepKey);
window.addEventListener("hashchange", () => act.followAddress(true));

on("numbers", "input", (event) => act.setNumbersText(event.target.value));
on("numbers-form", "submit", (event) => {
  event.preventDefault();
  act.submitNumbers(byId("numbers").value);
});
on("lesson-run", "click", act.backToLesson);
on("copy", "click", act.copyProgram);
on("save", "click", act.saveProgram);

// Teaching: the questions a teacher sets, another question, the results handed in.
on("ask-all", "change", (event) => act.setAskAll(event.target.checked));
on("ask-steps", "change", (event) => act.tickStep(Number(event.target.dataset.step), event.target.checked));
on("copy-link", "click", act.copyLink);
on("set-questions", "toggle", act.showQuestionsPanel);
// Up to the numbers, the builder or the questions panel, above the source: opened, shown, focused.
byId("jump").addEventListener("click", (event) => {
  const target = byId(event.target.closest("[data-jump]")?.dataset.jump ?? "");
  if (!target) return;
  if (target.localName === "details") target.open = true;
  // The source's pane scrolls to it; the page itself never does.
  const pane = byId("code");
  pane.scrollTop += target.getBoundingClientRect().top - pane.getBoundingClientRect().top;
  target.querySelector("input, summary")?.focus({ preventScroll: true });
});
on("tick-all", "click", () => act.tickAllSteps(true));
on("tick-none", "click", () => act.tickAllSteps(false));
on("another", "click", act.anotherLike);
on("learner", "input", () => act.setLearner(byId("learner-name").value, byId("learner-id").value));
on("copy-summary", "click", act.copySummary);
on("save-summary", "click", act.saveSummary);
on("scorm-package", "click", act.savePackage);
// A learning management system is told the session ends as the learner leaves.
window.addEventListener("pagehide", act.leavePage);

// A question's picks: each button or choice says its action.
const question = byId("question-body");
question.addEventListener("click", (event) => {
  const button = event.target.closest("button[data-action]");
  if (!button) return;
  const row = [...button.closest("ol").querySelectorAll("button")];
  act.pick(button.dataset.action, button.dataset.pick, button.dataset.list, row.indexOf(button));
});
question.addEventListener("change", (event) => {
  const input = event.target;
  if (input.dataset.action === "reason") act.chooseReason(input.value);
  else if (input.dataset.action) act.pick(input.dataset.action, input.value);
});

// The builder. Its fields' values are the state's: each of its listeners hands the action the
// fields as they stand, and those that make the statement again spell it.
fillOperations();
const fields = () => builderFields();
for (const id of ["b-operation", "b-list", "b-other", "b-position", "b-from"]) {
  on(id, "change", () => act.builderChanged(fields()));
}
for (const id of ["b-value", "b-count"]) on(id, "input", () => act.builderChanged(fields()));
for (const id of ["b-iterator", "b-to"]) on(id, "change", () => act.followBuilder(fields()));
for (const id of ["b-name", "b-text"]) on(id, "input", () => act.followBuilder(fields()));
on("b-add", "click", () => act.addStatement(fields()));
on("b-typed", "submit", (event) => {
  event.preventDefault();
  act.addTyped(fields());
});
on("b-cancel", "click", act.cancelEdit);
on("b-text", "keydown", (event) => {
  if (event.key === "Escape" && state.editing) act.cancelEdit();
});
on("b-reset", "click", act.resetProgram);
on("b-statements", "click", (event) => {
  const remove = event.target.closest("[data-remove]");
  if (remove) act.removeStatement(Number(remove.dataset.remove));
  const edit = event.target.closest("[data-edit]");
  if (edit) act.editStatement(Number(edit.dataset.edit), "replace" in edit.dataset);
});
for (const id of ["start-numbers", "start-empty"]) on(id, "change", () => act.changeStart(fields()));
on("builder", "toggle", () => act.builderChanged(fields()));
on("lists", "click", (event) => {
  const node = event.target.closest("[data-node]");
  if (!byId("builder").open || !node || node.hasAttribute("data-ghost")) return;
  const list = facts.lists.indexOf(node.closest("[data-list]").dataset.list);
  const index = [...node.parentNode.querySelectorAll("[data-node]:not([data-ghost])")].indexOf(node);
  act.pickPosition(list, index, fields());
});

act.start();
if (!window.listDemoFirst?.drawn) performance.mark("list_demo:first-step");
// What the reader did before this script ran, done now, in turn (first.js kept it).
for (const event of window.listDemoFirst?.taken() ?? []) {
  if (event.type === "keydown") stepKey(event);
  else event.target.closest("#previous, #next").click();
}
startEngine(act.engineIsReady, act.engineFailed);
