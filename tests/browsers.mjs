// Debian's Chromium and Firefox ESR, driven by puppeteer-core (installed by `npm ci --prefix
// tests`), which downloads no browser of its own. Shared by the page's browser test and its
// benchmark.
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";

const require = createRequire(import.meta.url);
export const puppeteer = require("puppeteer-core");
export const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

export const BROWSERS = {
  chromium: "/usr/bin/chromium",
  firefox: "/usr/bin/firefox-esr",
};

export function launch(name, executablePath = BROWSERS[name]) {
  if (name === "firefox") {
    return puppeteer.launch({ browser: "firefox", executablePath, headless: true });
  }
  // A machine without a network: nothing of Chromium's own should try to reach one.
  return puppeteer.launch({
    browser: "chrome", executablePath, headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-quic",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
}

// The lesson's step data as the page holds it, each step with its lists and all written so far:
// the block is compact (each step [line, code, what it wrote, zh, en, its lists where they
// changed, 1 for the pause], a node [name, value] or [name, value, 1] for a ghost).
export function lessonData(pagePath) {
  const block = readFileSync(pagePath, "utf8")
    .match(/<script id="lesson-steps" type="application\/json">\n([\s\S]*?)<\/script>/)[1];
  const data = JSON.parse(block);
  let written = "";
  let lists = [];
  data.steps = data.steps.map(([line, code, wrote, zh, en, changed, pause]) => {
    written += wrote;
    if (changed) {
      lists = changed.map(([name, nodes]) => ({
        name, nodes: nodes.map(([node, value, ghost]) => (ghost ? { node, value, ghost: true } : { node, value })),
      }));
    }
    return { line, code, lists, console: written, ...(pause ? { pause: true } : {}), zh, en };
  });
  return data;
}
