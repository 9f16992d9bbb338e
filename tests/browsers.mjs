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
