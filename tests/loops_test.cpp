// The reading of loops, conditions, ints and predicates around a program's list statements.

#include "program.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The tree written back as text, one way for each shape, every binary expression in parentheses
// so that the precedence read shows: "while ((*it < 3)) { one.pop_front(); }".
class Shape {
  public:
    explicit Shape(const ProgramNode& program) : program_(program)
    {
    }

    [[nodiscard]] std::string program() const
    {
        std::string out;
        for (const Predicate& predicate : program_.predicates) {
            out += "bool " + predicate.name + "(";
            for (std::size_t p = 0; p < predicate.parameters.size(); ++p) {
                out += (p > 0 ? ", int " : "int ") + predicate.parameters[p];
            }
            out += ") { return " + expression(predicate.expression, &predicate.parameters) + "; } ";
        }
        for (const int node : program_.top) {
            out += shape_of(node) + " ";
        }
        if (program_.top.empty()) {
            for (const StatementNode& node : program_.statements) {
                out += spell(node.statement, program_.names) + " ";
            }
        }
        return out.empty() ? out : out.substr(0, out.size() - 1);
    }

  private:
    [[nodiscard]] std::string shape_of(int n) const
    {
        const TreeNode& node = program_.nodes[static_cast<std::size_t>(n)];
        const std::string value = node.expression < 0 ? "" : expression(node.expression);
        switch (node.kind) {
        case list_node:
            return spell(program_.statements[static_cast<std::size_t>(node.statement)].statement,
                         program_.names) +
                   (node.expression < 0 ? "" : " <- " + value);
        case block_node: {
            std::string out = "{";
            for (const int inner : node.body) {
                out += " " + shape_of(inner);
            }
            return out + " }";
        }
        case if_node:
            return "if (" + value + ") " + shape_of(node.body[0]) +
                   (node.otherwise.empty() ? "" : " else " + shape_of(node.otherwise[0]));
        case while_node:
            return "while (" + value + ") " + shape_of(node.body[0]);
        case for_node:
            return "for (" + part(node.init) + "; " + value + "; " + part(node.step) + ") " +
                   shape_of(node.body[0]);
        case break_node:
            return "break;";
        case continue_node:
            return "continue;";
        case int_node:
            return "int " + int_name(node.name) + (value.empty() ? "" : " = " + value) + ";";
        case assign_node: {
            static const char* const changes[] = {" = ", " += ", " -= ", " *= ", "++", "--"};
            const bool steps = node.op == increment_change || node.op == decrement_change;
            return int_name(node.name) + changes[node.op] + (steps ? "" : value) + ";";
        }
        case output_node: {
            std::string out = "std::cout";
            for (const int item : node.items) {
                out += " << " + expression(item);
            }
            return out + ";";
        }
        case erase_next_node:
            return std::string(list_names[node.list]) + ".erase(" +
                   program_.names[static_cast<std::size_t>(node.name)] + "++);";
        case predicate_node:
            return std::string(list_names[node.list]) +
                   (node.op == 1 ? ".unique(" : ".remove_if(") +
                   program_.predicates[static_cast<std::size_t>(node.name)].name + ");";
        default:
            return "?";
        }
    }

    // A for's init or step, without its ";".
    [[nodiscard]] std::string part(int n) const
    {
        if (n < 0) {
            return "";
        }
        const std::string text = shape_of(n);
        return text.substr(0, text.size() - 1);
    }

    // Which declaration an int is, by its slot: "x" for the first of that name, "x#2" for the
    // second, and so on, so that a test sees which one a use reads.
    [[nodiscard]] std::string int_name(int slot) const
    {
        const std::string& name = program_.ints[static_cast<std::size_t>(slot)];
        int same = 0;
        for (int s = 0; s <= slot; ++s) {
            same += program_.ints[static_cast<std::size_t>(s)] == name ? 1 : 0;
        }
        return same == 1 ? name : name + "#" + std::to_string(same);
    }

    [[nodiscard]] std::string expression(int e, const Names* parameters = nullptr) const
    {
        static const char* const operators[] = {"+",  "-",  "*",  "/",  "%",  "<", ">",
                                                "<=", ">=", "==", "!=", "&&", "||"};
        const Expression& x = program_.expressions[static_cast<std::size_t>(e)];
        const std::string list = x.value == 0 || x.value == 1 ? list_names[x.value] : "?";
        const std::string& name =
            x.value >= 0 && static_cast<std::size_t>(x.value) < program_.names.size()
                ? program_.names[static_cast<std::size_t>(x.value)]
                : list;
        switch (x.kind) {
        case number_expression:
            return std::to_string(x.value);
        case int_expression:
            return int_name(x.value);
        case parameter_expression:
            return parameters == nullptr ? "?" : (*parameters)[static_cast<std::size_t>(x.value)];
        case element_expression:
            return "*" + name;
        case size_expression:
            return list + ".size()";
        case empty_expression:
            return list + ".empty()";
        case front_expression:
            return list + ".front()";
        case back_expression:
            return list + ".back()";
        case begin_expression:
            return list + ".begin()";
        case end_expression:
            return list + ".end()";
        case iterator_expression:
            return name;
        case negate_expression:
            return "-" + expression(x.left, parameters);
        case not_expression:
            return "!" + expression(x.left, parameters);
        case binary_expression:
            return "(" + expression(x.left, parameters) + " " + operators[x.value] + " " +
                   expression(x.right, parameters) + ")";
        case string_expression:
            return "\"" + program_.strings[static_cast<std::size_t>(x.value)] + "\"";
        case endl_expression:
            return "std::endl";
        case first_expression:
            return "*" + list + ".begin()";
        case last_expression:
            return "*--" + list + ".end()";
        default:
            return "?";
        }
    }

    const ProgramNode& program_;
};

// Each piece of the language reads into its shape, with C++'s precedence and scopes.
TEST(Loops, ReadIntoTheTreeOfTheirShapes)
{
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        // The most discussed mistake and its two right forms.
        {"for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it)\n"
         "    if (*it % 2 == 0) one.erase(it);",
         "for (std::list<int>::iterator it = one.begin(); (it != one.end()); ++it) "
         "if (((*it % 2) == 0)) one.erase(it);"},
        {"std::list<int>::iterator it = one.begin();\n"
         "while (it != one.end()) { if (*it < 3) it = one.erase(it); else ++it; }",
         "std::list<int>::iterator it = one.begin(); while ((it != one.end())) "
         "{ if ((*it < 3)) it = one.erase(it); else ++it; }"},
        {"std::list<int>::iterator it = one.begin();\n"
         "while (it != one.end()) if (*it > 2) one.erase(it++); else it++;",
         "std::list<int>::iterator it = one.begin(); while ((it != one.end())) "
         "if ((*it > 2)) one.erase(it++); else it++;"},
        // Precedence: * over +, + over <, < over ==, == over &&, && over ||; unary first.
        {"int a = 1 + 2 * 3 - 4 / 2 % 3;", "int a = ((1 + (2 * 3)) - ((4 / 2) % 3));"},
        {"int a = 1; int b = a < 2 == 1 && a || !a && -a + 1 > 0;",
         "int a = 1; int b = ((((a < 2) == 1) && a) || (!a && ((-a + 1) > 0)));"},
        {"int a = (1 + 2) * -(3 - one.size());", "int a = ((1 + 2) * -(3 - one.size()));"},
        {"int a = 10 - 3 - 2;", "int a = ((10 - 3) - 2);"},
        {"while (!one.empty() && one.front() <= one.back()) one.pop_front();",
         "while ((!one.empty() && (one.front() <= one.back()))) one.pop_front();"},
        // The first and last elements read through begin() and end(), with * before the rest.
        {"int a = *one.begin() + *-- two . end() * 2;",
         "int a = (*one.begin() + (*--two.end() * 2));"},
        {"std::cout << *two.begin() - -*--one.end();",
         "std::cout << (*two.begin() - -*--one.end());"},
        // Ints declared with and without a value, and each way of changing one.
        {"int n; n = 4; n += 2; n -= 1; n *= 3; ++n; n--; --n; n++;",
         "int n; n = 4; n += 2; n -= 1; n *= 3; n++; n--; n--; n++;"},
        // Output chains; those of today's forms stay list statements.
        {"std::cout << one.size() << \" items, first \" << one.front() << std::endl;",
         "std::cout << one.size() << \" items, first \" << one.front() << std::endl;"},
        {"std::cout << std::endl;", "std::cout << std::endl;"},
        {"for (int i = 0; i < 3; i++) { one.push_back(5); continue; }",
         "for (int i = 0; (i < 3); i++) { one.push_back(5); continue; }"},
        {"for (;;) break;", "for (; ; ) break;"},
        {"if (one.size() > 2) { one.pop_back(); } else if (one.empty()) one.push_back(1); "
         "else {}",
         "if ((one.size() > 2)) { one.pop_back(); } else if (one.empty()) one.push_back(1); "
         "else { }"},
        // Iterators compared with each other, begin() and end().
        {"std::list<int>::iterator q = one.end(); while (q != one.begin()) { --q; "
         "std::cout << *q << \" \"; }",
         "std::list<int>::iterator q = one.end(); while ((q != one.begin())) { --q; "
         "std::cout << *q << \" \"; }"},
        // A list statement's value may be an expression, worked out as it runs; numbers alone
        // are read as ever.
        {"int n = 2; one.push_back(n * 3); two.insert(two.begin(), one.back() % 4);",
         "int n = 2; one.push_back(0); <- (n * 3) two.insert(two.begin(), 0); <- (one.back() % 4)"},
        {"std::list<int>::iterator it = one.begin(); while (it != one.end()) "
         "{ one.insert(it, *it + one.front()); ++it; }",
         "std::list<int>::iterator it = one.begin(); while ((it != one.end())) "
         "{ one.insert(it, 0); <- (*it + one.front()) ++it; }"},
        // Predicates above the statements, of one int for remove_if and two for unique.
        {"bool is_even(int x) { return x % 2 == 0; }\n"
         "bool close(int a, int b) { return a - b < 2 && b - a < 2; }\n"
         "one.remove_if(is_even); two.unique(close);",
         "bool is_even(int x) { return ((x % 2) == 0); } "
         "bool close(int a, int b) { return (((a - b) < 2) && ((b - a) < 2)); } "
         "one.remove_if(is_even); two.unique(close);"},
        // A block's names end with it: a later declaration of the name is another int.
        {"{ int k = 1; } int k = 2; k++;", "{ int k = 1; } int k#2 = 2; k#2++;"},
        // A name is declared from its declarator on: the k in its own value is the new one.
        {"int k = 1; { int k = k + 1; k++; } k++;",
         "int k = 1; { int k#2 = (k#2 + 1); k#2++; } k++;"},
        // A for's iterator lives in the loop: the next for may declare it again.
        {"for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it) {}\n"
         "for (std::list<int>::iterator it = two.begin(); it != two.end(); ++it) {}",
         "for (std::list<int>::iterator it = one.begin(); (it != one.end()); ++it) { } "
         "for (std::list<int>::iterator it = two.begin(); (it != two.end()); ++it) { }"},
        // An inner scope may declare a name of a scope around it, of either kind, and hides it
        // until it ends: the int's ++ reads as n++, the iterator's as ++it.
        {"int n = 1; { int n = 2; n++; } n++;", "int n = 1; { int n#2 = 2; n#2++; } n++;"},
        {"std::list<int>::iterator it = one.begin(); { int it = 3; ++it; } ++it;",
         "std::list<int>::iterator it = one.begin(); { int it = 3; it++; } ++it;"},
        {"int it = 1; if (it) { std::list<int>::iterator it = one.begin(); ++it; } ++it;",
         "int it = 1; if (it) { std::list<int>::iterator it = one.begin(); ++it; } it++;"},
        {"std::list<int>::iterator it = one.begin();\n"
         "for (std::list<int>::iterator it = two.begin(); it != two.end(); ++it) {}\n"
         "while (it != one.end()) { std::list<int>::iterator it = two.end(); break; }",
         "std::list<int>::iterator it = one.begin(); "
         "for (std::list<int>::iterator it = two.begin(); (it != two.end()); ++it) { } "
         "while ((it != one.end())) { std::list<int>::iterator it = two.end(); break; }"},
        // A block inside a for's body is a scope of its own again.
        {"for (int i = 0; i < 2; ++i) { if (i) { int i = 5; i++; } }",
         "for (int i = 0; (i < 2); i++) { if (i) { int i#2 = 5; i#2++; } }"},
    };
    for (const auto& each : cases) {
        const Reading reading = read_program(each.text);
        EXPECT_EQ(read_error_key(reading.error), std::string("read_all"))
            << each.text << "\n"
            << reading.text << " " << reading.line << ":" << reading.column << " "
            << reading.expected;
        EXPECT_EQ(Shape(reading.program).program(), each.shape) << each.text;
    }
}

// Straight list statements read to the tree they always read to: no nodes besides them. One
// line in a loop or a block is no longer straight.
TEST(Loops, StraightStatementsKeepTheirTree)
{
    const Reading straight_line = read_program("one.push_back(1);\n;\ntwo.sort(); "
                                               "std::list<int>::iterator it = one.begin(); ++it;");
    const ProgramNode& program = straight_line.program;
    EXPECT_TRUE(straight_line.error == read_all && program.statements.size() == 4);
    EXPECT_TRUE(program.nodes.empty() && program.top.empty() && straight(program));
    for (const char* text : {"{ one.sort(); }", "int n = 1;", "if (1) one.sort();",
                             "bool p(int x) { return x; } one.sort();"}) {
        const Reading reading = read_program(text);
        EXPECT_TRUE(reading.error == read_all && !straight(reading.program)) << text;
    }
}

// A program that does not read says where, and what C++ wanted there or which name it could not
// take.
TEST(Loops, SayWhereAProgramDoesNotReadAndWhy)
{
    const struct {
        const char* text;
        ReadError error;
        int line;
        int column;
        const char* what;  // expected, or the name refused
    } cases[] = {
        {"while (one.size() > ) one.pop_back();", expected, 1, 21, "expression"},
        {"while (one.size() one.pop_back();", expected, 1, 19, ")"},
        {"if one.empty() one.sort();", expected, 1, 4, "("},
        {"for (int i = 0; i < 3; ++i\n  one.sort();", expected, 2, 3, ")"},
        {"for (int i = 0; i < 3; ++i one.push_back(i);", expected, 1, 28, ")"},
        {"for (int i = 0 i < 3; ++i) one.sort();", expected, 1, 16, ";"},
        {"for (int i = 0, i < 3; ++i) one.sort();", expected, 1, 15, ";"},
        {"{ one.sort();", expected, 1, 14, "}"},
        {"{ one.sort() }", expected, 1, 14, ";"},
        {"while (1) else one.sort();", expected, 1, 11, "statement"},
        {"int = 3;", expected, 1, 5, "name"},
        {"int n = 1; n = ;", expected, 1, 16, "expression"},
        {"int n = 1; n == 2;", expected, 1, 14, "="},
        {"int n = 08;", expected, 1, 9, "expression"},
        {"int n = one.begin();", expected, 1, 9, "expression"},
        {"int n = 1; if (n == one.end()) n = 2;", expected, 1, 21, "expression"},
        {"std::list<int>::iterator it = one.begin(); while (it) ++it;", expected, 1, 51,
         "expression"},
        {"int n = 1; ++n++;", expected, 1, 15, ";"},
        // Only begin() is read after *, and only end() after *--; a predicate sees no list.
        {"int n = *one.end();", expected, 1, 10, "iterator"},
        {"int n = *--one.begin();", expected, 1, 10, "iterator"},
        {"bool p(int x) { return x < *one.begin(); } one.remove_if(p);", not_declared, 1, 29,
         "one"},
        {"int n = 1; one.insert(n, 4);", expected, 1, 12, "iterator"},
        {"std::cout << \"\xE5\x9B\x9B\";", expected, 1, 14, "string"},
        {"std::cout << \"twenty-one characters\";", expected, 1, 14, "string"},
        {"bool small(int a, int b) { return a < b; } one.remove_if(small);", expected, 1, 58,
         "predicate1"},
        {"bool small(int a) { return a < 3; } one.unique(small);", expected, 1, 48, "predicate2"},
        {"for (int i = 0; i < 3; int j = 1) one.sort();", expected, 1, 24, "expression"},
        // Names out of their scopes, as C++ refuses them.
        {"for (int i = 0; i < 3; ++i) one.sort();\nint j = i;", not_declared, 2, 9, "i"},
        {"for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it) {}\n"
         "std::cout << *it;",
         not_declared, 2, 1, "it"},
        {"for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it) {}\n++it;",
         not_declared, 2, 1, "it"},
        {"if (1) { std::list<int>::iterator q = one.begin(); }\none.erase(q++);", not_declared, 2,
         11, "q"},
        {"{ int k = 1; }\nk = 2 + k;", not_declared, 2, 1, "k"},
        {"int n = m + 1;", not_declared, 1, 9, "m"},
        // A predicate sees its parameters alone: the lists are main's.
        {"bool p(int x) { return x < one.size(); } one.remove_if(p);", not_declared, 1, 28, "one"},
        {"bool p(int x) { return y; } one.remove_if(p);", not_declared, 1, 24, "y"},
        {"one.remove_if(q);", not_declared, 1, 15, "q"},
        {"int n = 1; int n = 2;", redeclared, 1, 16, "n"},
        {"std::list<int>::iterator it = one.begin(); int it = 2;", redeclared, 1, 48, "it"},
        {"int it = 2; std::list<int>::iterator it = one.begin();", redeclared, 1, 13, "it"},
        {"bool p(int x, int x) { return x; }", redeclared, 1, 19, "x"},
        // In one inner scope, a name is declared once, of either kind.
        {"{ std::list<int>::iterator q = one.begin(); std::list<int>::iterator q = one.end(); }",
         redeclared, 1, 45, "q"},
        {"if (1) { int n = 1; std::list<int>::iterator n = one.end(); }", redeclared, 1, 21, "n"},
        {"while (1) { std::list<int>::iterator n = one.end(); int n = 2; }", redeclared, 1, 57,
         "n"},
        // A for's body, with braces or without, may not declare a name of its init.
        {"for (int i = 0; i < 3; ++i) { int i = 2; }", redeclared, 1, 35, "i"},
        {"for (int i = 0; i < 3; ++i) int i = 2;", redeclared, 1, 33, "i"},
        {"for (std::list<int>::iterator it = one.begin(); it != one.end(); ++it) {\n"
         "  std::list<int>::iterator it = two.begin(); }",
         redeclared, 2, 3, "it"},
        {"one.sort(); break;", not_in_loop, 1, 13, "break"},
        {"if (1) continue;", not_in_loop, 1, 8, "continue"},
    };
    for (const auto& each : cases) {
        const Reading reading = read_program(each.text);
        EXPECT_EQ(read_error_key(reading.error), std::string(read_error_key(each.error)))
            << each.text;
        EXPECT_EQ(reading.line, each.line) << each.text;
        EXPECT_EQ(reading.column, each.column) << each.text;
        EXPECT_EQ(each.error == expected ? reading.expected : reading.text, each.what) << each.text;
    }
}

// The errors that lists statements had keep their keys inside loops, and the reserved names are
// refused for ints and predicates too.
TEST(Loops, KeepTodaysErrorsForWhatTheyCover)
{
    const struct {
        const char* text;
        ReadError error;
        const char* text_said;
    } cases[] = {
        {"while (1) { one.shuffle(); }", unreadable, "one.shuffle()"},
        {"std::cout << one;", unreadable, "std::cout << one"},
        {"while (1) one.push_back(2147483648);", out_of_range, "2147483648"},
        {"int n = 2147483648;", out_of_range, "2147483648"},
        {"int NULL = 1;", reserved_name, "NULL"},
        {"bool one(int x) { return x; }", reserved_name, "one"},
        {"if (1) { one.sort()\xEF\xBC\x9B }", full_width, "\xEF\xBC\x9B"},
        {"while (1) one.insert(two.begin(), 1);", other_lists_position, ""},
    };
    for (const auto& each : cases) {
        const Reading reading = read_program(each.text);
        EXPECT_EQ(read_error_key(reading.error), std::string(read_error_key(each.error)))
            << each.text;
        if (each.error != other_lists_position) {
            EXPECT_EQ(reading.text, each.text_said) << each.text;
        }
    }
}

// The count of statements takes in those in loops, and the loops themselves.
TEST(Loops, CountEveryStatementAgainstTheLimit)
{
    std::string text;
    for (int i = 0; i < max_statements / 2; ++i) {
        text += "if (1) one.sort();\n";
    }
    EXPECT_EQ(read_program(text).error, read_all);
    EXPECT_EQ(read_program(text + "one.sort();").error, too_many);
    EXPECT_EQ(read_program(text + "while (0) {}").error, too_many);
}

}  // namespace
