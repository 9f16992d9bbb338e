#ifndef LIST_DEMO_PRINT_LIST_H
#define LIST_DEMO_PRINT_LIST_H

#include <list>

// Written after every element, by print_list and by the output-stream iterator alike. Each source
// file that includes it gets its own copy; one shared copy (an inline variable) needs C++17.
constexpr char element_separator[] = " ";

// Writes each element of list to std::cout, first to last, as its decimal text followed by
// element_separator. Writes no line end and does not flush. The list is only read.
// cursor is the loop variable: it is set to list.begin() before use, so any iterator will do,
// even one that belongs to no list; the caller's copy is left as it was.
void print_list(std::list<int>& list, std::list<int>::iterator cursor);

#endif
