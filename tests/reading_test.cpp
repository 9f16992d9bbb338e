// The reading of a program's text into its tree.

#include "lesson.h"
#include "program.h"
#include "recorder.h"
#include "statement_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

// The statements of the table from first, spelled one after another, and whether the reading
// gave each back.
::testing::AssertionResult reads_back(const std::string& text, std::size_t first)
{
    const Reading reading = read_program(text, names);
    const std::size_t count = std::min(std::size(spelled) - first, std::size_t{max_statements});
    if (reading.error != read_all || reading.program.statements.size() != count) {
        return ::testing::AssertionFailure()
               << "stopped at " << reading.program.statements.size() << ": " << reading.text;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!same(reading.program.statements[i].statement, spelled[first + i].statement)) {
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
        ASSERT_EQ(reading.program.statements.size(), 1U) << each.text;
        EXPECT_TRUE(same(reading.program.statements[0].statement, each.statement)) << each.text;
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
        EXPECT_EQ(reading.program.statements.size(), each.read) << each.text;
        EXPECT_EQ(reading.error, each.error) << each.text;
        const std::string what =
            reading.error == other_lists_position ? reading.position : reading.text;
        EXPECT_EQ(what, each.what) << each.text;
    }
}

namespace {

const std::vector<std::string> header_macros = {
    "NULL",      "EXIT_SUCCESS", "EXIT_FAILURE", "RAND_MAX",  "MB_CUR_MAX", "EOF",
    "BUFSIZ",    "FILENAME_MAX", "FOPEN_MAX",    "L_tmpnam",  "TMP_MAX",    "SEEK_CUR",
    "SEEK_END",  "SEEK_SET",     "stdin",        "stdout",    "stderr",     "CHAR_BIT",
    "SCHAR_MIN", "SCHAR_MAX",    "UCHAR_MAX",    "CHAR_MIN",  "CHAR_MAX",   "MB_LEN_MAX",
    "SHRT_MIN",  "SHRT_MAX",     "USHRT_MAX",    "INT_MIN",   "INT_MAX",    "UINT_MAX",
    "LONG_MIN",  "LONG_MAX",     "ULONG_MAX",    "LLONG_MIN", "LLONG_MAX",  "ULLONG_MAX",
    "errno",     "EDOM",         "ERANGE",       "EILSEQ",    "EINVAL",     "ENOMEM",
    "EAGAIN",    "EWOULDBLOCK",  "ENOENT",       "EPERM",     "EEXIST",     "EBADF",
    "EINTR",     "EIO",          "ENOTSUP",      "EOVERFLOW", "ETIMEDOUT",  "EXDEV"};
// The names beside them, which are no macros.
const std::vector<std::string> plain_names = {"it",    "null", "Null", "eof", "rand_max", "stdio",
                                              "Errno", "E",    "EXIT", "INT", "end"};

#ifdef LIST_DEMO_GXX
bool among(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One file, a line a name: a #error where a name of the macros is no macro, and a declaration of
// an iterator by it in a function of its own, whose line is kept.
std::string declarations(std::vector<std::pair<std::string, int>>& lines)
{
    std::string source = "#include <algorithm>\n#include <cerrno>\n#include <climits>\n"
                         "#include <cstddef>\n#include <cstdio>\n#include <cstdlib>\n"
                         "#include <functional>\n#include <iostream>\n#include <iterator>\n"
                         "#include <list>\n";
    int line = 10;
    std::vector<std::string> names = header_macros;
    names.insert(names.end(), plain_names.begin(), plain_names.end());
    for (const std::string& name : names) {
        if (among(header_macros, name)) {
            source.append("#ifndef ").append(name).append("\n#error no macro: ").append(name);
            source.append("\n#endif\n");
            line += 3;
        }
        source.append("void f_").append(std::to_string(line));
        source.append("() { std::list<int> one; std::list<int>::iterator ").append(name);
        source.append(" = one.begin(); static_cast<void>(").append(name).append("); }\n");
        lines.emplace_back(name, ++line);
    }
    return source;
}

// What g++ says of the source, checking its syntax only.
std::string gxx_says(const std::string& source)
{
    const std::string path = testing::TempDir() + "macro_names.cpp";
    std::ofstream(path) << source;
    const std::string out = path + ".out";
    const std::string command =
        std::string(LIST_DEMO_GXX) + " -std=c++17 -fsyntax-only " + path + " > " + out + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream said(out);
    std::string text;
    for (std::string line; std::getline(said, line);) {
        text += line + "\n";
    }
    return text;
}
#endif

}  // namespace

// The names the headers a program may include define as macros are refused as an iterator's
// name, as keywords are: an iterator so named does not compile. g++ proves the table: with those
// headers each name is a macro, and a declaration of an iterator by it fails, but for the three
// streams glibc defines as themselves; the names beside them, which are no macros, compile.
TEST(Program, RefusesTheNamesTheHeadersDefineAsMacros)
{
    for (const std::string& name : header_macros) {
        const Reading reading =
            read_program("std::list<int>::iterator " + name + " = one.begin();");
        EXPECT_EQ(std::string(read_error_key(reading.error)) + " " + reading.text,
                  "reserved_name " + name);
    }
    for (const std::string& name : plain_names) {
        EXPECT_EQ(read_program("std::list<int>::iterator " + name + " = one.begin();").error,
                  read_all)
            << name;
    }
}

// g++, with the headers a program may include, has each name of the table as a macro, and an
// iterator declared by it does not compile, but for the three streams glibc defines as
// themselves; the names beside them compile.
TEST(Program, TheNamesRefusedAsMacrosAreMacrosToGxx)
{
#ifdef LIST_DEMO_GXX
    const std::vector<std::string> themselves = {"stdin", "stdout", "stderr"};
    std::vector<std::pair<std::string, int>> lines;
    const std::string said = gxx_says(declarations(lines));
    EXPECT_EQ(said.find("no macro"), std::string::npos) << said;
    for (const auto& each : lines) {
        const bool refused =
            said.find("macro_names.cpp:" + std::to_string(each.second) + ":") != std::string::npos;
        EXPECT_EQ(refused, among(header_macros, each.first) && !among(themselves, each.first))
            << each.first << "\n"
            << said;
    }
#else
    GTEST_SKIP() << "no g++ where the tests run";
#endif
}

// A full-width mark that a Chinese keyboard gives in place of C++'s is refused, naming it and the
// ASCII one C++ wants, in the statement it is in: the semicolon too, which ends no statement, and
// the neighbours of the full-width digits, which are no digits. Comments are spaces and an empty
// statement is none, as C++ reads them.
TEST(Program, ReadsPunctuationAndCommentsAsCppDoes)
{
    const struct {
        const char* text;
        std::size_t read;
        ReadError error;
        const char* typed;
        const char* wanted;
    } cases[] = {
        {u8"one.push_back(4)\uFF1B", 0, full_width, u8"\uFF1B", ";"},
        {u8"one.sort(); one.push_back(4)\uFF1B two.sort();", 1, full_width, u8"\uFF1B", ";"},
        {u8"one.push_back\uFF084\uFF09;", 0, full_width, u8"\uFF08", "("},
        {u8"one.push_back(4\uFF09;", 0, full_width, u8"\uFF09", ")"},
        {u8"one\u3002sort();", 0, full_width, u8"\u3002", "."},
        {u8"one\uFF0Esort();", 0, full_width, u8"\uFF0E", "."},
        {u8"one.insert(at(one, 1)\uFF0C 2);", 0, full_width, u8"\uFF0C", ","},
        {u8"one.insert(at(one, 1)\u3001 2);", 0, full_width, u8"\u3001", ","},
        {u8"std::list<int>::iterator it \uFF1D one.begin();", 0, full_width, u8"\uFF1D", "="},
        {u8"one.sort();\u3000one.sort();", 1, full_width, u8"\u3000", " "},
        {u8"one.push_back(\uFF0F);", 0, full_width, u8"\uFF0F", "/"},
        {u8"one.push_back(\uFF1A);", 0, full_width, u8"\uFF1A", ":"},
        // Comments are spaces; one that never ends is none.
        {"one.push_back(4); // four at the end", 1, read_all, "", ""},
        {u8"one.push_back(4); // 在末尾加 4\ntwo.sort(); /* 排序\n */", 2, read_all, "", ""},
        {"one./* a */push_back(/**/4); //", 1, read_all, "", ""},
        {u8"// \uFF1B\none.sort();", 1, read_all, "", ""},
        {"one.sort(); /* never ends", 1, unreadable, "/* never ends", ""},
        {"one.sort() // the semicolon is in the comment;", 0, no_semicolon,
         "one.sort() // the semicolon is in the comment;", ""},
        // An empty statement does nothing, and is not one of the program's.
        {"one.sort();; two.sort();", 2, read_all, "", ""},
        {";", 0, read_all, "", ""},
        {"; ;one.sort();", 1, read_all, "", ""},
    };
    // What a reading is: how many statements it read, why it stopped, what was typed and wanted.
    const auto said = [](std::size_t read, ReadError error, const std::string& typed,
                         const std::string& wanted) {
        return std::to_string(read) + " " + read_error_key(error) + " [" + typed + "] [" + wanted +
               "]";
    };
    for (const auto& each : cases) {
        const Reading reading = read_program(each.text);
        EXPECT_EQ(
            said(reading.program.statements.size(), reading.error, reading.text, reading.wanted),
            said(each.read, each.error, each.typed, each.wanted))
            << each.text;
    }
}

// Where each statement starts, comments and empty statements aside.
TEST(Tree, EachStatementStartsPastTheCommentsAndEmptyStatementsBeforeIt)
{
    const Reading reading = read_program("/* x */ one.sort();;\n  // y\n  two.sort();");
    ASSERT_EQ(reading.program.statements.size(), 2U);
    EXPECT_EQ(reading.program.statements[0].column, 9);
    EXPECT_EQ(reading.program.statements[1].line, 3);
    EXPECT_EQ(reading.program.statements[1].column, 3);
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
    };
    // What a reading is: why it stopped, and what it read, as spell() writes it.
    const auto read = [](const char* text) {
        const Reading reading = read_program(text);
        std::string out = read_error_key(reading.error);
        for (const StatementNode& node : reading.program.statements) {
            out += " " + spell(node.statement);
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

// A program has at most max_statements statements: the reading stops after them.
TEST(Program, ReadsNoMoreStatementsThanAProgramMayHave)
{
    std::string many;
    for (int i = 0; i <= max_statements; ++i) {
        many += "one.clear();";
    }
    const Reading reading = read_program(many);
    EXPECT_EQ(reading.error, too_many);
    EXPECT_EQ(reading.program.statements.size(), static_cast<std::size_t>(max_statements));
}
