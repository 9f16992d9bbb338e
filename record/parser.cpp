#include "parser.h"

#include "operations.h"
#include "spelling.h"
#include "tokens.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>

const char* read_error_key(ReadError error)
{
    static const char* const keys[] = {
#define LIST_DEMO_READ_ERROR(name) #name,
        LIST_DEMO_READ_ERRORS(LIST_DEMO_READ_ERROR)
#undef LIST_DEMO_READ_ERROR
    };
    return keys[error];
}

bool reserved(const std::string& name)
{
    static const char* const kept[] = {
        // C++'s keywords and alternative tokens, C++98 to C++23
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        // macros of the headers a program may include: a declaration of one does not compile
        // <cstddef>, <cstdlib>
        "NULL", "EXIT_SUCCESS", "EXIT_FAILURE", "RAND_MAX", "MB_CUR_MAX",
        // <cstdio>
        "EOF", "BUFSIZ", "FILENAME_MAX", "FOPEN_MAX", "L_tmpnam", "TMP_MAX", "SEEK_CUR", "SEEK_END",
        "SEEK_SET", "stdin", "stdout", "stderr",
        // <climits>
        "CHAR_BIT", "SCHAR_MIN", "SCHAR_MAX", "UCHAR_MAX", "CHAR_MIN", "CHAR_MAX", "MB_LEN_MAX",
        "SHRT_MIN", "SHRT_MAX", "USHRT_MAX", "INT_MIN", "INT_MAX", "UINT_MAX", "LONG_MIN",
        "LONG_MAX", "ULONG_MAX", "LLONG_MIN", "LLONG_MAX", "ULLONG_MAX",
        // <cerrno>
        "errno", "E2BIG", "EACCES", "EADDRINUSE", "EADDRNOTAVAIL", "EAFNOSUPPORT", "EAGAIN",
        "EALREADY", "EBADF", "EBADMSG", "EBUSY", "ECANCELED", "ECHILD", "ECONNABORTED",
        "ECONNREFUSED", "ECONNRESET", "EDEADLK", "EDESTADDRREQ", "EDOM", "EEXIST", "EFAULT",
        "EFBIG", "EHOSTUNREACH", "EIDRM", "EILSEQ", "EINPROGRESS", "EINTR", "EINVAL", "EIO",
        "EISCONN", "EISDIR", "ELOOP", "EMFILE", "EMLINK", "EMSGSIZE", "ENAMETOOLONG", "ENETDOWN",
        "ENETRESET", "ENETUNREACH", "ENFILE", "ENOBUFS", "ENODATA", "ENODEV", "ENOENT", "ENOEXEC",
        "ENOLCK", "ENOLINK", "ENOMEM", "ENOMSG", "ENOPROTOOPT", "ENOSPC", "ENOSR", "ENOSTR",
        "ENOSYS", "ENOTCONN", "ENOTDIR", "ENOTEMPTY", "ENOTRECOVERABLE", "ENOTSOCK", "ENOTSUP",
        "ENOTTY", "ENXIO", "EOPNOTSUPP", "EOVERFLOW", "EOWNERDEAD", "EPERM", "EPIPE", "EPROTO",
        "EPROTONOSUPPORT", "EPROTOTYPE", "ERANGE", "EROFS", "ESPIPE", "ESRCH", "ETIME", "ETIMEDOUT",
        "ETXTBSY", "EWOULDBLOCK", "EXDEV",
        // the program's own
        "one", "two", "num", "at", "print_list", "element_separator", "main", "std"};
    return std::any_of(std::begin(kept), std::end(kept),
                       [&name](const char* word) { return name == word; }) ||
           name.find("__") != std::string::npos ||
           (name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

namespace {

// Reads one statement with its spaces taken out, as the forms that spell() writes, or says why
// it cannot.
class StatementReader {
  public:
    StatementReader(const std::string& text, Reading& reading) : text_(text), reading_(reading)
    {
    }

    // Tries each operation's form in turn; one that reads up to a number out of range or a
    // position of another list says why, and no other is tried.
    bool read(Statement& statement)
    {
        for (int op = 0; op < operation_count; ++op) {
            statement = Statement{op, 0, 0, 0, 0, 0, 0, -1, 0};
            at_ = 0;
            lists_read_ = 0;
            // A form that does not fit keeps none of the names it read.
            const std::size_t names = reading_.program.names.size();
            if (fills(operation_facts[op].form, statement)) {
                return true;
            }
            reading_.program.names.resize(names);
            if (reading_.error != read_all) {
                return false;
            }
        }
        return false;
    }

  private:
    // Whether the text is the form with what the statement takes in its capitals, spaces aside.
    bool fills(const char* form, Statement& statement)
    {
        for (int c = 0; form[c] != '\0';) {
            bool filled = true;
            Slot slot = slot_list;
            int length = 1;
            if (!slot_at(form, c, slot, length)) {
                filled = form_character(form[c]);
                ++c;
            }
            else {
                c += length;
                filled = slot_filled(slot, statement);
            }
            if (!filled) {
                return false;
            }
        }
        return done();
    }

    // Where the text has a space, between two words, the form has one; two words without one are
    // one word. Any other character of the form must be the text's next.
    bool form_character(char c)
    {
        if (c != ' ') {
            const bool filled = at_ < text_.size() && text_[at_] == c;
            at_ += filled ? 1 : 0;
            return filled;
        }
        if (at_ < text_.size() && text_[at_] == ' ') {
            ++at_;
        }
        else if (at_ > 0 && at_ < text_.size() && ascii_word(text_[at_ - 1]) &&
                 ascii_word(text_[at_])) {
            return false;
        }
        return true;
    }

    // Whether the text goes on with what the slot takes, which goes into the statement.
    bool slot_filled(Slot slot, Statement& statement)
    {
        bool filled = true;
        switch (slot) {
        case slot_kinds:
            return false;
        case slot_list: {
            // Named twice, as in std::find(one.begin(), one.end(), 3), it is one list.
            int which = 0;
            filled = list(which) && (lists_read_++ == 0 || which == statement.list);
            statement.list = which;
            statement.other = statement.list;
            break;
        }
        case slot_where: {
            // A position in any list, which becomes the statement's, or a copy of an iterator.
            const std::size_t start = at_;
            filled = list(statement.list) || (eat("at(") && list(statement.list));
            at_ = start;
            statement.other = statement.list;
            filled = filled ? position(statement, statement.position, false)
                            : held_position(statement.position);
            break;
        }
        case slot_to: {
            Statement range = statement;
            range.list = statement.other;
            filled = position(range, statement.to);
            break;
        }
        case slot_iterator:
            filled = held_name(statement.iterator);
            break;
        case slot_name:
            filled = declared_name(statement.iterator);
            break;
        case slot_other:
            filled = list(statement.other);
            break;
        case slot_position:
            filled = position(statement, statement.position);
            break;
        case slot_from: {
            Statement from = statement;
            from.list = statement.other;
            filled = position(from, statement.from);
            break;
        }
        case slot_value:
            filled = number(statement.value);
            break;
        case slot_count:
            // A count below zero reads, as C++ takes it, and is refused when it runs.
            filled = number(statement.count);
            break;
        case slot_cursor: {
            // print_list's cursor: it sets its own copy before reading it.
            int cursor_list = 0;
            filled = eat("p") || (list(cursor_list) && (eat(".begin()") || eat(".end()")));
            break;
        }
        }
        return filled;
    }

    bool eat(const char* literal)
    {
        const std::size_t length = std::strlen(literal);
        if (text_.compare(at_, length, literal) != 0) {
            return false;
        }
        at_ += length;
        return true;
    }

    [[nodiscard]] bool done() const
    {
        return at_ == text_.size();
    }

    bool list(int& which)
    {
        for (int i = 0; i < 2; ++i) {
            if (eat(list_names[i])) {
                which = i;
                return true;
            }
        }
        return false;
    }

    // The next digit's value, or -1. A Chinese keyboard's full-width digits (U+FF10 to U+FF19,
    // three bytes in UTF-8) count as digits too.
    int digit()
    {
        if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            return text_[at_++] - '0';
        }
        const int last = at_ + 2 < text_.size() ? static_cast<unsigned char>(text_[at_ + 2]) : 0;
        if (text_.compare(at_, 2, "\xEF\xBC") != 0 || last < 0x90 || last > 0x99) {
            return -1;
        }
        at_ += 3;
        return last - 0x90;
    }

    // Decimal digits, beyond INT_MAX once there are too many for an int. A 0 before another digit
    // would make the number octal in C++ (010 is 8), which the page does not read.
    bool digits(long long& magnitude)
    {
        const std::size_t start = at_;
        magnitude = 0;
        int first = -1;
        for (int d = digit(); d >= 0; d = digit()) {
            if (first < 0) {
                first = d;
            }
            else if (first == 0) {
                at_ = start;
                return false;
            }
            if (magnitude <= INT_MAX) {
                magnitude = magnitude * 10 + d;
            }
        }
        return first >= 0;
    }

    // An int as the page's number field reads one: digits (ASCII or full-width) after a sign if
    // any, + or -, full-width or U+2212 MINUS SIGN; spaces after the sign were already taken out,
    // as C++ allows them there. A number out of int's range is an error.
    bool number(int& value)
    {
        if (eat("-2147483647-1")) {
            value = INT_MIN;
            return true;
        }
        const std::size_t start = at_;
        const bool negative = eat("-") || eat("\xEF\xBC\x8D") || eat("\xE2\x88\x92");
        if (!negative && !eat("+")) {
            eat("\xEF\xBC\x8B");
        }
        long long magnitude = 0;
        if (!digits(magnitude)) {
            return false;
        }
        const long long signed_value = negative ? -magnitude : magnitude;
        if (signed_value < INT_MIN || signed_value > INT_MAX) {
            reading_.error = out_of_range;
            reading_.text = text_.substr(start, at_ - start);
            return false;
        }
        value = static_cast<int>(signed_value);
        return true;
    }

    // at(list, k) for the statement's list: k past any list's end stays past it.
    bool at_call(const Statement& statement, int& index)
    {
        int which = 0;
        if (!eat("at(") || !list(which) || !eat(",")) {
            return false;
        }
        long long k = 0;
        if (!digits(k) || !eat(")")) {
            return false;
        }
        index = static_cast<int>(std::min<long long>(k, INT_MAX));
        return belongs(statement, which, position_text(index, list_names[which]));
    }

    // A position in the statement's list: its begin() or end(), at(list, k) or, where held may
    // be, an iterator the program holds.
    bool position(const Statement& statement, int& where, bool held = true)
    {
        const std::size_t start = at_;
        int which = 0;
        if (list(which)) {
            if (eat(".begin()")) {
                where = at_begin;
            }
            else if (eat(".end()")) {
                where = at_end;
            }
            else {
                at_ = start;
                return false;
            }
            return belongs(statement, which, position_text(where, list_names[which]));
        }
        at_ = start;
        return at_call(statement, where) || (held && held_position(where));
    }

    // A name as C++ spells one: a letter or _, then letters, digits and _.
    bool identifier(std::string& name)
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && ascii_word(text_[at_]) &&
               (at_ > start || text_[at_] < '0' || text_[at_] > '9')) {
            ++at_;
        }
        name = text_.substr(start, at_ - start);
        return !name.empty();
    }

    // The name's place among the program's names, added if new.
    int name_at(const std::string& name)
    {
        const Names::iterator found =
            std::find(reading_.program.names.begin(), reading_.program.names.end(), name);
        if (found != reading_.program.names.end()) {
            return static_cast<int>(found - reading_.program.names.begin());
        }
        reading_.program.names.push_back(name);
        return static_cast<int>(reading_.program.names.size() - 1);
    }

    // An iterator the program holds, by its name.
    bool held_name(int& name)
    {
        const std::size_t start = at_;
        std::string text;
        if (!identifier(text) || reserved(text)) {
            at_ = start;
            return false;
        }
        name = name_at(text);
        return true;
    }
    bool held_position(int& where)
    {
        int name = 0;
        if (!held_name(name)) {
            return false;
        }
        where = named(name);
        return true;
    }

    // The name a declaration gives: one that C++ or the program keeps for itself is an error.
    bool declared_name(int& name)
    {
        std::string text;
        if (!identifier(text)) {
            return false;
        }
        if (reserved(text)) {
            reading_.error = reserved_name;
            reading_.text = text;
            return false;
        }
        name = name_at(text);
        return true;
    }

    // An iterator of another list than the one whose member takes it: C++ does not say what
    // happens.
    bool belongs(const Statement& statement, int which, const std::string& text)
    {
        if (which == statement.list) {
            return true;
        }
        reading_.error = other_lists_position;
        reading_.list = list_names[statement.list];
        reading_.position = text;
        return false;
    }

    const std::string& text_;
    Reading& reading_;
    std::size_t at_ = 0;
    int lists_read_ = 0;
};

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// A statement's tokens as the reader takes them: one after another, with one space between two
// words that spaces stood between, where C++ sees two words: 1 2 is not 12.
std::string compact(const std::string& text, const std::vector<Token>& tokens, std::size_t first,
                    std::size_t last)
{
    std::string out;
    for (std::size_t t = first; t < last; ++t) {
        if (t > first && tokens[t].spaced && tokens[t].kind == word_token &&
            tokens[t - 1].kind == word_token) {
            out += ' ';
        }
        out.append(text, tokens[t].at, tokens[t].size);
    }
    return out;
}

bool semicolon(const std::string& text, const Token& token)
{
    return token.kind == mark_token && text[token.at] == ';';
}

// Whether text[at] is a mark a Chinese keyboard gives for one of C++'s; if so the reading's text is
// it and its wanted that one. The full-width signs, which numbers may have, are none.
bool full_width_mark(const std::string& text, std::size_t at, Reading& reading)
{
    std::string& typed = reading.text;
    std::string& wanted = reading.wanted;
    static const struct {
        const char* typed;
        const char* wanted;
    } others[] = {{"\xE3\x80\x82", "."}, {"\xE3\x80\x81", ","}, {"\xE3\x80\x80", " "},
                  {"\xE2\x80\x98", "'"}, {"\xE2\x80\x99", "'"}, {"\xE2\x80\x9C", "\""},
                  {"\xE2\x80\x9D", "\""}};
    for (const auto& each : others) {
        if (text.compare(at, 3, each.typed) == 0) {
            typed = each.typed;
            wanted = each.wanted;
            return true;
        }
    }
    // U+FF01 to U+FF5E, EF BC 81 to EF BD 9E: ASCII's ! to ~ at U+FEE0 past it.
    if (at + 2 >= text.size()) {
        return false;
    }
    const int lead = static_cast<unsigned char>(text[at + 1]);
    const int last = static_cast<unsigned char>(text[at + 2]);
    const int code = lead == 0xBC ? last - 0x80 : lead == 0xBD ? last - 0x40 : -1;
    if (static_cast<unsigned char>(text[at]) != 0xEF || code < 0x01 || code > 0x5E || last < 0x80 ||
        last > 0xBF) {
        return false;
    }
    const char ascii = static_cast<char>(code + 0x20);
    if (ascii == '+' || ascii == '-' || (ascii >= '0' && ascii <= '9')) {
        return false;
    }
    typed = text.substr(at, 3);
    wanted = std::string(1, ascii);
    return true;
}

}  // namespace

Reading read_program(const std::string& text, const Names& names)
{
    Reading reading = {ProgramNode{std::vector<StatementNode>(), names}, read_all, "", "", "", ""};
    const std::vector<Token> tokens = tokenize(text);
    std::vector<StatementNode>& statements = reading.program.statements;
    std::size_t first = 0;  // the statement's first token
    std::size_t start = 0;  // and its first byte, after the ; before it
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (full_width_mark(text, tokens[t].at, reading)) {
            reading.error = full_width;
            return reading;
        }
        // The tokenizer leaves a comment that never ends as its marks: C++ reads no statement.
        if (text.compare(tokens[t].at, 2, "/*") == 0) {
            reading.error = unreadable;
            reading.text = trimmed(text.substr(tokens[t].at));
            return reading;
        }
        if (!semicolon(text, tokens[t])) {
            continue;
        }
        // An empty statement does nothing.
        if (first == t) {
            first = t + 1;
            start = tokens[t].at + 1;
            continue;
        }
        if (statements.size() == static_cast<std::size_t>(max_statements)) {
            reading.error = too_many;
            return reading;
        }
        Statement statement{};
        if (!StatementReader(compact(text, tokens, first, t), reading).read(statement)) {
            if (reading.error == read_all) {
                reading.error = unreadable;
                reading.text = trimmed(text.substr(start, tokens[t].at - start));
            }
            return reading;
        }
        statements.push_back(StatementNode{statement, tokens[first].line, tokens[first].column});
        first = t + 1;
        start = tokens[t].at + 1;
    }
    if (first < tokens.size()) {
        reading.error = no_semicolon;
        reading.text = trimmed(text.substr(start));
    }
    return reading;
}
