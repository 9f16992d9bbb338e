// What the actions share: the state they change, how they draw it, keeping a setting, the
// engine's answers and the messages they set.

import { settleBuilder } from "../builder.js";
import { draw } from "../draw.js";
import { lessonData } from "../facts.js";
import { makeRun } from "../runs.js";
import { state } from "../state.js";

export const s = state;
export const byId = (id) => document.getElementById(id);
export const lessonRun = makeRun(lessonData);
export const lessonNumbers = lessonData.numbers;

// The state drawn: the builder's menus first take what they now offer (settleBuilder()), then
// the page shows it all (draw() in draw.js).
export function show(options) {
  s.builder = settleBuilder(s, lessonNumbers);
  draw(s, options);
}

export function keep(storage, key, value) {
  try {
    storage.setItem(key, value);
  } catch {
    // Not kept: storage is off in this browser.
  }
}

// The engine's answer, or null after a trap, which is said as the message that say() sets; the
// engine makes a new instance meanwhile.
export function fromEngine(result, say) {
  if (!result.trapped) return result.value;
  s.engine = "loading";
  say((w) => w.trapped);
  return null;
}
export const sayNumbers = (message) => {
  s.numbersMessage = message;
  s.addressWrong = false;
};
// What is wrong with the address: said by the numbers field, as the numbers are, and at the top of
// the stage, where the learner who followed the link is looking.
export const sayAddress = (message) => {
  s.numbersMessage = (w) => w.address + message(w);
  s.addressWrong = true;
};
export const sayBuilder = (message) => { s.builderMessage = message; };

export const clamp = (index) => Math.max(0, Math.min(s.run.steps.length - 1, index));
