#include "tokens.h"

#include <algorithm>
#include <cstddef>

bool full_width_digit(const std::string& text, std::size_t at)
{
    return text.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < text.size() &&
           static_cast<unsigned char>(text[at + 2]) >= 0x90 &&
           static_cast<unsigned char>(text[at + 2]) <= 0x99;
}

bool ascii_word(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

namespace {

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The length of the word character at text[at]: 1 for an ASCII one, 3 for a full-width digit,
// 0 for none.
std::size_t word_character(const std::string& text, std::size_t at)
{
    return ascii_word(text[at]) ? 1 : full_width_digit(text, at) ? 3 : 0;
}

// Where the comment at text[at] ends, past its */ or before the line's end; at where none starts
// there, or a /* never ends, which is no comment.
std::size_t past_comment(const std::string& text, std::size_t at)
{
    if (text.compare(at, 2, "//") == 0) {
        const std::size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end;
    }
    if (text.compare(at, 2, "/*") == 0) {
        const std::size_t end = text.find("*/", at + 2);
        return end == std::string::npos ? at : end + 2;
    }
    return at;
}

}  // namespace

std::vector<Token> tokenize(const std::string& text)
{
    std::vector<Token> tokens;
    int line = 1;
    std::size_t line_start = 0;
    bool spaced = false;
    for (std::size_t at = 0; at < text.size();) {
        // A comment is a space, as C++ reads it.
        const std::size_t past = past_comment(text, at);
        if (past != at) {
            const std::size_t last_line = text.rfind('\n', past - 1);
            if (last_line != std::string::npos && last_line >= at) {
                line += static_cast<int>(
                    std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                               text.begin() + static_cast<std::ptrdiff_t>(past), '\n'));
                line_start = last_line + 1;
            }
            at = past;
            spaced = true;
            continue;
        }
        if (space(text[at])) {
            if (text[at] == '\n') {
                ++line;
                line_start = at + 1;
            }
            spaced = true;
            ++at;
            continue;
        }
        Token token = {mark_token, at, 1, line, static_cast<int>(at - line_start) + 1, spaced};
        if (word_character(text, at) != 0) {
            token.kind = word_token;
            std::size_t end = at;
            for (std::size_t size = word_character(text, end); size != 0 && end < text.size();
                 size = end < text.size() ? word_character(text, end) : 0) {
                end += size;
            }
            token.size = end - at;
        }
        tokens.push_back(token);
        at += token.size;
        spaced = false;
    }
    return tokens;
}
