// The tokenizer: a program's text as the words and marks C++ reads in it, each with where it
// stands, and whether spaces stood before it.

#ifndef LIST_DEMO_TOKENS_H
#define LIST_DEMO_TOKENS_H

#include <cstddef>
#include <string>
#include <vector>

enum TokenKind {
    word_token,  // a name or a number: letters, digits (ASCII or full-width) and _
    mark_token   // any other byte: ( ) . , ; < > : = + - * and the bytes of other characters
};

struct Token {
    TokenKind kind;
    std::size_t at;    // its first byte in the text
    std::size_t size;  // in bytes
    int line;          // from 1
    int column;        // from 1, in bytes
    bool spaced;       // spaces stand between it and the token before
};

// Whether text[at] starts a full-width digit, U+FF10 to U+FF19 (EF BC 90 to EF BC 99 in UTF-8).
bool full_width_digit(const std::string& text, std::size_t at);
// Whether c is an ASCII letter, digit or _.
bool ascii_word(char c);

// The tokens of the text, in order; spaces (" \t\r\n\f\v") and comments (// to the line's end,
// /* to */) stand between them and are no token.
std::vector<Token> tokenize(const std::string& text);

#endif
