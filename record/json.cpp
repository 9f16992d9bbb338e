/*
 * Builds JSON text in one string through chained calls. Keys and values first pass through item(),
 * which settles what must precede them. Two stacks grow and shrink together, one telling whether
 * each open container has an item yet, the other holding its closing character, so the caller must
 * pair each object() or array() with one end().
 */
#include "json.h"

#include "recorder.h"

#include <cstddef>

std::string json_string(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        const bool ends_script =
            c == '<' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '!');
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        }
        else if (c == '\n') {
            out += "\\n";
        }
        else if (byte < 0x20 || ends_script) {
            out += "\\u00";
            out += hex[byte >> 4U];
            out += hex[byte & 0xFU];
        }
        else {
            out += c;
        }
    }
    return out + "\"";
}

void Json::item()
{
    // A value right after its key takes no comma or line break: key() already had them written.
    if (keyed_) {
        keyed_ = false;
        return;
    }
    if (!has_items_.empty()) {
        if (has_items_.back()) {
            out_ += ',';
        }
        has_items_.back() = true;
    }
    if (broken_) {
        out_ += "\n" + line_;
        broken_ = false;
    }
}

Json& Json::object()
{
    item();
    out_ += '{';
    has_items_.push_back(false);
    closers_.push_back('}');
    return *this;
}

Json& Json::array()
{
    item();
    out_ += '[';
    has_items_.push_back(false);
    closers_.push_back(']');
    return *this;
}

Json& Json::end()
{
    // A pending break goes before the closer without item(), which would add a comma.
    if (broken_) {
        out_ += "\n" + line_;
        broken_ = false;
    }
    out_ += closers_.back();
    closers_.pop_back();
    has_items_.pop_back();
    return *this;
}

Json& Json::key(const char* name)
{
    // Must come before keyed_ is set, or item() would take the key for its own value.
    item();
    out_ += json_string(name) + ":";
    keyed_ = true;
    return *this;
}

Json& Json::value(int number)
{
    item();
    out_ += decimal(number);
    return *this;
}

Json& Json::value(const std::string& text)
{
    item();
    out_ += json_string(text);
    return *this;
}

// Without this overload a string literal would convert to bool and be written as true.
Json& Json::value(const char* text)
{
    return value(std::string(text));
}

Json& Json::value(bool truth)
{
    item();
    out_ += truth ? "true" : "false";
    return *this;
}

Json& Json::null()
{
    item();
    out_ += "null";
    return *this;
}

Json& Json::raw(const std::string& json)
{
    item();
    out_ += json;
    return *this;
}

Json& Json::line(const char* indent)
{
    broken_ = true;
    line_ = indent;
    return *this;
}

const std::string& Json::text() const
{
    return out_;
}
