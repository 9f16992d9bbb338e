/*
 * Turns statements into JSON objects and reads an array of such objects back into a program's
 * tree. Reading goes down by recursive descent: read_program_json takes the array, read_statement
 * each object, and JsonReader the marks, strings and ints, all moving one shared cursor forward
 * through the text. Statements hold ints alone, so an iterator's name is kept once in the
 * program's names and a statement refers to it by its index there. The first thing that does not
 * fit ends the read with false, and what was read before it stays in the program.
 */
#include "program_json.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <numeric>

void write_statement(Json& out, const Statement& s, const Names& names)
{
    // Writes one key with its value, as a name if the position is a held iterator whose index lies
    // within names, and otherwise as the bare number, so names is never indexed past its end.
    const auto place = [&out, &names](const char* key, int position) {
        out.key(key);
        const std::size_t name = static_cast<std::size_t>(name_of(position));
        if (is_held(position) && name < names.size()) {
            out.value(names[name]);
        }
        else {
            out.value(position);
        }
    };
    out.object().key("operation").value(s.operation).key("list").value(s.list);
    out.key("other").value(s.other).key("value").value(s.value);
    place("position", s.position);
    place("from", s.from);
    out.key("count").value(s.count);
    // A negative iterator means the statement names none. The key is then left out, and
    // read_statement's default of -1 brings the same state back.
    if (s.iterator >= 0 && static_cast<std::size_t>(s.iterator) < names.size()) {
        out.key("iterator").value(names[static_cast<std::size_t>(s.iterator)]);
    }
    place("to", s.to);
    out.end();
}

namespace {

// Reads JSON values from text, as far as the program's form needs: arrays of objects whose
// values are ints, strings or null.
class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : text_(text)
    {
    }

    // Takes c if it comes next after any spaces. On false only the spaces are consumed, so a
    // caller can go on to try something else at the same place.
    bool mark(char c)
    {
        spaces();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool ends()
    {
        spaces();
        return at_ == text_.size();
    }

    bool peek(char c)
    {
        spaces();
        return at_ < text_.size() && text_[at_] == c;
    }

    bool null()
    {
        spaces();
        // compare stops at the end of the text, so a shorter remainder is simply unequal.
        if (text_.compare(at_, 4, "null") != 0) {
            return false;
        }
        at_ += 4;
        return true;
    }

    // An int, written as JSON writes one: no fraction or exponent.
    bool number(int& value)
    {
        spaces();
        const std::size_t start = at_;
        const bool negative = at_ < text_.size() && text_[at_] == '-';
        at_ += negative ? 1 : 0;
        long long magnitude = 0;
        std::size_t digits = 0;
        for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_, ++digits) {
            // The cap keeps a long run of digits from overflowing: 2 to the 40th times 10 still
            // fits a long long, and the capped value is far outside int, so the test below refuses
            // it. The magnitude is held wider than int because 2147483648 is valid after a minus
            // sign.
            magnitude = std::min<long long>(magnitude * 10 + (text_[at_] - '0'), 1LL << 40);
        }
        const long long signed_value = negative ? -magnitude : magnitude;
        if (digits == 0 || signed_value < INT_MIN || signed_value > INT_MAX ||
            (at_ < text_.size() && std::strchr(".eE", text_[at_]) != nullptr)) {
            // The cursor goes back to the start, so 12.5 is refused whole and not left half read
            // at the point.
            at_ = start;
            return false;
        }
        value = static_cast<int>(signed_value);
        return true;
    }

    bool string(std::string& out)
    {
        if (!mark('"')) {
            return false;
        }
        out.clear();
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) {
                return false;
            }
            const char escaped = text_[at_++];
            const char* const from = "\"\\/bfnrt";
            const char* const to = "\"\\/\b\f\n\r\t";
            // The two strings run in parallel: n is at index 5 of from, and to has the newline at
            // 5. strchr also finds the terminating zero, hence the separate test for a zero byte.
            const char* found = std::strchr(from, escaped);
            if (escaped != 'u') {
                if (found == nullptr || escaped == '\0') {
                    return false;
                }
                out += to[found - from];
                continue;
            }
            unsigned code = 0;
            if (!hex(code)) {
                return false;
            }
            if (code >= 0xD800 && code < 0xDC00) {
                unsigned low = 0;
                // The order matters: the cursor steps over the backslash and u only once they are
                // matched, and hex then reads the low half. For example, D83D and DE00 give
                // 0x10000 + 0xF400 + 0x200 = 0x1F600.
                if (!(text_.compare(at_, 2, "\\u") == 0 && (at_ += 2, hex(low)) && low >= 0xDC00 &&
                      low < 0xE000)) {
                    return false;
                }
                code = 0x10000 + ((code - 0xD800) << 10U) + (low - 0xDC00);
            }
            utf8(code, out);
        }
        // The loop also stops at the end of the text, where this fails: an unclosed string is
        // refused.
        return mark('"');
    }

  private:
    void spaces()
    {
        // The test for a zero byte is needed because strchr would match it with the terminator and
        // count it as a space.
        while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) != nullptr &&
               text_[at_] != '\0') {
            ++at_;
        }
    }

    // Needs exactly four digits, in either case; on failure the cursor stays at the character that
    // is no digit.
    bool hex(unsigned& code)
    {
        code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = at_ < text_.size() ? text_[at_] : '\0';
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return false;
            }
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Appends the code as one to four bytes, the first carrying the high bits and the others six
    // bits each: 0xE9 becomes C3 A9.
    static void utf8(unsigned code, std::string& out)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        }
        else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6U));
            out += static_cast<char>(0x80 | (code & 0x3FU));
        }
        else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12U));
            out += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
            out += static_cast<char>(0x80 | (code & 0x3FU));
        }
        else {
            out += static_cast<char>(0xF0 | (code >> 18U));
            out += static_cast<char>(0x80 | ((code >> 12U) & 0x3FU));
            out += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
            out += static_cast<char>(0x80 | (code & 0x3FU));
        }
    }

    // A reference, so the text must outlive the reader.
    const std::string& text_;
    std::size_t at_ = 0;
};

// The name's place among the program's names, added if new.
int place_of(const std::string& name, Names& names)
{
    // Equal names share one index: it, jt, it give 0, 1, 0.
    const Names::iterator found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        return static_cast<int>(found - names.begin());
    }
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

// One statement's object.
bool read_statement(JsonReader& in, Statement& s, Names& names)
{
    s = Statement{0, 0, 0, 0, 0, 0, 0, -1, 0};
    if (!in.mark('{')) {
        return false;
    }
    // A comma is due before every pair but the first, and a key must follow it, so a trailing
    // comma is refused. A repeated key overwrites the earlier value.
    for (bool first = true; !in.mark('}'); first = false) {
        std::string key;
        if ((!first && !in.mark(',')) || !in.string(key) || !in.mark(':')) {
            return false;
        }
        // The two arrays must keep the same order, and the tests on k below (4, 5, 7 and 8) depend
        // on it: "from" gives k = 5 and so writes s.from. Reorder one and the rest must follow.
        int* const ints[] = {&s.operation, &s.list,  &s.other,    &s.value, &s.position,
                             &s.from,      &s.count, &s.iterator, &s.to};
        const char* const keys[] = {"operation", "list",  "other",    "value", "position",
                                    "from",      "count", "iterator", "to"};
        const std::size_t k = static_cast<std::size_t>(
            std::find_if(std::begin(keys), std::end(keys),
                         [&key](const char* each) { return key == each; }) -
            std::begin(keys));
        const bool held = k == 4 || k == 5 || k == 8;  // a position may be an iterator held
        if (k == std::size(keys)) {
            return false;
        }
        // A null leaves the field as it stands, as if the key had been left out.
        if (in.null()) {
            continue;
        }
        if (in.peek('"')) {
            std::string name;
            // Only a position or the iterator may be a string. The iterator stores the plain index
            // of its name, while a position stores it through named, which lets write_statement
            // tell it from an ordinary index.
            if (!in.string(name) || !(held || k == 7)) {
                return false;
            }
            const int place = place_of(name, names);
            *ints[k] = k == 7 ? place : named(place);
            continue;
        }
        // A number where a name is due, or one that names no place, is no program's.
        int number = 0;
        if (!in.number(number) || k == 7 || (held && number < at_begin)) {
            return false;
        }
        *ints[k] = number;
    }
    return true;
}

}  // namespace

bool read_program_json(const std::string& text, std::size_t most, ProgramNode& program)
{
    JsonReader in(text);
    if (!in.mark('[')) {
        return false;
    }
    for (bool first = true; !in.mark(']'); first = false) {
        Statement statement{};
        // The limit is tested only after the closing bracket has been looked for, so exactly most
        // statements pass and one more fails. The count includes statements already in program,
        // which is added to and not cleared here.
        if ((!first && !in.mark(',')) || program.statements.size() == most ||
            !read_statement(in, statement, program.names)) {
            return false;
        }
        program.statements.push_back(StatementNode{statement, 0, 0});
    }
    // The names take no more room than a program's text has: the records of a run hold them at
    // every step, and the arena was measured with no more.
    const std::size_t names =
        std::accumulate(program.names.begin(), program.names.end(), std::size_t{0},
                        [](std::size_t sum, const std::string& name) { return sum + name.size(); });
    // Anything but spaces after the closing bracket is refused. Both tests come after the whole
    // array is read, so program may be full even when the answer is false.
    return in.ends() && names <= static_cast<std::size_t>(max_text);
}
