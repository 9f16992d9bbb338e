// The native drawing program. It runs the lesson's statements on real lists, with the lesson's own
// print_list and a real std::ostream_iterator into a captured std::cout, and writes what was
// recorded:
//
//   list_nodes                  the Graphviz source of the picture, docs/list_nodes.dot
//   list_nodes --steps          the page's step data (compact JSON) for the lesson's numbers; reads
//   the
//                               lesson's source (src/main.cpp) on standard input, gives each step
//                               the line that holds its statement, and fails when a statement is
//                               not there in the same order, or the source has one not run here
//   list_nodes --numbers 3,3,1  the step data for other numbers, as the page's engine records them
//   list_nodes --facts          what the page knows of a learner's statements from the C++ that
//                               runs them: the operations with what each takes, the lists, the
//                               positions, the limits and the letters that name the nodes

#include "json.h"
#include "lesson.h"
#include "picture.h"
#include "print_list.h"
#include "program.h"
#include "recorder.h"
#include "source_match.h"
#include "steps_json.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Writes as the lesson does, into std::cout, whose output is kept instead of printed.
class CapturedConsole : public Console {
  public:
    CapturedConsole() : real_(std::cout.rdbuf(captured_.rdbuf()))
    {
    }
    ~CapturedConsole() override
    {
        stop();
    }
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;

    // std::cout writes to standard output again.
    void stop()
    {
        std::cout.rdbuf(real_);
    }

    void print_list(std::list<int>& list, std::list<int>::iterator cursor) override
    {
        ::print_list(list, cursor);
    }
    void copy(std::list<int>::iterator first, std::list<int>::iterator last) override
    {
        std::copy(first, last, pp_);
    }
    void write(const char* text) override
    {
        std::cout << text;
    }
    void end_line() override
    {
        std::cout << std::endl;
    }
    // Stands in for the lesson's finish_listing, which flushes and reports a failed write.
    int finish_listing() override
    {
        std::cout.flush();
        return std::cout.fail() ? 1 : 0;
    }
    std::string text() override
    {
        return captured_.str();
    }

  private:
    std::ostringstream captured_;
    std::streambuf* real_;
    std::ostream_iterator<int> pp_{std::cout, element_separator};
};

// "3,3,1" as numbers; false when it is not a comma-separated list of ints.
bool parse_numbers(const std::string& text, std::vector<int>& numbers)
{
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) {
            return false;
        }
        numbers.push_back(static_cast<int>(value));
    }
    return !numbers.empty();
}

// The page's facts (JSON).
std::string facts_json()
{
    Json out;
    out.object().key("operations").array();
    for (int op = 0; op < operation_count; ++op) {
        const OperationFacts& facts = operation_facts[op];
        out.line().object().key("name").value(operation_key(op)).key("label").value(facts.label);
        if (*facts.include != '\0') {
            out.key("include").value(facts.include);
        }
        if (!on_list(facts)) {
            out.key("list").value(false);
        }
        out.key("takes").array();
        std::istringstream taken(takes(facts));
        for (std::string word; taken >> word;) {
            out.value(word);
        }
        out.end();
        if (facts.unfixed) {
            out.key("unfixed").value(true);
        }
        if (*facts.definition != '\0') {
            out.key("definition").value(facts.definition);
        }
        out.end();
    }
    // Positions as spell() writes them, with {list} and {k} to fill in.
    std::string at = position_text(12345, "{list}");
    at.replace(at.find("12345"), 5, "{k}");
    out.end().line().key("positions").object();
    out.key("begin").value(position_text(at_begin, "{list}"));
    out.key("end").value(position_text(at_end, "{list}")).key("at").value(at).end();
    out.line().key("lists").array().value(list_names[0]).value(list_names[1]).end();
    out.key("atBegin").value(at_begin).key("atEnd").value(at_end);
    out.line().key("maxNumbers").value(max_numbers).key("maxStatements").value(max_statements);
    out.key("maxText").value(max_text).key("maxNodes").value(max_nodes);
    out.key("maxIterators").value(max_iterators);
    out.line().key("letters").object().key("one").value(one_letters);
    out.key("two").value(two_letters).end();
    out.line().key("at").value(at_definition);
    return out.end().text() + "\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc >= 2 ? argv[1] : "";
    std::vector<int> numbers = lesson_numbers();
    if (mode == "--numbers") {
        numbers.clear();
        if (argc != 3 || !parse_numbers(argv[2], numbers)) {
            std::cerr << "list_nodes: --numbers takes one or more ints, comma-separated\n";
            return 2;
        }
    }
    else if (argc == 2 && mode == "--facts") {
        std::cout << facts_json();
        return 0;
    }
    else if (!(argc == 1 || (argc == 2 && mode == "--steps"))) {
        std::cerr << "usage: list_nodes [--steps | --numbers N,N,... | --facts]\n";
        return 2;
    }

    Recorder recorder;
    {
        CapturedConsole console;
        run_lesson(recorder, console, numbers);
    }
    if (mode == "--steps") {
        std::vector<std::size_t> lines;
        if (!find_statements(std::cin, recorder.steps(), lines)) {
            return 1;
        }
        std::cout << compact_steps_json(recorder.steps(), lines, numbers);
    }
    else if (mode == "--numbers") {
        std::cout << steps_json(recorder.steps(), std::vector<std::size_t>(), &numbers);
    }
    else {
        write_picture(recorder.steps(), std::cout);
    }
    return 0;
}
