// What every browser test file shares: the loop over the browsers it is given, and the one way it
// opens a page, which fails the test on anything going wrong in the page that the page itself
// does not show: an error or a warning in the console, an uncaught error, a request that failed or
// was refused, or one for anything but the page and the tests' own servers. The same holds in the
// frames the page is shown in or opens and in the windows it opens.
//
// A browser test file takes the browsers as its last arguments, chromium=PATH or firefox=PATH
// (CTest names one a test); given none, it runs in both, at their usual places.
import { after, afterEach, before, describe } from "node:test";
import assert from "node:assert/strict";
import { isChromium, launch, newTab, waitForEngine } from "./lesson_page.mjs";

const open = new Set();  // the tabs opened and not yet closed

// [name, path] of each browser given; path undefined where none is given.
export const browsersGiven = (positionals) =>
  (positionals.length ? positionals : ["chromium", "firefox"]).map((each) => each.split("="));

// Runs BODY({ name, path, browser }) in a describe of its own for each browser given, the browser
// launched before its tests and closed after them; browser() is that browser.
export function inEachBrowser(positionals, body) {
  for (const [name, path] of browsersGiven(positionals)) {
    describe(name, () => {
      let launched;
      before(async () => { launched = await launch(name, path); });
      after(() => launched?.close());
      // A tab the test left open is closed, and what went wrong in it fails the test all the same.
      afterEach(async () => {
        const failures = [];
        for (const tab of [...open]) await tab.close().catch((failure) => failures.push(failure));
        if (failures.length) throw failures[0];
      });
      body({ name, path, browser: () => launched });
    });
  }
}

// What may be asked for: the page's own file, the tests' own servers on this machine, and what
// the page makes itself (data: and blob: addresses); Firefox's own style sheet for HTML uses a
// data: address for a font. Anything else would be a page that needs more than itself.
function allowed(url, file) {
  const [scheme] = url.split(":");
  if (["data", "blob", "about"].includes(scheme)) return true;
  if (scheme === "file") return url.split("#")[0] === file;
  return /^https?:\/\/127\.0\.0\.1(:\d+)?\//.test(url);
}

// Firefox asks a web server for its icon by itself, whatever the page says.
const ownRequest = (url) => /^https?:\/\/[^/]+\/favicon\.ico$/.test(url);

// What goes wrong in PAGE (and in the frames and windows it opens), each said with where it was.
function watch(page, file, problems) {
  const at = () => page.url().split("#")[0];
  page.on("console", (message) => {
    if (["error", "warn", "warning", "assert"].includes(message.type())) {
      problems.push(`${message.type()} in the console: ${message.text()} (${message.location()?.url || at()})`);
    }
  });
  page.on("pageerror", (error) => problems.push(`uncaught: ${error.message} (${at()})`));
  page.on("request", (request) => {
    if (!allowed(request.url(), file)) problems.push(`asked for more than itself: ${request.url()}`);
  });
  page.on("requestfailed", (request) => {
    if (ownRequest(request.url())) return;
    problems.push(`a request failed: ${request.url().slice(0, 200)}: ${request.failure()?.errorText}`);
  });
  page.on("response", (response) => {
    if (response.status() >= 400 && !ownRequest(response.url())) problems.push(`a request was refused: ${response.status()} ${response.url()}`);
  });
  page.on("popup", (popup) => {
    if (!popup) return;
    watch(popup, file, problems);
    if (isChromium(popup)) saidBeforeWatched(popup, problems).catch(() => {});
  });
}

// Chromium hands over a window the page opens once its script has begun: what it said before
// that, the console's messages so far, it gives again to a session that asks for them.
async function saidBeforeWatched(popup, problems) {
  const session = await popup.createCDPSession();
  const add = (problem) => { if (!problems.includes(problem)) problems.push(problem); };
  session.on("Runtime.consoleAPICalled", ({ type, args, stackTrace }) => {
    if (["error", "warning", "assert"].includes(type)) {
      const text = args.map((arg) => arg.value ?? arg.description ?? "").join(" ");
      add(`${type === "warning" ? "warn" : type} in the console: ${text} (${stackTrace?.callFrames[0]?.url || popup.url().split("#")[0]})`);
    }
  });
  session.on("Runtime.exceptionThrown", ({ exceptionDetails }) => {
    add(`uncaught: ${exceptionDetails.exception?.description?.split("\n")[0] ?? exceptionDetails.text} (${popup.url().split("#")[0]})`);
  });
  await session.send("Runtime.enable");
  await session.detach();
}

// Opens ADDRESS (a file: or http: address, with its # part) in a new tab of BROWSER (newTab():
// in a context of its own when CONTEXT, newTab's options, is given) at VIEWPORT, runs
// BEFORELOAD(page, context) before it is loaded and, unless ENGINE is false, waits for the
// page's engine; with LOAD false the test loads it itself. PAGE is the page file, whose address
// is the only file: address it may ask for (by default ADDRESS's own). close() closes the tab and
// fails on whatever went wrong in it, naming ADDRESS; problems() is what went wrong so far.
export async function openPage(browser, address, { viewport = { width: 1366, height: 768 }, context,
                                                   beforeLoad, engine = true, load = true, page: file } = {}) {
  const tab = await newTab(browser, context);
  const problems = [];
  watch(tab.page, file ?? address.split("#")[0], problems);
  let closed = false;
  const opened = {
    page: tab.page,
    context: tab.context,
    problems: () => [...problems],
    async close() {
      open.delete(opened);
      if (closed) return;
      closed = true;
      await tab.close();
      assert.deepEqual(problems, [], `${address}: what went wrong in the page`);
    },
  };
  open.add(opened);
  if (viewport) await tab.page.setViewport(viewport);
  if (beforeLoad) await beforeLoad(tab.page, tab.context);
  if (!load) return opened;
  await tab.page.goto(address);
  await tab.settled?.();
  if (engine) await waitForEngine(tab.page);
  return opened;
}
