// The lesson's statements, as src/main.cpp has them, run on real lists and recorded one by one,
// on the lesson's own numbers or on a learner's.

#ifndef LIST_DEMO_LESSON_H
#define LIST_DEMO_LESSON_H

#include "recorder.h"

#include <list>
#include <string>
#include <vector>

// What the lesson's output statements do. The native drawing program writes through the lesson's
// own print_list and a real std::ostream_iterator into a captured std::cout; the page's engine,
// which has no streams, writes the same text itself.
class Console {
  public:
    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    virtual ~Console() = default;

    virtual void print_list(std::list<int>& list, std::list<int>::iterator cursor);
    // std::copy(first, last, pp), pp being an output-stream iterator with element_separator.
    virtual void copy(std::list<int>::iterator first, std::list<int>::iterator last);
    virtual void write(const char* text);  // std::cout << text
    virtual void end_line();               // std::cout << std::endl
    virtual int finish_listing();
    // Everything written so far.
    virtual std::string text();

  private:
    std::string text_;
};

// The statement that declares num, as the lesson would spell it with these numbers. The most
// negative int is written as an expression: its digits alone are not an int literal.
std::string num_statement(const std::vector<int>& num);

// Runs the lesson's statements, in the lesson's order, with num in place of the lesson's numbers
// (at least one), and records each with what it did.
void run_lesson(Recorder& recorder, Console& console, const std::vector<int>& num);

// The letters that name the nodes made for one and for two, in turn: a to w, then a1 to w1, and
// x, y, z, then x1, y1, z1.
extern const char one_letters[];
extern const char two_letters[];

// The lesson's own numbers.
std::vector<int> lesson_numbers();

#endif
