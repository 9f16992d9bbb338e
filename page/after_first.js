// The first of the page's modules to run. Where first.js has drawn the step, the rest of the
// script waits for the frame that shows it: evaluated at once, it would keep that frame from being
// painted for as long as it takes.

if (window.listDemoFirst?.drawn) await new Promise((go) => requestAnimationFrame(() => setTimeout(go)));
