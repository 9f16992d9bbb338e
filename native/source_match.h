// Ties the recorded steps to the lesson's source: each step's statement must stand in
// src/main.cpp, in the same order.

#ifndef LIST_DEMO_SOURCE_MATCH_H
#define LIST_DEMO_SOURCE_MATCH_H

#include "recorder.h"

#include <cstddef>
#include <istream>
#include <vector>

// Sets at to the line of each step's statement, from 1. Returns false, with the reason on
// standard error, when the source does not hold the statements in this order, or holds a
// statement between them that is not one of them.
bool find_statements(std::istream& source, const std::vector<Step>& steps,
                     std::vector<std::size_t>& at);

#endif
