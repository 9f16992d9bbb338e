/*
 * Turns a Statement into a line of C++98 by walking its operation's form: plain characters are
 * copied as they stand, and each slot is replaced by text built from the statement's fields.
 * spell() drives this, leaving numbers to literal(), positions to position_text() and iterator
 * names to iterator_of(). A place outside the names given yields empty text, not an error.
 */
#include "spelling.h"

#include "operations.h"
#include "recorder.h"

#include <climits>
#include <cstddef>

const char at_definition[] =
    "// The iterator k nodes after list.begin(): at(one, 0) is one.begin(), and\n"
    "// at(one, one.size()) is one.end().\n"
    "std::list<int>::iterator at(std::list<int>& list, int k)\n"
    "{\n"
    "    std::list<int>::iterator it = list.begin();\n"
    "    for (int i = 0; i < k; ++i) {\n"
    "        ++it;\n"
    "    }\n"
    "    return it;\n"
    "}\n";

const char* const list_names[2] = {"one", "two"};

std::string literal(int value)
{
    // With a 32-bit int the lowest value becomes "-2147483647 - 1"; adding 1 before decimal()
    // keeps the digits within int.
    return value == INT_MIN ? decimal(INT_MIN + 1) + " - 1" : decimal(value);
}

std::string position_text(int position, const std::string& list, const Names& names)
{
    // Held iterators are the positions from -3 down, so -4 is names[1]; at_end and at_begin, -1
    // and -2, fall through to the tests below.
    if (is_held(position)) {
        const std::size_t name = static_cast<std::size_t>(name_of(position));
        return name < names.size() ? names[name] : "";
    }
    if (position == at_begin) {
        return list + ".begin()";
    }
    if (position == at_end) {
        return list + ".end()";
    }
    return "at(" + list + ", " + decimal(position) + ")";
}

std::string iterator_of(const Statement& s, const Names& names)
{
    return s.iterator >= 0 && static_cast<std::size_t>(s.iterator) < names.size()
               ? names[static_cast<std::size_t>(s.iterator)]
               : "";
}

std::string spell(const Statement& statement, const Names& names)
{
    if (statement.operation < 0 || statement.operation >= operation_count) {
        return "";
    }
    // Both fields index a two-element array, so each must be 0 or 1 even when the form uses
    // neither.
    const std::string list = list_names[statement.list];
    const std::string other = list_names[statement.other];
    std::string out;
    const char* form = operation_facts[statement.operation].form;
    for (int at = 0; form[at] != '\0';) {
        Slot slot = slot_list;
        int length = 1;
        // Outside a slot one character is copied; at a slot, at skips the length slot_at()
        // reported.
        if (!slot_at(form, at, slot, length)) {
            out += form[at++];
            continue;
        }
        at += length;
        switch (slot) {
        case slot_list:
            out += list;
            break;
        case slot_other:
            out += other;
            break;
        case slot_position:
        case slot_where:
            out += position_text(statement.position, list, names);
            break;
        case slot_from:
            // from and to are places in other: with other 1, a from of 2 gives "at(two, 2)".
            out += position_text(statement.from, other, names);
            break;
        case slot_to:
            out += position_text(statement.to, other, names);
            break;
        case slot_iterator:
        case slot_name:
            out += iterator_of(statement, names);
            break;
        case slot_value:
            out += literal(statement.value);
            break;
        case slot_count:
            out += literal(statement.count);
            break;
        case slot_cursor:
        case slot_kinds:
            out += "p";
            break;
        }
    }
    return out + ";";
}
