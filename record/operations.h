// The operations a learner's statement may call: one row each, all that the program knows of it.
// The reader, the spelling, the checks, the runner, the notes and the page's facts all take what
// they know of an operation from its row.

#ifndef LIST_DEMO_OPERATIONS_H
#define LIST_DEMO_OPERATIONS_H

#include "lesson.h"
#include "statement.h"

#include <list>
#include <string>

// What a statement calls, in the order of the table's rows. The numbers are the page's too: a new
// one goes at the end. The key by which the page knows it is its name here.
#define LIST_DEMO_OPERATIONS(X)                                                                    \
    X(push_back)                                                                                   \
    X(push_front)                                                                                  \
    X(pop_back)                                                                                    \
    X(pop_front)                                                                                   \
    X(insert)                                                                                      \
    X(erase)                                                                                       \
    X(resize)                                                                                      \
    X(reverse)                                                                                     \
    X(sort)                                                                                        \
    X(sort_greater)                                                                                \
    X(unique)                                                                                      \
    X(remove)                                                                                      \
    X(splice_all)                                                                                  \
    X(splice_one)                                                                                  \
    X(merge)                                                                                       \
    X(swap)                                                                                        \
    X(clear)                                                                                       \
    X(print)                                                                                       \
    X(endl)                                                                                        \
    X(insert_count)                                                                                \
    X(resize_value)                                                                                \
    X(assign)                                                                                      \
    X(declare)                                                                                     \
    X(declare_unset)                                                                               \
    X(declare_find)                                                                                \
    X(set)                                                                                         \
    X(set_find)                                                                                    \
    X(pre_increment)                                                                               \
    X(pre_decrement)                                                                               \
    X(post_increment)                                                                              \
    X(post_decrement)                                                                              \
    X(advance)                                                                                     \
    X(erase_set)                                                                                   \
    X(erase_range)                                                                                 \
    X(splice_range)                                                                                \
    X(write)                                                                                       \
    X(print_value)

enum Operation {
#define LIST_DEMO_OPERATION(name) op_##name,
    LIST_DEMO_OPERATIONS(LIST_DEMO_OPERATION)
#undef LIST_DEMO_OPERATION
        operation_count
};

// The key by which the page knows an operation, in its words, reasons and beliefs: "push_back".
const char* operation_key(int operation);

// Why a statement is not run. The page says it in the reader's language, by its key.
#define LIST_DEMO_REFUSALS(X)                                                                      \
    X(runs)                                                                                        \
    X(malformed)            /* no such operation or list */                                        \
    X(empty_list)           /* pop_back or pop_front on an empty list */                           \
    X(past_the_end)         /* a position beyond end() */                                          \
    X(erase_end)            /* erase at end(), where there is no node */                           \
    X(no_such_node)         /* splice of one node that other does not have */                      \
    X(splice_into_self)     /* splice of a whole list into itself */                               \
    X(merge_unsorted)       /* merge with a list that is not in ascending order, or into one */    \
    X(merge_self)           /* merge of a list with itself */                                      \
    X(negative_size)        /* a count below zero */                                               \
    X(too_many_nodes)       /* more than max_nodes in the two lists */                             \
    X(too_many_statements)  /* more than max_statements */                                         \
    X(undeclared)           /* an iterator no statement before has declared */                     \
    X(name_taken)           /* a declaration of a name already declared */                         \
    X(too_many_iterators)   /* more than max_iterators declared */                                 \
    X(unset_iterator)       /* an iterator declared without a value, used before one is given */   \
    X(invalid_iterator)     /* one whose node was destroyed, or that a statement invalidated */    \
    X(other_lists_iterator) /* an iterator of the other list where the list's own is needed */     \
    X(increment_end)        /* ++ or advance past end() */                                         \
    X(decrement_begin)      /* -- or advance before begin() */                                     \
    X(not_a_node)           /* *, erase or splice of one node at end(), where there is no node */  \
    X(bad_range)            /* a range whose last cannot be reached from its first */              \
    X(splice_range_into_itself) /* a splice of a range into its own list at a position inside it   \
                                 */                                                                \
    X(loop_not_ended)           /* past max_steps, a loop has not ended */                         \
    X(empty_front)              /* front() or back() of an empty list */                           \
    X(overflow)                 /* an int's arithmetic past int's range */                         \
    X(divide_by_zero)           /* / or % by zero */                                               \
    X(unset_int)                /* an int read before it has a value */

enum Refusal {
#define LIST_DEMO_REFUSAL(name) name,
    LIST_DEMO_REFUSALS(LIST_DEMO_REFUSAL)
#undef LIST_DEMO_REFUSAL
};

// The key by which the page knows a refusal: "empty_list".
const char* refusal_key(Refusal refusal);

// What a form takes, each a slot written {name} in it, and the word by which the page's facts
// name it among what the operation takes ("" for one the builder does not ask for).
#define LIST_DEMO_SLOTS(X)                                                                         \
    X(list, "")             /* its list */                                                         \
    X(other, "other")       /* the other list */                                                   \
    X(position, "position") /* a position in its list */                                           \
    X(where, "position")    /* a position in any list, which becomes the statement's list, or  */  \
                            /* an iterator held, copied */                                         \
    X(from, "from")         /* a node of the other list, at(other, k) */                           \
    X(to, "to")             /* the end of a range that starts at from, or at position */           \
    X(value, "value")       /* a value */                                                          \
    X(count, "count")       /* a count */                                                          \
    X(cursor, "")           /* print_list's cursor: p, or any list's begin() or end() */           \
    X(iterator, "iterator") /* an iterator the program holds */                                    \
    X(name, "name")         /* the name of one it declares */

enum Slot {
#define LIST_DEMO_SLOT(name, word) slot_##name,
    LIST_DEMO_SLOTS(LIST_DEMO_SLOT)
#undef LIST_DEMO_SLOT
        slot_kinds
};

// Whether form[at] starts a slot, "{value}"; if so, which, and its length.
bool slot_at(const char* form, int at, Slot& slot, int& length);
// Whether the form has the slot.
bool has_slot(const char* form, Slot slot);

// What a statement does with the iterator it names.
enum HeldUse {
    no_iterator,
    declares,        // declares it, with a value
    declares_unset,  // declares it without one
    gives,           // gives it a value: it need only be declared
    uses,            // reads it or moves it: it must be set and valid
    advances         // moves it by its count: by 0 it neither reads it nor changes it
};

// Which iterators a statement invalidates though their nodes stay. Those whose nodes it destroys,
// or moves to the other list, the runner finds by itself.
enum Invalidates {
    keeps,           // none
    its_list_nodes,  // every iterator to a node of its list (assign gives the nodes new values)
    each_end         // each list's end(), which the standard does not carry over (swap)
};

// What the note on its step says besides its rule.
enum NoteKind {
    changes_note,  // the nodes made, destroyed and moved, and the iterators invalidated
    wrote_note,    // in place of a rule, what it wrote (print_list)
    exchange_note  // the changes, and which nodes each list holds now, those the other held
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

// One row per operation:
//   operation    its own number, which is its place in the table
//   label        how the builder's menu shows it
//   form         how C++98 spells it, and so how it is read, with a slot {name} for each thing
//                the statement takes (LIST_DEMO_SLOTS)
//   include      the header a program that calls it needs besides <list> and <cstdlib>
//   held         what it does with the iterator it names
//   invalidates  the iterators it invalidates whose nodes stay
//   note         what the note on its step says
//   unfixed      whether its step's answer cannot be worked out from what the page shows: the
//                standard does not fix it (assign), or the drawing does not show what decides it
//                (std::cout << *it)
//   refuses      its precondition, beyond a position lying in its list: why it may not run, or runs
//   run          what it does to the lists
//   rule         what it is for, with its cost, in the program's names
//   definition   what the program to take away defines before main for it to call, as at(list, k)
//                is defined for a position: a fixed predicate, say; "" (left out) for none
struct OperationFacts {
    Operation operation;
    const char* label;
    const char* form;
    const char* include;
    HeldUse held;
    Invalidates invalidates;
    NoteKind note;
    bool unfixed;
    Refusal (*refuses)(const Call& call);
    void (*run)(Call& call);
    Said (*rule)(const Statement& statement, const Names& names);
    const char* definition = "";
};
extern const OperationFacts operation_facts[operation_count];

// What an operation takes besides its list, in the order it takes them, from its form: any of
// "position", "value", "count", "other", "from", "to", "iterator" and "name" (an iterator it
// declares), space-separated.
std::string takes(const OperationFacts& facts);
// Whether the operation is a list's member, or print_list's: it names a list.
bool on_list(const OperationFacts& facts);
// Whether it names an iterator held or declares one.
bool names_iterator(const OperationFacts& facts);

#endif
