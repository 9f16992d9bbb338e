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
// The steps a program with loops may take: past them, its loop has not ended.
const int max_steps = 2000;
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

// What a program says beyond the list statements: loops, conditions, ints and output, each a
// node. A program of list statements alone, one after another, has none of them.
enum NodeKind {
    list_node,      // statements[statement], its value worked out from expression where it has one
    block_node,     // { body }
    if_node,        // if (expression) body[0] else otherwise[0]
    while_node,     // while (expression) body[0]
    for_node,       // for (init; expression; step) body[0]; a part left out is -1
    break_node,     // break;
    continue_node,  // continue;
    int_node,       // int ints[name] = expression; (-1: declared without a value)
    assign_node,    // ints[name] changed as op, a Change, by expression
    output_node,    // std::cout << each of items, an expression
    erase_next_node,  // lists[list].erase(names[name]++);
    predicate_node    // lists[list].remove_if(predicates[name]), or unique for op 1
};

// How an assignment changes its int: = += -= *= ++ --.
enum Change {
    set_change,
    add_change,
    subtract_change,
    multiply_change,
    increment_change,
    decrement_change
};

// An expression's kinds. An int is read from its slot in ints, an iterator by its name.
enum ExpressionKind {
    number_expression,     // value
    int_expression,        // ints[value]
    parameter_expression,  // a predicate's parameter: value 0 or 1
    element_expression,    // *names[value]
    size_expression,       // lists[value].size(), as an int
    empty_expression,      // lists[value].empty()
    front_expression,      // lists[value].front()
    back_expression,       // lists[value].back()
    begin_expression,      // lists[value].begin()
    end_expression,        // lists[value].end()
    iterator_expression,   // names[value]
    negate_expression,     // -left
    not_expression,        // !left
    binary_expression,     // left value right, value an Operator
    string_expression,     // strings[value], in an output
    endl_expression,       // std::endl, in an output
    first_expression,      // *lists[value].begin()
    last_expression        // *--lists[value].end()
};

enum Operator {
    plus_operator,
    minus_operator,
    times_operator,
    divide_operator,
    modulo_operator,
    less_operator,
    greater_operator,
    less_equal_operator,
    greater_equal_operator,
    equal_operator,
    not_equal_operator,
    and_operator,
    or_operator
};

struct Expression {
    int kind;
    int value;
    int left;  // expressions[left]; -1 for none
    int right;
};

struct TreeNode {
    int kind;
    int line;
    int column;
    int statement;  // list_node
    int name;
    int op;
    int list;
    int expression;  // the value or condition; -1 for none
    int init;        // for: nodes[init] and nodes[step]
    int step;
    std::vector<int> body;       // nodes
    std::vector<int> otherwise;  // nodes
    std::vector<int> items;      // output_node: expressions
    // As the learner wrote it: a simple statement with its ";", or an if's, a while's or a for's
    // condition.
    std::string code;
};

// A predicate written above the statements: bool name(int a, int b) { return expression; }.
struct Predicate {
    std::string name;
    Names parameters;
    int expression;
    int line;
    int column;
};

// A program read with loops, conditions or ints holds its order in top, the nodes of the top
// level; their list nodes hold the list statements. Without them top is empty and the program is
// its statements in order.
struct ProgramNode {
    std::vector<StatementNode> statements;
    Names names;
    std::vector<TreeNode> nodes;
    std::vector<int> top;
    std::vector<Expression> expressions;
    Names ints;  // one a declaration, so that two in different scopes are two
    std::vector<std::string> strings;
    std::vector<Predicate> predicates;
};

// A program of these statements, which were never text.
ProgramNode program_of(const std::vector<Statement>& statements, const Names& names = Names());

#endif
