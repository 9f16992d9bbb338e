// The runner: a learner's program walked statement by statement on real lists, each checked
// first, each recorded with its note, and every iterator held kept up to date.

#ifndef LIST_DEMO_RUNNER_H
#define LIST_DEMO_RUNNER_H

#include "lesson.h"
#include "operations.h"
#include "recorder.h"
#include "statement.h"

#include <cstddef>
#include <string>
#include <vector>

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
    // A program with loops: where it stopped (the line, and the pass of each loop around it,
    // outermost first) and why, naming the pass.
    int line;
    std::vector<int> passes;
    Said why;
};

// Makes one from num (none at all: one stays empty and there is no num) and an empty two, runs
// the program's statements in order until one is refused, then flushes and hands "pause" to the
// command interpreter, as the program to take away does. Records every statement with a note.
// The lesson's p is held from the start, at one.end(); a statement that invalidates each end()
// (swap) and finds it at one sets it to one.end() again, as the program to take away does. Each
// step records the iterators held.
//
// A program with loops is walked node by node: each statement run and each condition worked out
// is a step, recorded with its line, the loops' passes and the ints in scope. The walk stops at
// undefined behaviour (an iterator rule, front() or back() of an empty list, signed overflow, / or
// % by zero, an int read before it has a value) and past max_steps, keeping the steps before.
Outcome run_program(Recorder& recorder, Console& console, const std::vector<int>* num,
                    const ProgramNode& program);

#endif
