/*
 * Runs a learner's program on two real std::list<int> objects, one and two, and hands a Recorder
 * the text, console output, iterators and bilingual note of the steps taken. run_program records
 * the setup, then either runs a straight list of statements through run_statement or lets TreeWalk
 * follow the nodes of a program with loops, and records the closing steps. State is shared by both
 * paths: the two lists and the Held iterators, each with the address of its node, from which
 * validity is worked out again after a list changes. A step that would be undefined is refused
 * before it runs, and the reason goes into the Outcome. The order of a step matters: check, run,
 * update the iterators, then record.
 */
#include "runner.h"

#include "checks.h"
#include "notes.h"
#include "operations.h"
#include "parser.h"
#include "spelling.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <vector>

// Wraps bare statements as a ProgramNode, with both numbers of each StatementNode at 0. Nothing
// else is filled in, so the tree parts such as top and nodes stay as ProgramNode creates them.
ProgramNode program_of(const std::vector<Statement>& statements, const Names& names)
{
    ProgramNode program;
    // assign, not =: GCC 12 for AArch64 sees a null dereference in the copy that = inlines.
    program.names.assign(names.begin(), names.end());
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
    // Must run before the call: each.list still tells where an iterator was beforehand, and run
    // can afterwards mark the iterator that the same statement sets as valid again.
    const Invalidates invalidates = operation_facts[s.operation].invalidates;
    for (Held& each : state.held) {
        // follow_nodes cannot catch this case: a node reused by assign keeps its address and would
        // still be found in the list. An end() has no node and is left alone here.
        const bool assigned =
            invalidates == its_list_nodes && each.list == s.list && each.node != nullptr;
        // An end() has a null node, which follow_nodes skips, so a swap has to be handled here. A
        // list swapped with itself (s.list == s.other) invalidates nothing.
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
        // An invalid iterator never becomes valid here, and its invalidated_by keeps naming the
        // first statement that spoiled it. An end() has no node to look for, so it stays with its
        // list.
        if (!each.valid || each.node == nullptr) {
            continue;
        }
        // Searches one, then two, by address. If a node has been moved from one to two, the first
        // search fails, the second gives found = 1, and the iterator now belongs to list 1. If
        // neither has it, found stays -1 and the iterator becomes invalid.
        int found = -1;
        for (int l = 0; l < 2 && found < 0; ++l) {
            const std::list<int>& list = *state.lists[l];
            // Only addresses are compared. each.node may belong to a destroyed node, so it must
            // not be read through here.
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
    // A declaration adds its Held before the call, because the call needs somewhere to write the
    // new iterator. The end() put in it is a placeholder: set and valid are both false until the
    // value is known.
    if (facts.held == declares || facts.held == declares_unset) {
        const std::string& name = state.names[static_cast<std::size_t>(s.iterator)];
        state.held.push_back(
            Held{name, false, false, s.list, state.lists[s.list]->end(), nullptr, "", -1});
        // Taken after push_back, as the element does not exist earlier. call.iterator points into
        // the vector too, so the vector must not reallocate before the call has run.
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
            // Has to be settled before node is worked out below, since that compares the iterator
            // with the end() of iterator->list. Without it, an iterator that used to belong to one
            // and was given a place in two would be compared with the wrong end().
            iterator->list = &call.list == state.lists[0] ? 0 : 1;
        }
        iterator->set = true;
        iterator->valid = true;
        iterator->invalidated_by = -1;
        // end() may not be dereferenced, so it is told apart first and stored as a null node.
        // Elsewhere a valid iterator with a null node is read as being at end().
        iterator->node =
            iterator->it == state.lists[iterator->list]->end() ? nullptr : &*iterator->it;
    }
    // Comes last, when the named iterator already has its new node. Earlier, an iterator moved off
    // a node that the call erased would be looked up by its old address and marked invalid.
    follow_nodes(state, statement);
}

// Whether the statement reads p: prints (print_list copies p) or names it, but to give it a value.
bool uses_p(const Statement& s, const Names& names)
{
    // Statements name an iterator by its index in names: with names q, p the index of p is 1. A
    // program that never names p gets -1, and then only a form with a cursor slot counts as using
    // it.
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
            // The name is stored in the Held while the iterator is valid, so that once its node is
            // gone the last stored name can still be shown. This is why state is not const, and
            // why a step calls this after recorder.ran: the names are those of the latest step.
            each.node_name = recorder.name_at(each.node);
        }
        // An iterator declared without a value belongs to no list yet, so its list name is shown
        // as empty, although each.list holds a number.
        out.push_back(HeldIterator{each.name, each.set ? list_names[each.list] : "", each.node_name,
                                   each.valid});
    }
    return out;
}

// A swap leaves p, an end(), invalid; a statement that uses p has it set to one.end() again
// first, as a step of its own.
void reset_p(State& state, const Statement& statement, Recorder& recorder, Console& console)
{
    Held& p = state.held.front();
    // Invalid together with a null node can only come from a swap, because follow_nodes leaves the
    // old address in an iterator whose node was destroyed. A p of that second kind is not reset:
    // it stays invalid for check to judge.
    if (p.set && !p.valid && p.node == nullptr && uses_p(statement, state.names)) {
        // Replaces the whole Held, so that p belongs to list 0 again, wherever it was before the
        // swap, and invalidated_by returns to -1.
        p = Held{"p", true, true, 0, state.lists[0]->end(), nullptr, "", -1};
        recorder.ran("p = one.end();", console.text());
        recorder.operation("reset");
        recorder.iterators(held_now(state, recorder));
        recorder.note(u8"swap 让 p 失效了：p 原来是 end()，而交换之后，标准不保证它还是哪个链表的 "
                      u8"end()。下一句要用 p，所以先把 p 重新设为 one.end()。链表不变。",
                      "The swap invalidated p: p was an end(), and after a swap the standard "
                      "does not say which list's end() it is. The next statement uses p, so p is "
                      "set to one.end() again first. The lists are unchanged.");
    }
}

// Checks the statement, and runs and records it if it may run; otherwise the verdict says why.
Verdict run_statement(const Statement& statement, State& state, Recorder& recorder,
                      Console& console, int index)
{
    reset_p(state, statement, recorder, console);
    // Serves as an optional Call: it starts empty, check fills it, and call.back() is used only
    // after the verdict has turned out to be runs.
    std::vector<Call> call;
    Verdict verdict =
        check(statement, state, static_cast<int>(state.lists[0]->size() + state.lists[1]->size()),
              console, call);
    // A refused statement leaves here before anything is run or recorded for it, so the last
    // recorded step shows the state just before it.
    if (verdict.refusal != runs) {
        return verdict;
    }
    std::vector<Before> was;
    // Copies what the iterators were before the call, since run overwrites valid, list and node in
    // place. note receives both versions and can tell what the statement changed.
    std::transform(state.held.begin(), state.held.end(), std::back_inserter(was),
                   [](const Held& each) {
                       return Before{each.name, each.valid, each.list, each.node};
                   });
    // index is stored as invalidated_by in any iterator this call spoils, so the caller must pass
    // the position this statement will have among those run.
    run(call.back(), state, index);
    recorder.ran(spell(statement, state.names), console.text());
    recorder.operation(operation_key(statement.operation));
    if (has_slot(operation_facts[statement.operation].form, slot_cursor)) {
        recorder.walk(call.back().list);
    }
    recorder.iterators(held_now(state, recorder));
    note(recorder, statement, state.names, was, state.held);
    return verdict;
}

// The sentence said before a stop inside a loop: which pass of the innermost loop it is.
Said pass_said(const std::vector<int>& passes)
{
    // Outside any loop both texts are empty, so stop can put the result in front of its reason
    // without a test. In nested loops with passes 2 and 5, only the 5 is mentioned.
    if (passes.empty()) {
        return Said{"", ""};
    }
    const std::string pass = decimal(passes.back());
    return Said{u8"第 " + pass + u8" 次循环：", "Pass " + pass + ": "};
}

// An int, a bool or an iterator's place, as an expression works it out.
struct Value {
    bool iterator = false;
    long long number = 0;
    int list = 0;
    const int* node = nullptr;  // an iterator's node; null at end()
    std::string name;           // a held iterator's
};

// A program with loops walked node by node on the real lists.
class TreeWalk {
  public:
    // Makes one slot in values_ and set_ for each entry of program.ints. The other arguments are
    // kept as references, so they must outlive the walk, which run_program sees to by owning or
    // being given them.
    TreeWalk(const ProgramNode& program, State& state, Recorder& recorder, Console& console,
             Outcome& outcome)
        : program_(program), state_(state), recorder_(recorder), console_(console),
          outcome_(outcome), values_(program.ints.size(), 0), set_(program.ints.size(), false),
          live_(program.ints.size(), false)
    {
    }

    void walk()
    {
        // Up to the first node that stops.
        static_cast<void>(std::find_if(program_.top.begin(), program_.top.end(),
                                       [this](int node) { return run(node) == stopped; }));
    }

  private:
    // How a statement ended. broke and continued travel up through blocks and ifs until a loop
    // takes them; stopped travels all the way to walk and ends the program.
    enum Flow { carry_on, broke, continued, stopped };

    [[nodiscard]] const TreeNode& at(int n) const
    {
        return program_.nodes[static_cast<std::size_t>(n)];
    }

    Flow run(int n)
    {
        const TreeNode& node = at(n);
        switch (node.kind) {
        case list_node:
            return list_statement(node);
        case block_node:
            return block(node);
        case if_node:
            return if_statement(node);
        case while_node:
        case for_node:
            return loop(node);
        case break_node:
        case continue_node:
            if (!room(node)) {
                return stopped;
            }
            // Recorded as a step of its own before the jump happens. The returned Flow does the
            // jump: the enclosing blocks pass it on without running their remaining statements.
            record(node, node.code,
                   node.kind == break_node
                       ? Said{u8"跳出最里层的循环。", "Leaves the innermost loop."}
                       : Said{u8"跳过这一次循环余下的语句。",
                              "Skips the rest of this pass of the loop."});
            return node.kind == break_node ? broke : continued;
        case int_node:
        case assign_node:
            return int_statement(node);
        case output_node:
            return output(node);
        case erase_next_node:
            return erase_next(node);
        case predicate_node:
            return predicate(node);
        default:
            return stopped;
        }
    }

    // A scope: what it declares ends with it.
    struct Mark {
        std::size_t held;
        std::size_t ints;
        std::size_t scope;  // the scope around it, in state_.held
    };
    // Notes how many iterators and ints exist now, and makes state_.scope the index of the next
    // iterator to be declared. With p and q held, scope becomes 2, so whatever is at index 2 or
    // above belongs to the new scope.
    Mark enter()
    {
        const Mark mark = {state_.held.size(), declared_.size(), state_.scope};
        state_.scope = state_.held.size();
        return mark;
    }
    void leave(const Mark& mark)
    {
        // Cuts both lists back to the size they had at enter, however many inner scopes were left
        // open in between. p is held before any scope is entered, so it is never removed.
        state_.scope = mark.scope;
        while (state_.held.size() > mark.held) {
            state_.held.pop_back();
        }
        while (declared_.size() > mark.ints) {
            // Forgets that the slot had a value. The slot itself stays, because the same
            // declaration uses it again on the next pass of a loop.
            live_[static_cast<std::size_t>(declared_.back())] = false;
            set_[static_cast<std::size_t>(declared_.back())] = false;
            declared_.pop_back();
        }
    }

    Flow block(const TreeNode& node)
    {
        const Mark mark = enter();
        for (const int inner : node.body) {
            const Flow flow = run(inner);
            // Returns without leave on purpose. After a break or continue the enclosing loop's own
            // leave cuts back to an earlier mark and covers this scope too; after a stop, the
            // iterators and ints remain as they were for the closing steps to show.
            if (flow != carry_on) {
                return flow;
            }
        }
        leave(mark);
        return carry_on;
    }

    // Whether another step may be taken; past max_steps the loop has not ended.
    bool room(const TreeNode& node)
    {
        // Counts the steps the walk takes, not the statements in the source: a condition tested on
        // three passes uses three. Handlers ask before doing their work, so the step over the
        // limit has no effect on the lists or the console.
        if (taken_ >= max_steps) {
            const std::string most = decimal(max_steps);
            stop(loop_not_ended, node, "", -1,
                 Said{u8"已经走了 " + most + u8" 步，循环还没有结束：本页最多运行 " + most +
                          u8" 步。",
                      most + " steps taken and the loop has not ended: the page runs " + most +
                          " steps at most."});
            return false;
        }
        ++taken_;
        return true;
    }

    [[nodiscard]] std::vector<IntShown> ints_shown() const
    {
        std::vector<IntShown> shown;
        for (const int slot : declared_) {
            const std::size_t s = static_cast<std::size_t>(slot);
            // values_ may still hold a number from an earlier pass, so an int without a value is
            // shown with 0 and a false flag instead of that leftover.
            shown.push_back(IntShown{program_.ints[s], set_[s], set_[s] ? values_[s] : 0});
        }
        return shown;
    }

    void record(const TreeNode& node, const std::string& code, const Said& said)
    {
        // ran comes first, since it starts the step that the iterators, note and source line then
        // belong to. held_now also relies on it, because it asks the recorder for the node names
        // of the latest step.
        recorder_.ran(code, console_.text());
        recorder_.iterators(held_now(state_, recorder_));
        recorder_.note(said.zh, said.en);
        recorder_.at_source(node.line, passes_, ints_shown());
    }

    // Stops the walk before the step that would be undefined, or past the last step allowed.
    Flow stop(Refusal refusal, const TreeNode& node, const std::string& iterator, int by,
              const Said& why)
    {
        outcome_.refusal = refusal;
        outcome_.iterator = iterator;
        outcome_.invalidated_by = by;
        // The index of the last step recorded before the stop. size() is unsigned, so at least one
        // step must have been recorded by now.
        outcome_.before = recorder_.steps().size() - 1;
        // Only list statements that ran are in codes_, so ints, conditions and output do not count
        // here, and neither does the step being refused.
        outcome_.ran = codes_.size();
        outcome_.line = node.line;
        // Copies the pass counts while the loops are still open. loop does not pop its count when
        // it returns stopped, so the copy covers all the loops around this line.
        outcome_.passes = passes_;
        const Said pass = pass_said(passes_);
        outcome_.why = Said{pass.zh + why.zh, pass.en + why.en};
        return stopped;
    }

    // Why an iterator may not be used as code uses it, in both languages.
    Said iterator_why(Refusal refusal, const std::string& name, int by, const std::string& code)
    {
        // by is an invalidated_by number, which is an index into codes_: 2 means the third list
        // statement run. The range test also covers -1, which stands for no statement.
        std::string by_code = by >= 0 && static_cast<std::size_t>(by) < codes_.size()
                                  ? codes_[static_cast<std::size_t>(by)]
                                  : "";
        // The statement is quoted in the middle of a sentence, so its final semicolon is dropped
        // from this copy; codes_ keeps it.
        if (!by_code.empty() && by_code.back() == ';') {
            by_code.erase(by_code.size() - 1);
        }
        switch (refusal) {
        case invalid_iterator:
            return Said{name + u8" 在上一句 " + by_code + u8" 之后已经失效，" + code +
                            u8" 是未定义行为。",
                        name + " was invalidated by " + by_code + ", so " + code +
                            " is undefined behaviour."};
        case unset_iterator:
            return Said{name + u8" 还没有值，" + code + u8" 是未定义行为。",
                        name + " has no value yet, so " + code + " is undefined behaviour."};
        case undeclared:
            return Said{name + u8" 还没有声明。", name + " is not declared."};
        case not_a_node:
            return Said{name + u8" 在 end()，不指向任何节点，" + code + u8" 是未定义行为。",
                        name + " is at end(), no node, so " + code + " is undefined behaviour."};
        case increment_end:
            return Said{name + u8" 已经在 end()，" + code + u8" 是未定义行为。",
                        name + " is at end() already, so " + code + " is undefined behaviour."};
        case decrement_begin:
            return Said{name + u8" 已经在 begin()，" + code + u8" 是未定义行为。",
                        name + " is at begin() already, so " + code + " is undefined behaviour."};
        case other_lists_iterator:
            return Said{name + u8" 属于另一个链表，" + code + u8" 是未定义行为。",
                        name + " belongs to the other list, so " + code +
                            " is undefined behaviour."};
        case empty_list:
            return Said{u8"链表是空的，" + code + u8" 是未定义行为。",
                        "The list is empty, so " + code + " is undefined behaviour."};
        case erase_end:
            return Said{u8"erase 的位置是 end()，那里没有节点，" + code + u8" 是未定义行为。",
                        "erase at end(), where there is no node: " + code +
                            " is undefined behaviour."};
        default:
            return Said{code + u8" 的前提不成立：C++ 不规定它会做什么。",
                        code + ": its precondition does not hold, and C++ does not say what it "
                               "would do."};
        }
    }

    Flow list_statement(const TreeNode& node)
    {
        if (!room(node)) {
            return stopped;
        }
        // A copy, because program_ is const and the value filled in below can differ on every
        // pass, as in a push_back(i) inside a loop.
        Statement statement =
            program_.statements[static_cast<std::size_t>(node.statement)].statement;
        // The argument is worked out before check sees the statement, so undefined behaviour in
        // the argument is reported ahead of any in the call itself.
        if (node.expression >= 0) {
            Value value;
            if (!evaluate(node.expression, node, node.code, value)) {
                return stopped;
            }
            statement.value = static_cast<int>(value.number);
        }
        // codes_.size() is the index this statement gets when it is pushed below. Iterators it
        // invalidates store that number, and iterator_why later looks the text up with it.
        const Verdict verdict =
            run_statement(statement, state_, recorder_, console_, static_cast<int>(codes_.size()));
        if (verdict.refusal != runs) {
            return stop(
                verdict.refusal, node, verdict.iterator, verdict.invalidated_by,
                iterator_why(verdict.refusal, verdict.iterator, verdict.invalidated_by, node.code));
        }
        // Pushed only after the statement has run. Pushing a refused one would raise the ran count
        // in stop, and leaving out one that ran would shift the numbers of the statements after
        // it.
        codes_.push_back(node.code);
        recorder_.at_source(node.line, passes_, ints_shown());
        return carry_on;
    }

    // The condition of an if or a loop, worked out as a step of its own.
    bool condition(const TreeNode& node, const std::string& code, bool& holds)
    {
        Value value;
        // False means the walk has to stop, not that the condition is false; that answer goes into
        // holds. room is asked first, so a condition over the step limit is not evaluated at all.
        if (!room(node) || !evaluate(node.expression, node, node.code, value)) {
            return false;
        }
        holds = value.number != 0;
        // An if and a loop share this code, and only the second half of the sentence differs. For
        // an if whose condition is false, it also depends on whether there is an else.
        const bool loops = node.kind != if_node;
        const Said then = loops ? Said{u8"，进入循环。", ", so the loop goes on."}
                                : Said{u8"，执行 if 后面的语句。", ", so the if's statement runs."};
        const Said otherwise =
            loops ? Said{u8"，循环结束。", ", so the loop ends."}
            : node.otherwise.empty()
                ? Said{u8"，跳过 if 后面的语句。", ", so the if's statement is skipped."}
                : Said{u8"，执行 else 后面的语句。", ", so the else's statement runs."};
        record(node, code,
               Said{node.code + (holds ? u8" 为真" : u8" 为假") + (holds ? then.zh : otherwise.zh),
                    node.code + (holds ? " is true" : " is false") +
                        (holds ? then.en : otherwise.en)});
        return true;
    }

    Flow if_statement(const TreeNode& node)
    {
        bool holds = false;
        if (!condition(node, "if (" + node.code + ")", holds)) {
            return stopped;
        }
        // The branch gets its own scope even without braces, so an iterator or int declared as its
        // single statement ends with the if.
        const Mark mark = enter();
        Flow flow = carry_on;
        if (holds) {
            flow = run(node.body[0]);
        }
        else if (!node.otherwise.empty()) {
            flow = run(node.otherwise[0]);
        }
        // On a break, continue or stop the scope stays open, as in block, and the loop around it
        // closes it.
        if (flow == carry_on) {
            leave(mark);
        }
        return flow;
    }

    Flow loop(const TreeNode& node)
    {
        const bool is_for = node.kind == for_node;
        // Entered before init, so an int declared in the head of a for lives through all the
        // passes and ends at the leave after the loop.
        const Mark mark = enter();
        if (is_for && node.init >= 0 && run(node.init) == stopped) {
            return stopped;
        }
        const std::string code =
            is_for ? "for (...; " + node.code + "; ...)" : "while (" + node.code + ")";
        // Added after init has run, so init is recorded with the passes of the outer loops only.
        // passes_ grows by one number for each nested loop, outermost first.
        passes_.push_back(0);
        for (;;) {
            // Raised before the condition is tested, so the test that ends the loop counts as a
            // pass too: a body that runs three times has its condition found false in pass 4.
            ++passes_.back();
            bool holds = true;
            // A for without a condition has expression below 0. holds then stays true and no step
            // is recorded for the test.
            if (node.expression >= 0 && !condition(node, code, holds)) {
                return stopped;
            }
            if (!holds) {
                break;
            }
            const Mark body = enter();
            const Flow flow = run(node.body[0]);
            if (flow == stopped) {
                return stopped;
            }
            // Runs for carry_on, broke and continued alike, and so closes the scopes that block
            // and if_statement left open. What the body declared is gone before the step or the
            // next pass.
            leave(body);
            if (flow == broke) {
                break;
            }
            // Reached after continue as well as after a normal pass, as in C++, while break has
            // already left the loop. It still belongs to the pass whose body just ran, because the
            // count is raised only at the top.
            if (is_for && node.step >= 0 && run(node.step) == stopped) {
                return stopped;
            }
        }
        passes_.pop_back();
        leave(mark);
        return carry_on;
    }

    Flow int_statement(const TreeNode& node)
    {
        if (!room(node)) {
            return stopped;
        }
        const std::size_t slot = static_cast<std::size_t>(node.name);
        const std::string& name = program_.ints[slot];
        if (node.kind == int_node) {
            live_[slot] = true;
            // Cleared before the initialiser is evaluated, so int x = x + 1; is stopped as a read
            // of an int without a value, even if the slot held a number on an earlier pass.
            set_[slot] = false;
            declared_.push_back(node.name);
        }
        if (node.kind == int_node && node.expression < 0) {
            record(node, node.code,
                   Said{u8"声明 int " + name + u8"，它还没有值。",
                        "Declares int " + name + ", which has no value yet."});
            return carry_on;
        }
        // long long holds any result of the operations below: the largest product of two ints,
        // INT_MIN times INT_MIN, is 2 to the power 62. The range can then be tested after the
        // arithmetic instead of before it.
        long long result = 0;
        if (node.expression >= 0) {
            Value value;
            if (!evaluate(node.expression, node, node.code, value)) {
                return stopped;
            }
            result = value.number;
        }
        // A plain = only writes, so it may be the first to give an int its value. The compound
        // forms and ++ and -- read the old value, and need set_ to be true.
        const bool reads = node.kind == assign_node && node.op != set_change;
        if (reads && !set_[slot]) {
            return unset(node, name);
        }
        const long long was = values_[slot];
        // Declarations and plain assignments are sent to set_change, which falls to default and
        // leaves result as the expression gave it. For x -= 3 with x at 10, was is 10, result is
        // 3, and the outcome is 7.
        switch (reads ? node.op : set_change) {
        case add_change:
            result = was + result;
            break;
        case subtract_change:
            result = was - result;
            break;
        case multiply_change:
            result = was * result;
            break;
        case increment_change:
            result = was + 1;
            break;
        case decrement_change:
            result = was - 1;
            break;
        default:
            break;
        }
        // Tested before the slot is written, so after an overflow the int still shows its old
        // value. With x at 2147483647, x++ gives 2147483648 and stops here.
        if (result < INT_MIN || result > INT_MAX) {
            return overflowed(node, node.code);
        }
        values_[slot] = static_cast<int>(result);
        set_[slot] = true;
        const std::string now = decimal(values_[slot]);
        record(node, node.code,
               node.kind == int_node
                   ? Said{u8"声明 int " + name + u8"，值为 " + now + u8"。",
                          "Declares int " + name + ", with the value " + now + "."}
                   : Said{name + u8" 现在是 " + now + u8"。", name + " is now " + now + "."});
        return carry_on;
    }

    Flow unset(const TreeNode& node, const std::string& name)
    {
        return stop(unset_int, node, "", -1,
                    Said{name + u8" 还没有值就被读取，" + node.code + u8" 是未定义行为。",
                         name + " is read before it has a value, so " + node.code +
                             " is undefined behaviour."});
    }
    Flow overflowed(const TreeNode& node, const std::string& code)
    {
        return stop(overflow, node, "", -1,
                    Said{code + u8" 的结果超出了 int 的范围：有符号整数溢出是未定义行为。",
                         code + ": the result is beyond int's range, and signed overflow is "
                                "undefined behaviour."});
    }

    // std::cout << each item: worked out first, then written.
    Flow output(const TreeNode& node)
    {
        if (!room(node)) {
            return stopped;
        }
        // Texts are gathered before anything is written, so if the third item is undefined, the
        // first two do not appear in the console either.
        std::vector<std::string> texts;
        for (const int item : node.items) {
            const Expression& x = program_.expressions[static_cast<std::size_t>(item)];
            if (x.kind == string_expression) {
                texts.push_back(program_.strings[static_cast<std::size_t>(x.value)]);
                continue;
            }
            if (x.kind == endl_expression) {
                texts.emplace_back("\n");
                continue;
            }
            Value value;
            if (!evaluate(item, node, node.code, value)) {
                return stopped;
            }
            texts.push_back(decimal(static_cast<int>(value.number)));
        }
        std::string wrote;
        for (const std::string& text : texts) {
            // Decided by the text, not by the kind of item: std::endl was stored as a newline
            // above, and a string that is exactly one newline ends the line in the same way.
            if (text == "\n") {
                console_.end_line();
            }
            else {
                console_.write(text.c_str());
            }
            wrote += text;
        }
        record(node, node.code, Said{u8"写出 " + wrote, "Writes " + wrote});
        return carry_on;
    }

    // one.erase(it++): it moves on to the next node before the node it was at is erased.
    Flow erase_next(const TreeNode& node)
    {
        if (!room(node)) {
            return stopped;
        }
        const std::string& name = program_.names[static_cast<std::size_t>(node.name)];
        Held* held = holding(state_, name);
        // The order of the tests matters. Each one needs those before it to have passed: held must
        // exist to be asked anything, and list and node mean something only for an iterator that
        // is set and valid.
        const Refusal refusal = held == nullptr           ? undeclared
                                : !held->set              ? unset_iterator
                                : !held->valid            ? invalid_iterator
                                : held->list != node.list ? other_lists_iterator
                                : held->node == nullptr   ? erase_end
                                                          : runs;
        if (refusal != runs) {
            const int by = held == nullptr ? -1 : held->invalidated_by;
            return stop(refusal, node, name, by, iterator_why(refusal, name, by, node.code));
        }
        std::list<int>& list = *state_.lists[node.list];
        // Keeps the old position, because the iterator must leave the node while the node still
        // exists: ++ on an iterator to an erased node would be undefined. With 1 2 3 and it at 2,
        // it moves to 3 and then the 2 is erased.
        const std::list<int>::iterator erased = held->it;
        // Read now for the note below, since the node is gone after the erase.
        const int value = *erased;
        ++held->it;
        // Must be brought up to date before follow_nodes, which would otherwise look for the
        // erased node's address and mark this iterator invalid. Other iterators at the erased node
        // do become invalid there.
        held->node = held->it == list.end() ? nullptr : &*held->it;
        list.erase(erased);
        // The statement's number is taken before its text is pushed, so that codes_ at that number
        // is this statement.
        follow_nodes(state_, static_cast<int>(codes_.size()));
        codes_.push_back(node.code);
        recorder_.ran(node.code, console_.text());
        recorder_.operation("erase");
        record_after(
            node, Said{name + u8"++ 先把 " + name + u8" 移到下一个位置，再删除它原来指向的值为 " +
                           decimal(value) + u8" 的节点：" + name + u8" 仍然有效。",
                       name + "++ moves " + name + " on first, then the node it was at, of " +
                           decimal(value) + ", is erased: " + name + " stays valid."});
        return carry_on;
    }
    void record_after(const TreeNode& node, const Said& said)
    {
        // The second half of record, for steps that call recorder_.ran themselves because they
        // have something to do between it and the iterators, such as naming the operation.
        recorder_.iterators(held_now(state_, recorder_));
        recorder_.note(said.zh, said.en);
        recorder_.at_source(node.line, passes_, ints_shown());
    }

    // remove_if(pred) and unique(pred): the learner's predicate is worked out on the values
    // first, as the call would, so that undefined behaviour in it stops the walk before the call.
    Flow predicate(const TreeNode& node)
    {
        if (!room(node)) {
            return stopped;
        }
        const Predicate& pred = program_.predicates[static_cast<std::size_t>(node.name)];
        std::list<int>& list = *state_.lists[node.list];
        const bool unique = node.op == 1;
        // The values that would stay. unique compares a value with the last one kept, not with its
        // direct neighbour: with a predicate a + 1 == b on 1 2 3, (1, 2) holds and 2 goes, then
        // (1, 3) is asked and 3 stays.
        std::vector<int> kept;
        for (const int value : list) {
            long long holds = 0;
            const int first = unique && !kept.empty() ? kept.back() : value;
            // The first value has nothing before it to be compared with, so unique keeps it
            // without asking the predicate. A list of one value never calls it.
            if (unique && kept.empty()) {
                kept.push_back(value);
                continue;
            }
            // The call with its actual numbers, such as f(3, 5), is passed on as the code to
            // quote, so a stop names the values for which the predicate fails.
            const std::string call = pred.name + "(" + decimal(first) +
                                     (unique ? ", " + decimal(value) : std::string()) + ")";
            if (!applies(pred, node, call, first, value, holds)) {
                return stopped;
            }
            if (holds == 0) {
                kept.push_back(value);
            }
        }
        // remove_if and unique return nothing before C++20, so the number erased is found from the
        // sizes before and after.
        const std::size_t before = list.size();
        const Applies applies_to = {this, &pred, &node};
        if (unique) {
            list.unique(applies_to);
        }
        else {
            list.remove_if(applies_to);
        }
        const int index = static_cast<int>(codes_.size());
        // The library erased the nodes itself, so the iterators to them are found by searching for
        // their addresses. The ones left keep their place.
        follow_nodes(state_, index);
        codes_.push_back(node.code);
        recorder_.ran(node.code, console_.text());
        const std::string gone = decimal(static_cast<int>(before - list.size()));
        record_after(node, Said{u8"删除了 " + gone + u8" 个 " + pred.name + u8" 为真的节点。",
                                "Erases " + gone + " nodes for which " + pred.name + " is true."});
        return carry_on;
    }

    // The learner's predicate as the list calls it, once worked out without undefined behaviour.
    struct Applies {
        // Pointers, because the library may copy the predicate object: copies then still work
        // through the same walk. They are needed only until the list call returns.
        TreeWalk* walk;
        const Predicate* pred;
        const TreeNode* node;
        bool operator()(int a) const
        {
            // remove_if calls with one value and unique with two. One value is passed on twice,
            // which gives both kinds of call the same path.
            return (*this)(a, a);
        }
        bool operator()(int a, int b) const
        {
            long long holds = 0;
            // The bool result is dropped and the quoted code is empty, because the trial run in
            // predicate has already asked about these values and would have stopped the walk.
            walk->applies(*pred, *node, "", a, b, holds);
            return holds != 0;
        }
    };
    bool applies(const Predicate& pred, const TreeNode& node, const std::string& call, int a, int b,
                 long long& holds)
    {
        // The expression reads its arguments from parameters_, so they must be in place before
        // evaluate. A predicate with one parameter gets a in both places.
        parameters_[0] = a;
        parameters_[1] = pred.parameters.size() == 2 ? b : a;
        Value value;
        const bool worked = evaluate(pred.expression, node, call, value);
        holds = value.number;
        return worked;
    }

    // An iterator the expression names, which must be sound to be read.
    bool held_value(const std::string& name, const TreeNode& node, const std::string& code,
                    Value& value)
    {
        // Tested in the order declared, set, valid. An iterator at end() passes, since it may be
        // compared; element_expression makes its own test before reading through it.
        Held* held = holding(state_, name);
        const Refusal refusal = held == nullptr ? undeclared
                                : !held->set    ? unset_iterator
                                : !held->valid  ? invalid_iterator
                                                : runs;
        if (refusal != runs) {
            const int by = held == nullptr ? -1 : held->invalidated_by;
            stop(refusal, node, name, by, iterator_why(refusal, name, by, code));
            return false;
        }
        value.iterator = true;
        value.list = held->list;
        value.node = held->node;
        value.name = name;
        return true;
    }

    // Works out expression e into value without changing the lists or the ints. Where an operand
    // may not be read, stop has filled in outcome_ before false is returned, so callers pass the
    // failure up and add no reason. code is the text quoted in that reason: the statement, or the
    // predicate call.
    bool evaluate(int e, const TreeNode& node, const std::string& code, Value& value)
    {
        const Expression& x = program_.expressions[static_cast<std::size_t>(e)];
        // Clears what an earlier use left, so callers may pass the same Value again, as the case
        // for negation does with its own result.
        value = Value();
        switch (x.kind) {
        case number_expression:
            value.number = x.value;
            return true;
        case int_expression:
            if (!set_[static_cast<std::size_t>(x.value)]) {
                stop(unset_int, node, "", -1,
                     Said{program_.ints[static_cast<std::size_t>(x.value)] +
                              u8" 还没有值就被读取，" + code + u8" 是未定义行为。",
                          program_.ints[static_cast<std::size_t>(x.value)] +
                              " is read before it has a value, so " + code +
                              " is undefined behaviour."});
                return false;
            }
            value.number = values_[static_cast<std::size_t>(x.value)];
            return true;
        case parameter_expression:
            value.number = parameters_[x.value == 0 ? 0 : 1];
            return true;
        case element_expression: {
            const std::string& name = program_.names[static_cast<std::size_t>(x.value)];
            if (!held_value(name, node, code, value)) {
                return false;
            }
            // A valid iterator at end() can be named but has no element to read.
            if (value.node == nullptr) {
                stop(not_a_node, node, name, -1, iterator_why(not_a_node, name, -1, code));
                return false;
            }
            // Drops the iterator that held_value described. With the iterator flag still true,
            // binary would compare *it as a place and not as a number.
            value = Value();
            value.number = *holding(state_, name)->it;
            return true;
        }
        case size_expression:
        case empty_expression:
        case front_expression:
        case back_expression:
        case first_expression:
        case last_expression:
            return member(x, node, value);
        case begin_expression:
        case end_expression: {
            const std::list<int>& list = *state_.lists[x.value];
            value.iterator = true;
            value.list = x.value;
            // In an empty list begin() equals end(), so both get a null node and one.begin() ==
            // one.end() comes out true.
            value.node = x.kind == begin_expression && !list.empty() ? &list.front() : nullptr;
            return true;
        }
        case iterator_expression:
            return held_value(program_.names[static_cast<std::size_t>(x.value)], node, code, value);
        case negate_expression:
        case not_expression: {
            if (!evaluate(x.left, node, code, value)) {
                return false;
            }
            if (x.kind == not_expression) {
                value.number = value.number == 0 ? 1 : 0;
                return true;
            }
            // Only INT_MIN can fail: its negation, 2147483648, fits in long long but not in int.
            // The lower bound needs no test, as the smallest possible result is -INT_MAX.
            value.number = -value.number;
            if (value.number > INT_MAX) {
                overflowed(node, code);
                return false;
            }
            return true;
        }
        case binary_expression:
            return binary(x, node, code, value);
        default:
            return false;
        }
    }

    bool member(const Expression& x, const TreeNode& node, Value& value)
    {
        const std::list<int>& list = *state_.lists[x.value];
        if (x.kind == size_expression) {
            value.number = static_cast<long long>(list.size());
            return true;
        }
        if (x.kind == empty_expression) {
            value.number = list.empty() ? 1 : 0;
            return true;
        }
        // *one.begin() reads the same element as one.front(), and *--one.end() the same as
        // one.back(), so each pair shares one path and differs only in the text of the refusal.
        const bool first = x.kind == front_expression || x.kind == first_expression;
        // All four forms that read an element need one to exist. size() and empty() are answered
        // above, because they are defined for an empty list.
        if (list.empty()) {
            const std::string name = list_names[x.value];
            const std::string call = x.kind == first_expression  ? "*" + name + ".begin()"
                                     : x.kind == last_expression ? "*--" + name + ".end()"
                                     : first                     ? name + ".front()"
                                                                 : name + ".back()";
            stop(empty_front, node, "", -1,
                 Said{std::string(list_names[x.value]) + u8" 是空的，" + call + u8" 是未定义行为。",
                      std::string(list_names[x.value]) + " is empty, so " + call +
                          " is undefined behaviour."});
            return false;
        }
        value.number = first ? list.front() : list.back();
        return true;
    }

    bool binary(const Expression& x, const TreeNode& node, const std::string& code, Value& value)
    {
        Value left;
        if (!evaluate(x.left, node, code, left)) {
            return false;
        }
        // && and || work out their right only where the left does not decide.
        if (x.value == and_operator || x.value == or_operator) {
            // This is what lets it != one.end() && *it > 3 be tested at end(): the left is 0, so
            // the right, which would be undefined, is not evaluated.
            const bool decided = x.value == and_operator ? left.number == 0 : left.number != 0;
            if (decided) {
                // decided means true for || and false for &&, so the operator alone gives the
                // result.
                value.number = x.value == or_operator ? 1 : 0;
                return true;
            }
            Value right;
            if (!evaluate(x.right, node, code, right)) {
                return false;
            }
            value.number = right.number != 0 ? 1 : 0;
            return true;
        }
        // The left is worked out before the right. Evaluation changes nothing, so the order shows
        // only when both sides are undefined, and then the left one is reported.
        Value right;
        if (!evaluate(x.right, node, code, right)) {
            return false;
        }
        // Only the left is asked what kind it is, so the two operands must be of the same kind:
        // two places, or two numbers.
        if (left.iterator) {
            return same_place(x, left, right, node, code, value);
        }
        return arithmetic(x, left.number, right.number, node, code, value);
    }

    // it == q and it != one.end(): iterators of one list, equal where they are at one node.
    bool same_place(const Expression& x, const Value& left, const Value& right,
                    const TreeNode& node, const std::string& code, Value& value)
    {
        // Needed because every end() has a null node: without this test one.end() and two.end()
        // would compare equal, although comparing iterators of different lists is undefined.
        if (left.list != right.list) {
            const std::string& name = left.name.empty() ? right.name : left.name;
            stop(other_lists_iterator, node, name, -1,
                 iterator_why(other_lists_iterator, name, -1, code));
            return false;
        }
        // Both == and != come from one comparison. For it != one.end() with it at end(), the
        // operator is not equal_operator and the nodes are the same, so false == true gives 0.
        value.number = (x.value == equal_operator) == (left.node == right.node) ? 1 : 0;
        return true;
    }

    bool arithmetic(const Expression& x, long long a, long long b, const TreeNode& node,
                    const std::string& code, Value& value)
    {
        // Has to stop here, since the table below puts 0 in place of a division by zero and would
        // pass for a real result.
        if ((x.value == divide_operator || x.value == modulo_operator) && b == 0) {
            stop(divide_by_zero, node, "", -1,
                 Said{code + u8" 除以 0：这是未定义行为。",
                      code + " divides by zero: that is undefined behaviour."});
            return false;
        }
        // INT_MIN % -1 is undefined too, as INT_MIN / -1 overflows.
        const long long past = static_cast<long long>(INT_MAX) + 1;
        // Indexed by the operator, so the entries must stay in the order of the operator values.
        // All of them are computed whatever the operator is, which is why / and % guard against b
        // == 0 themselves: otherwise 5 + 0 would divide by zero on the way.
        const long long results[] = {a + b,
                                     a - b,
                                     a * b,
                                     b == 0 ? 0 : a / b,
                                     b == 0 ? 0 : (a == INT_MIN && b == -1 ? past : a % b),
                                     a < b ? 1 : 0,
                                     a > b ? 1 : 0,
                                     a <= b ? 1 : 0,
                                     a >= b ? 1 : 0,
                                     a == b ? 1 : 0,
                                     a != b ? 1 : 0};
        const long long result = results[x.value];
        // One test for all operators, done on long long. INT_MIN / -1 gives 2147483648 and is
        // caught here; INT_MIN % -1 would give 0, so the table holds past for it instead.
        if (result < INT_MIN || result > INT_MAX) {
            overflowed(node, code);
            return false;
        }
        value.number = result;
        return true;
    }

    const ProgramNode& program_;
    State& state_;
    Recorder& recorder_;
    Console& console_;
    Outcome& outcome_;
    // Indexed by an int's slot in program_.ints. A number here counts only while set_ is true for
    // the same slot.
    std::vector<int> values_;
    std::vector<bool> set_;
    std::vector<bool> live_;
    std::vector<int> declared_;       // the ints in scope, in the order they were declared
    std::vector<int> passes_;         // of each loop around the step, outermost first
    std::vector<std::string> codes_;  // the statements run, by the order they ran in
    // Steps taken so far, over all loops together; room compares it with max_steps and it is never
    // reset.
    int taken_ = 0;
    // The arguments of the predicate call being worked out, written by applies and read by
    // parameter_expression.
    int parameters_[2] = {0, 0};
};

void walk_tree(const ProgramNode& program, State& state, Recorder& recorder, Console& console,
               Outcome& outcome)
{
    // The walker lives for this one statement. It writes the reason for a stop straight into
    // outcome, which still says runs if nothing was refused.
    TreeWalk(program, state, recorder, console, outcome).walk();
    if (outcome.refusal == runs) {
        outcome.ran = 0;
    }
}

}  // namespace

Outcome run_program(Recorder& recorder, Console& console, const std::vector<int>* num,
                    const ProgramNode& program)
{
    const Names& names = program.names;
    // Created before two and before state, so it is destroyed last; the closing note describes the
    // two lists in that order.
    std::list<int> one;
    // A node's name is never an iterator's: not p's, nor any the program names.
    recorder.avoid(names);
    recorder.avoid(Names(1, "p"));
    recorder.ran("std::list<int> one;", console.text());
    recorder.watch("one", one, one_letters);
    recorder.note(u8"创建空链表 one：还没有任何节点。O(1)。",
                  "Creates the empty list one: it has no nodes yet. O(1).");
    // A null num means the program starts without an array, and one stays empty. An empty but
    // non-null num still records both steps, with a count of 0.
    if (num != nullptr) {
        const std::string count = decimal(static_cast<int>(num->size()));
        recorder.ran(num_statement(*num), console.text());
        const std::string values = counted(static_cast<int>(num->size()), "value");
        recorder.note(u8"数组 num 存放 " + count +
                          u8" 个初始值。它是普通数组，不是链表，没有节点。",
                      "The array num holds " + values +
                          " to start with. It is a plain array, not a list: it has no nodes.");
        // The list is changed first and recorded afterwards, the same order run_statement uses.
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
    State state = {{&one, &two}, std::vector<Held>(), names, 0};
    state.held.reserve(max_iterators);  // so that a pointer to one stays good as more are declared
    // p must be the first one held: reset_p takes it from the front without looking at its name.
    state.held.push_back(Held{"p", true, true, 0, one.end(), nullptr, "", -1});
    recorder.iterators(held_now(state, recorder));
    Outcome outcome = {0, runs, recorder.steps().size(), 0, "", -1, 0, {}, Said{"", ""}};
    // A straight program runs its statements in order and is limited by max_statements. One with a
    // tree goes to the walk, which counts its steps against max_steps.
    if (straight(program)) {
        for (const StatementNode& node : program.statements) {
            reset_p(state, node.statement, recorder, console);
            // Tested before the statement is run: with max_statements already run, the next one
            // gets too_many_statements and does not touch the lists. outcome.ran is also the
            // statement's index, which its iterators keep as invalidated_by.
            const Verdict verdict = outcome.ran < static_cast<std::size_t>(max_statements)
                                        ? run_statement(node.statement, state, recorder, console,
                                                        static_cast<int>(outcome.ran))
                                        : Verdict{too_many_statements, "", -1};
            if (verdict.refusal != runs) {
                outcome.refusal = verdict.refusal;
                outcome.iterator = verdict.iterator;
                outcome.invalidated_by = verdict.invalidated_by;
                outcome.before = recorder.steps().size() - 1;
                break;
            }
            // Counts only statements that ran, because a refusal breaks out above it. After a stop
            // it is therefore also the index of the refused statement.
            ++outcome.ran;
        }
    }
    else {
        walk_tree(program, state, recorder, console, outcome);
    }

    // Reached after a refusal too, since that only ends the loop or the walk. The closing steps
    // are then recorded with the lists and iterators as the stop left them.
    console.finish_listing();
    recorder.ran("std::cout.flush();", console.text());
    recorder.operation("flush");
    recorder.iterators(held_now(state, recorder));
    recorder.note(u8"把缓冲区里的输出全部写出，好让它们都出现在 pause 的提示之前。",
                  "Writes out all that is buffered, so that it comes before the prompt of pause.");
    // Only the text of the call is recorded: no command is started from here.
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
