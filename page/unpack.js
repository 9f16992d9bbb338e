// The engine's block, which the build compressed with gzip and wrote in base64, read and unpacked
// at once (by fflate, which the page bundles to make a package's zip too): DecompressionStream
// reads it only through a stream, whose tasks wait behind the parse of the rest of the page.

import { gunzipSync } from "../tests/node_modules/fflate/esm/browser.js";

// A block's bytes, by Uint8Array.fromBase64 where the browser has it, else by a plain loop:
// Uint8Array.from(text, mapping) walks an iterator a character at a time, which took a phone's
// CPU 15 ms on the engine's 44 KB.
function bytesOf(id) {
  const text = document.getElementById(id).textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text.replace(/\s+/g, ""));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The engine's module, compiled from the page once, from the first call on (first.js makes it,
// and the page's script takes the same from it), once parsed resolves: its block is in the page;
// rejected if the browser cannot compile it.
let compiling = null;
export function engineModule(parsed = Promise.resolve()) {
  compiling ??= window.listDemoFirst?.engine ??
    parsed.then(() => WebAssembly.compile(gunzipSync(bytesOf("engine"))));
  return compiling;
}
