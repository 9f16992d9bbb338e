// What a statement cost, read off the lists before and after it.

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

// What one statement on real lists cost, as the record before it and after it tells.
struct Costed {
    int links;
    int made;
    int destroyed;
    int copied;
    std::string changed;  // the links counted, space-separated as "one:a:next"
};

struct Lists {
    std::list<int> one;
    std::list<int> two;
};

Costed costed(const std::vector<int>& in_one, const std::vector<int>& in_two,
              void (*statement)(Lists& lists))
{
    Recorder recorder;
    Lists lists{std::list<int>(in_one.begin(), in_one.end()),
                std::list<int>(in_two.begin(), in_two.end())};
    recorder.watch("one", lists.one, one_letters);
    recorder.watch("two", lists.two, two_letters);
    recorder.ran("made", "");
    statement(lists);
    recorder.ran("statement", "");
    const std::vector<Step>& steps = recorder.steps();
    const Cost cost_of = cost(steps[0].lists, steps[1].lists);
    std::string changed;
    for (const std::string& link : cost_of.changed) {
        changed += (changed.empty() ? "" : " ") + link;
    }
    std::replace(changed.begin(), changed.end(), ' ', '|');
    return Costed{cost_of.links, cost_of.made, cost_of.destroyed, cost_of.copied, changed};
}

// The textbook's counts for a list with a head node: linking a node in sets its two links and
// one link of each neighbour; taking one out, one of each neighbour's.
struct CostCase {
    const char* what;
    std::vector<int> one;
    std::vector<int> two;
    void (*statement)(Lists& lists);
    int links;
    int made;
    int destroyed;
    int copied;
    const char* changed;  // or null where the test states only the count
};

void expect_cost(const CostCase& each)
{
    const Costed got = costed(each.one, each.two, each.statement);
    EXPECT_EQ(got.links, each.links) << each.what << ": " << got.changed;
    EXPECT_EQ(got.made, each.made) << each.what;
    EXPECT_EQ(got.destroyed, each.destroyed) << each.what;
    EXPECT_EQ(got.copied, each.copied) << each.what;
    if (each.changed != nullptr) {
        EXPECT_EQ(got.changed, each.changed) << each.what;
    }
}

TEST(Cost, CountsTheLinksNodesAndValuesAStatementChanged)
{
    const CostCase cases[] = {
        {"push_back into an empty list",
         {},
         {},
         [](Lists& l) { l.one.push_back(7); },
         4,
         1,
         0,
         1,
         "one|end|next|one|end|prev|one|a|next|one|a|prev"},
        {"push_back after two nodes",
         {1, 2},
         {},
         [](Lists& l) { l.one.push_back(7); },
         4,
         1,
         0,
         1,
         "one|end|prev|one|b|next|one|c|next|one|c|prev"},
        {"erase in the middle",
         {1, 2, 3},
         {},
         [](Lists& l) { l.one.erase(++l.one.begin()); },
         2,
         0,
         1,
         0,
         "one|a|next|one|c|prev"},
        {"pop_front",
         {1, 2},
         {},
         [](Lists& l) { l.one.pop_front(); },
         2,
         0,
         1,
         0,
         "one|end|next|one|b|prev"},
        {"reverse swaps every node's two links",
         {1, 2, 3},
         {},
         [](Lists& l) { l.one.reverse(); },
         8,
         0,
         0,
         0,
         nullptr},
        {"sort relinks and copies nothing",
         {3, 1, 2},
         {},
         [](Lists& l) { l.one.sort(); },
         6,
         0,
         0,
         0,
         nullptr},
        {"sort of a sorted list changes nothing",
         {1, 2, 3},
         {},
         [](Lists& l) { l.one.sort(); },
         0,
         0,
         0,
         0,
         ""},
        {"a value written into a node",
         {4, 5},
         {},
         [](Lists& l) { l.one.front() = 9; },
         0,
         0,
         0,
         1,
         ""},
        {"clear",
         {1, 2},
         {},
         [](Lists& l) { l.one.clear(); },
         2,
         0,
         2,
         0,
         "one|end|next|one|end|prev"},
        {"swap relinks both heads and the nodes beside them",
         {1, 2},
         {3},
         [](Lists& l) { l.one.swap(l.two); },
         8,
         0,
         0,
         0,
         nullptr},
        {"unique",
         {1, 1, 2},
         {},
         [](Lists& l) { l.one.unique(); },
         2,
         0,
         1,
         0,
         "one|a|next|one|c|prev"},
        {"resize longer makes nodes",
         {1},
         {},
         [](Lists& l) { l.one.resize(3, 6); },
         6,
         2,
         0,
         2,
         nullptr},
    };
    for (const CostCase& each : cases) {
        expect_cost(each);
    }
}

// Why a list's splice is O(1): the whole of two moves with the same few links, however long.
TEST(Cost, SplicingTwoNodesOrAThousandChangesTheSameLinks)
{
    const auto splice = [](Lists& l) { l.one.splice(l.one.end(), l.two); };
    const Costed short_two = costed({1, 2, 3}, std::vector<int>(2, 0), splice);
    const Costed long_two = costed({1, 2, 3}, std::vector<int>(1000, 0), splice);
    EXPECT_EQ(short_two.links, 6) << short_two.changed;
    EXPECT_EQ(long_two.links, short_two.links) << long_two.changed;
    for (const Costed& each : {short_two, long_two}) {
        EXPECT_EQ(each.made + each.destroyed + each.copied, 0);
    }
    EXPECT_EQ(short_two.changed, "one|end|prev|one|c|next|one|x|prev|one|y|next|two|end|next|two|"
                                 "end|prev");
}

// The drawing's head node and its links are the list as both libraries build it: end() is a node
// of its own, whose next is the first node and whose prev the last, and each node's prev is the
// node whose next it is. The standard requires none of this, and stepping past end() is undefined,
// so it is checked here on the library at hand rather than taken on trust.
TEST(HeadNode, EndIsANodeWhoseNextIsTheFirstAndWhosePrevIsTheLast)
{
#if defined(_GLIBCXX_DEBUG)
    GTEST_SKIP() << "debug mode stops the step past end() that this test takes on purpose";
#else
    for (int size = 0; size <= 4; ++size) {
        std::list<int> list;
        for (int value = 0; value < size; ++value) {
            list.push_back(value);
        }
        std::list<int>::iterator head = list.end();
        ++head;
        EXPECT_TRUE(head == list.begin()) << "size " << size;
        std::list<int>::iterator first = list.begin();
        --first;
        EXPECT_TRUE(first == list.end()) << "size " << size;
        for (std::list<int>::iterator it = list.begin(); it != list.end(); ++it) {
            std::list<int>::iterator next = it;
            ++next;
            --next;
            EXPECT_TRUE(next == it) << "size " << size;
        }
    }
#endif
}

}  // namespace
