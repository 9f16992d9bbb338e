#include "runner.h"

#include "checks.h"
#include "notes.h"
#include "operations.h"
#include "spelling.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <list>

ProgramNode program_of(const std::vector<Statement>& statements, const Names& names)
{
    ProgramNode program;
    program.names = names;
    for (const Statement& statement : statements) {
        program.statements.push_back(StatementNode{statement, 0, 0});
    }
    return program;
}

namespace {

// What assign and swap invalidate though the nodes stay: every iterator into the list assign gives
// new values, which both libraries keep the nodes of; each list's end() in a swap, which the
// standard does not carry over to the other list.
void invalidate_kept(State& state, const Statement& s, int statement)
{
    const Invalidates invalidates = operation_facts[s.operation].invalidates;
    for (Held& each : state.held) {
        const bool assigned =
            invalidates == its_list_nodes && each.list == s.list && each.node != nullptr;
        const bool swapped = invalidates == each_end && s.list != s.other && each.node == nullptr;
        if (each.valid && (assigned || swapped)) {
            each.valid = false;
            each.invalidated_by = statement;
        }
    }
}

// Where each valid iterator's node is now: in one list or the other, or in none, destroyed.
void follow_nodes(State& state, int statement)
{
    for (Held& each : state.held) {
        if (!each.valid || each.node == nullptr) {
            continue;
        }
        int found = -1;
        for (int l = 0; l < 2 && found < 0; ++l) {
            const std::list<int>& list = *state.lists[l];
            const bool here = std::any_of(list.begin(), list.end(), [&each](const int& element) {
                return &element == each.node;
            });
            found = here ? l : -1;
        }
        if (found < 0) {
            each.valid = false;
            each.invalidated_by = statement;
        }
        else {
            each.list = found;
        }
    }
}

// Runs the call, then brings the iterators up to date: the one the statement declared, set or
// moved; any it invalidated; and any whose node it moved to the other list, which now belong to
// that list.
void run(Call& call, State& state, int statement)
{
    const Statement& s = call.statement;
    const OperationFacts& facts = operation_facts[s.operation];
    Held* iterator = nullptr;
    if (facts.held == declares || facts.held == declares_unset) {
        const std::string& name = state.names[static_cast<std::size_t>(s.iterator)];
        state.held.push_back(
            Held{name, false, false, s.list, state.lists[s.list]->end(), nullptr, "", -1});
        iterator = &state.held.back();
        call.iterator = &iterator->it;
    }
    else if (names_iterator(facts)) {
        iterator = holding(state, state.names[static_cast<std::size_t>(s.iterator)]);
    }
    invalidate_kept(state, s, statement);
    facts.run(call);
    // One declared without a value stays unset; one advanced by 0 stays as it was.
    const bool given = facts.held != declares_unset && !(facts.held == advances && s.count == 0);
    if (iterator != nullptr && given) {
        if (facts.held == declares || facts.held == gives) {
            iterator->list = &call.list == state.lists[0] ? 0 : 1;
        }
        iterator->set = true;
        iterator->valid = true;
        iterator->invalidated_by = -1;
        iterator->node =
            iterator->it == state.lists[iterator->list]->end() ? nullptr : &*iterator->it;
    }
    follow_nodes(state, statement);
}

// Whether the statement reads p: prints (print_list copies p) or names it, but to give it a value.
bool uses_p(const Statement& s, const Names& names)
{
    const Names::const_iterator found = std::find(names.begin(), names.end(), std::string("p"));
    const int p = found == names.end() ? -1 : static_cast<int>(found - names.begin());
    const OperationFacts& facts = operation_facts[s.operation];
    const bool held =
        p >= 0 && ((names_iterator(facts) && facts.held != gives && s.iterator == p) ||
                   s.position == named(p) || s.from == named(p) || s.to == named(p));
    return has_slot(facts.form, slot_cursor) || held;
}

// The iterators held, as the record shows them: each valid one's node named as the last step
// names it; an invalid one where it last pointed.
std::vector<HeldIterator> held_now(State& state, const Recorder& recorder)
{
    std::vector<HeldIterator> out;
    for (Held& each : state.held) {
        if (each.valid) {
            each.node_name = recorder.name_at(each.node);
        }
        out.push_back(HeldIterator{each.name, each.set ? list_names[each.list] : "", each.node_name,
                                   each.valid});
    }
    return out;
}

}  // namespace

Outcome run_program(Recorder& recorder, Console& console, const std::vector<int>* num,
                    const ProgramNode& program)
{
    const Names& names = program.names;
    std::list<int> one;
    // A node's name is never an iterator's: not p's, nor any the program names.
    recorder.avoid(names);
    recorder.avoid(Names(1, "p"));
    recorder.ran("std::list<int> one;", console.text());
    recorder.watch("one", one, one_letters);
    recorder.note(u8"创建空链表 one：还没有任何节点。O(1)。",
                  "Creates the empty list one: it has no nodes yet. O(1).");
    if (num != nullptr) {
        const std::string count = decimal(static_cast<int>(num->size()));
        recorder.ran(num_statement(*num), console.text());
        const std::string values = counted(static_cast<int>(num->size()), "value");
        recorder.note(u8"数组 num 存放 " + count +
                          u8" 个初始值。它是普通数组，不是链表，没有节点。",
                      "The array num holds " + values +
                          " to start with. It is a plain array, not a list: it has no nodes.");
        one.insert(one.begin(), num->begin(), num->end());
        recorder.ran("one.insert(one.begin(), num, num + " + count + ");", console.text());
        recorder.note(u8"把 num 的 " + count +
                          u8" 个值按顺序插入到 one 的开头：每个值一个新节点。O(n)。",
                      "Inserts num's " + values +
                          ", in order, at the front of one: a new node for each. O(n).");
    }
    std::list<int> two;
    recorder.ran("std::list<int> two;", console.text());
    recorder.watch("two", two, two_letters);
    recorder.note(u8"创建空链表 two。O(1)。", "Creates the empty list two. O(1).");

    // The lesson's p, at one.end() as the lesson declares it.
    State state = {{&one, &two}, std::vector<Held>(), names};
    state.held.reserve(max_iterators);  // so that a pointer to one stays good as more are declared
    state.held.push_back(Held{"p", true, true, 0, one.end(), nullptr, "", -1});
    recorder.iterators(held_now(state, recorder));
    Outcome outcome = {0, runs, recorder.steps().size(), 0, "", -1};
    for (const StatementNode& node : program.statements) {
        const Statement& statement = node.statement;
        // A swap leaves p, an end(), invalid; a statement that uses p has it set to one.end()
        // again first, as a step of its own.
        Held& p = state.held.front();
        if (p.set && !p.valid && p.node == nullptr && uses_p(statement, names)) {
            p = Held{"p", true, true, 0, one.end(), nullptr, "", -1};
            recorder.ran("p = one.end();", console.text());
            recorder.operation("reset");
            recorder.iterators(held_now(state, recorder));
            recorder.note(
                u8"swap 让 p 失效了：p 原来是 end()，而交换之后，标准不保证它还是哪个链表的 "
                u8"end()。下一句要用 p，所以先把 p 重新设为 one.end()。链表不变。",
                "The swap invalidated p: p was an end(), and after a swap the standard "
                "does not say which list's end() it is. The next statement uses p, so p is "
                "set to one.end() again first. The lists are unchanged.");
        }
        std::vector<Call> call;
        const Verdict verdict =
            outcome.ran < static_cast<std::size_t>(max_statements)
                ? check(statement, state, static_cast<int>(one.size() + two.size()), console, call)
                : Verdict{too_many_statements, "", -1};
        if (verdict.refusal != runs) {
            outcome.refusal = verdict.refusal;
            outcome.iterator = verdict.iterator;
            outcome.invalidated_by = verdict.invalidated_by;
            outcome.before = recorder.steps().size() - 1;
            break;
        }
        std::vector<Before> was;
        std::transform(state.held.begin(), state.held.end(), std::back_inserter(was),
                       [](const Held& each) {
                           return Before{each.name, each.valid, each.list, each.node};
                       });
        run(call.back(), state, static_cast<int>(outcome.ran));
        recorder.ran(spell(statement, names), console.text());
        recorder.operation(operation_key(statement.operation));
        if (has_slot(operation_facts[statement.operation].form, slot_cursor)) {
            recorder.walk(call.back().list);
        }
        recorder.iterators(held_now(state, recorder));
        note(recorder, statement, names, was, state.held);
        ++outcome.ran;
    }

    console.finish_listing();
    recorder.ran("std::cout.flush();", console.text());
    recorder.operation("flush");
    recorder.iterators(held_now(state, recorder));
    recorder.note(u8"把缓冲区里的输出全部写出，好让它们都出现在 pause 的提示之前。",
                  "Writes out all that is buffered, so that it comes before the prompt of pause.");
    recorder.ran("std::system(\"pause\");", console.text(), true);
    recorder.operation("pause");
    recorder.iterators(held_now(state, recorder));
    recorder.note(
        u8"调用系统命令 pause：Windows 显示“请按任意键继续. . .”，等你按键。随后 main "
        u8"返回，two 和 one 连同它们的节点一起被销毁。",
        "Runs the system command pause: Windows shows its prompt and waits for a key. Then "
        "main returns, and two and one are destroyed with their nodes.");
    return outcome;
}
