// The first of the page's modules to run: the engine starts compiling before the lesson's data is
// unpacked, and goes on while the first step is drawn.

import { engineModule } from "./unpack.js";

engineModule().catch(() => {});  // startEngine() says a failure
