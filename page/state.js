// The page's one state. Only the actions (actions/) change it, and after each change draw()
// (draw.js) shows it; nothing else keeps anything the page shows.

export const state = {
  language: "zh",
  run: null,         // the run shown: the lesson's, or one the engine recorded
  index: 0,          // the step shown
  predicting: false,  // predict mode, kept in localStorage
  question: null,    // the question on screen in predict mode
  ask: null,         // which steps it asks: null for the default, "all", or their indices
  reasonChoice: null,  // the reason chosen with the guess, not yet checked
  reasonMissing: false,  // Check was pressed with no reason chosen
  // How each question went, by run and step: { result: "right", "wrong" or "skipped", guess,
  // reason: the key of the reason chosen, reasonRight }, kept in sessionStorage for the session.
  answers: {},
  engine: "loading",  // "ready", or "failed" where the browser cannot run it
  engineMark: null,  // what <html data-engine> says: "ready" once an instance was, or "failed"
  engineLibrary: "libc++",
  engineChecked: false,  // its run of the lesson's numbers has told its library and whether
  engineAgrees: true,    // it records the lesson's statements as the page has them
  waiting: null,     // what the field or the address asked for before the engine was ready
  numbersText: "",  // the numbers field's text, as typed or as the page puts it there
  numbersMessage: null,  // what is wrong with the numbers, a function of the page's words
  addressWrong: false,   // and it is about the address, which the top of the stage says too
  builderMessage: null,  // what the builder says, likewise
  link: null,  // a program's link that did not all run: { run, address, said } (showRun())
  // The builder's fields, each as the field gives it (a string): operation, list, other, position,
  // from, to, iterator, name, value, count and the text box's statements; start ("numbers" or
  // "empty"), whether it is open, and the iterators its menu offered last (builder.js).
  builder: null,
  preview: "",       // the statement the builder's fields spell
  editing: null,     // { at, replace }: the text box changes statement at, or inserts before it
  typedWrong: false,  // the builder's message is about the text box's statements
  copyStatus: null,  // a word: copied, notCopied or saved
  view: null,        // "class" or "handout", as the address says; null for the default view
  links: false,      // the links view: each node's next and prev drawn, as the address says
  walk: null,        // inside a print: the turn of print_list's loop shown, from 0; null outside
  walkToCheck: null,  // an address's walk=, waiting for its run: { walk, error? }
  askToCheck: null,  // an address's ask= waiting for its run to be checked against: { error? }
  chosen: null,      // the steps ticked in the questions panel; null: those the page asks now
  linkStatus: null,  // a word: the panel's link copied or not
  summaryStatus: null,  // a word: the results copied, not copied or saved
  seen: [],          // the numbers this visit has shown, as "3,3,1,3", for another question
  anotherMessage: null,  // why no other question came, a function of the page's words
  // The sets of questions answered this session, by address (page/record.js), each with every
  // try at its questions, and the address of the one the record shows; kept in sessionStorage.
  sets: {},
  set: null,
  // Who hands the record in, kept for the tab's session only; under a learning management
  // system, its name and id of the learner.
  learner: { name: "", id: "" },
  qrOpen: false,     // the class view's QR code shown
  collectText: "",   // the records pasted or dropped into the collector; kept nowhere
  lmsError: null,    // what a learning management system last refused: { call, code, text }
  // The connection to a learning management system (scorm.js): null with none; else its API, when
  // the session started, the run its package asks about (key) and its steps, the answers as first
  // reported, the interactions reported, the next interaction's number, whether the session is
  // finished, what the last session left to resume, and the mastery score.
  lms: null,
};

// What a run is known by, for its answers.
export function runKey(run) {
  if (run.built) return run.address.slice(1);
  return run.own ? "nums=" + run.numbers.join(",") : "lesson";
}

// The links view asks of links where the other views ask of nodes: its answers are kept apart.
export const answersKey = (s) => runKey(s.run) + (s.links ? " links" : "");
export const runAnswers = (s) => s.answers[answersKey(s)] || {};
