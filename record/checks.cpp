#include "checks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

Held* holding(State& state, const std::string& name)
{
    // The last declared is the innermost: it hides any of its name in the scopes around it.
    const std::vector<Held>::reverse_iterator found =
        std::find_if(state.held.rbegin(), state.held.rend(),
                     [&name](const Held& each) { return each.name == name; });
    return found == state.held.rend() ? nullptr : &*found;
}

namespace {

const Verdict sound = {runs, "", -1};

// The iterator that a position names in list, which check() has found to be one.
std::list<int>::iterator at(std::list<int>& list, int position)
{
    if (position == at_end) {
        return list.end();
    }
    std::list<int>::iterator it = list.begin();
    if (position > 0) {
        std::advance(it, position);
    }
    return it;
}

// A position as an index from begin(): begin() is 0, end() is the list's size.
int index_of(int position, int size)
{
    return position == at_begin ? 0 : position == at_end ? size : position;
}

// The iterator of this name, for use: declared, set and valid.
Verdict usable(State& state, int name, Held*& out)
{
    const std::string& text = state.names[static_cast<std::size_t>(name)];
    out = holding(state, text);
    if (out == nullptr) {
        return Verdict{undeclared, text, -1};
    }
    if (!out->set) {
        return Verdict{unset_iterator, text, -1};
    }
    if (!out->valid) {
        return Verdict{invalid_iterator, text, out->invalidated_by};
    }
    return sound;
}

// A position the statement takes, in the list which: an index, begin(), end() or an iterator
// held, which must be of that list.
Verdict position_in(State& state, int position, std::list<int>::iterator& out, int which)
{
    std::list<int>& list = *state.lists[which];
    if (is_held(position)) {
        Held* found = nullptr;
        Verdict verdict = usable(state, name_of(position), found);
        if (verdict.refusal != runs) {
            return verdict;
        }
        if (found->list != which) {
            return Verdict{other_lists_iterator, found->name, -1};
        }
        out = found->it;
        return sound;
    }
    const int size = static_cast<int>(list.size());
    if (index_of(position, size) > size) {
        return Verdict{past_the_end, "", -1};
    }
    out = at(list, position);
    return sound;
}

// The iterator a statement declares, sets, moves or reads through, and the list the statement
// works on: its own, or for one that moves or reads an iterator, or copies one, the iterator's.
// One declared must be new and within the cap; one given a value need only be declared, as one
// advanced by 0, which nothing reads; any other must be set and valid.
Verdict statement_iterator(const Statement& statement, State& state, Held*& iterator, int& which)
{
    const OperationFacts& facts = operation_facts[statement.operation];
    const char* form = facts.form;
    const std::string name =
        names_iterator(facts) ? state.names[static_cast<std::size_t>(statement.iterator)] : "";
    which = statement.list;
    if (facts.held == declares || facts.held == declares_unset) {
        const Held* taken = holding(state, name);
        if (taken != nullptr &&
            taken - state.held.data() >= static_cast<std::ptrdiff_t>(state.scope)) {
            return Verdict{name_taken, name, -1};
        }
        if (state.held.size() >= static_cast<std::size_t>(max_iterators)) {
            return Verdict{too_many_iterators, name, -1};
        }
    }
    else if (names_iterator(facts)) {
        iterator = holding(state, name);
        if (iterator == nullptr) {
            return Verdict{undeclared, name, -1};
        }
        const bool stays = facts.held == advances && statement.count == 0;
        if (facts.held != gives && !stays) {
            Verdict verdict = usable(state, statement.iterator, iterator);
            if (verdict.refusal != runs) {
                return verdict;
            }
            which = iterator->list;
        }
    }
    if (has_slot(form, slot_where) && is_held(statement.position)) {
        Held* source = nullptr;
        Verdict verdict = usable(state, name_of(statement.position), source);
        if (verdict.refusal != runs) {
            return verdict;
        }
        which = source->list;
    }
    return sound;
}

// The positions the call takes, each in its list: a position; a node of other, which by its
// index must be one of its nodes (a range may start at its end()); a range's end.
Verdict positions_of(const Statement& statement, State& state, Call& call, int which, int other)
{
    const char* form = operation_facts[statement.operation].form;
    if (has_slot(form, slot_position) || has_slot(form, slot_where)) {
        Verdict verdict = position_in(state, statement.position, call.position, which);
        if (verdict.refusal != runs) {
            return verdict;
        }
    }
    const bool range = has_slot(form, slot_to);
    if (has_slot(form, slot_from)) {
        const int size = static_cast<int>(call.other.size());
        if (!is_held(statement.from) &&
            index_of(statement.from, size) > (range ? size : size - 1)) {
            return Verdict{no_such_node, "", -1};
        }
        Verdict verdict = position_in(state, statement.from, call.from, other);
        if (verdict.refusal != runs) {
            return verdict;
        }
        if (!range && call.from == call.other.end()) {
            return Verdict{not_a_node,
                           state.names[static_cast<std::size_t>(name_of(statement.from))], -1};
        }
    }
    return range ? position_in(state, statement.to, call.to, other) : sound;
}

}  // namespace

Verdict check(const Statement& statement, State& state, int nodes, Console& console,
              std::vector<Call>& call)
{
    const int names = static_cast<int>(state.names.size());
    const int last_name = named(names - 1);
    if (statement.operation < 0 || statement.operation >= operation_count || statement.list < 0 ||
        statement.list > 1 || statement.other < 0 || statement.other > 1 ||
        statement.position < last_name || statement.from < last_name || statement.to < last_name) {
        return Verdict{malformed, "", -1};
    }
    const char* form = operation_facts[statement.operation].form;
    if (names_iterator(operation_facts[statement.operation]) &&
        (statement.iterator < 0 || statement.iterator >= names)) {
        return Verdict{malformed, "", -1};
    }
    Held* iterator = nullptr;
    int which = statement.list;
    Verdict verdict = statement_iterator(statement, state, iterator, which);
    if (verdict.refusal != runs) {
        return verdict;
    }
    const int other = has_slot(form, slot_other) ? statement.other : which;
    std::list<int>& its = *state.lists[which];
    std::list<int>& others = *state.lists[other];
    call.push_back(Call{statement, its, others, nodes, console, its.end(), others.end(),
                        others.end(), iterator != nullptr ? &iterator->it : nullptr});
    verdict = positions_of(statement, state, call.back(), which, other);
    if (verdict.refusal != runs) {
        return verdict;
    }
    // print_list takes a copy of p, which must be valid to be copied.
    const Held& p = *holding(state, "p");
    if (has_slot(form, slot_cursor) && !p.valid) {
        return Verdict{invalid_iterator, "p", p.invalidated_by};
    }
    return Verdict{operation_facts[statement.operation].refuses(call.back()),
                   iterator != nullptr ? iterator->name : "", -1};
}
