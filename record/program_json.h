// A program's tree as JSON, the one form in which statements cross between the page and the
// engine: an array of statement objects, each {"operation": 4, "list": 0, "other": 0, "value": 7,
// "position": 2, "from": 0, "count": 0, "iterator": "it", "to": 0}, a position, a node or a
// range's end given as an index, at_begin, at_end or the name of an iterator held, and the
// iterator as its name (left out where the statement names none). A key left out is 0.

#ifndef LIST_DEMO_PROGRAM_JSON_H
#define LIST_DEMO_PROGRAM_JSON_H

#include "json.h"
#include "statement.h"

#include <string>

// The most JSON of a program the engine takes, in bytes: max_statements + 1 statements of the
// longest text max_text allows, with room for their keys.
const int max_json = 4 * max_text;

// The statement as an object, its iterators by their names.
void write_statement(Json& out, const Statement& statement, const Names& names);

// The program in the text, at most most statements, its names in the order the statements first
// use them; false, with program as far as it read, when the text is not such an array, has more,
// gives a field that is no int where an int is due, or names of more than max_text bytes in all.
bool read_program_json(const std::string& text, std::size_t most, ProgramNode& program);

#endif
