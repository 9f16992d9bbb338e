/*
 * Writes a list to std::cout in one pass; an empty list writes nothing.
 */
#include "print_list.h"

#include <iostream>

void print_list(std::list<int>& list, std::list<int>::iterator cursor)
{
    for (cursor = list.begin(); cursor != list.end(); ++cursor) {
        std::cout << *cursor << element_separator;
    }
}
