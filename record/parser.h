// The parser: a program's text read into its tree by recursive descent over its tokens, its
// loops, conditions and ints around list statements matched against the operations' forms, up to
// the first that does not read, and why it did not.

#ifndef LIST_DEMO_PARSER_H
#define LIST_DEMO_PARSER_H

#include "statement.h"

#include <string>

// Why a program's text did not read.
#define LIST_DEMO_READ_ERRORS(X)                                                                   \
    X(read_all)                                                                                    \
    X(unreadable)           /* not a statement this page runs */                                   \
    X(out_of_range)         /* a value or count that is no int */                                  \
    X(other_lists_position) /* an iterator of another list than the one whose member takes it */   \
    X(no_semicolon)         /* the last statement has no ";" */                                    \
    X(too_many)             /* more than max_statements */                                         \
    X(reserved_name)        /* a declaration of a name C++ or the program keeps for itself */      \
    X(full_width)           /* a full-width mark where C++ wants its ASCII one */                  \
    X(expected)             /* not what C++ reads there: expected says what it wants */            \
    X(not_declared)         /* a name that is not declared where it is used */                     \
    X(redeclared)           /* a name declared twice in one scope, or in a for's init and body */  \
    X(not_in_loop)          /* break or continue outside a loop */                                 \
    X(not_run)              /* loops, conditions or ints, which the page reads but cannot run */

enum ReadError {
#define LIST_DEMO_READ_ERROR(name) name,
    LIST_DEMO_READ_ERRORS(LIST_DEMO_READ_ERROR)
#undef LIST_DEMO_READ_ERROR
};

// The key by which the page knows why a program did not read: "unreadable".
const char* read_error_key(ReadError error);

// The program a text holds, up to the first statement that does not read, and why it did not:
// the piece (spaces trimmed), the number out of range, or the list and the position that is not
// its own. The program's names are those its statements give their iterators, after those it was
// given.
struct Reading {
    ProgramNode program;
    ReadError error;
    std::string text;
    std::string list;
    std::string position;
    std::string wanted;  // for a full-width mark, in text: the ASCII one C++ wants
    // Where the reading stopped, from 1, for the errors that say so: expected, not_declared,
    // redeclared, not_in_loop and not_run. What C++ expected there is its text (";", ")") or
    // one of the words expression, statement, name, string, iterator, predicate1, predicate2.
    int line;
    int column;
    std::string expected;
};

// Whether a name is C++'s, or one the program to take away gives already: a keyword, a name
// kept for the implementation, or one of the program's own.
bool reserved(const std::string& name);

// Reads "one.push_back(7); one.sort(); std::cout << std::endl;": each statement ends in ";" and
// may have spaces wherever C++ allows them (not inside a name or a number).
// print_list's cursor may be p, as in the lesson, or any list's begin() or end(): it sets its own
// copy before reading it. A number is read as the page's number field reads one: a sign if any
// (+ or -, full-width, or U+2212), then decimal digits, ASCII or full-width, with no 0 before
// another digit (C++ would read 010 as octal); a value or a count out of int's range is an error.
// The most negative int may be written as its digits or as C++98 must spell it, -2147483647 - 1.
// The names of iterators are taken from names, and any new ones added after them. Comments are
// spaces, an empty statement (";;") is none, as C++ reads them; a full-width mark a Chinese
// keyboard gives ("；", "（"...) is an error that names it and the ASCII one C++ wants.
//
// Around and between the statements, loops and conditions as C++98 writes them: for, while, if
// with else, blocks, break and continue; int variables, declared with or without a value, set
// with = += -= *= ++ --; expressions with C++'s precedence; output chains of ints, *it, short
// ASCII strings and std::endl; one.erase(it++); and above the statements, predicates of one or
// two ints for remove_if and unique. Names are scoped as C++ scopes them.
Reading read_program(const std::string& text, const Names& names = Names());

// Whether the program is its list statements in order, with no loops, conditions or ints.
bool straight(const ProgramNode& program);

#endif
