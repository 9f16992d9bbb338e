// The checks: whether a statement may run on the lists and the iterators as they are, refusing
// what C++ leaves undefined or would not compile, and the call that runs it.

#ifndef LIST_DEMO_CHECKS_H
#define LIST_DEMO_CHECKS_H

#include "lesson.h"
#include "operations.h"
#include "statement.h"

#include <cstddef>
#include <list>
#include <string>
#include <vector>

// An iterator the program holds.
struct Held {
    std::string name;
    bool set;    // given a value, when declared or since
    bool valid;  // set, and not invalidated since
    int list;    // the list it belongs to, or whose end() it is
    std::list<int>::iterator it;
    const int* node;        // its element's address; null at end()
    std::string node_name;  // the node's name in the record
    int invalidated_by;     // the statement that invalidated it, from 0; -1 for none
};

// What the note needs of an iterator as it was before a statement. (A Held is not copied: the
// iterator of an invalid one is singular, and C++ does not let it be copied.)
struct Before {
    std::string name;
    bool valid;
    int list;
    const int* node;
};

// The lists and the iterators a program holds.
struct State {
    std::list<int>* lists[2];
    std::vector<Held> held;
    const Names& names;
    // Where the innermost scope's iterators start in held: one declared there may hide one of
    // its name declared before, in a scope around it.
    std::size_t scope = 0;
};

// The iterator of this name that the program holds, the innermost if two have it, or null.
Held* holding(State& state, const std::string& name);

// Why a statement may not run, and of which iterator.
struct Verdict {
    Refusal refusal;
    std::string iterator;
    int invalidated_by;
};

// Whether the statement may run on these lists and iterators, holding nodes in all: that it names
// an operation, lists and names, that each iterator it uses is sound and each position it takes
// lies in its list, the operation's precondition, and the cap on nodes. Makes the call, with the
// positions it takes.
Verdict check(const Statement& statement, State& state, int nodes, Console& console,
              std::vector<Call>& call);

#endif
