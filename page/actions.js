// The actions: everything that changes the page's state, each a named thing the reader does (go
// to a step, run numbers, change the program, answer a question, switch language) or the engine
// does (be ready, fail). Each changes the state, then draws it once (show() in actions/common.js);
// none writes to the page itself. They stand by concern in actions/.

export * from "./actions/answers.js";
export * from "./actions/builder.js";
export * from "./actions/engine.js";
export * from "./actions/runs.js";
export * from "./actions/steps.js";
export * from "./actions/teaching.js";
