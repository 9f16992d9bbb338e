// A statement of a learner's program as the engine holds it, with the names it uses and the
// limits a program keeps within.

#ifndef LIST_DEMO_STATEMENT_H
#define LIST_DEMO_STATEMENT_H

#include <string>
#include <vector>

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
const int max_nodes = 64;
const int max_statements = 40;
const int max_numbers = 12;
// The most of a program's text that the engine reads, in bytes: 40 statements with room for spaces.
const int max_text = 4096;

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

// The names a program gives its iterators, in the order a statement's fields refer to them.
typedef std::vector<std::string> Names;

// A sentence in Chinese and in English.
struct Said {
    std::string zh;
    std::string en;
};

// A program as a tree: the program node holds its statement nodes in order, each with where its
// text starts (line and column from 1; 0 for one that was never text), and the names its
// statements' iterators refer to by place.
struct StatementNode {
    Statement statement;
    int line;
    int column;
};
struct ProgramNode {
    std::vector<StatementNode> statements;
    Names names;
};

// A program of these statements, which were never text.
ProgramNode program_of(const std::vector<Statement>& statements, const Names& names = Names());

#endif
