/*
 * Builds the bilingual note for a recorded statement by comparing the last two steps the recorder
 * holds. note() looks up the operation's row in operation_facts: a print is described by the
 * values its list shows, while other operations start from the row's rule text and gain sentences
 * on nodes made, destroyed or moved. changes() supplies those by matching node pointers between
 * the step before and the step after. Held iterators come last, compared by index in two parallel
 * vectors, so the statement must be recorded before note() is called.
 */
#include "notes.h"

#include "spelling.h"

#include <algorithm>
#include <cstddef>

std::string counted(int count, const std::string& noun)
{
    // Only 1 takes the singular, so 0 gives "0 nodes"; the plural just adds an s, which limits
    // noun to regular ones.
    return decimal(count) + " " + noun + (count == 1 ? "" : "s");
}

namespace {

std::string joined(const std::vector<std::string>& items, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before every item but the first: "a" and "b" with ", " give "a, b",
        // and no items give an empty string.
        out += (i == 0 ? "" : separator) + items[i];
    }
    return out;
}

// The names of a line's live nodes, in order.
std::vector<std::string> live_names(const ListState& line)
{
    std::vector<std::string> out;
    for (const Shown& shown : line.nodes) {
        // A ghost is still drawn in the line but is no longer a node of the list; changes() counts
        // it as destroyed.
        if (!shown.ghost) {
            out.push_back(shown.node->name);
        }
    }
    return out;
}

// The note on print_list: what it wrote.
Said print_note(const ListState& line, const std::string& list)
{
    std::vector<std::string> values;
    for (const Shown& shown : line.nodes) {
        if (!shown.ghost) {
            values.push_back(decimal(shown.value));
        }
    }
    // Without this case the sentence below would end in a colon with no values after it.
    if (values.empty()) {
        return Said{list + u8" 是空的，print_list 什么也不输出。",
                    list + " is empty: print_list writes nothing."};
    }
    return Said{u8"print_list 输出 " + list + u8" 的元素，每个后面跟一个空格：" +
                    joined(values, " ") + u8"。",
                "print_list writes " + list +
                    "'s elements, each followed by a space: " + joined(values, " ") + "."};
}

// The nodes a statement made ("g（7）"), destroyed and moved to the other list, from the lines
// before and after it.
struct Changes {
    // Made nodes carry their value in brackets, full-width in Chinese and plain in English, hence
    // two vectors; the other two hold bare names that serve both languages.
    std::vector<std::string> made_zh;
    std::vector<std::string> made_en;
    std::vector<std::string> destroyed;
    std::vector<std::string> moved;
};

Changes changes(const std::vector<ListState>& before, const std::vector<ListState>& now)
{
    // Holds the live nodes of each line before the statement. There is room for two lines, and 1 -
    // i below picks the other one, so a step may not have more than two.
    std::vector<const Node*> was[2];
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (const Shown& shown : before[i].nodes) {
            if (!shown.ghost) {
                was[i].push_back(shown.node);
            }
        }
    }
    Changes out;
    for (std::size_t i = 0; i < now.size(); ++i) {
        for (const Shown& shown : now[i].nodes) {
            const std::string& name = shown.node->name;
            const bool here = std::find(was[i].begin(), was[i].end(), shown.node) != was[i].end();
            const bool there =
                std::find(was[1 - i].begin(), was[1 - i].end(), shown.node) != was[1 - i].end();
            if (shown.ghost) {
                out.destroyed.push_back(name);
            }
            else if (!here && !there) {
                out.made_zh.push_back(name + u8"（" + decimal(shown.value) + u8"）");
                out.made_en.push_back(name + " (" + decimal(shown.value) + ")");
            }
            else if (!here) {
                out.moved.push_back(name);
            }
        }
    }
    return out;
}

}  // namespace

void note(Recorder& recorder, const Statement& statement, const Names& names,
          const std::vector<Before>& held_before, const std::vector<Held>& held_after)
{
    const std::vector<Step>& steps = recorder.steps();
    const std::vector<ListState>& now = steps.back().lists;
    const std::string list = list_names[statement.list];
    const OperationFacts& facts = operation_facts[statement.operation];
    // Prints leave here, before the rule is called, so their row can return an empty Said.
    if (facts.note == wrote_note) {
        const Said said = print_note(now[static_cast<std::size_t>(statement.list)], list);
        recorder.note(said.zh, said.en);
        return;
    }
    Said said = facts.rule(statement, names);
    // Needs at least two recorded steps: the last is the state after this statement, the one
    // before it the state it started from.
    const Changes changed = changes(steps[steps.size() - 2].lists, now);
    if (!changed.made_zh.empty()) {
        said.zh += u8"新节点：" + joined(changed.made_zh, u8"、") + u8"。";
        said.en += " New: " + joined(changed.made_en, ", ") + ".";
    }
    if (!changed.destroyed.empty()) {
        said.zh += u8"销毁了 " + joined(changed.destroyed, u8"、") + u8"。";
        said.en += " Destroyed: " + joined(changed.destroyed, ", ") + ".";
    }
    // After an exchange every node has changed lists, so the full holdings replace the list of
    // moved nodes. A list swapped with itself goes to the other branch, where nothing has moved.
    if (facts.note == exchange_note && statement.list != statement.other) {
        // Which nodes each list holds now: those the other held before.
        std::vector<std::string> zh;
        std::vector<std::string> en;
        for (const ListState& line : now) {
            const std::vector<std::string> holds = live_names(line);
            zh.push_back(line.list_name + (holds.empty() ? u8" 现在是空的"
                                                         : u8" 现在拥有 " + joined(holds, u8"、")));
            en.push_back(line.list_name +
                         (holds.empty() ? " is now empty" : " now holds " + joined(holds, ", ")));
        }
        said.zh += joined(zh, u8"，") + u8"。";
        said.en += " " + joined(en, "; ") + ".";
    }
    else if (!changed.moved.empty()) {
        said.zh += u8"从另一个链表移过来的节点：" + joined(changed.moved, u8"、") + u8"。";
        said.en += " Moved in from the other list: " + joined(changed.moved, ", ") + ".";
    }
    // What became of the iterators held before, the statement's own aside: those it
    // invalidated, and those still valid whose nodes now belong to the other list.
    std::vector<std::string> lost;
    for (std::size_t i = 0; i < held_before.size(); ++i) {
        // An iterator that the statement itself sets or moves is skipped, since the rule has
        // already told what became of it. The index is checked against names before it is used.
        if (statement.iterator >= 0 &&
            static_cast<std::size_t>(statement.iterator) < names.size() &&
            names[static_cast<std::size_t>(statement.iterator)] == held_before[i].name &&
            has_slot(facts.form, slot_iterator)) {
            continue;
        }
        if (held_before[i].valid && !held_after[i].valid) {
            lost.push_back(held_after[i].name);
        }
        else if (held_before[i].valid && held_after[i].valid && held_before[i].node != nullptr &&
                 held_before[i].list != held_after[i].list) {
            said.zh += held_after[i].name + u8" 仍然有效，现在属于 " +
                       list_names[held_after[i].list] + u8"。";
            said.en += " " + held_after[i].name + " is still valid and now belongs to " +
                       list_names[held_after[i].list] + ".";
        }
    }
    // Names are gathered over the whole loop so that one sentence covers all the invalidated
    // iterators.
    if (!lost.empty()) {
        said.zh += joined(lost, u8"、") + u8" 失效了：重新赋值之前不能再用。";
        said.en += " Now invalid: " + joined(lost, ", ") + "; not to be used until set again.";
    }
    recorder.note(said.zh, said.en);
}
