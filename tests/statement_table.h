// A statement of every operation and how C++98 spells it, which the spelling and the reading are
// tested on, its iterators by their places in names: p, it and q.

#ifndef LIST_DEMO_STATEMENT_TABLE_H
#define LIST_DEMO_STATEMENT_TABLE_H

#include "program.h"

#include <climits>

// Pairs hand-written statements with their exact text, so that the same rows can be checked in
// more than one direction. One test spells each statement and compares it with its text; another
// writes the rows as JSON, reads them back and spells them again. Both resolve iterators through
// the shared list of names, so rows and names have to change together. Two statements can also be
// compared directly, field by field.
inline bool same(const Statement& a, const Statement& b)
{
    // The operations are compared first, so looking up a's row serves for b too. Iterators may
    // differ where that row says the operation names none: the 0 in such a statement is only
    // filler, though 0 is also p's place.
    return a.operation == b.operation && a.list == b.list && a.other == b.other &&
           a.value == b.value && a.position == b.position && a.from == b.from &&
           a.count == b.count && a.to == b.to &&
           (a.iterator == b.iterator || !names_iterator(operation_facts[a.operation]));
}

// The text is matched character for character, spaces and closing semicolon included.
struct Spelled {
    Statement statement;
    const char* text;
};
// Values follow the order operation, list, other, value, position, from, count, iterator, to. So
// {op_splice_range, 0, 1, 0, named(1), named(2), 0, 0, at_end} puts before it, in one, the nodes
// of two from q to two.end(). With a single list involved, other repeats list. INT_MIN is spelled
// as a subtraction because 2147483648 does not fit an int before the minus applies. A new
// operation needs a row here, or the test of the table's completeness fails.
inline const Spelled spelled[] = {
    {{op_push_back, 0, 0, INT_MIN, 0, 0, 0, 0, 0}, "one.push_back(-2147483647 - 1);"},
    {{op_push_front, 1, 1, 7, 0, 0, 0, 0, 0}, "two.push_front(7);"},
    {{op_pop_back, 0, 0, 0, 0, 0, 0, 0, 0}, "one.pop_back();"},
    {{op_pop_front, 1, 1, 0, 0, 0, 0, 0, 0}, "two.pop_front();"},
    {{op_insert, 0, 0, -3, 2, 0, 0, 0, 0}, "one.insert(at(one, 2), -3);"},
    {{op_insert, 1, 1, 4, at_begin, 0, 0, 0, 0}, "two.insert(two.begin(), 4);"},
    {{op_erase, 0, 0, 0, at_begin, 0, 0, 0, 0}, "one.erase(one.begin());"},
    {{op_resize, 1, 1, 0, 0, 0, 3, 0, 0}, "two.resize(3);"},
    {{op_reverse, 1, 1, 0, 0, 0, 0, 0, 0}, "two.reverse();"},
    {{op_sort, 0, 0, 0, 0, 0, 0, 0, 0}, "one.sort();"},
    {{op_sort_greater, 0, 0, 0, 0, 0, 0, 0, 0}, "one.sort(std::greater<int>());"},
    {{op_unique, 1, 1, 0, 0, 0, 0, 0, 0}, "two.unique();"},
    {{op_remove, 0, 0, 0, 0, 0, 0, 0, 0}, "one.remove(0);"},
    {{op_splice_all, 0, 1, 0, at_end, 0, 0, 0, 0}, "one.splice(one.end(), two);"},
    {{op_splice_one, 1, 0, 0, 1, 2, 0, 0, 0}, "two.splice(at(two, 1), one, at(one, 2));"},
    {{op_merge, 0, 1, 0, 0, 0, 0, 0, 0}, "one.merge(two);"},
    {{op_swap, 1, 0, 0, 0, 0, 0, 0, 0}, "two.swap(one);"},
    {{op_clear, 0, 0, 0, 0, 0, 0, 0, 0}, "one.clear();"},
    {{op_print, 1, 1, 0, 0, 0, 0, 0, 0}, "print_list(two, p);"},
    {{op_endl, 0, 0, 0, 0, 0, 0, 0, 0}, "std::cout << std::endl;"},
    {{op_insert_count, 1, 1, -2, at_end, 0, 3, 0, 0}, "two.insert(two.end(), 3, -2);"},
    {{op_resize_value, 0, 0, 9, 0, 0, 5, 0, 0}, "one.resize(5, 9);"},
    {{op_assign, 1, 1, 4, 0, 0, 2, 0, 0}, "two.assign(2, 4);"},
    // Iterators, by their places in names below: p, it and q.
    {{op_declare, 1, 1, 0, at_begin, 0, 0, 1, 0}, "std::list<int>::iterator it = two.begin();"},
    {{op_declare_unset, 0, 0, 0, 0, 0, 0, 2, 0}, "std::list<int>::iterator q;"},
    {{op_declare_find, 0, 0, 3, 0, 0, 0, 1, 0},
     "std::list<int>::iterator it = std::find(one.begin(), one.end(), 3);"},
    {{op_set, 0, 0, 0, at_end, 0, 0, 0, 0}, "p = one.end();"},
    {{op_set, 1, 1, 0, 2, 0, 0, 2, 0}, "q = at(two, 2);"},
    {{op_set, 0, 0, 0, named(0), 0, 0, 2, 0}, "q = p;"},
    {{op_declare, 0, 0, 0, named(2), 0, 0, 1, 0}, "std::list<int>::iterator it = q;"},
    {{op_set_find, 1, 1, -1, 0, 0, 0, 2, 0}, "q = std::find(two.begin(), two.end(), -1);"},
    {{op_pre_increment, 0, 0, 0, 0, 0, 0, 1, 0}, "++it;"},
    {{op_pre_decrement, 0, 0, 0, 0, 0, 0, 1, 0}, "--it;"},
    {{op_post_increment, 0, 0, 0, 0, 0, 0, 2, 0}, "q++;"},
    {{op_post_decrement, 0, 0, 0, 0, 0, 0, 2, 0}, "q--;"},
    {{op_advance, 0, 0, 0, 0, 0, -2, 1, 0}, "std::advance(it, -2);"},
    {{op_erase_set, 0, 0, 0, named(1), 0, 0, 1, 0}, "it = one.erase(it);"},
    {{op_erase_range, 1, 1, 0, named(1), 0, 0, 0, named(2)}, "two.erase(it, q);"},
    {{op_splice_range, 0, 1, 0, named(1), named(2), 0, 0, at_end},
     "one.splice(it, two, q, two.end());"},
    {{op_splice_range, 0, 0, 0, at_begin, 1, 0, 0, named(0)},
     "one.splice(one.begin(), one, at(one, 1), p);"},
    {{op_write, 0, 0, 9, 0, 0, 0, 1, 0}, "*it = 9;"},
    {{op_print_value, 0, 0, 0, 0, 0, 0, 2, 0}, "std::cout << *q;"},
    {{op_insert, 0, 0, 7, named(1), 0, 0, 0, 0}, "one.insert(it, 7);"},
    {{op_splice_one, 0, 1, 0, named(0), named(2), 0, 0, 0}, "one.splice(p, two, q);"},
};
// Order matters: iterator 1 and named(1) both mean "it", so reordering these changes what the rows
// spell.
inline const Names names = {"p", "it", "q"};

#endif
