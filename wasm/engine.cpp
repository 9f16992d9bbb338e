// The page's engine: compiled to WebAssembly and embedded in docs/lesson.html, it runs the lesson's
// statements on a learner's numbers with real lists (this build's libc++) and records them as the
// native drawing program does, through the same recorder.
//
// The page writes the numbers into numbers(), calls run(count) and reads run's result, the step
// data (JSON, UTF-8), from output(). For a learner's own program it also writes the statements
// into statements(), six ints each (operation, list, other, value, position, from), and calls
// run_program. The page lets no more than max_numbers numbers and max_statements statements
// through; the engine refuses any other count all the same, and caps the nodes, so that nothing
// the page passes can make it run out of memory.

#include "lesson.h"
#include "program.h"
#include "recorder.h"
#include "runtime.h"
#include "steps_json.h"

#include <string>
#include <vector>

namespace {

int given[max_numbers];
// One more than the page may pass: a statement past the cap is refused as one.
int statement_fields[(max_statements + 1) * 6];
std::string result;

// Each run has the whole arena: the last run's result, which lies in it, goes first.
void begin_run()
{
    std::string().swap(result);
    arena_reset();
}

}  // namespace

// Where the page writes the numbers.
extern "C" __attribute__((export_name("numbers"))) int* numbers()
{
    return given;
}

// Runs the lesson on the first count numbers; returns the length of the step data in bytes, or
// -1 for a count outside 1 to max_numbers.
extern "C" __attribute__((export_name("run"))) int run(int count)
{
    if (count < 1 || count > max_numbers) {
        return -1;
    }
    begin_run();
    Recorder recorder;
    Console console;
    run_lesson(recorder, console, std::vector<int>(given, given + count));
    result = steps_json(recorder.steps(), std::vector<std::size_t>());
    return static_cast<int>(result.size());
}

// Where the page writes the statements.
extern "C" __attribute__((export_name("statements"))) int* statements()
{
    return statement_fields;
}

// Runs a learner's program: one from the first count numbers (none at all for -1), two empty,
// then the first statement_count statements until one is refused. Returns the length of the step
// data, which also says how many statements ran and why the next did not, or -1 for counts out of
// range.
extern "C" __attribute__((export_name("run_program"))) int run_program_of(int count,
                                                                          int statement_count)
{
    if (count < -1 || count == 0 || count > max_numbers || statement_count < 0 ||
        statement_count > max_statements + 1) {
        return -1;
    }
    begin_run();
    std::vector<Statement> program;
    for (int i = 0; i < statement_count; ++i) {
        const int* field = statement_fields + i * 6;
        program.push_back(Statement{field[0], field[1], field[2], field[3], field[4], field[5]});
    }
    const std::vector<int> num(given, given + (count < 0 ? 0 : count));
    Recorder recorder;
    Console console;
    const Outcome outcome = run_program(recorder, console, count < 0 ? nullptr : &num, program);
    result = steps_json(recorder.steps(), std::vector<std::size_t>());
    // The outcome after the steps: {"library": ..., "steps": [...], "ran": 3, "refused": "..."}.
    result.erase(result.size() - 2);
    result += ",\n\"ran\": " + decimal(static_cast<int>(outcome.ran)) + ", \"refused\": \"" +
              refusal_key(outcome.refusal) + "\"}\n";
    return static_cast<int>(result.size());
}

extern "C" __attribute__((export_name("output"))) const char* output()
{
    return result.data();
}
