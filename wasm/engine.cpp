// The page's engine: compiled to WebAssembly and embedded in docs/lesson.html, it runs the lesson's
// statements on a learner's numbers, and a learner's own program, with real lists (this build's
// libc++) and records them as the native drawing program does, through the same recorder. It is
// also the page's only reader and writer of statements as C++ text.
//
// The page writes numbers into numbers() and text into text(): a program's C++ text to read, or a
// program's tree as JSON (record/program_json.h), at most room() bytes. It calls one of the
// functions below and reads its result, one JSON record in UTF-8, from output(). Each checks its
// counts itself, whatever the page lets through, and the nodes are capped, so that nothing the
// page passes can make it run out of memory.

#include "json.h"
#include "lesson.h"
#include "program.h"
#include "program_json.h"
#include "recorder.h"
#include "runtime.h"
#include "steps_json.h"

#include <string>
#include <vector>

namespace {

int given[max_numbers];
char given_text[max_json];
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

// The program whose tree is the first length bytes of text(), of at most max_statements + 1
// statements (one more than a program may have: it is refused as one); false if it is not one.
bool given_program(int length, ProgramNode& program)
{
    return read_program_json(std::string(given_text, given_text + length),
                             static_cast<std::size_t>(max_statements) + 1, program);
}

// Whether each statement names an operation and lists there are, which spell() needs.
bool spellable(const ProgramNode& program)
{
    for (const StatementNode& node : program.statements) {
        const Statement& s = node.statement;
        if (s.operation < 0 || s.operation >= operation_count || s.list < 0 || s.list > 1 ||
            s.other < 0 || s.other > 1) {
            return false;
        }
    }
    return true;
}

// The tree in the first length bytes of text(), if it is one whose statements spell() can spell:
// what spell_statements and read_tree take, after the length is checked.
bool spellable_program(int length, ProgramNode& program)
{
    if (length < 0 || length > max_json) {
        return false;
    }
    begin_run();
    return given_program(length, program) && spellable(program);
}

}  // namespace

// Where the page writes the numbers.
extern "C" __attribute__((export_name("numbers"))) int* numbers()
{
    return given;
}

// Where the page writes a program's text or its tree.
extern "C" __attribute__((export_name("text"))) char* text()
{
    return given_text;
}

// How many bytes text() has room for.
extern "C" __attribute__((export_name("room"))) int room()
{
    return max_json;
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
// then the statements of the tree in the first length bytes of text(), until one is refused.
// Returns the length of the step data, or -1 for counts out of range or a text that is no tree.
// After the steps the record says how many statements ran, the step of the first, and for a
// refused one why, how C++ spells it and the step before it, with the iterator refused and the
// statement that invalidated it where there are: {"library": ..., "steps": [...], "ran": 3,
// "first": 4, "refused": "...", "code": "...", "before": 6, "iterator": "it", "by": 1}.
extern "C" __attribute__((export_name("run_program"))) int run_program_of(int count, int length)
{
    if (count < -1 || count == 0 || count > max_numbers || length < 0 || length > max_json) {
        return -1;
    }
    begin_run();
    ProgramNode program;
    if (!given_program(length, program)) {
        return -1;
    }
    const std::vector<int> num(given, given + (count < 0 ? 0 : count));
    Recorder recorder;
    Console console;
    const Outcome outcome = run_program(recorder, console, count < 0 ? nullptr : &num, program);
    Json out;
    write_steps(out.object(), recorder.steps(), std::vector<std::size_t>(),
                count < 0 ? nullptr : &num);
    out.line().key("ran").value(static_cast<int>(outcome.ran));
    out.key("first").value(static_cast<int>(outcome.first));
    out.key("refused").value(refusal_key(outcome.refusal));
    if (outcome.refusal != runs) {
        out.key("code").value(spell(program.statements[outcome.ran].statement, program.names));
        out.key("before").value(static_cast<int>(outcome.before));
    }
    if (!outcome.iterator.empty()) {
        out.key("iterator").value(outcome.iterator).key("by").value(outcome.invalidated_by);
    }
    return answer(out.end().text() + "\n");
}

// The statements of the tree in the first length bytes of text() as C++ spells them:
// ["one.push_back(7);", ...], or -1 for a text that is no tree, a statement of no operation or
// list, or more statements than a program may have and one.
extern "C" __attribute__((export_name("spell_statements"))) int spell_statements(int length)
{
    ProgramNode program;
    if (!spellable_program(length, program)) {
        return -1;
    }
    Json out;
    out.array();
    for (const StatementNode& node : program.statements) {
        out.value(spell(node.statement, program.names));
    }
    return answer(out.end().text());
}

namespace {

// A reading as the page takes it: {"statements": [the tree's statements, as run_program takes
// them], "names": the names their iterators have, "error": "...", "at": the statement that did
// not read, from 0, "text", "list", "position", "wanted", and "line", "column" and "expected"
// where the reading stopped: what the page says of it}. A program with loops, conditions, ints or
// predicates is refused as not_run, where it first has one.
int answer_reading(Reading reading)
{
    // The page runs list statements one after another: a program with more is read, and refused
    // where it first has more, with the list statements before that.
    std::size_t straight_statements = reading.program.statements.size();
    if (!straight(reading.program)) {
        straight_statements = 0;
        const ProgramNode& program = reading.program;
        const TreeNode* first = nullptr;
        for (const int top : program.top) {
            first = &program.nodes[static_cast<std::size_t>(top)];
            if (!program.predicates.empty() || first->kind != list_node) {
                break;
            }
            ++straight_statements;
        }
        if (reading.error == read_all) {
            reading.error = not_run;
            const bool predicate_first = !program.predicates.empty();
            reading.line = predicate_first ? program.predicates[0].line : first->line;
            reading.column = predicate_first ? program.predicates[0].column : first->column;
        }
    }
    Json out;
    out.object().key("statements").array();
    for (std::size_t s = 0; s < straight_statements; ++s) {
        write_statement(out, reading.program.statements[s].statement, reading.program.names);
    }
    out.end().key("names").array();
    for (const std::string& name : reading.program.names) {
        out.value(name);
    }
    out.end().key("error").value(read_error_key(reading.error));
    out.key("at").value(static_cast<int>(straight_statements));
    out.key("text").value(reading.text).key("list").value(reading.list);
    out.key("position").value(reading.position).key("wanted").value(reading.wanted);
    out.key("line").value(reading.line).key("column").value(reading.column);
    out.key("expected").value(reading.expected);
    return answer(out.end().text());
}

}  // namespace

// Reads the first length bytes of text() as a program's C++ text, and answers with the reading;
// -1 for a length out of range.
extern "C" __attribute__((export_name("read"))) int read(int length)
{
    if (length < 0 || length > max_text) {
        return -1;
    }
    begin_run();
    return answer_reading(read_program(std::string(given_text, given_text + length)));
}

// Reads the tree in the first length bytes of text() as its statements' C++ text would be read,
// at most max_text bytes of it, and answers with the reading: a name the builder gives a new
// iterator is refused as a typed one is. -1 for a text that is no tree.
extern "C" __attribute__((export_name("read_tree"))) int read_tree(int length)
{
    ProgramNode program;
    if (!spellable_program(length, program)) {
        return -1;
    }
    std::string code;
    for (const StatementNode& node : program.statements) {
        code += (code.empty() ? "" : " ") + spell(node.statement, program.names);
    }
    return answer_reading(read_program(code.substr(0, max_text)));
}
