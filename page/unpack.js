// The engine's block, which the build compressed with gzip and wrote in base64.

const block = (id) => document.getElementById(id).textContent;

// A block's bytes, by Uint8Array.fromBase64 where the browser has it, else by a plain loop:
// Uint8Array.from(text, mapping) walks an iterator a character at a time, which took a phone's
// CPU 15 ms on the engine's 44 KB.
function bytesOf(id) {
  const text = block(id);
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text.replace(/\s+/g, ""));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// A block, as a Response to read it from.
export function unpack(id) {
  return new Response(new Blob([bytesOf(id)]).stream().pipeThrough(new DecompressionStream("gzip")));
}

// The engine's module, compiled from the page once, from the first call on (early.js makes it);
// rejected if the browser cannot compile it.
let compiling = null;
export function engineModule() {
  compiling ??= Promise.resolve().then(() => unpack("engine").arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes));
  return compiling;
}
