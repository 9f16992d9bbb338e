// A learner's own program: the lists one and two, one made from the learner's numbers as the
// lesson makes it (or empty), then statements the learner chose, each run on the real lists and
// recorded. A statement whose precondition does not hold is not run: C++ does not say what it
// would do.
//
// Each idea has its own header:
//   statement.h   a statement, the program's tree of them, and the limits
//   operations.h  the operations' table, one row per operation, and the refusals' keys
//   tokens.h      the tokenizer of a program's text
//   parser.h      the parser, which reads a text into the program's tree
//   spelling.h    how C++98 spells a statement, from its operation's form
//   checks.h      whether a statement may run
//   notes.h       what a statement did, in both languages
//   runner.h      the run of a program's tree
//   program_json.h  the program's tree as JSON, as the engine takes it and gives it back

#ifndef LIST_DEMO_PROGRAM_H
#define LIST_DEMO_PROGRAM_H

#include "operations.h"
#include "parser.h"
#include "runner.h"
#include "spelling.h"
#include "statement.h"

#endif
