// The notes on a learner's statements: what each did, in Chinese and in English, made from its
// operation's rule and from what the recorder saw.

#ifndef LIST_DEMO_NOTES_H
#define LIST_DEMO_NOTES_H

#include "checks.h"
#include "recorder.h"
#include "statement.h"

#include <string>
#include <vector>

// A count and its noun, in English: "1 node", "2 nodes".
std::string counted(int count, const std::string& noun);

// The note on a statement, from the record: its rule, then what it made, destroyed and moved
// between the lists, or for a print what it wrote; then what became of the iterators held before.
void note(Recorder& recorder, const Statement& statement, const Names& names,
          const std::vector<Before>& held_before, const std::vector<Held>& held_after);

#endif
