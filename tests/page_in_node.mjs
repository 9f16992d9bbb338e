// The page's modules, imported in Node: what they read of the page's document, its blocks, is read
// from the page file that the test is given (--page PAGE, or a first argument ending in .html), or
// else the committed docs/lesson.html. A test that imports a module of page/ imports this first,
// since imports run in order and facts.js reads the blocks as it loads.
import { readFileSync } from "node:fs";

const at = process.argv.indexOf("--page");
const given = at === -1 ? process.argv.find((arg) => arg.startsWith("--page="))?.slice("--page=".length)
  : process.argv[at + 1];
const page = given ?? process.argv.slice(2).find((arg) => arg.endsWith(".html")) ??
  new URL("../docs/lesson.html", import.meta.url);
if (!globalThis.document) {
  const html = readFileSync(page, "utf8");
  const block = (id) => {
    const found = html.match(new RegExp(`<script id="${id}" type="[^"]*"[^>]*>\\n([\\s\\S]*?)</script>`));
    if (!found) throw new Error(`the page has no block ${id}`);
    return found[1];
  };
  globalThis.document = { getElementById: (id) => ({ textContent: block(id) }) };
}
