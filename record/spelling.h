// How C++98 spells a learner's statements: each from its operation's form, its slots filled.

#ifndef LIST_DEMO_SPELLING_H
#define LIST_DEMO_SPELLING_H

#include "statement.h"

#include <string>

// at(list, k), with which spell() writes a position other than begin() and end(): its definition
// in the program to take away.
extern const char at_definition[];

// The lists' names, by their numbers: "one", "two".
extern const char* const list_names[2];

// An int as C++ spells it: the most negative one as an expression, since its digits alone are
// not an int literal.
std::string literal(int value);

// A position in list as spell() writes it: "one.begin()", "one.end()", "at(one, 2)" or the name
// of an iterator held.
std::string position_text(int position, const std::string& list, const Names& names = Names());

// The name of the iterator a statement declares, sets, moves or reads through; "" for none.
std::string iterator_of(const Statement& statement, const Names& names);

// The statement as C++98 spells it, one line of main: "one.insert(at(one, 2), 7);". at(list, k)
// is the program's own: the iterator k nodes after list.begin().
std::string spell(const Statement& statement, const Names& names = Names());

#endif
