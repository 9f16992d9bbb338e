// The recorder: which nodes each list holds after each statement, by their addresses.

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

// A watched list as the last step shows it: each node's name and value, a ghost marked with "~".
std::string shown(const Recorder& recorder, std::size_t list)
{
    std::string out;
    for (const Shown& node : recorder.steps().back().lists[list].nodes) {
        out += (out.empty() ? "" : " ") + std::string(node.ghost ? "~" : "") + node.node->name +
               decimal(node.value);
    }
    return out;
}

TEST(Recorder, KnowsNodesByAddressSoRelinkedNodesKeepTheirNames)
{
    Recorder recorder;
    std::list<int> one;
    recorder.watch("one", one, one_letters);
    one.push_back(3);
    one.push_back(1);
    one.push_back(2);
    recorder.ran("made", "");
    one.sort();
    recorder.ran("one.sort();", "");
    EXPECT_EQ(shown(recorder, 0), "b1 c2 a3");
    one.reverse();
    recorder.ran("one.reverse();", "");
    EXPECT_EQ(shown(recorder, 0), "a3 c2 b1");
}

TEST(Recorder, ShowsADestroyedNodeOnceAsAGhostAfterTheNodeBeforeIt)
{
    Recorder recorder;
    std::list<int> one;
    recorder.watch("one", one, one_letters);
    const int values[] = {1, 2, 2, 2, 3};
    one.assign(values, values + 5);
    recorder.ran("made", "");
    one.unique();
    recorder.ran("one.unique();", "");
    EXPECT_EQ(shown(recorder, 0), "a1 b2 ~c2 ~d2 e3");
    recorder.ran("next", "");
    EXPECT_EQ(shown(recorder, 0), "a1 b2 e3");
}

TEST(Recorder, ANodeSplicedIntoAnotherWatchedListKeepsItsName)
{
    Recorder recorder;
    std::list<int> one(2, 5);
    std::list<int> two(1, 0);
    recorder.watch("one", one, one_letters);
    recorder.ran("made one", "");
    recorder.watch("two", two, two_letters);
    recorder.ran("made two", "");
    one.splice(one.begin(), two);
    recorder.ran("one.splice(one.begin(), two);", "");
    EXPECT_EQ(shown(recorder, 0), "x0 a5 b5");
    EXPECT_EQ(shown(recorder, 1), "");
}

// A name belongs to one node for life: a node made where a destroyed one stood, as the allocator
// likes to make it, gets a name of its own.
TEST(Recorder, NeverGivesADestroyedNodesNameToAnother)
{
    Recorder recorder;
    std::list<int> one;
    recorder.watch("one", one, one_letters);
    std::vector<std::string> names;
    for (int round = 0; round < 4; ++round) {
        one.push_back(round);
        recorder.ran("one.push_back(round);", "");
        names.push_back(shown(recorder, 0));
        one.clear();
        recorder.ran("one.clear();", "");
        EXPECT_EQ(shown(recorder, 0), "~" + names.back());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a0", "b1", "c2", "d3"}));
}

TEST(Recorder, NamesNodesByItsLettersInTurnAndThenWithANumber)
{
    Recorder recorder;
    std::list<int> two;
    recorder.watch("two", two, two_letters);
    two.resize(7, 0);
    recorder.ran("made", "");
    EXPECT_EQ(shown(recorder, 0), "x0 y0 z0 x10 y10 z10 x20");  // name, then value
}

TEST(Recorder, ReadsEveryNodesValueAtEveryStep)
{
    Recorder recorder;
    std::list<int> one(1, 4);
    recorder.watch("one", one, one_letters);
    recorder.ran("made", "");
    one.front() = 9;  // a copy into the node, as a sort that copies values would do
    recorder.ran("one.front() = 9;", "");
    EXPECT_EQ(shown(recorder, 0), "a9");
}

// The engine has no streams: its numbers must be written exactly as a stream writes an int.
TEST(Recorder, WritesIntsAsAStreamDoes)
{
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-1, "-1"},
                 {1000, "1000"},
                 {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    for (const auto& each : cases) {
        EXPECT_EQ(decimal(each.value), each.text);
    }
}

TEST(Lesson, SpellsTheMostNegativeIntAsAnExpressionEveryCompilerTakes)
{
    EXPECT_EQ(num_statement(std::vector<int>{3, INT_MIN, INT_MAX}),
              "int num[] = {3, -2147483647 - 1, 2147483647};");
    EXPECT_EQ(num_statement(lesson_numbers()), "int num[] = {0, 1, 2, 3, 4, 5};");
}

}  // namespace
