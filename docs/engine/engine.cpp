// The page's engine: compiled to WebAssembly and embedded in docs/lesson.html, it runs the lesson's
// statements on a learner's numbers with real lists (this build's libc++) and records them as the
// native drawing program does, through the same recorder.
//
// The page writes the numbers into numbers(), calls run(count) and reads run's result, the step
// data (JSON, UTF-8), from output(). The page lets no more than max_numbers through; run refuses
// any other count all the same, so that nothing the page passes can make it run out of memory.

#include "lesson.h"
#include "recorder.h"
#include "steps_json.h"

#include <string>
#include <vector>

namespace {

const int max_numbers = 12;
int given[max_numbers];
std::string result;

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
    Recorder recorder;
    Console console;
    run_lesson(recorder, console, std::vector<int>(given, given + count));
    result = steps_json(recorder.steps(), std::vector<std::size_t>());
    return static_cast<int>(result.size());
}

extern "C" __attribute__((export_name("output"))) const char* output()
{
    return result.data();
}
