/*
 * Reduces every source line to its bare statement, then walks the lines once, forward, looking for
 * each recorded step's code by exact equality. The search resumes just after the last match, so a
 * statement that occurs twice gets two different lines, in order.
 */
#include "source_match.h"

#include <iostream>
#include <sstream>
#include <string>

namespace {

// A source line as the lesson spells a statement: without its comment, its spaces runs of one,
// none at either end.
std::string as_statement(const std::string& line)
{
    const std::string code = line.substr(0, line.find("//"));
    std::string out;
    std::istringstream words(code);
    std::string word;
    while (words >> word) {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

}  // namespace

bool find_statements(std::istream& source, const std::vector<Step>& steps,
                     std::vector<std::size_t>& at)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(source, line);) {
        lines.push_back(as_statement(line));  // which drops a CR before the LF too
    }
    std::size_t next = 0;
    for (const Step& step : steps) {
        std::size_t found = next;
        while (found < lines.size() && lines[found] != step.code) {
            ++found;
        }
        if (found == lines.size()) {
            std::cerr << "list_nodes: the lesson's source has no statement `" << step.code
                      << "` after line " << next << ": it is missing, changed or moved\n";
            return false;
        }
        // An empty at means nothing has matched yet, so whatever stands above the first statement
        // is passed over unchecked; the caller must therefore hand at over empty. Later gaps may
        // hold only blank or comment-only lines, which as_statement() has reduced to nothing.
        for (std::size_t between = next; !at.empty() && between < found; ++between) {
            if (!lines[between].empty()) {
                std::cerr << "list_nodes: line " << between + 1 << " of the lesson's source, `"
                          << lines[between]
                          << "`, is not among the statements that this program runs\n";
                return false;
            }
        }
        at.push_back(found + 1);
        next = found + 1;
    }
    return true;
}
