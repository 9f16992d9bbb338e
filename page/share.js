// The class view's QR code: from a web address, the run's link with its questions, for phones to
// open. Drawn from qrcode-generator's matrix, one square a dark module.

import qrcode from "../tests/node_modules/qrcode-generator/dist/qrcode.mjs";
import { chosenSteps, fromWeb, linkOf } from "./teaching.js";

const SVG = "http://www.w3.org/2000/svg";
const QUIET = 4;  // the light border a reader needs, in modules
const byId = (id) => document.getElementById(id);

// The matrix for a text: rows of booleans, true for a dark module. Medium error correction, the
// smallest version that holds it.
export function qrMatrix(text) {
  const code = qrcode(0, "M");
  code.addData(text, "Byte");
  code.make();
  const n = code.getModuleCount();
  return Array.from({ length: n }, (unused, row) => Array.from({ length: n }, (unused2, col) => code.isDark(row, col)));
}

// The address a phone opens, or null from disk, where no phone can reach it: the questions the
// address asks ("all" among them), or with none there the panel's.
export const sharedAddress = (s) => (fromWeb() ? linkOf(s.run, s.ask ?? chosenSteps(s), s.links) : null);

const drawn = { address: null };

export function drawShare(s) {
  const address = s.view === "class" && !s.waiting ? sharedAddress(s) : null;
  byId("qr-show").hidden = address === null;
  const dialog = byId("qr-dialog");
  const open = address !== null && s.qrOpen;
  if (open && !dialog.open) dialog.showModal();
  if (!open && dialog.open) dialog.close();
  if (address === null || drawn.address === address) return;
  drawn.address = address;
  const matrix = qrMatrix(address);
  const size = matrix.length + 2 * QUIET;
  const svg = document.createElementNS(SVG, "svg");
  svg.setAttribute("viewBox", `0 0 ${size} ${size}`);
  svg.setAttribute("shape-rendering", "crispEdges");
  svg.setAttribute("aria-hidden", "true");
  const back = document.createElementNS(SVG, "rect");
  Object.entries({ width: size, height: size, fill: "#ffffff" }).forEach(([key, value]) => back.setAttribute(key, value));
  // Each row's dark modules as one path of unit squares.
  const path = document.createElementNS(SVG, "path");
  path.setAttribute("fill", "#000000");
  path.setAttribute("d", matrix.flatMap((row, y) => row.map((dark, x) =>
    (dark ? `M${x + QUIET} ${y + QUIET}h1v1h-1z` : ""))).join(""));
  svg.append(back, path);
  byId("qr-code").replaceChildren(svg);
  byId("qr-code").dataset.address = address;
  byId("qr-address").textContent = address;
}
