// Programs with loops, run on the real lists: what they leave, what they write, each step's line
// and passes, and where undefined behaviour stops them.

#include "lesson.h"
#include "program.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// What one run of a program leaves, held by value: the recorder and the console that produced it
// are locals of walk and are gone once it returns.
struct Walked {
    // How the run ended: the refusal, its line and passes, how many steps came before it, and why
    // in Chinese and English.
    Outcome outcome;
    std::vector<Step> steps;
    std::string console;
};

// Reads text as a program, runs it with num and hands back everything the tests compare. Each call
// builds its own recorder and console, so no case sees lists, steps or output left by the case
// before.
Walked walk(const std::string& text, const std::vector<int>& num)
{
    // Stays in scope through the run, because run_program is given the program held inside it.
    const Reading reading = read_program(text);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns one. A text that is not read to its end is therefore reported here with its
    // position, and the run below still goes ahead.
    EXPECT_EQ(read_error_key(reading.error), std::string("read_all"))
        << text << " " << reading.line << ":" << reading.column << " " << reading.expected;
    Recorder recorder;
    Console console;
    // Fills the recorder and the console as it goes, so both are read only after it has returned.
    const Outcome outcome = run_program(recorder, console, &num, reading.program);
    return Walked{outcome, recorder.steps(), console.text()};
}

// A list's values at a step, "1 3".
std::string values(const Step& step, const std::string& list)
{
    // Stays empty when the list has no nodes to show, and also when the step holds no list of that
    // name, so an expected "" cannot tell the two apart.
    std::string out;
    for (const ListState& each : step.lists) {
        if (each.list_name != list) {
            continue;
        }
        for (const Shown& shown : each.nodes) {
            // A ghost entry stands among the nodes but does not count as a value: 1, a ghost 2 and
            // 3 give "1 3". The separator goes before each value but the first, so there is no
            // trailing space to allow for in the expected strings.
            if (!shown.ghost) {
                out += (out.empty() ? "" : " ") + std::to_string(shown.value);
            }
        }
    }
    return out;
}

const char* const erase_wrong =
    "for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it)\n"
    "    if (*it % 2 == 0) one.erase(it);";

// Programs that run to their end leave the lists and write what C++ would.
TEST(LoopRuns, RunToTheEndAsCppWould)
{
    const struct {
        const char* text;
        // The values one starts with; two starts empty.
        std::vector<int> num;
        // What one holds after the last step, written as values() writes it; "" means it ended
        // empty.
        const char* one;
        const char* two;
        // The whole console text, compared exactly, so trailing spaces and line feeds count: "0 1
        // 2 " ends in a space.
        const char* wrote;
    } cases[] = {
        {"std::list<int>::iterator it = one.begin();\n"
         "while (it != one.end()) { if (*it % 2 == 0) it = one.erase(it); else ++it; }",
         {1, 2, 3, 4},
         "1 3",
         "",
         ""},
        {"std::list<int>::iterator it = one.begin();\n"
         "while (it != one.end()) if (*it % 2 == 0) one.erase(it++); else ++it;",
         {2, 2, 3, 4},
         "3",
         "",
         ""},
        {"bool is_even(int x) { return x % 2 == 0; }\none.remove_if(is_even);",
         {1, 2, 3, 4},
         "1 3",
         "",
         ""},
        {"bool close(int a, int b) { return b - a < 2; }\none.unique(close);",
         {1, 2, 3, 7, 8},
         "1 3 7",
         "",
         ""},
        // The for's step runs after each pass, never before the first.
        {"for (int i = 0; i < 3; ++i) std::cout << i << \" \";", {1}, "1", "", "0 1 2 "},
        {"int sum = 0; int count = 0;\n"
         "for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it) {\n"
         "  sum += *it; count++; }\n"
         "std::cout << \"sum \" << sum << \" count \" << count << std::endl;",
         {5, -2, 7},
         "5 -2 7",
         "",
         "sum 10 count 3\n"},
        {"std::list<int>::iterator it = one.end();\n"
         "while (it != one.begin()) { --it; std::cout << *it << \" \"; }",
         {1, 2, 3},
         "1 2 3",
         "",
         "3 2 1 "},
        // && does not work out its right where its left is false: *it is never read at end().
        {"std::list<int>::iterator it = one.begin();\n"
         "while (it != one.end() && *it < 4) ++it;\n"
         "one.insert(it, 4);",
         {1, 2, 3},
         "1 2 3 4",
         "",
         ""},
        {"std::list<int>::iterator it = one.begin();\n"
         "while (it != one.end() && *it < 4) ++it;\n"
         "one.insert(it, 4);",
         {1, 5, 9},
         "1 4 5 9",
         "",
         ""},
        {"while (!one.empty()) { two.push_back(9); one.pop_front(); }", {1, 2}, "", "9 9", ""},
        {"for (int i = 1; i <= 3; ++i) two.push_front(i * i);\n"
         "while (!two.empty()) { one.push_back(two.back() - 1); two.pop_back(); }",
         {5},
         "5 0 3 8",
         "",
         ""},
        {"for (int i = 0; i < 10; ++i) { if (i == 5) break; if (i % 2 == 1) continue;\n"
         "  std::cout << i; }",
         {1},
         "1",
         "",
         "024"},
        {"int n = 7; { int n = 1; n += 10; std::cout << n << \" \"; } std::cout << n;",
         {1},
         "1",
         "",
         "11 7"},
        // A for's iterator ends with the loop: four loops never hold more than the limit.
        {"for (std::list<int>::iterator a = one.begin(); a != one.end(); ++a) {}\n"
         "for (std::list<int>::iterator a = one.begin(); a != one.end(); ++a) {}\n"
         "for (std::list<int>::iterator a = one.begin(); a != one.end(); ++a) {}\n"
         "for (std::list<int>::iterator a = one.begin(); a != one.end(); ++a) {}\n"
         "for (std::list<int>::iterator a = one.begin(); a != one.end(); ++a) {}",
         {1, 2},
         "1 2",
         "",
         ""},
        // An inner name hides an outer one until its scope ends. The inner it is erased; the
        // outer, at another node, stays valid and is read after the block.
        {"std::list<int>::iterator it = one.begin();\n"
         "{ std::list<int>::iterator it = one.end(); --it; one.erase(it); }\n"
         "std::cout << *it << \" \" << one.size(); ++it; one.erase(it);",
         {1, 2, 3},
         "1",
         "",
         "1 2"},
        {"int n = 4;\n"
         "for (std::list<int>::iterator n = one.begin(); n != one.end(); ++n) two.push_back(*n);\n"
         "for (int i = 0; i < 2; ++i) { int n = i * 10; two.push_back(n); }\n"
         "two.push_back(n);",
         {1, 2},
         "1 2",
         "1 2 0 10 4",
         ""},
        // The first and last elements, read through begin() and end().
        {"while (*one.begin() < *--one.end()) { two.push_back(*--one.end() - *one.begin());\n"
         "  one.pop_front(); }",
         {1, 4, 6, 9},
         "9",
         "8 5 3",
         ""},
        {R"(int q = -7 / 2; int r = -7 % 2; std::cout << q << " " << r << " " << 2 + 3 * 4;)",
         {1},
         "1",
         "",
         "-3 -1 14"},
    };
    for (const auto& each : cases) {
        const Walked walked = walk(each.text, each.num);
        // The keys are compared as text so that a failure names the refusal, and the English
        // reason is printed with it. A refused run does not end the test: the checks below and the
        // remaining cases still run.
        EXPECT_EQ(refusal_key(walked.outcome.refusal), std::string("runs"))
            << each.text << "\n"
            << walked.outcome.why.en;
        // The state after the whole program has run. back() needs at least one recorded step.
        const Step& last = walked.steps.back();
        // For unique(close) on 1 2 3 7 8, each value is compared with the last one kept: 2 - 1 is
        // below 2, so 2 goes; 3 - 1 is not, so 3 stays; 7 stays; 8 - 7 is, so 8 goes. That leaves
        // "1 3 7".
        EXPECT_EQ(values(last, "one"), each.one) << each.text;
        // In the case that starts from 1 4 6 9, the passes push 9 - 1, 9 - 4 and 9 - 6 while the
        // front is popped, giving "8 5 3"; the loop ends when 9 is both first and last and 9 < 9
        // is false.
        EXPECT_EQ(values(last, "two"), each.two) << each.text;
        // Integer arithmetic shows up here too: division truncates toward zero, so -7 / 2 is -3
        // and -7 % 2 is -1, and 2 + 3 * 4 is 14 because * binds tighter than +.
        EXPECT_EQ(walked.console, each.wrote) << each.text;
    }
}

// Undefined behaviour stops the run at the step where it would happen, with why, naming the
// pass; the steps before are kept.
TEST(LoopRuns, StopWhereBehaviourWouldBeUndefined)
{
    const struct {
        const char* text;
        std::vector<int> num;
        Refusal refusal;
        // The line of the expression that is undefined, counted from 1 in text, not the line of
        // the statement that led to it.
        int line;
        // One number for each loop around the stop, empty outside loops. A condition belongs to
        // the pass it decides, so front() > 0 on three positive values fails in pass 4. In the
        // doubling loop n is 1073741824 after 30 passes, and pass 31 would make it 2147483648, one
        // more than a 32-bit int holds.
        std::vector<int> passes;
        // The full message in Chinese; it and the English one must match to the character, the
        // quoted expression included.
        const char* zh;
        const char* en;
    } cases[] = {
        {erase_wrong,
         {1, 2, 3, 4},
         invalid_iterator,
         1,
         {2},
         "第 2 次循环：it 在上一句 one.erase(it) 之后已经失效，++it 是未定义行为。",
         "Pass 2: it was invalidated by one.erase(it), so ++it is undefined behaviour."},
        {erase_wrong,
         {1, 3, 5, 6},
         invalid_iterator,
         1,
         {4},
         "第 4 次循环：it 在上一句 one.erase(it) 之后已经失效，++it 是未定义行为。",
         "Pass 4: it was invalidated by one.erase(it), so ++it is undefined behaviour."},
        {"while (one.front() > 0) one.pop_front();",
         {1, 2, 3},
         empty_front,
         1,
         {4},
         "第 4 次循环：one 是空的，one.front() 是未定义行为。",
         "Pass 4: one is empty, so one.front() is undefined behaviour."},
        {"int n = 1;\nfor (;;)\n  n *= 2;",
         {1},
         overflow,
         3,
         {31},
         "第 31 次循环：n *= 2; 的结果超出了 int 的范围：有符号整数溢出是未定义行为。",
         "Pass 31: n *= 2;: the result is beyond int's range, and signed overflow is undefined "
         "behaviour."},
        {"while (*one.begin() != 3) one.pop_front();",
         {1, 2},
         empty_front,
         1,
         {3},
         "第 3 次循环：one 是空的，*one.begin() 是未定义行为。",
         "Pass 3: one is empty, so *one.begin() is undefined behaviour."},
        {"std::cout << *--two.end();",
         {1},
         empty_front,
         1,
         {},
         "two 是空的，*--two.end() 是未定义行为。",
         "two is empty, so *--two.end() is undefined behaviour."},
        {"int z = 0; int q = 5 % z;",
         {1},
         divide_by_zero,
         1,
         {},
         "int q = 5 % z; 除以 0：这是未定义行为。",
         "int q = 5 % z; divides by zero: that is undefined behaviour."},
        {"int n; while (n < 3) n++;",
         {1},
         unset_int,
         1,
         {1},
         "第 1 次循环：n 还没有值就被读取，n < 3 是未定义行为。",
         "Pass 1: n is read before it has a value, so n < 3 is undefined behaviour."},
        {"std::list<int>::iterator it = one.begin();\nwhile (*it != 9) ++it;",
         {1, 2},
         not_a_node,
         2,
         {3},
         "第 3 次循环：it 在 end()，不指向任何节点，*it != 9 是未定义行为。",
         "Pass 3: it is at end(), no node, so *it != 9 is undefined behaviour."},
        {"std::list<int>::iterator it = one.begin();\none.erase(it++);\none.erase(it++);\n"
         "one.erase(it++);",
         {1, 2},
         erase_end,
         4,
         {},
         "erase 的位置是 end()，那里没有节点，one.erase(it++); 是未定义行为。",
         "erase at end(), where there is no node: one.erase(it++); is undefined behaviour."},
        // The inner it, which hides the outer, is the one erased: its ++ is undefined while the
        // outer stays valid.
        {"std::list<int>::iterator it = one.end();\n"
         "for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it) one.erase(it);",
         {1, 2},
         invalid_iterator,
         2,
         {1},
         "第 1 次循环：it 在上一句 one.erase(it) 之后已经失效，++it 是未定义行为。",
         "Pass 1: it was invalidated by one.erase(it), so ++it is undefined behaviour."},
        {"for (std::list<int>::iterator it = one.begin(); it != two.end(); ++it) {}",
         {1},
         other_lists_iterator,
         1,
         {1},
         "第 1 次循环：it 属于另一个链表，it != two.end() 是未定义行为。",
         "Pass 1: it belongs to the other list, so it != two.end() is undefined behaviour."},
    };
    for (const auto& each : cases) {
        const Walked walked = walk(each.text, each.num);
        const Outcome& outcome = walked.outcome;
        // Where and why, and the steps before kept, the run ending with the flush and the pause.
        const auto where = [](Refusal refusal, int line, const std::vector<int>& passes) {
            std::string out = std::string(refusal_key(refusal)) + " line " + std::to_string(line);
            // Adds nothing for a stop outside loops, so a pass reported where none is expected
            // makes the strings differ.
            for (const int pass : passes) {
                out += " pass " + std::to_string(pass);
            }
            return out;
        };
        // The same lambda formats both sides, so a difference can come only from the values, not
        // from the layout.
        EXPECT_EQ(where(outcome.refusal, outcome.line, outcome.passes),
                  where(each.refusal, each.line, each.passes))
            << each.text << "\n"
            << outcome.why.en;
        // Both languages are compared in one check, so a failure prints the two messages side by
        // side with the expected ones.
        EXPECT_EQ(outcome.why.zh + "\n" + outcome.why.en, std::string(each.zh) + "\n" + each.en);
        // Exactly three more steps are recorded than outcome.before counts, wherever the run
        // stopped. A step lost before the stop, or one added after it, breaks the equality.
        EXPECT_EQ(outcome.before + 3, walked.steps.size()) << each.text;
    }
}

// Each statement run and each condition worked out is a step, with its line, the pass of each
// loop around it and the ints in scope.
TEST(LoopRuns, RecordEachStepWithItsLinePassesAndInts)
{
    // i * 2 + j takes the values 0, 1, 2 and 3 over the four inner passes, so total goes 0, 1, 3,
    // 6. The loops sit on separate lines so that a step's line tells which loop it belongs to.
    const Walked walked = walk("int total = 0;\n"
                               "for (int i = 0; i < 2; ++i)\n"
                               "  for (int j = 0; j < 2; ++j)\n"
                               "    total += i * 2 + j;\n"
                               "std::cout << total;",
                               {1});
    EXPECT_EQ(walked.outcome.refusal, runs);
    EXPECT_EQ(walked.console, "6");
    std::vector<std::string> seen;
    for (const Step& step : walked.steps) {
        if (step.source_line == 0) {
            continue;
        }
        // Each step becomes one line of text: the source line, the passes in brackets with the
        // outer loop first, then the ints in scope.
        std::string shown = std::to_string(step.source_line) + " [";
        for (std::size_t p = 0; p < step.passes.size(); ++p) {
            shown += (p == 0 ? "" : " ") + std::to_string(step.passes[p]);
        }
        shown += "]";
        for (const IntShown& each : step.ints) {
            // An int without a value would show as its name and "?". Each int in this program is
            // initialized where it is declared, so the expected lines hold none.
            shown += " " + each.name + (each.set ? "=" + std::to_string(each.value) : "?");
        }
        seen.push_back(shown);
    }
    // The for's init before its passes; each condition with the pass it decides; the inner j
    // gone once its loop ends.
    const std::vector<std::string> expected = {"1 [] total=0",
                                               "2 [] total=0 i=0",
                                               "2 [1] total=0 i=0",
                                               "3 [1] total=0 i=0 j=0",
                                               "3 [1 1] total=0 i=0 j=0",
                                               "4 [1 1] total=0 i=0 j=0",
                                               "3 [1 1] total=0 i=0 j=1",
                                               "3 [1 2] total=0 i=0 j=1",
                                               "4 [1 2] total=1 i=0 j=1",
                                               "3 [1 2] total=1 i=0 j=2",
                                               "3 [1 3] total=1 i=0 j=2",
                                               "2 [1] total=1 i=1",
                                               "2 [2] total=1 i=1",
                                               "3 [2] total=1 i=1 j=0",
                                               "3 [2 1] total=1 i=1 j=0",
                                               "4 [2 1] total=3 i=1 j=0",
                                               "3 [2 1] total=3 i=1 j=1",
                                               "3 [2 2] total=3 i=1 j=1",
                                               "4 [2 2] total=6 i=1 j=1",
                                               "3 [2 2] total=6 i=1 j=2",
                                               "3 [2 3] total=6 i=1 j=2",
                                               "2 [2] total=6 i=2",
                                               "2 [3] total=6 i=2",
                                               "5 [] total=6"};
    // Comparing the whole vectors checks the order as well, and catches missing or extra steps.
    // Around the end of the first outer pass, "2 [1] total=1 i=1" is the ++i, still counted in
    // pass 1, and "2 [2] total=1 i=1" is the condition that decides pass 2.
    EXPECT_EQ(seen, expected);
}

// A loop that does not end stops at the most steps a run may take, every step before kept.
TEST(LoopRuns, StopALoopThatDoesNotEndAtTheStepLimit)
{
    // Multiplying by 1 keeps n at 0, so the condition stays true and no overflow can stop the run
    // before the step limit does.
    const Walked walked = walk("int n = 0;\nwhile (n < 5) { n = n * 1; }", {1});
    EXPECT_EQ(walked.outcome.refusal, loop_not_ended);
    // Counts only the steps that have a source line, as the limit does; the recorder holds others
    // besides.
    const auto placed = std::count_if(walked.steps.begin(), walked.steps.end(),
                                      [](const Step& step) { return step.source_line != 0; });
    EXPECT_EQ(placed, max_steps);
    // int n = 0 takes one step and each full pass two, the condition and the body. After 999
    // passes that is 1 + 2 * 999 = 1999 steps, so step 2000 is the condition of pass 1000, and its
    // body is not reached.
    EXPECT_EQ(walked.outcome.passes, std::vector<int>{1000});
    // The limit is written out in this text, and the pass above follows from it, so a change to
    // max_steps means changing both.
    EXPECT_EQ(walked.outcome.why.en,
              "Pass 1000: 2000 steps taken and the loop has not ended: the page runs 2000 steps "
              "at most.");
}

}  // namespace
