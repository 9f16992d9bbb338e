// The page's engine: compiled to WebAssembly and embedded in docs/lesson.html, it runs the lesson's
// statements on a learner's numbers, and a learner's own program, with real lists (this build's
// libc++) and records them as the native drawing program does, through the same recorder. It is
// also the page's only reader and writer of statements as C++ text.
//
// The page writes numbers into numbers(), statements into statements() (statement_ints ints each,
// as statement_of() reads them) and text into text(): a program's text, or the names that the
// statements' iterators refer to by their places, space-separated. It calls one of the functions
// below and
// reads its result, JSON in UTF-8, from output(). Each checks its counts itself, whatever the page
// lets through, and the nodes are capped, so that nothing the page passes can make it run out of
// memory.

#include "lesson.h"
#include "program.h"
#include "recorder.h"
#include "runtime.h"
#include "steps_json.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

int given[max_numbers];
// A statement as the page passes it and is given it back: its fields in this order.
const int statement_ints = 9;
Statement statement_of(const int* field)
{
    return Statement{field[0], field[1], field[2], field[3], field[4],
                     field[5], field[6], field[7], field[8]};
}
std::string ints_of(const Statement& s)
{
    const int fields[statement_ints] = {s.operation, s.list,  s.other,    s.value, s.position,
                                        s.from,      s.count, s.iterator, s.to};
    std::string out = "[";
    for (int i = 0; i < statement_ints; ++i) {
        out += (i == 0 ? "" : ",") + decimal(fields[i]);
    }
    return out + "]";
}
// One more than the page may pass: a statement past the cap is refused as one.
int statement_fields[(max_statements + 1) * statement_ints];
char given_text[max_text];
std::string result;

// Each call has the whole arena: the last call's result, which lies in it, goes first.
void begin_run()
{
    std::string().swap(result);
    arena_reset();
}

int answer(const std::string& json)
{
    result = json;
    return static_cast<int>(result.size());
}

std::vector<Statement> given_statements(int count)
{
    std::vector<Statement> program;
    for (int i = 0; i < count; ++i) {
        program.push_back(statement_of(statement_fields + i * statement_ints));
    }
    return program;
}

std::string json_strings(const std::vector<Statement>& statements, const Names& names)
{
    std::string out = "[";
    for (std::size_t i = 0; i < statements.size(); ++i) {
        out += (i == 0 ? "" : ",") + json_string(spell(statements[i], names));
    }
    return out + "]";
}

std::string json_strings(const Names& names)
{
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : ",") + json_string(names[i]);
    }
    return out + "]";
}

// The names in the first length bytes of text(), space-separated.
Names given_names(int length)
{
    Names names;
    std::string name;
    for (int i = 0; i <= length; ++i) {
        if (i < length && given_text[i] != ' ') {
            name += given_text[i];
        }
        else if (!name.empty()) {
            names.push_back(name);
            name.clear();
        }
    }
    return names;
}

}  // namespace

// Where the page writes the numbers.
extern "C" __attribute__((export_name("numbers"))) int* numbers()
{
    return given;
}

// Where the page writes the statements.
extern "C" __attribute__((export_name("statements"))) int* statements()
{
    return statement_fields;
}

// Where the page writes a program's text.
extern "C" __attribute__((export_name("text"))) char* text()
{
    return given_text;
}

extern "C" __attribute__((export_name("output"))) const char* output()
{
    return result.data();
}

// Runs the lesson on the first count numbers; returns the length of the step data in bytes, or
// -1 for a count outside 1 to max_numbers.
extern "C" __attribute__((export_name("run"))) int run(int count)
{
    if (count < 1 || count > max_numbers) {
        return -1;
    }
    begin_run();
    const std::vector<int> num(given, given + count);
    Recorder recorder;
    Console console;
    run_lesson(recorder, console, num);
    return answer(steps_json(recorder.steps(), std::vector<std::size_t>(), &num));
}

// Runs a learner's program: one from the first count numbers (none at all for -1), two empty,
// then the first statement_count statements, whose iterators are named by the first names_length
// bytes of text(), until one is refused. Returns the length of the step data, or -1 for counts out
// of range. After the steps the record says how many statements ran, the step of the first, and
// for a refused one why, how C++ spells it and the step before it, with the iterator refused and
// the statement that invalidated it where there are: {"library": ..., "steps": [...], "ran": 3,
// "first": 4, "refused": "...", "code": "...", "before": 6, "iterator": "it", "by": 1}.
extern "C" __attribute__((export_name("run_program"))) int
run_program_of(int count, int statement_count, int names_length)
{
    if (count < -1 || count == 0 || count > max_numbers || statement_count < 0 ||
        statement_count > max_statements + 1 || names_length < 0 || names_length > max_text) {
        return -1;
    }
    begin_run();
    const std::vector<Statement> program = given_statements(statement_count);
    const Names names = given_names(names_length);
    const std::vector<int> num(given, given + (count < 0 ? 0 : count));
    Recorder recorder;
    Console console;
    const Outcome outcome =
        run_program(recorder, console, count < 0 ? nullptr : &num, program, names);
    std::string json =
        steps_json(recorder.steps(), std::vector<std::size_t>(), count < 0 ? nullptr : &num);
    json.erase(json.size() - 2);
    json += ",\n\"ran\":" + decimal(static_cast<int>(outcome.ran)) +
            ",\"first\":" + decimal(static_cast<int>(outcome.first)) + ",\"refused\":\"" +
            refusal_key(outcome.refusal) + "\"";
    if (outcome.refusal != runs) {
        json += ",\"code\":" + json_string(spell(program[outcome.ran], names)) +
                ",\"before\":" + decimal(static_cast<int>(outcome.before));
    }
    if (!outcome.iterator.empty()) {
        json += ",\"iterator\":" + json_string(outcome.iterator) +
                ",\"by\":" + decimal(outcome.invalidated_by);
    }
    return answer(json + "}\n");
}

// The first count statements as C++ spells them, their iterators named by the first names_length
// bytes of text(): ["one.push_back(7);", ...], or -1 for a count out of range.
extern "C" __attribute__((export_name("spell_statements"))) int spell_statements(int count,
                                                                                 int names_length)
{
    if (count < 0 || count > max_statements + 1 || names_length < 0 || names_length > max_text) {
        return -1;
    }
    begin_run();
    const std::vector<Statement> program = given_statements(count);
    const bool malformed = std::any_of(program.begin(), program.end(), [](const Statement& s) {
        return s.operation < 0 || s.operation >= operation_count || s.list < 0 || s.list > 1 ||
               s.other < 0 || s.other > 1;
    });
    if (malformed) {
        return -1;
    }
    return answer(json_strings(program, given_names(names_length)));
}

// Reads the first length bytes of text() as statements: {"statements": [[nine ints], ...],
// "names": the names their iterators refer to by place, "error": "...", "at": the statement that
// did not read, from 0,
// "text", "list", "position": what the page says of it}. -1 for a length out of range.
extern "C" __attribute__((export_name("read"))) int read(int length)
{
    if (length < 0 || length > max_text) {
        return -1;
    }
    begin_run();
    const Reading reading = read_program(std::string(given_text, given_text + length));
    std::string json = "{\"statements\":[";
    for (std::size_t i = 0; i < reading.statements.size(); ++i) {
        json += (i == 0 ? "" : ",") + ints_of(reading.statements[i]);
    }
    json += "],\"names\":" + json_strings(reading.names);
    json += std::string(",\"error\":\"") + read_error_key(reading.error) +
            "\",\"at\":" + decimal(static_cast<int>(reading.statements.size())) +
            ",\"text\":" + json_string(reading.text) + ",\"list\":" + json_string(reading.list) +
            ",\"position\":" + json_string(reading.position) + "}";
    return answer(json);
}
