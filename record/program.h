// A learner's own program: the lists one and two, one made from the learner's numbers as the
// lesson makes it (or empty), then statements the learner chose, each run on the real lists and
// recorded. A statement whose precondition does not hold is not run: C++ does not say what it
// would do.

#ifndef LIST_DEMO_PROGRAM_H
#define LIST_DEMO_PROGRAM_H

#include "lesson.h"
#include "recorder.h"

#include <list>
#include <string>
#include <vector>

// What a statement calls. The numbers are the page's too.
enum Operation {
    op_push_back,
    op_push_front,
    op_pop_back,
    op_pop_front,
    op_insert,
    op_erase,
    op_resize,
    op_reverse,
    op_sort,
    op_sort_greater,  // sort(std::greater<int>())
    op_unique,
    op_remove,
    op_splice_all,  // splice(position, other)
    op_splice_one,  // splice(position, other, at(other, from))
    op_merge,
    op_swap,
    op_clear,
    op_print,         // print_list(list, p)
    op_endl,          // std::cout << std::endl, on no list
    op_insert_count,  // insert(position, n, value)
    op_resize_value,  // resize(n, value)
    op_assign,        // assign(n, value)
    // Iterators the program holds, by name.
    op_declare,         // std::list<int>::iterator it = one.begin();
    op_declare_unset,   // std::list<int>::iterator it;
    op_declare_find,    // std::list<int>::iterator it = std::find(one.begin(), one.end(), v);
    op_set,             // it = one.end();
    op_set_find,        // it = std::find(one.begin(), one.end(), v);
    op_pre_increment,   // ++it;
    op_pre_decrement,   // --it;
    op_post_increment,  // it++;
    op_post_decrement,  // it--;
    op_advance,         // std::advance(it, n);
    op_erase_set,       // it = one.erase(position);
    op_erase_range,     // erase(first, last)
    op_splice_range,    // splice(position, other, first, last)
    op_write,           // *it = v;
    op_print_value,     // std::cout << *it;
    operation_count
};

// at(list, k), with which spell() writes a position other than begin() and end(): its definition
// in the program to take away.
extern const char at_definition[];

// Positions other than an index: one.begin() and one.end(), and an iterator the program holds,
// by its place in the program's names: named(0), named(1)...
const int at_begin = -2;
const int at_end = -1;
inline int named(int name)
{
    return -3 - name;
}
inline bool is_held(int position)
{
    return position <= named(0);
}
inline int name_of(int position)
{
    return -3 - position;
}
// The iterators a program may hold at once: the lesson's p and three of the learner's.
const int max_iterators = 4;

struct Statement {
    int operation;
    int list;      // 0 for one, 1 for two: whose member it calls, or what print_list prints; 0 for
                   // a statement on no list
    int other;     // the list given to splice, merge and swap
    int value;     // what push_back, push_front, insert, remove, resize(n, v) and assign take
    int position;  // insert, erase and splice: an index from begin(), at_begin or at_end
    int from;      // splice of one node: the node's index in other
    int count;     // resize, assign and insert(pos, n, v): how many nodes; advance: how far
    int iterator;  // the iterator it declares, sets, moves or reads through: its place in the
                   // program's names
    int to;        // erase(first, last) and splice(pos, other, first, last): last, in the list of
                   // first
};

// Why a statement is not run. The page says it in the reader's language.
enum Refusal {
    runs,
    malformed,             // no such operation or list
    empty_list,            // pop_back or pop_front on an empty list
    past_the_end,          // a position beyond end()
    erase_end,             // erase at end(), where there is no node
    no_such_node,          // splice of one node that other does not have
    splice_into_self,      // splice of a whole list into itself
    merge_unsorted,        // merge with a list that is not in ascending order, or into one
    merge_self,            // merge of a list with itself
    negative_size,         // a count below zero
    too_many_nodes,        // more than max_nodes in the two lists
    too_many_statements,   // more than max_statements
    undeclared,            // an iterator no statement before has declared
    name_taken,            // a declaration of a name already declared
    too_many_iterators,    // more than max_iterators declared
    unset_iterator,        // an iterator declared without a value, used before one is given
    invalid_iterator,      // an iterator whose node was destroyed, or that a statement invalidated
    other_lists_iterator,  // an iterator of the other list where the list's own is needed
    increment_end,         // ++ or advance past end()
    decrement_begin,       // -- or advance before begin()
    not_a_node,            // *, erase or splice of one node at end(), where there is no node
    bad_range,             // a range whose last cannot be reached from its first
    splice_range_into_itself  // a splice of a range into its own list at a position inside it
};

// The names a program gives its iterators, in the order a statement's fields refer to them.
typedef std::vector<std::string> Names;

// A sentence in Chinese and in English.
struct Said {
    std::string zh;
    std::string en;
};

// A statement about to run, on its list and the list it names besides (its list where it names
// none), with how many nodes the two lists hold and where print_list writes.
struct Call {
    const Statement& statement;
    std::list<int>& list;
    std::list<int>& other;
    int nodes;
    Console& console;
    // The positions it takes, as iterators into their lists, once check() has found them sound.
    std::list<int>::iterator position;
    std::list<int>::iterator from;
    std::list<int>::iterator to;
    // The iterator it declares, sets, moves or reads through.
    std::list<int>::iterator* iterator;
};

// One row per operation: all that the program knows of it.
//   name      the key by which the page knows it, in its words, reasons and beliefs
//   label     how the builder's menu shows it
//   form      how C++98 spells it, and so how it is read: a capital letter is what the statement
//             takes, L its list, O the other list, P a position in L, F a node of O (at(O, k)),
//             T the end of a range that starts at F, or at P where there is no F, V a value, N a
//             count, C print_list's cursor (p, or any list's begin() or end()), I an iterator the
//             program holds, D the name of one it declares, and Q a position in any list, which
//             becomes the statement's list, or an iterator held, copied
//   include   the header a program that calls it needs besides <list> and <cstdlib>
//   refuses   its precondition, beyond a position lying in its list: why it may not run, or runs
//   run       what it does to the lists
//   rule      what it is for, with its cost, in the program's names
struct OperationFacts {
    const char* name;
    const char* label;
    const char* form;
    const char* include;
    Refusal (*refuses)(const Call& call);
    void (*run)(Call& call);
    Said (*rule)(const Statement& statement, const Names& names);
};
extern const OperationFacts operation_facts[operation_count];

// What an operation takes besides its list, in the order it takes them, from its form: any of
// "position", "value", "count", "other", "from", "to", "iterator" and "name" (an iterator it
// declares), space-separated.
std::string takes(const OperationFacts& facts);
// Whether the operation is a list's member, or print_list's: it names a list.
bool on_list(const OperationFacts& facts);

const int max_nodes = 64;
const int max_statements = 40;
const int max_numbers = 12;
// The most of a program's text that the engine reads, in bytes: 40 statements with room for spaces.
const int max_text = 4096;

// A position in list as spell() writes it: "one.begin()", "one.end()", "at(one, 2)" or the name
// of an iterator held.
std::string position_text(int position, const std::string& list, const Names& names = Names());

// The statement as C++98 spells it, one line of main: "one.insert(at(one, 2), 7);". at(list, k)
// is the program's own: the iterator k nodes after list.begin().
std::string spell(const Statement& statement, const Names& names = Names());

// The key by which the page knows a refusal: "empty_list".
const char* refusal_key(Refusal refusal);

// Why a program's text did not read.
enum ReadError {
    read_all,
    unreadable,            // not a statement this page runs
    out_of_range,          // a value or count that is no int
    other_lists_position,  // an iterator of another list than the one whose member takes it
    no_semicolon,          // the last statement has no ";"
    too_many,              // more than max_statements
    reserved_name          // a declaration of a name C++ or the program keeps for itself
};

// The statements of a program's text, in order, up to the first that does not read, and why it
// did not: the piece (spaces trimmed), the number out of range, or the list and the position
// that is not its own.
struct Reading {
    std::vector<Statement> statements;
    ReadError error;
    std::string text;
    std::string list;
    std::string position;
    Names names;  // those the statements give their iterators, after those it was given
};

// Reads "one.push_back(7); one.sort(); std::cout << std::endl;": each statement ends in ";" and
// may have spaces wherever C++ allows them (not inside a name or a number).
// print_list's cursor may be p, as in the lesson, or any list's begin() or end(): it sets its own
// copy before reading it. A number is read as the page's number field reads one: a sign if any
// (+ or -, full-width, or U+2212), then decimal digits, ASCII or full-width, with no 0 before
// another digit (C++ would read 010 as octal); a value or a count out of int's range is an error.
// The most negative int may be written as its digits or as C++98 must spell it, -2147483647 - 1.
// The names of iterators are taken from names, and any new ones added after them.
Reading read_program(const std::string& text, const Names& names = Names());

// The key by which the page knows why a program did not read: "unreadable".
const char* read_error_key(ReadError error);

// What happened: how many statements ran, and why the next did not (runs if all ran), with the
// step after which the refused one would have stood.
struct Outcome {
    std::size_t ran;
    Refusal refusal;
    std::size_t first;   // the step of the first statement
    std::size_t before;  // the step before the refused statement
    // For a refusal of an iterator: its name, and for an invalid one the statement (from 0)
    // that invalidated it.
    std::string iterator;
    int invalidated_by;
};

// Makes one from num (none at all: one stays empty and there is no num) and an empty two, runs
// the statements in order until one is refused, then flushes and hands "pause" to the command
// interpreter, as the program to take away does. Records every statement with a note.
// The lesson's p is held from the start, at one.end(); a swap that finds it at an end() sets it to
// one.end() again, as the program to take away does. Each step records the iterators held.
Outcome run_program(Recorder& recorder, Console& console, const std::vector<int>* num,
                    const std::vector<Statement>& statements, const Names& names = Names());

#endif
