#include "parser.h"

#include "operations.h"
#include "spelling.h"
#include "tokens.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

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

// Reads a program's tokens, statement by statement, into its tree: loops, conditions, blocks and
// ints around the list statements, which are read against the operations' forms.
class ProgramReader {
  public:
    ProgramReader(const std::string& text, Reading& reading)
        : text_(text), reading_(reading), program_(reading.program), tokens_(tokenize(text))
    {
    }

    void read()
    {
        scopes_.emplace_back();
        for (const std::string& name : program_.names) {
            scopes_.back().iterators.push_back(name);
        }
        while (at_ < tokens_.size() && is(at_, "bool")) {
            if (!predicate()) {
                return;
            }
        }
        while (at_ < tokens_.size()) {
            int node = -1;
            if (!statement(node, true)) {
                return;
            }
            if (node >= 0) {
                program_.top.push_back(node);
            }
        }
    }

  private:
    struct Scope {
        std::vector<std::string> iterators;
        std::vector<std::pair<std::string, int>> ints;  // a name and its slot in ints
        // A for's body, and the block that is that body: C++ lets them declare no name of the
        // for's init, which they share a scope with as far as declaring goes.
        bool joins_outer = false;
    };

    // The tokens up to t, each checked once: a full-width mark or a comment that never ends stops
    // the reading, as they stop C++'s.
    bool checked(std::size_t t)
    {
        for (; checked_ <= t && checked_ < tokens_.size(); ++checked_) {
            if (full_width_mark(text_, tokens_[checked_].at, reading_)) {
                reading_.error = full_width;
                return false;
            }
            // The tokenizer leaves a comment that never ends as its marks: C++ reads no statement.
            if (text_.compare(tokens_[checked_].at, 2, "/*") == 0) {
                reading_.error = unreadable;
                reading_.text = trimmed(text_.substr(tokens_[checked_].at));
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] std::string spelled(std::size_t t) const
    {
        return t < tokens_.size() ? text_.substr(tokens_[t].at, tokens_[t].size) : "";
    }
    [[nodiscard]] bool is(std::size_t t, const char* word) const
    {
        return t < tokens_.size() && spelled(t) == word;
    }
    // Two marks written together, as C++ reads "&&" or "<<".
    [[nodiscard]] bool pair(std::size_t t, const char* two) const
    {
        return is(t, std::string(1, two[0]).c_str()) && is(t + 1, std::string(1, two[1]).c_str()) &&
               tokens_[t + 1].at == tokens_[t].at + 1;
    }
    [[nodiscard]] bool name_token(std::size_t t) const
    {
        return t < tokens_.size() && tokens_[t].kind == word_token &&
               ascii_word(text_[tokens_[t].at]) &&
               (text_[tokens_[t].at] < '0' || text_[tokens_[t].at] > '9');
    }

    // Stops where the token t stands (past the last at the text's end), with what C++ wanted.
    bool expect(std::size_t t, const std::string& what, ReadError error = expected)
    {
        if (!checked(t)) {
            return false;
        }
        reading_.error = error;
        reading_.expected = what;
        if (t < tokens_.size()) {
            reading_.line = tokens_[t].line;
            reading_.column = tokens_[t].column;
        }
        else if (!tokens_.empty()) {
            reading_.line = tokens_.back().line;
            reading_.column = tokens_.back().column + static_cast<int>(tokens_.back().size);
        }
        return false;
    }
    bool refuse_name(std::size_t t, ReadError error)
    {
        reading_.text = spelled(t);
        return expect(t, "", error);
    }
    bool eat(const char* word)
    {
        if (!checked(at_) || !is(at_, word)) {
            return false;
        }
        ++at_;
        return true;
    }
    bool want(const char* word)
    {
        return eat(word) || (reading_.error == read_all && expect(at_, word));
    }

    int add_node(int kind, const Token& at)
    {
        program_.nodes.push_back(
            TreeNode{kind, at.line, at.column, -1, -1, 0, 0, -1, -1, -1, {}, {}, {}, ""});
        return static_cast<int>(program_.nodes.size() - 1);
    }
    int add_expression(int kind, int value, int left = -1, int right = -1)
    {
        program_.expressions.push_back(Expression{kind, value, left, right});
        return static_cast<int>(program_.expressions.size() - 1);
    }

    // What a name is where it is used, from the innermost scope out: an int's slot, or -1 for
    // an iterator or none, in iterator.
    int looked_up(const std::string& name, bool& iterator) const
    {
        iterator = false;
        for (std::size_t s = scopes_.size(); s-- > 0;) {
            const Scope& scope = scopes_[s];
            const auto found = std::find_if(
                scope.ints.begin(), scope.ints.end(),
                [&name](const std::pair<std::string, int>& each) { return each.first == name; });
            if (found != scope.ints.end()) {
                return found->second;
            }
            iterator = std::find(scope.iterators.begin(), scope.iterators.end(), name) !=
                       scope.iterators.end();
            if (iterator) {
                return -1;
            }
        }
        return -1;
    }
    [[nodiscard]] int visible_int(const std::string& name) const
    {
        bool iterator = false;
        return looked_up(name, iterator);
    }
    [[nodiscard]] bool visible_iterator(const std::string& name) const
    {
        bool iterator = false;
        looked_up(name, iterator);
        return iterator;
    }
    [[nodiscard]] bool in_this_scope(const std::string& name) const
    {
        for (std::size_t s = scopes_.size(); s-- > 0;) {
            const Scope& scope = scopes_[s];
            if (std::any_of(scope.ints.begin(), scope.ints.end(),
                            [&name](const std::pair<std::string, int>& each) {
                                return each.first == name;
                            }) ||
                std::find(scope.iterators.begin(), scope.iterators.end(), name) !=
                    scope.iterators.end()) {
                return true;
            }
            if (!scope.joins_outer) {
                break;
            }
        }
        return false;
    }
    [[nodiscard]] int predicate_named(const std::string& name) const
    {
        for (std::size_t p = 0; p < program_.predicates.size(); ++p) {
            if (program_.predicates[p].name == name) {
                return static_cast<int>(p);
            }
        }
        return -1;
    }
    void end_scope()
    {
        const Scope& scope = scopes_.back();
        ended_.insert(ended_.end(), scope.iterators.begin(), scope.iterators.end());
        std::transform(scope.ints.begin(), scope.ints.end(), std::back_inserter(ended_),
                       [](const std::pair<std::string, int>& each) { return each.first; });
        scopes_.pop_back();
    }
    [[nodiscard]] bool ended(const std::string& name) const
    {
        return std::find(ended_.begin(), ended_.end(), name) != ended_.end();
    }
    int iterator_index(const std::string& name)
    {
        const Names::iterator found = std::find(program_.names.begin(), program_.names.end(), name);
        if (found != program_.names.end()) {
            return static_cast<int>(found - program_.names.begin());
        }
        program_.names.push_back(name);
        return static_cast<int>(program_.names.size() - 1);
    }

    // bool name(int a) { return expression; }, or of two ints.
    bool predicate()
    {
        const std::size_t start = at_;
        ++at_;
        if (!checked(at_) || !name_token(at_)) {
            return expect(at_, "name");
        }
        const std::string name = spelled(at_);
        if (reserved(name)) {
            reading_.text = name;
            reading_.error = reserved_name;
            return false;
        }
        if (predicate_named(name) >= 0) {
            return refuse_name(at_, redeclared);
        }
        Predicate predicate = {name, Names(), -1, tokens_[start].line, tokens_[start].column};
        ++at_;
        if (!want("(")) {
            return false;
        }
        do {
            if (!want("int")) {
                return false;
            }
            if (!checked(at_) || !name_token(at_)) {
                return expect(at_, "name");
            }
            const std::string parameter = spelled(at_);
            if (reserved(parameter)) {
                reading_.text = parameter;
                reading_.error = reserved_name;
                return false;
            }
            if (std::find(predicate.parameters.begin(), predicate.parameters.end(), parameter) !=
                predicate.parameters.end()) {
                return refuse_name(at_, redeclared);
            }
            predicate.parameters.push_back(parameter);
            ++at_;
        } while (predicate.parameters.size() < 2 && eat(","));
        if (reading_.error != read_all || !want(")") || !want("{") || !want("return")) {
            return false;
        }
        parameters_ = &predicate.parameters;
        int e = -1;
        const bool valued = int_value(e);
        parameters_ = nullptr;
        if (!valued || !want(";") || !want("}")) {
            return false;
        }
        predicate.expression = e;
        program_.predicates.push_back(predicate);
        return true;
    }

    // A statement, into node (-1 for an empty one). At the top, a list statement's text runs to
    // its ";" as it always has; inside a loop or a block it stops at a brace too.
    bool statement(int& node, bool top)
    {
        node = -1;
        if (!checked(at_)) {
            return false;
        }
        if (at_ >= tokens_.size()) {
            return expect(at_, "statement");
        }
        if (is(at_, ";")) {
            ++at_;
            return true;
        }
        if (is(at_, "{")) {
            return block(node);
        }
        const bool control = is(at_, "for") || is(at_, "while") || is(at_, "if") ||
                             is(at_, "break") || is(at_, "continue") || is(at_, "else");
        if (!control) {
            return simple_statement(node, top);
        }
        if (!counted()) {
            return false;
        }
        if (is(at_, "else")) {
            return expect(at_, "statement");
        }
        if (is(at_, "break") || is(at_, "continue")) {
            if (loops_ == 0) {
                return refuse_name(at_, not_in_loop);
            }
            node = add_node(is(at_, "break") ? break_node : continue_node, tokens_[at_]);
            ++at_;
            return want(";");
        }
        if (is(at_, "for")) {
            return for_loop(node);
        }
        const bool loop = is(at_, "while");
        node = add_node(loop ? while_node : if_node, tokens_[at_]);
        ++at_;
        int condition = -1;
        const std::size_t from = at_ + 1;
        if (!want("(") || !int_value(condition) || !want(")")) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].expression = condition;
        program_.nodes[static_cast<std::size_t>(node)].code = source(from, at_ - 1);
        return loop ? loop_body(node) : if_bodies(node);
    }

    // { statements }, a scope.
    bool block(int& node)
    {
        node = add_node(block_node, tokens_[at_]);
        ++at_;
        scopes_.emplace_back();
        scopes_.back().joins_outer = block_joins_;
        block_joins_ = false;
        while (checked(at_) && !is(at_, "}")) {
            if (at_ >= tokens_.size()) {
                return expect(at_, "}");
            }
            int inner = -1;
            if (!statement(inner, false)) {
                return false;
            }
            if (inner >= 0) {
                program_.nodes[static_cast<std::size_t>(node)].body.push_back(inner);
            }
        }
        if (!want("}")) {
            return false;
        }
        end_scope();
        return true;
    }

    // An if's body, and its else's if it has one.
    bool if_bodies(int node)
    {
        int then = -1;
        if (!body(then)) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].body.push_back(then);
        if (checked(at_) && is(at_, "else")) {
            ++at_;
            int otherwise = -1;
            if (!body(otherwise)) {
                return false;
            }
            program_.nodes[static_cast<std::size_t>(node)].otherwise.push_back(otherwise);
        }
        return reading_.error == read_all;
    }

    // A simple statement, to its ";".
    bool simple_statement(int& node, bool top)
    {
        const std::size_t start = at_;
        std::size_t end = at_;
        while (end < tokens_.size() && !is(end, ";") && (top || (!is(end, "{") && !is(end, "}")))) {
            if (!checked(end)) {
                return false;
            }
            end = is(end, "\"") ? past_string(end) : end + 1;
        }
        if (!checked(end)) {
            return false;
        }
        if (end >= tokens_.size()) {
            if (!top) {
                return expect(end, ";");
            }
            reading_.error = no_semicolon;
            reading_.text = trimmed(text_.substr(byte_before(start)));
            return false;
        }
        if (!is(end, ";")) {
            return expect(end, ";");
        }
        if (!counted() || !simple(start, end, node)) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].code = source(start, end) + ";";
        at_ = end + 1;
        return true;
    }

    // A statement counted against the limit: past it, the reading stops.
    bool counted()
    {
        if (statements_ == max_statements) {
            reading_.error = too_many;
            return false;
        }
        ++statements_;
        return true;
    }

    // The text of the tokens first to end, as written.
    [[nodiscard]] std::string source(std::size_t first, std::size_t end) const
    {
        if (first >= end) {
            return "";
        }
        return text_.substr(tokens_[first].at,
                            tokens_[end - 1].at + tokens_[end - 1].size - tokens_[first].at);
    }

    // Where the text of a statement starting at token t begins: past the token before it.
    [[nodiscard]] std::size_t byte_before(std::size_t t) const
    {
        return t == 0 ? 0 : tokens_[t - 1].at + tokens_[t - 1].size;
    }

    // The token after the string literal that opens at t, or the end when it never closes.
    [[nodiscard]] std::size_t past_string(std::size_t t) const
    {
        const std::size_t close = text_.find('"', tokens_[t].at + 1);
        if (close == std::string::npos) {
            return tokens_.size();
        }
        std::size_t next = t + 1;
        while (next < tokens_.size() && tokens_[next].at <= close) {
            ++next;
        }
        return next;
    }

    // The body of an if or a loop, a scope of its own even without braces; a for's shares its
    // init's names, and so does the block that is its body.
    bool body(int& node, bool of_for = false)
    {
        scopes_.emplace_back();
        scopes_.back().joins_outer = of_for;
        block_joins_ = of_for && is(at_, "{");
        if (!statement(node, false)) {
            return false;
        }
        if (node < 0) {
            node = add_node(block_node, tokens_[at_ - 1]);
        }
        end_scope();
        return true;
    }
    bool loop_body(int loop)
    {
        ++loops_;
        int inner = -1;
        const bool whole =
            body(inner, program_.nodes[static_cast<std::size_t>(loop)].kind == for_node);
        --loops_;
        if (whole) {
            program_.nodes[static_cast<std::size_t>(loop)].body.push_back(inner);
        }
        return whole;
    }

    // for (init; condition; step) body: the init's names live in the loop.
    bool for_loop(int& node)
    {
        node = add_node(for_node, tokens_[at_]);
        ++at_;
        if (!want("(")) {
            return false;
        }
        scopes_.emplace_back();
        std::size_t end = at_;
        const std::size_t init_from = at_;
        int init = -1;
        if (!part_end(end) || (end > at_ && !simple(at_, end, init)) || !closes(end, ";")) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].init = init;
        if (init >= 0) {
            program_.nodes[static_cast<std::size_t>(init)].code = source(init_from, end) + ";";
        }
        at_ = end + 1;
        int condition = -1;
        const std::size_t from = at_;
        if (checked(at_) && !is(at_, ";") && !int_value(condition)) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].expression = condition;
        program_.nodes[static_cast<std::size_t>(node)].code = source(from, at_);
        if (!want(";")) {
            return false;
        }
        end = at_;
        const std::size_t step_from = at_;
        int step = -1;
        if (!part_end(end) || (end > at_ && !simple(at_, end, step, true)) || !closes(end, ")")) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].step = step;
        if (step >= 0) {
            program_.nodes[static_cast<std::size_t>(step)].code = source(step_from, end);
        }
        at_ = end + 1;
        if (!loop_body(node)) {
            return false;
        }
        end_scope();
        return true;
    }

    // Where a for's init (to its ";") or its step (to the ")" that closes the for's) ends, in
    // end: the first of ; ) { outside parentheses. The part is read up to it, so that a part
    // that ends too soon is said where it ends, as C++ says it; then closes() wants its mark.
    bool part_end(std::size_t& end)
    {
        for (int depth = 0; end < tokens_.size(); ++end) {
            if (!checked(end)) {
                return false;
            }
            if (depth == 0 && (is(end, ";") || is(end, ")") || is(end, "{"))) {
                break;
            }
            depth += is(end, "(") ? 1 : is(end, ")") ? -1 : 0;
        }
        return true;
    }
    bool closes(std::size_t end, const char* closing)
    {
        return is(end, closing) || expect(end, closing);
    }

    // The simple statement of the tokens first to end: an int's declaration or change, one of the
    // operations' forms, an output, erase(it++), or remove_if and unique with a predicate. A step
    // declares nothing.
    bool simple(std::size_t first, std::size_t end, int& node, bool step = false)
    {
        at_ = first;
        end_ = end;
        ending_ = step ? ")" : ";";
        const bool ints = is(first, "int") ||
                          (name_token(first) && visible_int(spelled(first)) >= 0) ||
                          ((pair(first, "++") || pair(first, "--")) && name_token(first + 2) &&
                           visible_int(spelled(first + 2)) >= 0);
        if (ints) {
            if (step && is(first, "int")) {
                return expect(first, "expression");
            }
            return int_statement(node) && ended_here();
        }
        Statement formed{};
        const std::size_t names = program_.names.size();
        if (StatementReader(compact(text_, tokens_, first, end), reading_).read(formed)) {
            return list_statement(formed, first, node, step);
        }
        program_.names.resize(names);
        if (reading_.error != read_all) {
            return false;
        }
        if (with_value(first, end, node, step)) {
            return true;
        }
        if (reading_.error != read_all) {
            return false;
        }
        at_ = first;
        const bool outputs = is(first, "std") && pair(first + 1, "::") && is(first + 3, "cout");
        const bool calls =
            (is(first, "one") || is(first, "two")) && is(first + 1, ".") &&
            (is(first + 2, "erase") || is(first + 2, "remove_if") || is(first + 2, "unique"));
        if ((outputs && output(node) && ended_here()) ||
            (calls && list_call(node) && ended_here())) {
            return true;
        }
        return unread(first, end);
    }

    // Whether the expression is of numbers alone.
    [[nodiscard]] bool constant(int e) const
    {
        const Expression& x = program_.expressions[static_cast<std::size_t>(e)];
        return x.kind == number_expression ||
               ((x.kind == negate_expression || x.kind == not_expression) && constant(x.left)) ||
               (x.kind == binary_expression && constant(x.left) && constant(x.right));
    }

    // A list statement whose value, its call's last argument, is an expression worked out when it
    // runs: one.push_back(*it * 10), one.insert(it, n). It is read against its form with a 0 in
    // the expression's place.
    bool with_value(std::size_t first, std::size_t end, int& node, bool step)
    {
        if (end < first + 4 || !is(end - 1, ")") || !name_token(first)) {
            return false;
        }
        std::size_t open = end - 1;
        for (int depth = 0; open-- > first;) {
            depth += is(open, ")") ? 1 : is(open, "(") ? -1 : 0;
            if (depth < 0 || (depth == 0 && is(open, ","))) {
                break;
            }
        }
        if (open <= first || open + 1 >= end - 1) {
            return false;
        }
        at_ = open + 1;
        int value = -1;
        const Reading kept = reading_;
        // A value of numbers alone reads as the number fields read one, as it always has.
        if (!int_value(value) || at_ != end - 1 || constant(value)) {
            reading_ = kept;
            return false;
        }
        Statement formed{};
        const std::string text = compact(text_, tokens_, first, open + 1) + "0)";
        const std::size_t names = program_.names.size();
        if (!StatementReader(text, reading_).read(formed) ||
            !has_slot(operation_facts[formed.operation].form, slot_value)) {
            program_.names.resize(names);
            reading_ = kept;
            return false;
        }
        if (!list_statement(formed, first, node, step)) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].expression = value;
        return true;
    }

    // What the forms do not read is not a statement this page runs, unless the reading stopped
    // at something it can name: a name out of scope, a number out of range, a full-width mark,
    // a string, a predicate or an iterator where it wanted one.
    bool unread(std::size_t first, std::size_t end)
    {
        const std::string& wanted = reading_.expected;
        if (reading_.error != read_all &&
            (reading_.error != expected || wanted == "string" || wanted == "predicate1" ||
             wanted == "predicate2" || wanted == "iterator")) {
            return false;
        }
        const std::size_t target = pair(first, "++") || pair(first, "--") ? first + 2 : first;
        if (name_token(target) && !visible_iterator(spelled(target)) && ended(spelled(target))) {
            return refuse_name(target, not_declared);
        }
        reading_.expected.clear();
        reading_.line = 0;
        reading_.column = 0;
        reading_.error = unreadable;
        reading_.text =
            trimmed(text_.substr(byte_before(first), tokens_[end].at - byte_before(first)));
        return false;
    }
    bool ended_here()
    {
        return at_ == end_ || (reading_.error == read_all && expect(at_, ending_));
    }

    // A list statement read against the forms: its iterators must be in scope, and a declaration
    // adds its name to the scope.
    bool list_statement(const Statement& statement, std::size_t first, int& node, bool step)
    {
        const char* form = operation_facts[statement.operation].form;
        const bool declares = has_slot(form, slot_name);
        std::vector<int> used;
        if (statement.iterator >= 0 && !declares) {
            used.push_back(statement.iterator);
        }
        for (const int where : {statement.position, statement.from, statement.to}) {
            if (is_held(where)) {
                used.push_back(name_of(where));
            }
        }
        for (const int name : used) {
            const std::string& text = program_.names[static_cast<std::size_t>(name)];
            if (visible_int(text) >= 0) {
                return expect(first, "iterator");
            }
            if (!visible_iterator(text) && ended(text)) {
                reading_.text = text;
                return expect(first, "", not_declared);
            }
        }
        if (declares) {
            const std::string& text = program_.names[static_cast<std::size_t>(statement.iterator)];
            if (step) {
                return expect(first, "expression");
            }
            // A name declared in a scope around this one is hidden until this one ends. One
            // declared in this scope is refused, but for an iterator's at the top, which the
            // runner refuses as straight programs have it refused.
            if (in_this_scope(text) && (scopes_.size() > 1 || visible_int(text) >= 0)) {
                reading_.text = text;
                return expect(first, "", redeclared);
            }
            scopes_.back().iterators.push_back(text);
        }
        program_.statements.push_back(
            StatementNode{statement, tokens_[first].line, tokens_[first].column});
        node = add_node(list_node, tokens_[first]);
        program_.nodes[static_cast<std::size_t>(node)].statement =
            static_cast<int>(program_.statements.size() - 1);
        return true;
    }

    // int x; int x = e; x = e; x += e; x -= e; x *= e; ++x; --x; x++; x--.
    bool int_statement(int& node)
    {
        return is(at_, "int") ? int_declaration(node) : assignment(node);
    }

    bool int_declaration(int& node)
    {
        const std::size_t first = at_++;
        if (!checked(at_) || !name_token(at_)) {
            return expect(at_, "name");
        }
        const std::string name = spelled(at_);
        if (reserved(name)) {
            reading_.text = name;
            reading_.error = reserved_name;
            return false;
        }
        if (in_this_scope(name) || predicate_named(name) >= 0) {
            return refuse_name(at_, redeclared);
        }
        ++at_;
        node = add_node(int_node, tokens_[first]);
        // The name is in scope from its declarator on, so int k = k + 1 reads the new k.
        program_.ints.push_back(name);
        const int slot = static_cast<int>(program_.ints.size() - 1);
        scopes_.back().ints.emplace_back(name, slot);
        program_.nodes[static_cast<std::size_t>(node)].name = slot;
        int value = -1;
        if (checked(at_) && is(at_, "=")) {
            ++at_;
            if (!int_value(value)) {
                return false;
            }
        }
        program_.nodes[static_cast<std::size_t>(node)].expression = value;
        return true;
    }

    bool assignment(int& node)
    {
        node = add_node(assign_node, tokens_[at_]);
        const bool before = pair(at_, "++") || pair(at_, "--");
        const bool increments = pair(at_, "++");
        if (before) {
            at_ += 2;
        }
        TreeNode& made = program_.nodes[static_cast<std::size_t>(node)];
        made.name = visible_int(spelled(at_));
        ++at_;
        if (before || pair(at_, "++") || pair(at_, "--")) {
            made.op = (before ? increments : pair(at_, "++")) ? increment_change : decrement_change;
            at_ += before ? 0 : 2;
            return true;
        }
        // += -= *=, in the order of their changes from add_change.
        static const char* const marks[] = {"+=", "-=", "*="};
        made.op = set_change;
        const char* const* found =
            std::find_if(std::begin(marks), std::end(marks),
                         [this](const char* mark) { return pair(at_, mark); });
        if (found != std::end(marks)) {
            made.op = add_change + static_cast<int>(found - std::begin(marks));
            ++at_;
        }
        else if (!is(at_, "=") || is(at_ + 1, "=")) {
            return expect(at_, "=");
        }
        ++at_;
        int value = -1;
        if (!int_value(value)) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].expression = value;
        return true;
    }

    // std::cout << item << item...: ints, *it, strings and std::endl.
    bool output(int& node)
    {
        const std::size_t first = at_;
        if (!eat("std") || !pair(at_, "::") || !is(at_ + 2, "cout")) {
            return expect(first, "statement");
        }
        at_ += 3;
        node = add_node(output_node, tokens_[first]);
        if (!pair(at_, "<<")) {
            return expect(at_, "<<");
        }
        while (checked(at_) && pair(at_, "<<")) {
            at_ += 2;
            int item = -1;
            if (is(at_, "std") && pair(at_ + 1, "::") && is(at_ + 3, "endl")) {
                item = add_expression(endl_expression, 0);
                at_ += 4;
            }
            else if (is(at_, "\"")) {
                if (!string_literal(item)) {
                    return false;
                }
            }
            else if (!sum(item) || !int_typed(item, at_)) {
                return false;
            }
            program_.nodes[static_cast<std::size_t>(node)].items.push_back(item);
        }
        return reading_.error == read_all;
    }

    // "...": printable ASCII, at most 20 of them, no backslash.
    bool string_literal(int& item)
    {
        const std::size_t open = tokens_[at_].at;
        const std::size_t close = text_.find('"', open + 1);
        const std::size_t line_end = text_.find('\n', open);
        if (close == std::string::npos || close > line_end) {
            return expect(at_, "\"");
        }
        const std::string inside = text_.substr(open + 1, close - open - 1);
        const bool plain = inside.size() <= 20 &&
                           std::all_of(inside.begin(), inside.end(),
                                       [](char c) { return c >= ' ' && c <= '~' && c != '\\'; });
        if (!plain) {
            return expect(at_, "string");
        }
        program_.strings.push_back(inside);
        item = add_expression(string_expression, static_cast<int>(program_.strings.size() - 1));
        at_ = past_string(at_);
        return true;
    }

    // one.erase(it++); one.remove_if(pred); one.unique(pred).
    bool list_call(int& node)
    {
        const std::size_t first = at_;
        const int list = is(at_, "one") ? 0 : 1;
        const bool erases = is(at_ + 2, "erase");
        at_ += 3;
        if (!want("(")) {
            return false;
        }
        if (!checked(at_) || !name_token(at_)) {
            return expect(at_, erases ? "iterator" : "name");
        }
        if (!(erases ? erase_next(node, first) : predicate_call(node, first))) {
            return false;
        }
        program_.nodes[static_cast<std::size_t>(node)].list = list;
        return want(")");
    }
    bool erase_next(int& node, std::size_t first)
    {
        const std::string name = spelled(at_);
        const std::size_t named_at = at_++;
        if (!pair(at_, "++")) {
            return expect(at_, "++");
        }
        at_ += 2;
        if (visible_int(name) >= 0) {
            return expect(named_at, "iterator");
        }
        if (!visible_iterator(name) && ended(name)) {
            return refuse_name(named_at, not_declared);
        }
        node = add_node(erase_next_node, tokens_[first]);
        program_.nodes[static_cast<std::size_t>(node)].name = iterator_index(name);
        return true;
    }
    bool predicate_call(int& node, std::size_t first)
    {
        const int found = predicate_named(spelled(at_));
        if (found < 0) {
            return refuse_name(at_, not_declared);
        }
        const bool unique = is(first + 2, "unique");
        const std::size_t wanted = unique ? 2 : 1;
        if (program_.predicates[static_cast<std::size_t>(found)].parameters.size() != wanted) {
            return expect(at_, unique ? "predicate2" : "predicate1");
        }
        ++at_;
        node = add_node(predicate_node, tokens_[first]);
        program_.nodes[static_cast<std::size_t>(node)].name = found;
        program_.nodes[static_cast<std::size_t>(node)].op = unique ? 1 : 0;
        return true;
    }

    // Expressions, by C++'s precedence: || below &&, below == and !=, below < > <= >=, below + -,
    // below * / %, below the unary - ! and *.
    [[nodiscard]] bool iterator_typed(int e) const
    {
        const int kind = program_.expressions[static_cast<std::size_t>(e)].kind;
        return kind == begin_expression || kind == end_expression || kind == iterator_expression;
    }
    bool int_typed(int e, std::size_t t)
    {
        return !iterator_typed(e) || expect(t, "expression");
    }
    bool int_value(int& e)
    {
        const std::size_t t = at_;
        return either(e) && int_typed(e, t);
    }
    // The int operation, read at t, of e and the operand right of it, read by NEXT (the level
    // that binds tighter); e becomes the operation OP.
    bool int_operation(int& e, std::size_t t, bool (ProgramReader::*next)(int&), int op)
    {
        int right = -1;
        if (!int_typed(e, t) || !(this->*next)(right) || !int_typed(right, t)) {
            return false;
        }
        e = add_expression(binary_expression, op, e, right);
        return true;
    }
    bool either(int& e)
    {
        if (!both(e)) {
            return false;
        }
        while (checked(at_) && pair(at_, "||")) {
            const std::size_t t = at_ += 2;
            if (!int_operation(e, t, &ProgramReader::both, or_operator)) {
                return false;
            }
        }
        return reading_.error == read_all;
    }
    bool both(int& e)
    {
        if (!equality(e)) {
            return false;
        }
        while (checked(at_) && pair(at_, "&&")) {
            const std::size_t t = at_ += 2;
            if (!int_operation(e, t, &ProgramReader::equality, and_operator)) {
                return false;
            }
        }
        return reading_.error == read_all;
    }
    bool equality(int& e)
    {
        if (!relation(e)) {
            return false;
        }
        while (checked(at_) && (pair(at_, "==") || pair(at_, "!="))) {
            const int op = pair(at_, "==") ? equal_operator : not_equal_operator;
            const std::size_t t = at_ += 2;
            int right = -1;
            if (!relation(right)) {
                return false;
            }
            if (iterator_typed(e) != iterator_typed(right)) {
                return expect(t, "expression");
            }
            e = add_expression(binary_expression, op, e, right);
        }
        return reading_.error == read_all;
    }
    bool relation(int& e)
    {
        if (!sum(e)) {
            return false;
        }
        for (;;) {
            if (!checked(at_ + 1)) {
                return false;
            }
            int op = -1;
            std::size_t size = 2;
            if (pair(at_, "<=") || pair(at_, ">=")) {
                op = is(at_, "<") ? less_equal_operator : greater_equal_operator;
            }
            else if ((is(at_, "<") && !pair(at_, "<<")) || (is(at_, ">") && !pair(at_, ">>"))) {
                op = is(at_, "<") ? less_operator : greater_operator;
                size = 1;
            }
            if (op < 0) {
                return true;
            }
            const std::size_t t = at_ += size;
            if (!int_operation(e, t, &ProgramReader::sum, op)) {
                return false;
            }
        }
    }
    bool sum(int& e)
    {
        if (!product(e)) {
            return false;
        }
        while (checked(at_ + 1) && (is(at_, "+") || is(at_, "-")) && !pair(at_, "++") &&
               !pair(at_, "--") && !pair(at_, "+=") && !pair(at_, "-=")) {
            const int op = is(at_, "+") ? plus_operator : minus_operator;
            const std::size_t t = ++at_;
            if (!int_operation(e, t, &ProgramReader::product, op)) {
                return false;
            }
        }
        return reading_.error == read_all;
    }
    bool product(int& e)
    {
        if (!unary(e)) {
            return false;
        }
        while (checked(at_ + 1) && (is(at_, "*") || is(at_, "/") || is(at_, "%")) &&
               !pair(at_, "*=") && !pair(at_, "/=") && !pair(at_, "%=")) {
            const int op = is(at_, "*")   ? times_operator
                           : is(at_, "/") ? divide_operator
                                          : modulo_operator;
            const std::size_t t = ++at_;
            if (!int_operation(e, t, &ProgramReader::unary, op)) {
                return false;
            }
        }
        return reading_.error == read_all;
    }
    bool unary(int& e)
    {
        if (!checked(at_ + 1)) {
            return false;
        }
        if (pair(at_, "++") || pair(at_, "--")) {
            return expect(at_, "expression");
        }
        if (is(at_, "-") || is(at_, "!")) {
            const int kind = is(at_, "-") ? negate_expression : not_expression;
            const std::size_t t = ++at_;
            int operand = -1;
            if (!unary(operand) || !int_typed(operand, t)) {
                return false;
            }
            e = add_expression(kind, 0, operand);
            return true;
        }
        if (is(at_, "+")) {
            const std::size_t t = ++at_;
            return unary(e) && int_typed(e, t);
        }
        if (is(at_, "*")) {
            ++at_;
            return element(e);
        }
        return primary(e);
    }

    // What * reads through: an iterator, or one.begin() and --one.end().
    bool element(int& e)
    {
        if (parameters_ == nullptr && list_end_read(e)) {
            return true;
        }
        // A list's other members give no iterator to read through.
        if (!checked(at_) || !name_token(at_) ||
            (parameters_ == nullptr && (is(at_, "one") || is(at_, "two")))) {
            return expect(at_, "iterator");
        }
        const std::string name = spelled(at_);
        if (parameters_ != nullptr || !visible_iterator(name)) {
            return visible_int(name) >= 0 ? expect(at_, "iterator")
                                          : refuse_name(at_, not_declared);
        }
        e = add_expression(element_expression, iterator_index(name));
        ++at_;
        return true;
    }

    // After a *: one.begin() or --one.end(), the list's first or last element.
    bool list_end_read(int& e)
    {
        const bool last = pair(at_, "--");
        const std::size_t t = last ? at_ + 2 : at_;
        if (!checked(t + 4) || !(is(t, "one") || is(t, "two")) || !is(t + 1, ".") ||
            !is(t + 2, last ? "end" : "begin") || !is(t + 3, "(") || !is(t + 4, ")")) {
            return false;
        }
        e = add_expression(last ? last_expression : first_expression, is(t, "one") ? 0 : 1);
        at_ = t + 5;
        return true;
    }
    bool primary(int& e)
    {
        const std::size_t t = at_;
        if (eat("(")) {
            return either(e) && want(")");
        }
        if (t >= tokens_.size() || tokens_[t].kind != word_token) {
            return expect(t, "expression");
        }
        if (!name_token(t)) {
            return number(e);
        }
        const std::string name = spelled(t);
        ++at_;
        if (name == "true" || name == "false") {
            e = add_expression(number_expression, name == "true" ? 1 : 0);
            return true;
        }
        if (parameters_ != nullptr) {
            const Names::const_iterator found =
                std::find(parameters_->begin(), parameters_->end(), name);
            if (found == parameters_->end()) {
                return refuse_name(t, not_declared);
            }
            e = add_expression(parameter_expression,
                               static_cast<int>(found - parameters_->begin()));
            return true;
        }
        if (name == "one" || name == "two") {
            return member(e, name, t);
        }
        const int slot = visible_int(name);
        if (slot >= 0) {
            e = add_expression(int_expression, slot);
            return true;
        }
        if (visible_iterator(name)) {
            e = add_expression(iterator_expression, iterator_index(name));
            return true;
        }
        return refuse_name(t, not_declared);
    }

    // one.size(), empty(), front(), back(), begin() or end(): a list alone is no expression.
    bool member(int& e, const std::string& list, std::size_t t)
    {
        // In the order of their expressions from size_expression.
        static const char* const calls[] = {"size", "empty", "front", "back", "begin", "end"};
        if (!is(at_, ".")) {
            return expect(t, "expression");
        }
        const char* const* found =
            std::find_if(std::begin(calls), std::end(calls),
                         [this](const char* call) { return is(at_ + 1, call); });
        if (found == std::end(calls)) {
            return expect(at_ + 1, "expression");
        }
        at_ += 2;
        if (!want("(") || !want(")")) {
            return false;
        }
        e = add_expression(size_expression + static_cast<int>(found - std::begin(calls)),
                           list == "one" ? 0 : 1);
        return true;
    }

    // A decimal int: no 0 before another digit, which C++ reads as octal; digits may be
    // full-width, as the number fields read them.
    bool number(int& e)
    {
        const std::size_t t = at_;
        const std::string digits = spelled(t);
        long long value = 0;
        std::size_t count = 0;
        for (std::size_t at = 0; at < digits.size(); ++count) {
            int d = -1;
            if (digits[at] >= '0' && digits[at] <= '9') {
                d = digits[at] - '0';
                ++at;
            }
            else if (full_width_digit(digits, at)) {
                d = static_cast<unsigned char>(digits[at + 2]) - 0x90;
                at += 3;
            }
            else {
                return expect(t, "expression");
            }
            if (count == 1 && value == 0) {
                return expect(t, "expression");
            }
            value = std::min<long long>(value * 10 + d, static_cast<long long>(INT_MAX) + 1);
        }
        if (value > INT_MAX) {
            reading_.error = out_of_range;
            reading_.text = digits;
            return false;
        }
        ++at_;
        e = add_expression(number_expression, static_cast<int>(value));
        return true;
    }

    const std::string& text_;
    Reading& reading_;
    ProgramNode& program_;
    const std::vector<Token> tokens_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;       // past the simple statement being read
    const char* ending_ = ";";  // and what C++ wants after it: ")" after a for's step
    std::size_t checked_ = 0;
    int statements_ = 0;
    int loops_ = 0;
    bool block_joins_ = false;  // the next block is a for's body
    std::vector<Scope> scopes_;
    Names ended_;                        // names whose scope has ended
    const Names* parameters_ = nullptr;  // inside a predicate, its parameters are all it sees
};

}  // namespace

Reading read_program(const std::string& text, const Names& names)
{
    Reading reading = {ProgramNode(), read_all, "", "", "", "", 0, 0, ""};
    reading.program.names = names;
    ProgramReader(text, reading).read();
    if (straight(reading.program)) {
        reading.program.nodes.clear();
        reading.program.top.clear();
    }
    return reading;
}

bool straight(const ProgramNode& program)
{
    return program.predicates.empty() &&
           std::all_of(program.top.begin(), program.top.end(),
                       [&program](int node) {
                           return program.nodes[static_cast<std::size_t>(node)].kind == list_node;
                       }) &&
           (program.top.size() == program.nodes.size());
}
