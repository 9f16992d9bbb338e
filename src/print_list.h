#ifndef LIST_DEMO_PRINT_LIST_H
#define LIST_DEMO_PRINT_LIST_H

#include <list>

// Written after every element, by print_list and by the output-stream iterator alike. A const
// array at namespace scope is local to each source file that includes it, so it is defined here.
const char element_separator[] = " ";

// Writes each element of list to std::cout, first to last, as its decimal text followed by
// element_separator. Writes no line end and does not flush. The list is only read.
// cursor is the loop variable: it is set to list.begin() before use, so any iterator that may be
// copied will do, even one into another list or (from C++11 on) a value-initialized one that
// belongs to no list; the caller's copy is left as it was.
void print_list(std::list<int>& list, std::list<int>::iterator cursor);

#endif
