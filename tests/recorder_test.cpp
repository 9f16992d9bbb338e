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

namespace {

bool same(const Statement& a, const Statement& b)
{
    return a.operation == b.operation && a.list == b.list && a.other == b.other &&
           a.value == b.value && a.position == b.position && a.from == b.from &&
           a.count == b.count && a.to == b.to &&
           (a.iterator == b.iterator ||
            std::strpbrk(operation_facts[a.operation].form, "ID") == nullptr);
}

const struct {
    Statement statement;
    const char* text;
} spelled[] = {
    {{op_push_back, 0, 0, INT_MIN, 0, 0, 0, 0, 0}, "one.push_back(-2147483647 - 1);"},
    {{op_push_front, 1, 1, 7, 0, 0, 0, 0, 0}, "two.push_front(7);"},
    {{op_pop_back, 0, 0, 0, 0, 0, 0, 0, 0}, "one.pop_back();"},
    {{op_pop_front, 1, 1, 0, 0, 0, 0, 0, 0}, "two.pop_front();"},
    {{op_insert, 0, 0, -3, 2, 0, 0, 0, 0}, "one.insert(at(one, 2), -3);"},
    {{op_insert, 1, 1, 4, at_begin, 0, 0, 0, 0}, "two.insert(two.begin(), 4);"},
    {{op_erase, 0, 0, 0, at_begin, 0, 0, 0, 0}, "one.erase(one.begin());"},
    {{op_resize, 1, 1, 0, 0, 0, 3, 0, 0}, "two.resize(3);"},
    {{op_reverse, 1, 1, 0, 0, 0, 0, 0, 0}, "two.reverse();"},
    {{op_sort, 0, 0, 0, 0, 0, 0, 0, 0}, "one.sort();"},
    {{op_sort_greater, 0, 0, 0, 0, 0, 0, 0, 0}, "one.sort(std::greater<int>());"},
    {{op_unique, 1, 1, 0, 0, 0, 0, 0, 0}, "two.unique();"},
    {{op_remove, 0, 0, 0, 0, 0, 0, 0, 0}, "one.remove(0);"},
    {{op_splice_all, 0, 1, 0, at_end, 0, 0, 0, 0}, "one.splice(one.end(), two);"},
    {{op_splice_one, 1, 0, 0, 1, 2, 0, 0, 0}, "two.splice(at(two, 1), one, at(one, 2));"},
    {{op_merge, 0, 1, 0, 0, 0, 0, 0, 0}, "one.merge(two);"},
    {{op_swap, 1, 0, 0, 0, 0, 0, 0, 0}, "two.swap(one);"},
    {{op_clear, 0, 0, 0, 0, 0, 0, 0, 0}, "one.clear();"},
    {{op_print, 1, 1, 0, 0, 0, 0, 0, 0}, "print_list(two, p);"},
    {{op_endl, 0, 0, 0, 0, 0, 0, 0, 0}, "std::cout << std::endl;"},
    {{op_insert_count, 1, 1, -2, at_end, 0, 3, 0, 0}, "two.insert(two.end(), 3, -2);"},
    {{op_resize_value, 0, 0, 9, 0, 0, 5, 0, 0}, "one.resize(5, 9);"},
    {{op_assign, 1, 1, 4, 0, 0, 2, 0, 0}, "two.assign(2, 4);"},
    // Iterators, by their places in names below: p, it and q.
    {{op_declare, 1, 1, 0, at_begin, 0, 0, 1, 0}, "std::list<int>::iterator it = two.begin();"},
    {{op_declare_unset, 0, 0, 0, 0, 0, 0, 2, 0}, "std::list<int>::iterator q;"},
    {{op_declare_find, 0, 0, 3, 0, 0, 0, 1, 0},
     "std::list<int>::iterator it = std::find(one.begin(), one.end(), 3);"},
    {{op_set, 0, 0, 0, at_end, 0, 0, 0, 0}, "p = one.end();"},
    {{op_set, 1, 1, 0, 2, 0, 0, 2, 0}, "q = at(two, 2);"},
    {{op_set, 0, 0, 0, named(0), 0, 0, 2, 0}, "q = p;"},
    {{op_declare, 0, 0, 0, named(2), 0, 0, 1, 0}, "std::list<int>::iterator it = q;"},
    {{op_set_find, 1, 1, -1, 0, 0, 0, 2, 0}, "q = std::find(two.begin(), two.end(), -1);"},
    {{op_pre_increment, 0, 0, 0, 0, 0, 0, 1, 0}, "++it;"},
    {{op_pre_decrement, 0, 0, 0, 0, 0, 0, 1, 0}, "--it;"},
    {{op_post_increment, 0, 0, 0, 0, 0, 0, 2, 0}, "q++;"},
    {{op_post_decrement, 0, 0, 0, 0, 0, 0, 2, 0}, "q--;"},
    {{op_advance, 0, 0, 0, 0, 0, -2, 1, 0}, "std::advance(it, -2);"},
    {{op_erase_set, 0, 0, 0, named(1), 0, 0, 1, 0}, "it = one.erase(it);"},
    {{op_erase_range, 1, 1, 0, named(1), 0, 0, 0, named(2)}, "two.erase(it, q);"},
    {{op_splice_range, 0, 1, 0, named(1), named(2), 0, 0, at_end},
     "one.splice(it, two, q, two.end());"},
    {{op_splice_range, 0, 0, 0, at_begin, 1, 0, 0, named(0)},
     "one.splice(one.begin(), one, at(one, 1), p);"},
    {{op_write, 0, 0, 9, 0, 0, 0, 1, 0}, "*it = 9;"},
    {{op_print_value, 0, 0, 0, 0, 0, 0, 2, 0}, "std::cout << *q;"},
    {{op_insert, 0, 0, 7, named(1), 0, 0, 0, 0}, "one.insert(it, 7);"},
    {{op_splice_one, 0, 1, 0, named(0), named(2), 0, 0, 0}, "one.splice(p, two, q);"},
};
const Names names = {"p", "it", "q"};

}  // namespace

// Every operation as the program to take away spells it, one C++98 statement.
TEST(Program, SpellsEachStatementAsCpp98)
{
    for (const auto& each : spelled) {
        EXPECT_EQ(spell(each.statement, names), each.text);
    }
}

// The table above, which the spelling and the reading are tested on, has every operation the
// engine knows.
TEST(Program, TheTableOfStatementsHasEveryOperation)
{
    for (int op = 0; op < operation_count; ++op) {
        EXPECT_TRUE(std::any_of(std::begin(spelled), std::end(spelled), [op](const auto& each) {
            return each.statement.operation == op;
        })) << operation_facts[op].name;
    }
}

// The statements of the table from first, spelled one after another, and whether the reading
// gave each back.
::testing::AssertionResult reads_back(const std::string& text, std::size_t first)
{
    const Reading reading = read_program(text, names);
    const std::size_t count = std::min(std::size(spelled) - first, std::size_t{max_statements});
    if (reading.error != read_all || reading.statements.size() != count) {
        return ::testing::AssertionFailure()
               << "stopped at " << reading.statements.size() << ": " << reading.text;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!same(reading.statements[i], spelled[first + i].statement)) {
            return ::testing::AssertionFailure() << "read another statement: " << spelled[i].text;
        }
    }
    return ::testing::AssertionSuccess();
}

// What the engine spells, it reads back as the same statement, with or without spaces.
TEST(Program, ReadsBackWhatItSpells)
{
    // In programs of at most max_statements.
    for (std::size_t first = 0; first < std::size(spelled); first += max_statements) {
        std::string program;
        std::string squeezed;
        for (std::size_t k = first; k < std::min(std::size(spelled), first + max_statements); ++k) {
            const std::string text = spelled[k].text;
            program += text + "\n  ";
            // Every space but one between two words, which C++ needs.
            for (std::size_t i = 0; i < text.size(); ++i) {
                const bool needed = i > 0 && i + 1 < text.size() &&
                                    std::isalnum(text[i - 1]) != 0 &&
                                    std::isalnum(text[i + 1]) != 0;
                squeezed += text[i] == ' ' && !needed ? "" : std::string(1, text[i]);
            }
        }
        EXPECT_TRUE(reads_back(program, first));
        EXPECT_TRUE(reads_back(squeezed, first));
    }
}

// How learners write what spell() writes otherwise: the cursor p and any begin() or end() for
// print_list, the most negative int as its digits, spaces anywhere.
TEST(Program, ReadsStatementsAsLearnersWriteThem)
{
    const struct {
        const char* text;
        Statement statement;
    } cases[] = {
        {"print_list(one, p);", {op_print, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"print_list(two,one.begin());", {op_print, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"one.push_back(-2147483648);", {op_push_back, 0, 0, INT_MIN, 0, 0, 0, 0, 0}},
        {"two . remove ( 2147483647 ) ;", {op_remove, 1, 1, INT_MAX, 0, 0, 0, 0, 0}},
        {"one.insert(at(one, 99999999999), 1);", {op_insert, 0, 0, 1, INT_MAX, 0, 0, 0, 0}},
        {"one.sort(std::greater<int>());", {op_sort_greater, 0, 0, 0, 0, 0, 0, 0, 0}},
        {" std :: cout<<std ::\tendl\n;", {op_endl, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A sign, and spaces after it, as C++ takes them; a count below zero reads, to be refused
        // when it runs.
        {"one.push_back(+7);", {op_push_back, 0, 0, 7, 0, 0, 0, 0, 0}},
        {"one.push_front( - 7 );", {op_push_front, 0, 0, -7, 0, 0, 0, 0, 0}},
        {"two.remove(+ 0);", {op_remove, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"one.resize(+3);", {op_resize, 0, 0, 0, 0, 0, 3, 0, 0}},
        {"two.resize(-1);", {op_resize, 1, 1, 0, 0, 0, -1, 0, 0}},
        {"one.insert(at(one, 0), 0);", {op_insert, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& each : cases) {
        const Reading reading = read_program(each.text);
        EXPECT_EQ(reading.error, read_all) << each.text;
        ASSERT_EQ(reading.statements.size(), 1U) << each.text;
        EXPECT_TRUE(same(reading.statements[0], each.statement)) << each.text;
    }
}

// The first piece that does not read stops the reading, and the reading says what is wrong.
TEST(Program, SaysWhyATextDoesNotRead)
{
    const struct {
        const char* text;
        std::size_t read;
        ReadError error;
        const char* what;  // the piece, the number, or the position that is not the list's
    } cases[] = {
        {"one.sort(); one.shuffle();", 1, unreadable, "one.shuffle()"},
        {"one.push_back(7)", 0, no_semicolon, "one.push_back(7)"},
        {"one.push_back(2147483648);", 0, out_of_range, "2147483648"},
        {"one.remove(-2147483649);", 0, out_of_range, "-2147483649"},
        {"two.resize(1 2);", 0, unreadable, "two.resize(1 2)"},
        {"one.push_back(- 1 2);", 0, unreadable, "one.push_back(- 1 2)"},
        {"one.push_back(010);", 0, unreadable, "one.push_back(010)"},
        {"one.insert(at(one, 01), 1);", 0, unreadable, "one.insert(at(one, 01), 1)"},
        {"one.push_back(+-7);", 0, unreadable, "one.push_back(+-7)"},
        {"one.push_back(- -7);", 0, unreadable, "one.push_back(- -7)"},
        {"two.resize(2147483648);", 0, out_of_range, "2147483648"},
        {"one.push_back(+2147483648);", 0, out_of_range, "+2147483648"},
        {"one.pu sh_back(1);", 0, unreadable, "one.pu sh_back(1)"},
        {"one.insert(two.begin(), 1);", 0, other_lists_position, "two.begin()"},
        {"one.splice(one.end(), two, at(one, 0));", 0, other_lists_position, "at(one, 0)"},
        {"three.clear();", 0, unreadable, "three.clear()"},
        {"one.sort(std::greater<int>()) x;", 0, unreadable, "one.sort(std::greater<int>()) x"},
        {"one.endl();", 0, unreadable, "one.endl()"},
        {"std::cout << std::endl; std::cout << one;", 1, unreadable, "std::cout << one"},
        {"std::cout << std::endl", 0, no_semicolon, "std::cout << std::endl"},
        // A name C++ or the program keeps, declared; a range in two lists; a name in two words.
        {"std::list<int>::iterator int = one.begin();", 0, reserved_name, "int"},
        {"std::list<int>::iterator two;", 0, reserved_name, "two"},
        {"std::list<int>::iterator __it;", 0, reserved_name, "__it"},
        {"std::list<int>::iterator it = std::find(one.begin(), two.end(), 3);", 0, unreadable,
         "std::list<int>::iterator it = std::find(one.begin(), two.end(), 3)"},
        {"one.erase(one.begin(), two.end());", 0, other_lists_position, "two.end()"},
        {"std::list<int>::iteratorit;", 0, unreadable, "std::list<int>::iteratorit"},
        {"++i t;", 0, unreadable, "++i t"},
        {"std::list<int>::iterator 2it;", 0, unreadable, "std::list<int>::iterator 2it"},
    };
    for (const auto& each : cases) {
        const Reading reading = read_program(each.text);
        EXPECT_EQ(reading.statements.size(), each.read) << each.text;
        EXPECT_EQ(reading.error, each.error) << each.text;
        const std::string what =
            reading.error == other_lists_position ? reading.position : reading.text;
        EXPECT_EQ(what, each.what) << each.text;
    }
}

// A Chinese keyboard's full-width digits and signs (U+FF10 to U+FF19, U+FF0B, U+FF0D) and the
// minus sign U+2212 read exactly as their ASCII forms, in values, counts and positions alike; what
// is not a digit does not.
TEST(Program, ReadsFullWidthDigitsAndMinusAsTheirAsciiForms)
{
    const struct {
        const char* typed;
        const char* ascii;
    } cases[] = {
        {u8"one.push_back(１２３);", "one.push_back(123);"},
        {u8"one.push_back(1２);", "one.push_back(12);"},
        {u8"two.remove(－７);", "two.remove(-7);"},
        {u8"one.push_front(－２１４７４８３６４８);", "one.push_front(-2147483648);"},
        {u8"one.resize(０);", "one.resize(0);"},
        {u8"one.insert(at(one, ２), ９);", "one.insert(at(one, 2), 9);"},
        {u8"one.splice(one.end(), two, at(two, １));", "one.splice(one.end(), two, at(two, 1));"},
        {u8"one.resize(－１);", "one.resize(-1);"},
        {u8"one.push_back(＋７);", "one.push_back(+7);"},
        {u8"one.push_back(\u2212７);", "one.push_back(-7);"},
        {u8"one.push_back(－ ７);", "one.push_back(- 7);"},
        // Out of range, octal in C++, a sign where none is taken, or a number split, as in ASCII.
        {u8"one.push_back(２１４７４８３６４８);", "one.push_back(2147483648);"},
        {u8"one.push_back(０１);", "one.push_back(01);"},
        {u8"one.insert(at(one, －１), 1);", "one.insert(at(one, -1), 1);"},
        {u8"one.push_back(１ ２);", "one.push_back(1 2);"},
        // The neighbours of the full-width digits in UTF-8 are no digits.
        {u8"one.push_back(／);", "one.push_back(/);"},
        {u8"one.push_back(：);", "one.push_back(:);"},
    };
    // What a reading is: why it stopped, and what it read, as spell() writes it.
    const auto read = [](const char* text) {
        const Reading reading = read_program(text);
        std::string out = read_error_key(reading.error);
        for (const Statement& statement : reading.statements) {
            out += " " + spell(statement);
        }
        return out;
    };
    for (const auto& each : cases) {
        EXPECT_EQ(read(each.typed), read(each.ascii)) << each.typed;
    }
    // A number out of range is said as it was typed.
    EXPECT_EQ(read_program(u8"one.push_back(－２１４７４８３６４９);").text,
              u8"－２１４７４８３６４９");
}

// Every count in an English note agrees with its noun: "1 node", "0 nodes", "2 nodes".
TEST(Program, CountsAgreeWithTheirNounsInEnglish)
{
    const std::regex wrong("\\b1 (node|value|number|element|statement)s\\b|"
                           "\\b([02-9]|[0-9]{2,}) (node|value|number|element|statement)\\b(?!s)");
    for (int count = 0; count <= 2; ++count) {
        const std::vector<int> num(static_cast<std::size_t>(count == 0 ? 1 : count), 5);
        Recorder program;
        Console console;
        run_program(program, console, &num, {{op_resize, 0, 0, 0, 0, 0, count, 0, 0}});
        Recorder lesson;
        Console lesson_console;
        run_lesson(lesson, lesson_console, num);
        for (const Recorder* recorder : {&program, &lesson}) {
            for (const Step& step : recorder->steps()) {
                EXPECT_FALSE(std::regex_search(step.en, wrong)) << step.en;
            }
        }
    }
}

// A program has at most max_statements statements: the reading stops after them.
TEST(Program, ReadsNoMoreStatementsThanAProgramMayHave)
{
    std::string many;
    for (int i = 0; i <= max_statements; ++i) {
        many += "one.clear();";
    }
    const Reading reading = read_program(many);
    EXPECT_EQ(reading.error, too_many);
    EXPECT_EQ(reading.statements.size(), static_cast<std::size_t>(max_statements));
}

// std::endl ends the line that a print leaves open, as in the lesson; it changes no list.
TEST(Program, EndsALineWithEndl)
{
    const std::vector<int> num = {1, 2};
    const std::vector<Statement> program = {{op_print, 0, 0, 0, 0, 0, 0, 0, 0},
                                            {op_endl, 0, 0, 0, 0, 0, 0, 0, 0},
                                            {op_reverse, 0, 0, 0, 0, 0, 0, 0, 0},
                                            {op_print, 0, 0, 0, 0, 0, 0, 0, 0}};
    Recorder recorder;
    Console console;
    const Outcome outcome = run_program(recorder, console, &num, program);
    EXPECT_EQ(outcome.ran, 4U);
    EXPECT_EQ(console.text(), "1 2 \n2 1 ");
    const Step& endl = recorder.steps()[outcome.first + 1];
    EXPECT_EQ(endl.code, "std::cout << std::endl;");
    EXPECT_EQ(endl.console, "1 2 \n");
    EXPECT_EQ(endl.lists[0].nodes.size(), 2U);
}

namespace {

// The nodes of a list as a step shows them.
std::vector<const Node*> nodes_of(const ListState& list)
{
    std::vector<const Node*> nodes;
    std::transform(list.nodes.begin(), list.nodes.end(), std::back_inserter(nodes),
                   [](const Shown& shown) { return shown.node; });
    return nodes;
}

// The first of words that text holds, or "" when it holds none.
std::string first_of(const std::string& text, const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        if (text.find(word) != std::string::npos) {
            return word;
        }
    }
    return "";
}

}  // namespace

// A list swapped with itself keeps its nodes, and its note claims no exchange.
TEST(Program, SwappingAListWithItselfSaysNothingChanged)
{
    const std::vector<int> num = {1, 2};
    const std::vector<Statement> program = {{op_swap, 0, 0, 0, 0, 0, 0, 0, 0}};
    Recorder recorder;
    Console console;
    const Outcome outcome = run_program(recorder, console, &num, program);
    ASSERT_EQ(outcome.ran, 1U);
    const Step& before = recorder.steps()[outcome.first - 1];
    const Step& swapped = recorder.steps()[outcome.first];
    ASSERT_EQ(swapped.code, "one.swap(one);");
    EXPECT_EQ(nodes_of(swapped.lists[0]), nodes_of(before.lists[0]));
    EXPECT_EQ(first_of(swapped.en, {"exchange", "now holds", "is now empty"}), "") << swapped.en;
    EXPECT_EQ(first_of(swapped.zh, {u8"交换两个链表", u8"现在拥有", u8"现在是空的"}), "")
        << swapped.zh;
}

// A statement whose precondition fails is not run, and neither is any after it.
TEST(Program, RefusesWhatCppLeavesUndefinedAndRunsNothingAfter)
{
    const std::vector<int> sorted = {1, 2, 3};
    const std::vector<int> unsorted = {3, 1};
    const struct {
        const std::vector<int>* num;
        Statement statement;
        Refusal refusal;
    } cases[] = {
        {nullptr, {op_pop_front, 0, 0, 0, 0, 0, 0, 0, 0}, empty_list},
        {&sorted, {op_insert, 0, 0, 9, 4, 0, 0, 0, 0}, past_the_end},
        {&sorted, {op_erase, 0, 0, 0, at_end, 0, 0, 0, 0}, erase_end},
        {nullptr,
         {op_erase, 0, 0, 0, at_begin, 0, 0, 0, 0},
         erase_end},  // begin() is end() when empty
        {&sorted, {op_splice_one, 1, 0, 0, 0, 3, 0, 0, 0}, no_such_node},
        {&sorted, {op_splice_all, 0, 0, 0, at_end, 0, 0, 0, 0}, splice_into_self},
        {&unsorted, {op_merge, 1, 0, 0, 0, 0, 0, 0, 0}, merge_unsorted},
        {&sorted, {op_merge, 0, 0, 0, 0, 0, 0, 0, 0}, merge_self},
        {&sorted, {op_resize, 1, 1, 0, 0, 0, 62, 0, 0}, too_many_nodes},
        {&sorted, {op_resize, 0, 0, 0, 0, 0, -1, 0, 0}, negative_size},
        {&sorted, {op_resize_value, 1, 1, 7, 0, 0, 62, 0, 0}, too_many_nodes},
        {&sorted, {op_resize_value, 0, 0, 7, 0, 0, -1, 0, 0}, negative_size},
        {&sorted, {op_insert_count, 1, 1, 7, at_end, 0, 62, 0, 0}, too_many_nodes},
        {&sorted, {op_insert_count, 0, 0, 7, at_begin, 0, -1, 0, 0}, negative_size},
        {&sorted, {op_insert_count, 0, 0, 7, 4, 0, 1, 0, 0}, past_the_end},
        {&sorted,
         {op_insert_count, 0, 0, 7, 1, 0, 0, 0, 0},
         runs},  // no node made, and none is wrong
        {&sorted, {op_assign, 1, 1, 7, 0, 0, 62, 0, 0}, too_many_nodes},
        {&sorted, {op_assign, 0, 0, 7, 0, 0, -1, 0, 0}, negative_size},
        {&sorted, {op_reverse, 0, 0, 0, 0, 0, 0, 0, 0}, runs},
    };
    for (const auto& each : cases) {
        Recorder recorder;
        Console console;
        const std::vector<Statement> program = {each.statement, {op_print, 0, 0, 0, 0, 0, 0, 0, 0}};
        const Outcome outcome = run_program(recorder, console, each.num, program);
        EXPECT_EQ(outcome.refusal, each.refusal) << spell(each.statement);
        EXPECT_EQ(outcome.ran, each.refusal == runs ? 2U : 0U) << spell(each.statement);
    }
}

// A program's text, read and run on one holding 1 2 3.
struct Ran {
    Outcome outcome;
    std::vector<Step> steps;
};
Ran run_text(const char* text)
{
    const Reading reading = read_program(text);
    EXPECT_EQ(reading.error, read_all) << text;
    Recorder recorder;
    Console console;
    const std::vector<int> num = {1, 2, 3};
    const Outcome outcome = run_program(recorder, console, &num, reading.statements, reading.names);
    return Ran{outcome, recorder.steps()};
}

// Every use of an iterator that C++ leaves undefined, or that would not compile, is refused
// before it runs, naming the iterator, and for an invalid one the statement that invalidated it.
// Iterators whose nodes move to the other list stay valid, and are that list's.
TEST(Program, RefusesEveryUnsoundUseOfAnIterator)
{
    const struct {
        const char* text;
        std::size_t ran;
        Refusal refusal;
        const char* iterator;
        int invalidated_by;
    } cases[] = {
        {"++it;", 0, undeclared, "it", -1},
        {"std::list<int>::iterator p = one.begin();", 0, name_taken, "p", -1},
        {"std::list<int>::iterator a; std::list<int>::iterator b; std::list<int>::iterator c; "
         "std::list<int>::iterator d;",
         3, too_many_iterators, "d", -1},
        {"std::list<int>::iterator it; ++it;", 1, unset_iterator, "it", -1},
        {"std::list<int>::iterator it; one.insert(it, 1);", 1, unset_iterator, "it", -1},
        {"std::list<int>::iterator it; it = one.begin(); ++it;", 3, runs, "", -1},
        {"std::list<int>::iterator it = one.begin(); one.erase(it); *it = 5;", 2, invalid_iterator,
         "it", 1},
        {"std::list<int>::iterator it = one.begin(); one.pop_front(); one.insert(it, 1);", 2,
         invalid_iterator, "it", 1},
        {"std::list<int>::iterator it = at(one, 2); one.remove(3); one.sort(); --it;", 3,
         invalid_iterator, "it", 1},
        {"std::list<int>::iterator it = one.begin(); one.assign(2, 5); *it = 1;", 2,
         invalid_iterator, "it", 1},
        {"std::list<int>::iterator it = one.end(); one.swap(two); one.insert(it, 1);", 2,
         invalid_iterator, "it", 1},
        {"std::list<int>::iterator it = one.begin(); two.push_back(4); two.insert(it, 5);", 2,
         other_lists_iterator, "it", -1},
        {"std::list<int>::iterator it = one.begin(); one.splice(one.end(), two, it);", 1,
         other_lists_iterator, "it", -1},
        {"std::list<int>::iterator it = one.end(); ++it;", 1, increment_end, "it", -1},
        {"std::list<int>::iterator it = one.end(); it++;", 1, increment_end, "it", -1},
        {"std::list<int>::iterator it = one.begin(); --it;", 1, decrement_begin, "it", -1},
        {"std::list<int>::iterator it = one.begin(); it--;", 1, decrement_begin, "it", -1},
        {"std::list<int>::iterator it = one.begin(); std::advance(it, 4);", 1, increment_end, "it",
         -1},
        {"std::list<int>::iterator it = one.begin(); std::advance(it, 3); --it;", 3, runs, "", -1},
        {"std::list<int>::iterator it = one.end(); std::advance(it, -4);", 1, decrement_begin, "it",
         -1},
        // Advanced by 0, an iterator is not read, and stays as it was.
        {"std::list<int>::iterator it; std::advance(it, 0); ++it;", 2, unset_iterator, "it", -1},
        {"std::cout << *p;", 0, not_a_node, "p", -1},
        {"*p = 1;", 0, not_a_node, "p", -1},
        {"one.erase(p);", 0, erase_end, "", -1},
        {"p = one.erase(p);", 0, erase_end, "p", -1},
        {"std::list<int>::iterator it = std::find(one.begin(), one.end(), 9); *it = 1;", 1,
         not_a_node, "it", -1},
        {"two.push_back(1); std::list<int>::iterator q = two.end(); one.splice(p, two, q);", 2,
         not_a_node, "q", -1},
        {"std::list<int>::iterator it = at(one, 2); one.erase(it, one.begin());", 1, bad_range, "",
         -1},
        {"std::list<int>::iterator it = at(one, 1); one.splice(it, one, one.begin(), one.end());",
         1, splice_range_into_itself, "", -1},
        {"one.splice(one.begin(), one, one.begin(), at(one, 2));", 0, splice_range_into_itself, "",
         -1},
        {"one.splice(one.end(), one, one.begin(), at(one, 2)); print_list(one, p);", 2, runs, "",
         -1},
        {"one.splice(at(one, 2), one, one.begin(), at(one, 2));", 1, runs, "", -1},
        {"two.splice(two.end(), one, at(one, 3), one.end());", 1, runs, "", -1},
        {"two.splice(two.end(), one, at(one, 4), one.end());", 0, no_such_node, "", -1},
        // Moved by splice, an iterator stays valid and is the other list's.
        {"two.push_back(7); std::list<int>::iterator q = two.begin(); "
         "one.splice(one.begin(), two, q); one.erase(q);",
         4, runs, "", -1},
        {"two.push_back(7); std::list<int>::iterator q = two.begin(); "
         "one.splice(one.begin(), two, q); two.erase(q);",
         3, other_lists_iterator, "q", -1},
        {"std::list<int>::iterator it = one.begin(); one.swap(two); two.erase(it);", 3, runs, "",
         -1},
        // A swap that finds p at an end() sets it to one.end() again, as the program to take away
        // does; at a node, p keeps it.
        {"one.swap(two); print_list(one, p); ++p;", 2, increment_end, "p", -1},
        {"two.push_back(5); p = two.end(); one.swap(two); print_list(one, p); --p;", 5, runs, "",
         -1},
        {"p = one.begin(); one.swap(two); two.erase(p);", 3, runs, "", -1},
        {"p = one.begin(); one.swap(two); one.erase(p);", 2, other_lists_iterator, "p", -1},
        // print_list copies p.
        {"p = one.begin(); one.pop_front(); print_list(two, p);", 2, invalid_iterator, "p", 1},
        // A copy of an iterator is of its list, and as sound as it.
        {"std::list<int>::iterator it = at(one, 2); std::list<int>::iterator q = it; "
         "two.splice(two.end(), one, q); it = q; two.erase(it); p = q;",
         5, invalid_iterator, "q", 4},
        {"std::list<int>::iterator it; std::list<int>::iterator q = it;", 1, unset_iterator, "it",
         -1},
        {"std::list<int>::iterator it = one.begin(); it = one.erase(it); *it = 9; --it;", 3,
         decrement_begin, "it", -1},
    };
    for (const auto& each : cases) {
        const Ran ran = run_text(each.text);
        EXPECT_EQ(ran.outcome.refusal, each.refusal) << each.text;
        EXPECT_EQ(ran.outcome.ran, each.ran) << each.text;
        EXPECT_EQ(ran.outcome.iterator, each.iterator) << each.text;
        EXPECT_EQ(ran.outcome.invalidated_by, each.invalidated_by) << each.text;
    }
}

// The iterators held after the program's statement k, from 0: "it=one:b " each, "!" for an
// invalid one.
std::string held_after(const Ran& ran, std::size_t k)
{
    std::string out;
    for (const HeldIterator& each : ran.steps[ran.outcome.first + k].iterators) {
        out += each.name + "=" + each.list + ":" + (each.node.empty() ? "end" : each.node) +
               (each.valid ? " " : "! ");
    }
    return out;
}

// Each step records every iterator held: its list, its node (none at end()) and whether it is
// valid; an invalid one where it last pointed. The note says which a statement invalidated and
// which now belong to the other list.
TEST(Program, RecordsWhereEachIteratorPointsAndWhetherItIsValid)
{
    const Ran ran = run_text(
        "std::list<int>::iterator it = at(one, 1); std::list<int>::iterator q = one.begin(); "
        "two.splice(two.end(), one, it); one.erase(q); std::list<int>::iterator r; ++it; "
        "*it = 5;");
    ASSERT_EQ(ran.outcome.ran, 6U);
    ASSERT_EQ(ran.outcome.refusal, not_a_node);
    EXPECT_EQ(held_after(ran, 0), "p=one:end it=one:b ");
    EXPECT_EQ(held_after(ran, 1), "p=one:end it=one:b q=one:a ");
    EXPECT_EQ(held_after(ran, 2), "p=one:end it=two:b q=one:a ");
    EXPECT_EQ(held_after(ran, 3), "p=one:end it=two:b q=one:a! ");
    EXPECT_EQ(held_after(ran, 4), "p=one:end it=two:b q=one:a! r=:end! ");
    EXPECT_EQ(held_after(ran, 5), "p=one:end it=two:end q=one:a! r=:end! ");
    const Step& spliced = ran.steps[ran.outcome.first + 2];
    EXPECT_NE(spliced.zh.find(u8"it 仍然有效，现在属于 two。"), std::string::npos) << spliced.zh;
    EXPECT_NE(spliced.en.find("it is still valid and now belongs to two."), std::string::npos);
    const Step& erased = ran.steps[ran.outcome.first + 3];
    EXPECT_NE(erased.zh.find(u8"q 失效了"), std::string::npos) << erased.zh;
    EXPECT_NE(erased.en.find("Now invalid: q;"), std::string::npos) << erased.en;
    // p from the step that makes two, the last before the program's own.
    EXPECT_EQ(ran.steps[ran.outcome.first - 1].iterators.size(), 1U);
    EXPECT_TRUE(ran.steps[ran.outcome.first - 2].iterators.empty());
}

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
    const Outcome outcome = run_program(recorder, console, &num, program);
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
