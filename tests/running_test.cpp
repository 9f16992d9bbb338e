// The run of a learner's program: what it refuses, what its notes say, and the iterators it holds.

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
#include <utility>
#include <vector>

namespace {

// The first English note of the steps whose count disagrees with its noun, or none.
std::string miscounted(const std::vector<Step>& steps)
{
    const std::regex wrong("\\b1 (node|value|number|element|statement)s\\b|"
                           "\\b([02-9]|[0-9]{2,}) (node|value|number|element|statement)\\b(?!s)");
    const std::vector<Step>::const_iterator found =
        std::find_if(steps.begin(), steps.end(),
                     [&wrong](const Step& step) { return std::regex_search(step.en, wrong); });
    return found == steps.end() ? "" : found->en;
}

// The statement's notes, English then Chinese, run once on num; and the first of the run's notes
// that miscounts.
std::pair<std::string, std::string> counted_notes(const Statement& statement,
                                                  const std::vector<int>& num)
{
    Recorder program;
    Console console;
    const Outcome outcome = run_program(program, console, &num, program_of({statement}));
    const Step& step = program.steps().at(outcome.first);
    return std::make_pair(step.en + "\n" + step.zh, miscounted(program.steps()));
}

// What NOTES (English, then Chinese) lack of saying COUNT with its noun in English and as
// "n 个" in Chinese; empty where they say both.
std::string count_unsaid(const std::string& notes, int count, const char* noun, const char* nouns)
{
    const std::string en = " " + std::to_string(count) + " " + (count == 1 ? noun : nouns);
    const std::string zh = " " + std::to_string(count) + u8" 个";
    const bool says = notes.find(en) != std::string::npos && notes.find(zh) != std::string::npos;
    return says ? std::string() : std::string("no").append(en).append(" or").append(zh);
}

}  // namespace

// Every count in an English note agrees with its noun: "1 node", "0 nodes", "2 nodes". Each
// statement that takes a count says the count itself, with its noun in English and as "n 个" in
// Chinese.
TEST(Program, CountsAgreeWithTheirNounsInEnglish)
{
    const struct {
        int operation;
        const char* noun;
        const char* nouns;
    } counting[] = {
        {op_resize, "node", "nodes"},
        {op_insert_count, "node", "nodes"},
        {op_assign, "element", "elements"},
    };
    for (int count = 0; count <= 2; ++count) {
        const std::vector<int> num(static_cast<std::size_t>(count == 0 ? 1 : count), 5);
        for (const auto& each : counting) {
            const std::pair<std::string, std::string> notes =
                counted_notes(Statement{each.operation, 0, 0, 7, at_begin, 0, count, 0, 0}, num);
            EXPECT_EQ(notes.second + count_unsaid(notes.first, count, each.noun, each.nouns), "")
                << notes.first;
        }
        Recorder lesson;
        Console lesson_console;
        run_lesson(lesson, lesson_console, num);
        EXPECT_EQ(miscounted(lesson.steps()), "");
    }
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
    const Outcome outcome = run_program(recorder, console, &num, program_of(program));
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
    const Outcome outcome = run_program(recorder, console, &num, program_of(program));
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
        const Outcome outcome = run_program(recorder, console, each.num, program_of(program));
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
    const Outcome outcome = run_program(recorder, console, &num, reading.program);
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

namespace {

// The name of every node in every step of the program's run on 1, 2, 3, while its recorder lives:
// the steps' nodes are its own.
std::vector<std::string> node_names(const char* text)
{
    Recorder recorder;
    Console console;
    const std::vector<int> num = {1, 2, 3};
    run_program(recorder, console, &num, read_program(text).program);
    std::vector<std::string> names;
    for (const Step& step : recorder.steps()) {
        for (const ListState& list : step.lists) {
            std::transform(list.nodes.begin(), list.nodes.end(), std::back_inserter(names),
                           [](const Shown& node) { return node.node->name; });
        }
    }
    return names;
}

}  // namespace

// No node is named as an iterator the program names, p or the learner's own: each name a node
// would take goes to the next.
TEST(Program, NamesNoNodeAsAnIterator)
{
    const struct {
        const char* text;
        std::vector<std::string> iterators;
        const char* named;  // a name the nodes take past those left out
    } cases[] = {
        {"one.resize(20); two.resize(5);", {"p"}, "q"},
        {"std::list<int>::iterator b = one.begin(); std::list<int>::iterator q = b; "
         "std::list<int>::iterator x1; one.resize(30); two.resize(5); print_list(one, p);",
         {"p", "b", "q", "x1"},
         "r"},
        {"std::list<int>::iterator z = one.begin(); two.resize(6);", {"p", "z"}, "z1"},
    };
    for (const auto& each : cases) {
        const std::vector<std::string> nodes = node_names(each.text);
        for (const std::string& name : each.iterators) {
            EXPECT_EQ(std::count(nodes.begin(), nodes.end(), name), 0) << name << ": " << each.text;
        }
        EXPECT_NE(std::count(nodes.begin(), nodes.end(), each.named), 0) << each.text;
    }
}

// A swap leaves every end() invalid, p's too: the swap's step says so of p as of any other. The
// next statement that reads p has it set to one.end() again first, in a step of its own with its
// note, so the steps before it stay as they were; a program that never reads p has no such step.
// The statements of a run's steps from its first statement's, one after another.
std::string codes_of(const Ran& ran, std::size_t steps)
{
    std::string out;
    for (std::size_t k = 0; k < steps; ++k) {
        out += ran.steps[ran.outcome.first + k].code + " ";
    }
    return out;
}

TEST(Program, SetsPAgainAfterASwapInAStepOfItsOwn)
{
    const Ran ran =
        run_text("std::list<int>::iterator e = one.end(); one.swap(two); print_list(one, p);");
    ASSERT_EQ(ran.outcome.ran, 3U);
    EXPECT_EQ(codes_of(ran, 4), "std::list<int>::iterator e = one.end(); one.swap(two); "
                                "p = one.end(); print_list(one, p); ");
    EXPECT_EQ(held_after(ran, 1) + "| " + held_after(ran, 2),
              "p=one:end! e=one:end! | p=one:end e=one:end! ");
    const Step& swapped = ran.steps[ran.outcome.first + 1];
    EXPECT_NE(swapped.zh.find(u8"p、e 失效了"), std::string::npos) << swapped.zh;
    const Step& set = ran.steps[ran.outcome.first + 2];
    EXPECT_EQ(set.operation, "reset");
    EXPECT_NE(set.zh.find(u8"swap 让 p 失效了"), std::string::npos) << set.zh;
    EXPECT_NE(set.en.find("The swap invalidated p"), std::string::npos) << set.en;
    EXPECT_EQ(codes_of(run_text("one.swap(two); one.push_back(1); print_list(one, p);"), 4),
              "one.swap(two); one.push_back(1); p = one.end(); print_list(one, p); ");
}

// p is set again only where a statement reads it, after a swap of two lists that found it at an
// end().
TEST(Program, SetsPAgainOnlyBeforeAStatementThatReadsIt)
{
    const struct {
        const char* text;
        bool set_again;
    } cases[] = {
        {"one.swap(two); one.push_back(1);", false},
        {"one.swap(two); ++p;", true},
        {"p = one.begin(); one.swap(two); print_list(two, p);", false},
        {"one.swap(two); p = two.begin(); print_list(two, p);", false},
        {"one.swap(two); one.push_back(1); p = one.erase(p);", true},
        {"one.swap(one); print_list(one, p);", false},
    };
    for (const auto& each : cases) {
        const Ran other = run_text(each.text);
        const bool found = std::any_of(other.steps.begin(), other.steps.end(),
                                       [](const Step& step) { return step.operation == "reset"; });
        EXPECT_EQ(found, each.set_again) << each.text;
    }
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
