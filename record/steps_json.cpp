/*
 * Writes recorded steps as JSON in two shapes built on the same helpers for iterators, walks,
 * costs and numbers. steps_json() opens an object and has write_steps() fill it, one keyed object
 * a step through write_step(); compact_steps_json() writes one array a step, where meaning depends
 * on place and repeated lists or console text are left out. In both, a step's cost comes from
 * comparing its lists with those of the step before, so steps must be in the order they ran. Each
 * object() or array() opened on the writer needs its own end(), innermost first.
 */
#include "steps_json.h"

#include <list>  // the library's own macros, which name it

namespace {

// Chosen when this is compiled, so it names the library built against: a _LIBCPP_VERSION of 170006
// gives "libc++ 17". With neither macro defined, the general wording is used.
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
void write_iterators(Json& out, const std::vector<HeldIterator>& iterators)
{
    out.array();
    for (const HeldIterator& held : iterators) {
        out.object().key("name").value(held.name);
        if (!held.list.empty()) {
            out.key("list").value(held.list).key("node");
            if (held.node.empty()) {
                out.null();
            }
            else {
                out.value(held.node);
            }
        }
        out.key("valid").value(held.valid).end();
    }
    out.end();
}

// A print's walk: ["one", [["a", "0 "], ..., ["", ""]]], the head node's stop last.
void write_walk(Json& out, const Step& step)
{
    out.array().value(step.walk_list).array();
    for (const WalkStop& stop : step.walk) {
        out.array().value(stop.node).value(stop.wrote).end();
    }
    out.end().end();
}

// [links, made, destroyed, copied, ["one a next", ...]]
void write_cost(Json& out, const Cost& cost)
{
    out.array().value(cost.links).value(cost.made).value(cost.destroyed).value(cost.copied);
    out.array();
    for (const std::string& changed : cost.changed) {
        out.value(changed);
    }
    out.end().end();
}

// The first step has none before it, so it is compared with an empty vector, static so that the
// reference outlives the call. For later steps the reference points into steps, which must stay
// unchanged while it is used.
const std::vector<ListState>& lists_before(const std::vector<Step>& steps, std::size_t s)
{
    static const std::vector<ListState> none;
    return s == 0 ? none : steps[s - 1].lists;
}

// Keys that would say nothing are left out: a line of 0, an empty operation, no iterators, no
// walk, a false ghost or pause. A reader must take a missing key as that default.
void write_step(Json& out, const Step& step, const std::vector<ListState>& before, std::size_t line)
{
    out.object();
    if (line != 0) {
        out.key("line").value(static_cast<int>(line));
    }
    out.key("code").value(step.code);
    if (!step.operation.empty()) {
        out.key("op").value(step.operation);
    }
    out.key("lists").array();
    for (const ListState& list : step.lists) {
        out.object().key("name").value(list.list_name).key("nodes").array();
        for (const Shown& shown : list.nodes) {
            out.object().key("node").value(shown.node->name).key("value").value(shown.value);
            if (shown.ghost) {
                out.key("ghost").value(true);
            }
            out.end();
        }
        out.end().end();
    }
    out.end().key("cost");
    // The cost is not stored in the step; it is worked out here from the lists before and after.
    write_cost(out, cost(before, step.lists));
    if (!step.iterators.empty()) {
        write_iterators(out.key("iterators"), step.iterators);
    }
    if (!step.walk.empty()) {
        write_walk(out.key("walk"), step);
    }
    // A program with loops: "at": [line, [passes]], "ints": [{"name": "n", "value": 3}], the
    // value left out while there is none.
    if (step.source_line != 0) {
        out.key("at").array().value(step.source_line).array();
        for (const int pass : step.passes) {
            out.value(pass);
        }
        out.end().end().key("ints").array();
        for (const IntShown& shown : step.ints) {
            out.object().key("name").value(shown.name);
            if (shown.set) {
                out.key("value").value(shown.value);
            }
            out.end();
        }
        out.end();
    }
    // This is the whole console text up to this step, unlike the compact form, which writes only
    // what was added.
    out.line(" ").key("console").value(step.console);
    if (step.paused) {
        out.key("pause").value(true);
    }
    out.line(" ").key("zh").value(step.zh).line(" ").key("en").value(step.en).end();
}

// A null pointer and an empty vector stay distinct: the first writes null, the second an empty
// array.
void write_numbers(Json& out, const std::vector<int>* numbers)
{
    if (numbers == nullptr) {
        out.null();
        return;
    }
    out.array();
    for (const int number : *numbers) {
        out.value(number);
    }
    out.end();
}

// The lists as the compact form writes them: [["one", [["a", 0], ["b", 1, 1]]], ...], a ghost's
// node ending in 1.
std::string lists_json(const std::vector<ListState>& lists)
{
    // A writer of its own gives the lists as separate text, which compact_steps_json() can compare
    // with the previous step's before deciding whether to write it.
    Json out;
    out.array();
    for (const ListState& list : lists) {
        out.array().value(list.list_name).array();
        for (const Shown& shown : list.nodes) {
            out.array().value(shown.node->name).value(shown.value);
            if (shown.ghost) {
                out.value(1);
            }
            out.end();
        }
        out.end().end();
    }
    return out.end().text();
}

}  // namespace

// lines is read for every step, so it needs at least as many entries as steps; an empty one is
// accepted only by write_steps().
std::string compact_steps_json(const std::vector<Step>& steps,
                               const std::vector<std::size_t>& lines,
                               const std::vector<int>& numbers)
{
    Json out;
    out.object().key("library").value(library()).line().key("numbers");
    write_numbers(out, &numbers);
    out.line().key("steps").array();
    std::string lists;
    std::string console;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        // What was written so far grows only at its end.
        out.line().array().value(static_cast<int>(lines[s])).value(step.code);
        // If the console held "0 " and now holds "0 1 ", only "1 " is written. Text shorter than
        // the step before's would make substr() throw std::out_of_range.
        out.value(step.operation).value(step.console.substr(console.size()));
        out.value(step.zh).value(step.en);
        console = step.console;
        const std::string now = lists_json(step.lists);
        // lists starts as empty text, which no JSON array equals, so the first step always writes
        // its lists in full. Later steps that leave them unchanged write 0, and a reader must
        // carry the last ones forward.
        if (now != lists) {
            // The text is already JSON, so it goes in raw; value() would write it as a string.
            out.raw(now);
        }
        else {
            out.value(0);
        }
        lists = now;
        out.value(step.paused ? 1 : 0);
        write_cost(out, cost(lists_before(steps, s), step.lists));
        if (!step.iterators.empty()) {
            write_iterators(out, step.iterators);
        }
        else if (!step.walk.empty()) {
            // Entries are known by place alone, so this 0 fills the iterators' place and keeps the
            // walk eleventh. With neither, the array ends at the cost.
            out.value(0);
        }
        if (!step.walk.empty()) {
            write_walk(out, step);
        }
        out.end();
    }
    return out.line().end().end().text() + "\n";
}

// out must have an object open already; it is left open, so the caller may add keys of its own and
// must close it.
void write_steps(Json& out, const std::vector<Step>& steps, const std::vector<std::size_t>& lines,
                 const std::vector<int>* numbers)
{
    out.key("library").value(library()).line().key("numbers");
    write_numbers(out, numbers);
    out.line().key("steps").array();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        out.line();
        // An empty lines passes 0, which makes write_step() leave out "line"; otherwise lines
        // needs an entry for each step.
        write_step(out, steps[s], lists_before(steps, s), lines.empty() ? 0 : lines[s]);
    }
    out.line().end();
}

std::string steps_json(const std::vector<Step>& steps, const std::vector<std::size_t>& lines,
                       const std::vector<int>* numbers)
{
    Json out;
    write_steps(out.object(), steps, lines, numbers);
    return out.end().text() + "\n";
}
