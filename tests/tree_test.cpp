// The program's tree, the operations' table it is read by, and the one form, JSON, in which a
// program crosses between the page and the engine.

#include "json.h"
#include "program.h"
#include "program_json.h"
#include "statement_table.h"
#include "tokens.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Whether each brace in the form opens a slot the reader and the spelling know, and closes it.
bool slots_known(const char* form)
{
    for (int at = 0; form[at] != '\0'; ++at) {
        Slot slot = slot_list;
        int length = 0;
        if (form[at] == '}' || (form[at] == '{' && !slot_at(form, at, slot, length))) {
            return false;
        }
        at += length == 0 ? 0 : length - 1;
    }
    return true;
}

// Each row stands in its operation's place, with its own key and a form of known slots.
TEST(Operations, EachRowIsItsOperationsWithSlotsTheReaderKnows)
{
    std::set<std::string> keys;
    for (int op = 0; op < operation_count; ++op) {
        EXPECT_EQ(operation_facts[op].operation, op) << operation_key(op);
        EXPECT_TRUE(keys.insert(operation_key(op)).second) << operation_key(op);
        EXPECT_TRUE(slots_known(operation_facts[op].form)) << operation_facts[op].form;
    }
}

// The operations whose step's answer the page cannot work out: their rows say so.
TEST(Operations, TheRowsSayWhichStepsAnswersAreNotFixed)
{
    std::vector<std::string> unfixed;
    for (int op = 0; op < operation_count; ++op) {
        if (operation_facts[op].unfixed) {
            unfixed.emplace_back(operation_key(op));
        }
    }
    EXPECT_EQ(unfixed, (std::vector<std::string>{"assign", "print_value"}));
}

// What the run takes from a row besides its run: which iterators it invalidates though their
// nodes stay, and what it does with its own.
TEST(Operations, TheRowsSayWhatTheRunDoesToTheIteratorsHeld)
{
    EXPECT_EQ(operation_facts[op_assign].invalidates, its_list_nodes);
    EXPECT_EQ(operation_facts[op_swap].invalidates, each_end);
    EXPECT_EQ(operation_facts[op_set].held, gives);
    EXPECT_EQ(operation_facts[op_advance].held, advances);
}

// A name may hold capitals: a form's slots are braced, so none is taken for one.
TEST(Operations, ANameWithCapitalsReadsAndSpellsBack)
{
    const char* const text = "std::list<int>::iterator LastOne = one.end(); --LastOne; "
                             "two.splice(two.end(), one, LastOne);";
    const Reading reading = read_program(text);
    ASSERT_EQ(reading.error, read_all) << reading.text;
    EXPECT_EQ(reading.program.names, (Names{"LastOne"}));
    std::string spelled_again;
    for (const StatementNode& node : reading.program.statements) {
        spelled_again +=
            (spelled_again.empty() ? "" : " ") + spell(node.statement, reading.program.names);
    }
    EXPECT_EQ(spelled_again, text);
}

// The tokens of a text: words, marks, and whether spaces stood before each.
TEST(Tree, TheTokensAreTheWordsAndMarksOfTheText)
{
    const std::string text = "one . push_back(1);";
    const std::vector<Token> tokens = tokenize(text);
    std::string seen;
    for (const Token& token : tokens) {
        seen += (token.spaced ? "_" : "") + text.substr(token.at, token.size) +
                (token.kind == word_token ? "w " : "m ");
    }
    EXPECT_EQ(seen, "onew _.m _push_backw (m 1w )m ;m ");
    // A full-width number is one word, as its ASCII digits would be.
    const std::vector<Token> wide = tokenize(u8"push_back(１２)");
    ASSERT_EQ(wide.size(), 4U);
    EXPECT_EQ(wide[2].size, 6U);
}

// The tree's statements start where their first token does.
TEST(Tree, EachStatementKnowsItsLineAndColumn)
{
    const Reading reading =
        read_program("one.push_back(1);\n  two.sort( ) ;\n\n\t one . unique ();");
    ASSERT_EQ(reading.error, read_all);
    std::string where;
    for (const StatementNode& node : reading.program.statements) {
        where += decimal(node.statement.operation) + "@" + decimal(node.line) + ":" +
                 decimal(node.column) + " ";
    }
    EXPECT_EQ(where, decimal(op_push_back) + "@1:1 " + decimal(op_sort) + "@2:3 " +
                         decimal(op_unique) + "@4:3 ");
}

// Every statement of the table, written as the engine's JSON and read back, is the same
// statement, its iterators by the same names.
TEST(Tree, AProgramCrossesAsJsonAndComesBackTheSame)
{
    Json out;
    out.array();
    for (const Spelled& each : spelled) {
        write_statement(out, each.statement, names);
    }
    out.end();
    ProgramNode program;
    ASSERT_TRUE(read_program_json(out.text(), std::size(spelled), program)) << out.text();
    ASSERT_EQ(program.statements.size(), std::size(spelled));
    for (std::size_t i = 0; i < std::size(spelled); ++i) {
        EXPECT_EQ(spell(program.statements[i].statement, program.names), spelled[i].text);
    }
    ProgramNode fewer;
    EXPECT_FALSE(read_program_json(out.text(), std::size(spelled) - 1, fewer));
}

// What is no program's tree is refused, not read as some other program.
TEST(Tree, JsonThatIsNoProgramIsRefused)
{
    const struct {
        const char* json;
        bool reads;
    } cases[] = {
        {"[]", true},
        {" [ {\"operation\" : 3 , \"list\":1} ]\n", true},
        {R"([{"operation":22,"iterator":"it","position":"\u0070"}])", true},
        {R"([{"operation":null}])", true},
        {"", false},
        {"{}", false},
        {R"([{"operation":3})", false},
        {R"([{"operation":3}] x)", false},
        {R"([{"operation":3},])", false},
        {R"([{"operation":"3"}])", false},           // a name where an int is due
        {R"([{"iterator":2}])", false},              // a place where a name is due
        {R"([{"position":-3}])", false},             // a place of no name
        {R"([{"value":2147483648}])", false},        // no int
        {R"([{"value":1.5}])", false},               // no int
        {R"([{"operation":3,"colour":1}])", false},  // no field of a statement
        {R"([{"colour":null}])", false},
    };
    for (const auto& each : cases) {
        ProgramNode program;
        EXPECT_EQ(read_program_json(each.json, 10, program), each.reads) << each.json;
    }
    ProgramNode program;
    ASSERT_TRUE(read_program_json(
        R"([{"operation":22,"iterator":"it","position":"p"},{"operation":27,"iterator":"p"}])", 10,
        program));
    EXPECT_EQ(program.names, (Names{"it", "p"}));
    EXPECT_EQ(program.statements[0].statement.position, named(1));
    EXPECT_EQ(program.statements[1].statement.iterator, 1);
}

// A tree's names take no more bytes in all than a program's text may have.
TEST(Tree, ATreesNamesTakeNoMoreRoomThanAProgramsText)
{
    const std::string name(static_cast<std::size_t>(max_text) / 2, 'n');
    const auto declaring = [&name](const char* last) {
        return R"([{"operation":23,"iterator":")" + name + R"("},{"operation":23,"iterator":")" +
               name.substr(1) + last + R"("}])";
    };
    ProgramNode most;
    EXPECT_TRUE(read_program_json(declaring(""), 10, most));
    ProgramNode more;
    EXPECT_FALSE(read_program_json(declaring("nn"), 10, more));
}

// The writer puts the commas between items, the line breaks asked for, and escapes strings.
TEST(Json, WritesWhatItIsGivenWithCommasAndBreaks)
{
    Json out;
    out.object().key("a").value(1).key("b").array().value("x").null().value(true).end();
    out.line(" ").key("c").object().end().line().key("d").array().line().value(-2).line().end();
    EXPECT_EQ(out.end().text(), "{\"a\":1,\"b\":[\"x\",null,true],\n \"c\":{},\n\"d\":[\n-2\n]}");
    EXPECT_EQ(json_string("a\"b\\c\nd\x01</e<!f"), R"("a\"b\\c\nd\u0001\u003c/e\u003c!f")");
}

}  // namespace
