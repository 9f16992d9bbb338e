#include "steps_json.h"

#include <list>  // the library's own macros, which name it

namespace {

std::string library()
{
#if defined(_LIBCPP_VERSION)
    return "libc++ " + decimal(_LIBCPP_VERSION / 10000);
#elif defined(_GLIBCXX_RELEASE)
    return "libstdc++ " + decimal(_GLIBCXX_RELEASE);
#else
    return "the compiler's standard library";
#endif
}

// The iterators a program holds: [{"name": "it", "list": "one", "node": "b" or null at end(),
// "valid": true}, ...], with no list or node for one never set.
std::string iterators_json(const std::vector<HeldIterator>& iterators)
{
    std::string out = "[";
    for (std::size_t i = 0; i < iterators.size(); ++i) {
        const HeldIterator& held = iterators[i];
        out += (i == 0 ? "{\"name\":" : ",{\"name\":") + json_string(held.name);
        if (!held.list.empty()) {
            out += ",\"list\":" + json_string(held.list) + ",\"node\":" +
                   (held.node.empty() ? std::string("null") : json_string(held.node));
        }
        out += held.valid ? ",\"valid\":true}" : ",\"valid\":false}";
    }
    return out + "]";
}

// A print's walk: ["one", [["a", "0 "], ..., ["", ""]]], the head node's stop last.
std::string walk_json(const Step& step)
{
    std::string out = "[" + json_string(step.walk_list) + ",[";
    for (std::size_t i = 0; i < step.walk.size(); ++i) {
        out += (i == 0 ? "[" : ",[") + json_string(step.walk[i].node) + "," +
               json_string(step.walk[i].wrote) + "]";
    }
    return out + "]]";
}

// [links, made, destroyed, copied, ["one a next", ...]]
std::string cost_json(const Cost& cost)
{
    std::string out = "[" + decimal(cost.links) + "," + decimal(cost.made) + "," +
                      decimal(cost.destroyed) + "," + decimal(cost.copied) + ",[";
    for (std::size_t i = 0; i < cost.changed.size(); ++i) {
        out += (i == 0 ? "" : ",") + json_string(cost.changed[i]);
    }
    return out + "]]";
}

const std::vector<ListState>& lists_before(const std::vector<Step>& steps, std::size_t s)
{
    static const std::vector<ListState> none;
    return s == 0 ? none : steps[s - 1].lists;
}

std::string step_json(const Step& step, const std::vector<ListState>& before, std::size_t line)
{
    std::string out = "{";
    if (line != 0) {
        out += "\"line\":" + decimal(static_cast<int>(line)) + ",";
    }
    out += "\"code\":" + json_string(step.code) + ",";
    if (!step.operation.empty()) {
        out += "\"op\":" + json_string(step.operation) + ",";
    }
    out += "\"lists\":[";
    for (std::size_t i = 0; i < step.lists.size(); ++i) {
        const ListState& list = step.lists[i];
        out += (i == 0 ? "" : ",") + std::string("{\"name\":") + json_string(list.list_name) +
               ",\"nodes\":[";
        for (std::size_t n = 0; n < list.nodes.size(); ++n) {
            const Shown& shown = list.nodes[n];
            out += (n == 0 ? "" : ",") + std::string("{\"node\":") + json_string(shown.node->name) +
                   ",\"value\":" + decimal(shown.value) + (shown.ghost ? ",\"ghost\":true}" : "}");
        }
        out += "]}";
    }
    out += "],\"cost\":" + cost_json(cost(before, step.lists));
    if (!step.iterators.empty()) {
        out += ",\"iterators\":" + iterators_json(step.iterators);
    }
    if (!step.walk.empty()) {
        out += ",\"walk\":" + walk_json(step);
    }
    out += ",\n \"console\":" + json_string(step.console);
    if (step.paused) {
        out += ",\"pause\":true";
    }
    return out + ",\n \"zh\":" + json_string(step.zh) + ",\n \"en\":" + json_string(step.en) + "}";
}

std::string numbers_json(const std::vector<int>* numbers)
{
    if (numbers == nullptr) {
        return "null";
    }
    std::string out = "[";
    for (std::size_t i = 0; i < numbers->size(); ++i) {
        out += (i == 0 ? "" : ",") + decimal((*numbers)[i]);
    }
    return out + "]";
}

// The lists as the compact form writes them: [["one", [["a", 0], ["b", 1, 1]]], ...], a ghost's
// node ending in 1.
std::string lists_json(const std::vector<ListState>& lists)
{
    std::string out = "[";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        out += (i == 0 ? "[" : ",[") + json_string(lists[i].list_name) + ",[";
        for (std::size_t n = 0; n < lists[i].nodes.size(); ++n) {
            const Shown& shown = lists[i].nodes[n];
            out += (n == 0 ? "[" : ",[") + json_string(shown.node->name) + "," +
                   decimal(shown.value) + (shown.ghost ? ",1]" : "]");
        }
        out += "]]";
    }
    return out + "]";
}

}  // namespace

std::string compact_steps_json(const std::vector<Step>& steps,
                               const std::vector<std::size_t>& lines,
                               const std::vector<int>& numbers)
{
    std::string out = "{\"library\":" + json_string(library()) +
                      ",\n\"numbers\":" + numbers_json(&numbers) + ",\n\"steps\":[";
    std::string lists;
    std::string console;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        // What was written so far grows only at its end.
        out += (s == 0 ? "\n[" : ",\n[") + decimal(static_cast<int>(lines[s])) + "," +
               json_string(step.code) + "," + json_string(step.operation) + "," +
               json_string(step.console.substr(console.size())) + "," + json_string(step.zh) + "," +
               json_string(step.en);
        console = step.console;
        const std::string now = lists_json(step.lists);
        out += "," + (now != lists ? now : "0");
        lists = now;
        out += (step.paused ? ",1," : ",0,") + cost_json(cost(lists_before(steps, s), step.lists));
        if (!step.iterators.empty()) {
            out += "," + iterators_json(step.iterators);
        }
        else if (!step.walk.empty()) {
            out += ",0";
        }
        out += (step.walk.empty() ? "" : "," + walk_json(step)) + "]";
    }
    return out + "\n]}\n";
}

std::string steps_json(const std::vector<Step>& steps, const std::vector<std::size_t>& lines,
                       const std::vector<int>* numbers)
{
    std::string out = "{\"library\":" + json_string(library()) +
                      ",\n\"numbers\":" + numbers_json(numbers) + ",\n\"steps\":[";
    for (std::size_t s = 0; s < steps.size(); ++s) {
        out += s == 0 ? "\n" : ",\n";
        out += step_json(steps[s], lists_before(steps, s), lines.empty() ? 0 : lines[s]);
    }
    return out + "\n]}\n";
}

std::string json_string(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
