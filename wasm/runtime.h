// The engine's memory: operator new hands out a static arena in order, and a run takes all of it
// back when it starts.

#ifndef LIST_DEMO_ENGINE_RUNTIME_H
#define LIST_DEMO_ENGINE_RUNTIME_H

// Makes the whole arena free again: nothing allocated before it may be used after it.
void arena_reset();

#endif
