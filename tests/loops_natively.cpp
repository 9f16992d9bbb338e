// Programs with loops made up from fixed seeds, run by the engine's runner (the native record
// build) and built natively as the learner would build them: with libstdc++'s debug mode, with
// UndefinedBehaviorSanitizer, and with libc++. Where the engine stops, the native build that
// checks that kind of undefined behaviour stops on the same statement of the same pass, having
// written the same; where the engine runs to the end, every build prints what the engine wrote.
//
// loops_natively WORK G++ CLANG++-19: writes WORK/loops.cpp, one function a program chosen by
// argv, builds it three times, runs each program in each build, and says what differs.

#include "lesson.h"
#include "program.h"
#include "recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// A program as the learner types it, and as the native build has it: the same lines, each
// statement and condition first writing "@line" to stderr, so that the native run tells which
// statements and conditions it reached, in order.
struct Made {
    std::string text;
    std::string traced;
    std::vector<int> num;
};

class Maker {
  public:
    explicit Maker(unsigned seed) : random_(seed)
    {
    }

    Made make()
    {
        made_ = Made();
        const int count = pick(0, 7);
        for (int i = 0; i < count; ++i) {
            made_.num.push_back(pick(-4, 9));
        }
        const int kind = pick(0, 8);
        // The last kind has a predicate on the program's first line.
        line_ = kind == 8 ? 2 : 1;
        const std::string cond = condition("*it");
        switch (kind) {
        case 0:  // the most discussed mistake: erase, then ++it on the erased node's iterator
            statement_for("std::list<int>::iterator it = one.begin()", "it != one.end()", "++it");
            statement("  if (" + cond + ") one.erase(it);", "  if (T(" + at() + ") && (" + cond +
                                                                ")) { T(" + at() +
                                                                "); one.erase(it); }");
            break;
        case 1:
        case 2: {
            const std::string erase = kind == 1 ? "it = one.erase(it);" : "one.erase(it++);";
            statement("std::list<int>::iterator it = one.begin();");
            loop_while("it != one.end()");
            statement("  if (" + cond + ") " + erase + " else ++it;",
                      "  if (T(" + at() + ") && (" + cond + ")) { T(" + at() + "); " + erase +
                          " } else { T(" + at() + "); ++it; }");
            break;
        }
        case 3: {  // insert into a sorted list, right and (without the end() test) wrong
            const std::string v = std::to_string(pick(-3, 11));
            statement("one.sort();");
            statement("std::list<int>::iterator it = one.begin();");
            loop_while(pick(0, 2) == 0 ? "*it < " + v : "it != one.end() && *it < " + v);
            statement("  ++it;");
            statement("one.insert(it, " + v + ");");
            break;
        }
        case 4: {  // a sum, a count and a product, which may overflow
            statement("int sum = 0;");
            statement("int count = 0;");
            statement("int product = 1;");
            statement_for("std::list<int>::iterator it = one.begin()", "it != one.end()", "++it");
            statement("  if (" + cond + ") { sum += *it; ++count; }",
                      "  if (T(" + at() + ") && (" + cond + ")) { T(" + at() + "); sum += *it; T(" +
                          at() + "); ++count; }");
            statement_for("std::list<int>::iterator it = one.begin()", "it != one.end()", "++it");
            statement("  product *= *it * " + std::to_string(pick(1, 3) * 20000) + " + 1;");
            statement(R"(std::cout << sum << " " << count << " " << product << std::endl;)");
            break;
        }
        case 5:  // a quotient, which may divide by zero
            statement("int q = 0;");
            statement_for("std::list<int>::iterator it = one.begin()", "it != one.end()", "++it");
            statement("  q += 100 / *it - 7 % (*it + 2);");
            statement("std::cout << q << std::endl;");
            break;
        case 6:  // every node of one to two, then back, printed backwards
            loop_while("!one.empty()");
            statement("  { two.push_back(one.front()); one.pop_front(); }",
                      "  { T(" + at() + "); two.push_back(one.front()); T(" + at() +
                          "); one.pop_front(); }");
            statement("std::list<int>::iterator it = two.end();");
            loop_while("it != two.begin()");
            statement("  { --it; one.push_back(*it); }",
                      "  { T(" + at() + "); --it; T(" + at() + "); one.push_back(*it); }");
            break;
        case 7: {  // pop until a value that may not be there: front() of an empty list
            loop_while("one.front() != " + std::to_string(pick(0, 9)));
            statement("  one.pop_front();");
            break;
        }
        default:  // insert inside a loop, and a predicate for remove_if
            statement_for("std::list<int>::iterator it = one.begin()", "it != one.end()", "++it");
            statement("  if (" + cond + ") one.insert(it, *it * 10);",
                      "  if (T(" + at() + ") && (" + cond + ")) { T(" + at() +
                          "); one.insert(it, *it * 10); }");
            predicate_ = "bool small(int x) { return x < " + std::to_string(pick(-5, 40)) + "; }\n";
            statement("one.remove_if(small);");
            break;
        }
        // Both lists printed at the end, by loops of their own.
        for (const char* list : {"one", "two"}) {
            const std::string l = list;
            statement_for("std::list<int>::iterator e = " + l + ".begin()", "e != " + l + ".end()",
                          "++e");
            statement("  std::cout << *e << \" \";");
            statement("std::cout << std::endl;");
        }
        made_.text = predicate_ + made_.text;
        predicate_.clear();
        return made_;
    }

  private:
    int pick(int low, int high)
    {
        return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
    }
    [[nodiscard]] std::string at() const
    {
        return std::to_string(line_);
    }
    std::string condition(const std::string& value)
    {
        switch (pick(0, 2)) {
        case 0:
            return value + " % 2 == 0";
        case 1:
            return value + " < " + std::to_string(pick(0, 6));
        default:
            return value + " % 3 == 1 || " + value + " > 7";
        }
    }
    // A line the learner writes; the native build's has each statement traced, in braces where
    // it may be a loop's body (a declaration never is, and keeps its scope).
    void statement(const std::string& text, const std::string& traced = "")
    {
        made_.text += text + "\n";
        const std::size_t indent = text.find_first_not_of(' ');
        const std::string bare = text.substr(indent);
        const bool declares = bare.compare(0, 4, "int ") == 0 || bare.compare(0, 6, "std::l") == 0;
        const std::string traced_bare = "T(" + at() + "); " + bare;
        made_.traced += traced.empty()
                            ? text.substr(0, indent) +
                                  (declares ? traced_bare : "{ " + traced_bare + " }") + "\n"
                            : traced + "\n";
        ++line_;
    }
    void loop_while(const std::string& cond)
    {
        made_.text += "while (" + cond + ")\n";
        made_.traced += "while (T(" + at() + ") && (" + cond + "))\n";
        ++line_;
    }
    void statement_for(const std::string& init, const std::string& cond, const std::string& step)
    {
        made_.text += "for (" + init + "; " + cond + "; " + step + ")\n";
        made_.traced += "T(" + at() + "); for (" + init + "; T(" + at() + ") && (" + cond +
                        "); static_cast<void>(T(" + at() + ")), " + step + ")\n";
        ++line_;
    }

    std::mt19937 random_;
    Made made_;
    int line_ = 1;
    std::string predicate_;
};

struct Engine {
    std::string wrote;
    std::string lines;  // "@3 @4 ...", each step's line
    std::string refusal;
    std::string why;
};

Engine run_engine(const Made& made)
{
    Engine out;
    const Reading reading = read_program(made.text);
    if (reading.error != read_all) {
        out.refusal = std::string("read:") + read_error_key(reading.error) + " at " +
                      std::to_string(reading.line) + ":" + std::to_string(reading.column) + " " +
                      reading.expected + reading.text;
        return out;
    }
    Recorder recorder;
    Console console;
    const Outcome outcome =
        run_program(recorder, console, made.num.empty() ? nullptr : &made.num, reading.program);
    for (const Step& step : recorder.steps()) {
        if (step.source_line != 0) {
            out.lines += "@" + std::to_string(step.source_line) + " ";
        }
    }
    if (outcome.refusal != runs) {
        out.lines += "@" + std::to_string(outcome.line) + " ";
    }
    out.refusal = refusal_key(outcome.refusal);
    out.why = outcome.why.en;
    out.wrote = console.text();
    return out;
}

// The undefined behaviour each build checks: the debug mode the iterators' and the lists',
// the sanitizer the ints'.
bool checks(const std::string& build, const std::string& refusal)
{
    const bool ints = refusal == "overflow" || refusal == "divide_by_zero";
    return build == "ubsan" ? ints : build == "debug" && !ints;
}

struct Native {
    bool ended;  // exit status 0
    std::string wrote;
    std::string lines;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Native run_native(const std::string& program, int which, const std::string& work)
{
    const std::string out = work + "/out.txt";
    const std::string err = work + "/err.txt";
    const std::string command = program + " " + std::to_string(which) + " > " + out + " 2> " + err;
    const int status = std::system(command.c_str());
    Native native{WIFEXITED(status) && WEXITSTATUS(status) == 0, slurp(out), ""};
    std::istringstream traced(slurp(err));
    for (std::string line; std::getline(traced, line);) {
        if (line.size() > 1 && line[0] == '@') {
            native.lines += line + " ";
        }
    }
    return native;
}

// The translation unit of all the programs, each a function chosen by argv[1].
void write_programs(const std::string& path, const std::vector<Made>& made)
{
    std::ofstream tu(path);
    tu << "#include <cstdio>\n#include <cstdlib>\n#include <iostream>\n#include <list>\n\n"
       << R"(static bool T(int line)
{
    std::fprintf(stderr, "@%d\n", line);
    return true;
}

)";
    for (std::size_t p = 0; p < made.size(); ++p) {
        const std::string& text = made[p].text;
        // A predicate stands above the program's statements, in a namespace of its own here.
        const bool has_predicate = text.compare(0, 5, "bool ") == 0;
        if (has_predicate) {
            tu << "namespace p" << p << " {\n" << text.substr(0, text.find("}\n") + 2) << "}\n";
        }
        tu << "static void program" << p << "()\n{\n";
        if (has_predicate) {
            tu << "    using namespace p" << p << ";\n";
        }
        tu << "    std::list<int> one;\n";
        if (!made[p].num.empty()) {
            tu << "    int num[] = {";
            for (std::size_t i = 0; i < made[p].num.size(); ++i) {
                tu << (i == 0 ? "" : ", ") << made[p].num[i];
            }
            tu << "};\n    one.insert(one.begin(), num, num + " << made[p].num.size() << ");\n";
        }
        tu << "    std::list<int> two;\n" << made[p].traced << "}\n\n";
    }
    tu << "int main(int argc, char** argv)\n{\n    std::cout.setf(std::ios::unitbuf);\n"
       << "    switch (argc > 1 ? std::atoi(argv[1]) : -1) {\n";
    for (std::size_t p = 0; p < made.size(); ++p) {
        tu << "    case " << p << ":\n        program" << p << "();\n        break;\n";
    }
    tu << "    default:\n        return 2;\n    }\n    return 0;\n}\n";
}

// Whether the native run agrees with the engine's: run to the end, it reached the same
// statements and conditions in the same order and wrote the same; stopped by the engine, a
// build that checks that kind of undefined behaviour stops at the same statement of the same
// pass (its trace ends there), having written the same.
bool agrees(const std::string& build, const Engine& engine, const Native& native)
{
    if (engine.refusal == "runs") {
        return native.ended && native.wrote == engine.wrote && native.lines == engine.lines;
    }
    return !checks(build, engine.refusal) ||
           (!native.ended && native.lines == engine.lines && native.wrote == engine.wrote);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: loops_natively WORK G++ CLANG++-19\n";
        return 2;
    }
    const std::string work = argv[1];
    const std::string gxx = argv[2];
    const std::string clang = argv[3];
    const int programs = 60;
    std::vector<Made> made;
    std::vector<Engine> engine;
    int failures = 0;
    for (int p = 0; p < programs; ++p) {
        Maker maker(static_cast<unsigned>(1000 + p));
        made.push_back(maker.make());
        engine.push_back(run_engine(made.back()));
        if (engine.back().refusal.compare(0, 5, "read:") == 0) {
            std::cerr << "program " << p << " does not read: " << engine.back().refusal << "\n"
                      << made.back().text;
            ++failures;
        }
    }
    write_programs(work + "/loops.cpp", made);
    const std::string warnings =
        " -std=c++98 -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -pedantic-errors -Werror ";
    const struct {
        const char* name;
        std::string command;
    } builds[] = {
        {"debug", gxx + warnings + "-D_GLIBCXX_DEBUG -O1"},
        {"ubsan", gxx + warnings + "-fsanitize=undefined -fno-sanitize-recover=all -O1"},
        {"libcxx", clang + warnings + "-stdlib=libc++ -O1"},
    };
    for (const auto& build : builds) {
        const std::string binary = work + "/loops_" + build.name;
        std::string command = build.command;
        command.append(" ").append(work).append("/loops.cpp -o ").append(binary);
        if (std::system(command.c_str()) != 0) {
            std::cerr << "the " << build.name << " build failed: " << command << "\n";
            return 1;
        }
        for (std::size_t p = 0; p < made.size(); ++p) {
            const Native native = run_native(binary, static_cast<int>(p), work);
            if (!agrees(build.name, engine[p], native)) {
                ++failures;
                std::cerr << "program " << p << " in the " << build.name << " build:\n"
                          << made[p].text << "engine: " << engine[p].refusal << " " << engine[p].why
                          << "\n  wrote: " << engine[p].wrote << "\n  lines: " << engine[p].lines
                          << "\nnative: " << (native.ended ? "ended" : "stopped")
                          << "\n  wrote: " << native.wrote << "\n  lines: " << native.lines << "\n";
            }
        }
    }
    const auto stopped = std::count_if(engine.begin(), engine.end(),
                                       [](const Engine& e) { return e.refusal != "runs"; });
    std::cout << programs << " programs, " << stopped << " stopped by the engine, " << failures
              << " disagreements\n";
    return failures == 0 ? 0 : 1;
}
