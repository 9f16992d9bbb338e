// The recorded steps as the page reads them (JSON).

#ifndef LIST_DEMO_STEPS_JSON_H
#define LIST_DEMO_STEPS_JSON_H

#include "json.h"
#include "recorder.h"

#include <cstddef>
#include <string>
#include <vector>

// One object a step: its statement, the lists after it (each node with its name, its value, and
// whether it is the ghost of a node the statement destroyed), what it cost (as [links, made,
// destroyed, copied, the links counted]), the iterators held, a print's walk (as the compact form
// writes it), all written so far, and the notes.
// lines gives each step the line of the source that holds its statement; empty, it gives none.
// The first line names the standard library that ran the statements; the second gives the numbers
// that one was made from (null when it started empty).
std::string steps_json(const std::vector<Step>& steps, const std::vector<std::size_t>& lines,
                       const std::vector<int>* numbers);

// The same steps in the page's compact form, each [line, code, op, wrote, zh, en, lists, pause,
// cost, iterators, walk]: the line of the source that holds its statement, what it does ("" for
// nothing the questions know), what it wrote (rather than all so far), its lists or 0 where they
// are the step before's, each node as [name, value] or, for a ghost, [name, value, 1], 1 for the
// pause or 0, what it cost, the iterators held, where there are any (0 for none before a walk), and
// for a print its walk: [list, [[node, wrote], ...]], each stop of print_list's cursor from begin()
// with what it wrote there, the last the head node's, ["", ""].
std::string compact_steps_json(const std::vector<Step>& steps,
                               const std::vector<std::size_t>& lines,
                               const std::vector<int>& numbers);

// The same keys of steps_json(), library, numbers and steps, written into the open object out.
void write_steps(Json& out, const std::vector<Step>& steps, const std::vector<std::size_t>& lines,
                 const std::vector<int>* numbers);

#endif
