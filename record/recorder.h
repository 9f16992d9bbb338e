// The recorder: after each statement that runs on real lists, it records what the program has
// written so far and which nodes each watched list holds. A node is known by its element's
// address, which stays with the node for its whole life, so the record shows which nodes a
// statement moved and which it destroyed. The native drawing program and the page's WebAssembly
// engine both record through it.

#ifndef LIST_DEMO_RECORDER_H
#define LIST_DEMO_RECORDER_H

#include <cstddef>
#include <list>
#include <string>
#include <vector>

// A list node, known by the address of the element it holds.
struct Node {
    const int* address;
    std::string name;
    std::size_t list;  // the watched list it was made for: the first it was seen in
};

// A node as one step shows it: in a list, or as the ghost of a node that the step destroyed, in
// the place where it stood.
// The value is read from the node at every step, not remembered from its first.
struct Shown {
    const Node* node;
    int value;
    bool ghost;
};

// One list after one step: its nodes from the head, ghosts among them.
struct ListState {
    std::string list_name;
    std::vector<Shown> nodes;
};

// An iterator the program holds, as a step leaves it.
struct HeldIterator {
    std::string name;
    std::string list;  // the list it belongs to, or for end() whose end it is; empty while unset
    std::string node;  // the node it points at, or for an invalid one pointed at; empty at end()
    bool valid;
};

// Where print_list's cursor stands on one turn of its loop, and what that turn wrote: a node, or
// the head node ("") once cursor equals end(), where the loop ends and writes nothing.
struct WalkStop {
    std::string node;
    std::string wrote;
};

// An int of a learner's program in scope at a step: with its value once it has one.
struct IntShown {
    std::string name;
    bool set;
    int value;
};

struct Step {
    std::string code;     // the statement, as the lesson spells it
    std::string zh;       // what it did to the nodes and what it cost, in Chinese
    std::string en;       // and in English
    std::string console;  // all that the statements have written so far
    // What the statement does, for the page's questions: a learner's operation as the builder
    // names it (push_back, unique, print...), or copy, heading, flush or pause; empty for one that
    // makes a list, an array or an iterator.
    std::string operation;
    bool paused = false;  // the statement hands "pause" to the command interpreter
    std::vector<ListState> lists;
    std::vector<HeldIterator> iterators;  // a learner's program: every iterator it holds
    // A program with loops: the line in the learner's text (0 for none), the pass of each loop
    // around the step, outermost first, from 1, and the ints in scope.
    int source_line = 0;
    std::vector<int> passes;
    std::vector<IntShown> ints;
    // A print: the list it printed and its cursor's stops, from begin() to the head node.
    std::string walk_list;
    std::vector<WalkStop> walk;
    // Set on the steps that are rows of the picture: the heading the program prints, or none.
    bool row = false;
    std::string heading;
    std::string meaning;
};

// What a statement cost, read off the lists before it and after it, never from what the
// operation is. A list is drawn as a C++ library builds one: a circle of nodes through a head
// node, which end() points at, each node linked to the next and to the one before (prev). A link
// is counted where it points elsewhere now, or where it is new: a node's that the statement made,
// or a head node's of a list the statement made.
struct Cost {
    int links = 0;
    int made = 0;       // nodes
    int destroyed = 0;  // nodes: the ghosts of the step after
    int copied = 0;     // values written into nodes: into each node made, and each that changed
    // The links counted, as "one a next" or "two end prev": the list, the node (end for its head
    // node) and which of its links.
    std::vector<std::string> changed;
};
Cost cost(const std::vector<ListState>& before, const std::vector<ListState>& after);

class Recorder {
  public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // From now on, every step shows list under its name, the last step too. Its nodes are named,
    // when first seen, by letters in turn: "xyz" names them x, y, z, x1, y1, z1, x2 and so on.
    void watch(const std::string& name, const std::list<int>& list, const std::string& letters);
    // No node is named as one of these, the iterators a program names: a name it would take goes
    // to the node after it.
    void avoid(const std::vector<std::string>& names);

    // Records the statement that has just run, with what has been written so far and the lists
    // as they are now. A node that was in a list at the last step and is in none now has been
    // destroyed: it is shown once more, as a ghost, after the node that stood before it. (A node
    // made by the same statement at the same address would pass for the old one.)
    void ran(const std::string& code, const std::string& console, bool paused = false);

    // What the last statement did, in Chinese and in English.
    void note(const std::string& zh, const std::string& en);

    // Names what the last statement does.
    void operation(const std::string& name);

    // The iterators the program holds after the last statement.
    void iterators(const std::vector<HeldIterator>& held);

    // Where the last step stands in a program with loops: its line, the loops' passes, the ints.
    void at_source(int line, const std::vector<int>& passes, const std::vector<IntShown>& ints);

    // The last statement printed list: its walk, from begin() to end(), as print_list walks it.
    void walk(const std::list<int>& list);

    // Makes the last step a row of the picture.
    void row(const std::string& heading, const std::string& meaning);

    // The name of the node that holds the element at address, in a list now; "" for none.
    [[nodiscard]] std::string name_at(const int* address) const;

    [[nodiscard]] const std::vector<Step>& steps() const
    {
        return steps_;
    }

  private:
    struct Watched {
        std::string name;
        const std::list<int>* list;
        std::string letters;
        int named;  // how many of its nodes have been named
    };

    ListState as_it_is(std::size_t watched);
    const Node* known(const int* address, std::size_t watched);

    std::vector<Watched> watched_;
    std::vector<std::string> avoided_;
    std::list<Node> nodes_;  // a list, so that the pointers to its nodes stay valid
    // The live nodes by address. A run has few nodes, so a plain vector does; the page's engine is
    // the smaller for it.
    std::vector<const Node*> live_;
    std::vector<Step> steps_;
};

// The decimal text of value, as a stream writes an int. (The engine has no streams.)
std::string decimal(int value);

#endif
