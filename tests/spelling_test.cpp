// How C++98 spells each statement, from its operation's form.

#include "lesson.h"
#include "program.h"
#include "recorder.h"
#include "statement_table.h"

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
        })) << operation_key(op);
    }
}
