/*
 * Checks that print_list and a copy through std::ostream_iterator write the same text, and that
 * print_list leaves the list and the caller's cursor unchanged. Helpers swap the buffer of
 * std::cout for a string while one print runs, then return what was written. The parameterized
 * cases hold both ways of printing to one expected string; separate tests cover the list, the
 * cursor and the restored buffer.
 */
#include "print_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sends std::cout into a string for the life of the object; the destructor puts the real buffer
// back, so a failing assertion cannot leave std::cout captured for the tests that follow.
class CoutCapture {
  public:
    CoutCapture() : saved_(std::cout.rdbuf(captured_.rdbuf()))
    {
    }
    ~CoutCapture()
    {
        // Runs before captured_ is destroyed, so std::cout is not left pointing at a dead buffer.
        std::cout.rdbuf(saved_);
    }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const
    {
        return captured_.str();
    }

  private:
    // Declared before saved_ because members are initialized in declaration order: the initializer
    // of saved_ already needs this stream's buffer.
    std::ostringstream captured_;
    std::streambuf* saved_;
};

std::string printed_by_print_list(std::list<int>& list, std::list<int>::iterator cursor)
{
    // Lives until the returned string has been built, then restores std::cout.
    const CoutCapture capture;
    print_list(list, cursor);
    return capture.text();
}

std::string printed_by_stream_iterator(const std::list<int>& list)
{
    const CoutCapture capture;
    std::copy(list.begin(), list.end(), std::ostream_iterator<int>(std::cout, element_separator));
    return capture.text();
}

struct PrintCase {
    const char* name;
    std::vector<int> values;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const PrintCase& c, std::ostream* os)
{
    *os << c.name;
}

class BothPrintingWays : public ::testing::TestWithParam<PrintCase> {};

TEST_P(BothPrintingWays, WriteEachElementInOrderFollowedByOneSpace)
{
    const PrintCase& c = GetParam();
    std::list<int> list(c.values.begin(), c.values.end());

    EXPECT_EQ(printed_by_print_list(list, list.begin()), c.expected);
    EXPECT_EQ(printed_by_stream_iterator(list), c.expected);
}

// The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int before the
// minus applies. The lambda turns each name into part of a test name, so names must be unique and
// keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, BothPrintingWays,
    ::testing::Values(PrintCase{"empty_writes_nothing", {}, ""},
                      PrintCase{"single_seven", {7}, "7 "},
                      PrintCase{"zero_to_five", {0, 1, 2, 3, 4, 5}, "0 1 2 3 4 5 "},
                      PrintCase{"order_is_kept_not_sorted", {5, 4, 3, 2, 1, 0}, "5 4 3 2 1 0 "},
                      PrintCase{"negatives_get_a_minus", {-1, 0, -42}, "-1 0 -42 "},
                      PrintCase{"duplicates_all_printed", {0, 0, 0}, "0 0 0 "},
                      PrintCase{"multi_digit_and_extremes",
                                {10, 2147483647, -2147483647 - 1},
                                "10 2147483647 -2147483648 "}),
    [](const ::testing::TestParamInfo<PrintCase>& param) { return std::string(param.param.name); });

TEST(PrintList, DoesNotChangeTheList)
{
    std::list<int> list{3, 1, 2};
    printed_by_print_list(list, list.begin());
    EXPECT_EQ(list, (std::list<int>{3, 1, 2}));
}

TEST(PrintList, IgnoresWhereTheCursorPointsAndLeavesTheCallersCursorAlone)
{
    std::list<int> list{0, 1, 2, 3, 4, 5};
    std::list<int> other{9, 8};

    const auto detached = std::list<int>::iterator{};
    const auto into_other = std::next(other.begin());
    const auto at_end = list.end();
    const auto in_middle = std::next(list.begin(), 3);

    // The cursors belong to no list, or stand at the 8 in other, at end() and at the 3; each must
    // still print from 0 to 5.
    for (const auto& cursor : {detached, into_other, at_end, in_middle}) {
        auto callers = cursor;
        {
            const CoutCapture capture;
            print_list(list, callers);
            EXPECT_EQ(capture.text(), "0 1 2 3 4 5 ");
        }
        // Holds only while print_list takes the cursor by value, which is what this checks.
        // cppcheck-suppress knownConditionTrueFalse
        EXPECT_TRUE(callers == cursor);
    }
    EXPECT_EQ(*std::next(other.begin()), 8);
}

TEST(CoutCapture, PutsTheRealBufferBack)
{
    std::streambuf* const before = std::cout.rdbuf();
    {
        const CoutCapture capture;
        EXPECT_NE(std::cout.rdbuf(), before);
    }
    EXPECT_EQ(std::cout.rdbuf(), before);
}

}  // namespace
