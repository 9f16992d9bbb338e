// print_list's cursor, walked again after each print.

#include "lesson.h"
#include "program.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <iterator>
#include <list>
#include <regex>
#include <string>
#include <vector>

namespace {

// The names of a list's live nodes in order, then "" for its head node, where cursor == end().
std::vector<std::string> live_then_head(const ListState& list)
{
    std::vector<std::string> stops;
    for (const Shown& shown : list.nodes) {
        if (!shown.ghost) {
            stops.push_back(shown.node->name);
        }
    }
    stops.emplace_back();
    return stops;
}

// The walk of print step s, against what the step shows and what the console wrote: it names the
// printed list's live nodes in order, then the head node, where nothing is written, and what its
// stops wrote is what the print added to the console.
void check_walk(const std::vector<Step>& steps, std::size_t s, const std::string& label)
{
    const Step& step = steps[s];
    const std::string where = label + ": step " + decimal(static_cast<int>(s));
    const std::vector<ListState>::const_iterator printed =
        std::find_if(step.lists.begin(), step.lists.end(),
                     [&step](const ListState& list) { return list.list_name == step.walk_list; });
    ASSERT_NE(printed, step.lists.end()) << where << ": no list " << step.walk_list;
    std::vector<std::string> stops;
    std::string wrote;
    for (const WalkStop& stop : step.walk) {
        stops.push_back(stop.node);
        wrote += stop.wrote;
    }
    EXPECT_EQ(stops, live_then_head(*printed)) << where;
    ASSERT_FALSE(step.walk.empty()) << where;
    EXPECT_EQ(step.walk.back().wrote, "") << where;
    const std::string& before = steps[s - 1].console;
    EXPECT_EQ(step.console.compare(0, before.size(), before), 0) << where;
    EXPECT_EQ(step.console.substr(before.size()), wrote) << where;
}

// Checks the walk of every print among steps, and that no other step has one. Returns how many
// prints it checked.
int check_walks(const std::vector<Step>& steps, const std::string& label)
{
    int prints = 0;
    for (std::size_t s = 1; s < steps.size(); ++s) {
        if (steps[s].operation == "print") {
            ++prints;
            check_walk(steps, s, label);
        }
        else {
            EXPECT_TRUE(steps[s].walk.empty()) << label << ": " << steps[s].code;
        }
    }
    return prints;
}

struct WalkCase {
    const char* name;
    std::vector<int> num;
};

}  // namespace

// print_list's cursor, walked again after each print: every node of one in order, then the head
// node, writing what the print wrote, on the lesson's numbers and on others.
TEST(Walk, ThePrintsCursorStopsAtEachNodeInOrderThenAtTheHeadNodeAndWritesWhatThePrintWrote)
{
    const std::vector<WalkCase> cases = {
        {"the lesson's", lesson_numbers()},
        {"one number", {42}},
        {"repeats", {3, 3, 1, 3, 3}},
        {"negatives and extremes", {-7, 0, INT_MIN, -1, INT_MAX, 0}},
    };
    for (const WalkCase& c : cases) {
        Recorder recorder;
        Console console;
        run_lesson(recorder, console, c.num);
        const std::vector<Step>& steps = recorder.steps();
        const auto calls = std::count_if(steps.begin(), steps.end(), [](const Step& step) {
            return step.code == "print_list(one, p);";
        });
        EXPECT_GT(calls, 0) << c.name;
        EXPECT_EQ(check_walks(steps, c.name), calls) << c.name;
    }
}

// A learner's prints are walked as the lesson's are, of whichever list they print, an empty one
// too.
TEST(Walk, ALearnersPrintsAreWalkedOfTheListTheyPrint)
{
    const std::vector<int> num = {5, 2, 5};
    const std::vector<Statement> program = {{op_print, 0, 0, 0, 0, 0, 0, 0, 0},
                                            {op_print, 1, 0, 0, 0, 0, 0, 0, 0},
                                            {op_splice_all, 1, 0, 0, 0, 0, 0, 0, 0},
                                            {op_print, 1, 0, 0, 0, 0, 0, 0, 0},
                                            {op_print, 0, 0, 0, 0, 0, 0, 0, 0}};
    Recorder recorder;
    Console console;
    const Outcome outcome = run_program(recorder, console, &num, program_of(program));
    ASSERT_EQ(outcome.ran, program.size());
    const std::vector<Step>& steps = recorder.steps();
    EXPECT_EQ(check_walks(steps, "program"), 4);
    const std::vector<std::size_t> prints = {0, 1, 3, 4};
    std::vector<std::string> lists;
    std::transform(prints.begin(), prints.end(), std::back_inserter(lists),
                   [&](std::size_t i) { return steps[outcome.first + i].walk_list; });
    // two empty at first, one empty at last: the walk of each is its head node alone.
    EXPECT_EQ(lists, (std::vector<std::string>{"one", "two", "two", "one"}));
    EXPECT_EQ(steps[outcome.first + 1].walk.size(), 1U);
    EXPECT_EQ(steps[outcome.first + 4].walk.size(), 1U);
}
