#include "program.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <list>

const char at_definition[] =
    "// The iterator k nodes after list.begin(): at(one, 0) is one.begin(), and\n"
    "// at(one, one.size()) is one.end().\n"
    "std::list<int>::iterator at(std::list<int>& list, int k)\n"
    "{\n"
    "    std::list<int>::iterator it = list.begin();\n"
    "    for (int i = 0; i < k; ++i) {\n"
    "        ++it;\n"
    "    }\n"
    "    return it;\n"
    "}\n";

std::string position_text(int position, const std::string& list)
{
    if (position == at_begin) {
        return list + ".begin()";
    }
    if (position == at_end) {
        return list + ".end()";
    }
    return "at(" + list + ", " + decimal(position) + ")";
}

namespace {

const char* const list_names[] = {"one", "two"};

// An int as C++ spells it: the most negative one as an expression, since its digits alone are
// not an int literal.
std::string literal(int value)
{
    return value == INT_MIN ? decimal(INT_MIN + 1) + " - 1" : decimal(value);
}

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

// A count and its noun, in English: "1 node", "2 nodes".
std::string counted(int count, const std::string& noun)
{
    return decimal(count) + " " + noun + (count == 1 ? "" : "s");
}

bool ascending(const std::list<int>& list)
{
    return std::adjacent_find(list.begin(), list.end(), std::greater<>()) == list.end();
}

// The preconditions that more than one operation has.
Refusal runs_always(const Call& /*call*/)
{
    return runs;
}
Refusal room_for_one(const Call& call)
{
    return call.nodes + 1 > max_nodes ? too_many_nodes : runs;
}
Refusal not_empty(const Call& call)
{
    return call.list.empty() ? empty_list : runs;
}

// A count of nodes for the statement's list, and the cap on nodes: resize and assign leave the
// list with count nodes.
Refusal room_for_count(const Call& call)
{
    if (call.statement.count < 0) {
        return negative_size;
    }
    const int size = static_cast<int>(call.list.size());
    return call.nodes - size + call.statement.count > max_nodes ? too_many_nodes : runs;
}

std::string list_of(const Statement& statement)
{
    return list_names[statement.list];
}
std::string other_of(const Statement& statement)
{
    return list_names[statement.other];
}

// The rule of resize, whose missing nodes are made with the value fill.
Said resized(const Statement& s, int fill)
{
    return Said{u8"resize 让 " + list_of(s) + u8" 正好有 " + decimal(s.count) +
                    u8" 个节点：多出来的从末尾销毁，不够的在末尾补上值为 " + literal(fill) +
                    u8" 的节点。",
                "resize leaves " + list_of(s) + " with exactly " + counted(s.count, "node") +
                    ": the extra ones are destroyed from the end, missing ones are made at the "
                    "end with the value " +
                    literal(fill) + "."};
}

}  // namespace

const OperationFacts operation_facts[operation_count] = {
    {"push_back", "push_back(v)", "L.push_back(V)", "", room_for_one,
     [](Call& call) { call.list.push_back(call.statement.value); },
     [](const Statement& s) {
         return Said{u8"push_back 在 " + list_of(s) + u8" 的末尾创建一个节点。O(1)。",
                     "push_back makes a node at the end of " + list_of(s) + ". O(1)."};
     }},
    {"push_front", "push_front(v)", "L.push_front(V)", "", room_for_one,
     [](Call& call) { call.list.push_front(call.statement.value); },
     [](const Statement& s) {
         return Said{u8"push_front 在 " + list_of(s) + u8" 的开头创建一个节点。O(1)。",
                     "push_front makes a node at the front of " + list_of(s) + ". O(1)."};
     }},
    {"pop_back", "pop_back()", "L.pop_back()", "", not_empty,
     [](Call& call) { call.list.pop_back(); },
     [](const Statement& s) {
         return Said{u8"pop_back 销毁 " + list_of(s) + u8" 的最后一个节点。O(1)。",
                     "pop_back destroys the last node of " + list_of(s) + ". O(1)."};
     }},
    {"pop_front", "pop_front()", "L.pop_front()", "", not_empty,
     [](Call& call) { call.list.pop_front(); },
     [](const Statement& s) {
         return Said{u8"pop_front 销毁 " + list_of(s) + u8" 的第一个节点。O(1)。",
                     "pop_front destroys the first node of " + list_of(s) + ". O(1)."};
     }},
    {"insert", "insert(pos, v)", "L.insert(P, V)", "", room_for_one,
     [](Call& call) {
         call.list.insert(at(call.list, call.statement.position), call.statement.value);
     },
     [](const Statement& /*s*/) {
         return Said{
             u8"insert 在所给位置的前面创建一个节点；其他节点不动，指向它们的迭代器仍然有效。"
             u8"O(1)。",
             "insert makes a node before the given position; the other nodes stay where "
             "they are, and iterators to them stay valid. O(1)."};
     }},
    {"erase", "erase(pos)", "L.erase(P)", "",
     // end() is a position, but no node: there is nothing to erase.
     [](const Call& call) {
         const int size = static_cast<int>(call.list.size());
         return index_of(call.statement.position, size) == size ? erase_end : runs;
     },
     [](Call& call) { call.list.erase(at(call.list, call.statement.position)); },
     [](const Statement& /*s*/) {
         return Said{u8"erase 销毁所给位置上的节点，返回指向它后面那个节点的迭代器。O(1)。",
                     "erase destroys the node at the given position and returns an iterator to "
                     "the node after it. O(1)."};
     }},
    {"resize", "resize(n)", "L.resize(N)", "", room_for_count,
     [](Call& call) { call.list.resize(static_cast<std::size_t>(call.statement.count)); },
     [](const Statement& s) { return resized(s, 0); }},
    {"reverse", "reverse()", "L.reverse()", "", runs_always,
     [](Call& call) { call.list.reverse(); },
     [](const Statement& /*s*/) {
         return Said{u8"reverse 把节点的链接反过来：节点本身不动，也不复制元素。O(n)。",
                     "reverse turns the links round: the nodes stay, and no element is copied. "
                     "O(n)."};
     }},
    {"sort", "sort()", "L.sort()", "", runs_always, [](Call& call) { call.list.sort(); },
     [](const Statement& /*s*/) {
         return Said{u8"sort 按升序重新链接节点，不复制元素；相等的元素保持原来的先后（稳定）。"
                     u8"O(n log n)。",
                     "sort relinks the nodes in ascending order without copying an element; "
                     "equal elements keep their order (it is stable). O(n log n)."};
     }},
    {"sort_greater", "sort(std::greater<int>())", "L.sort(std::greater<int>())", "<functional>",
     runs_always,
     [](Call& call) { call.list.sort(std::greater<>()); },  // std::greater<int>() in C++98
     [](const Statement& /*s*/) {
         return Said{u8"sort(std::greater<int>()) 用 > "
                     u8"比较，按降序重新链接节点；相等的元素保持原来的先后。O(n log n)。",
                     "sort(std::greater<int>()) compares with > and relinks the nodes in "
                     "descending order; equal elements keep their order. O(n log n)."};
     }},
    {"unique", "unique()", "L.unique()", "", runs_always, [](Call& call) { call.list.unique(); },
     [](const Statement& /*s*/) {
         return Said{u8"unique 只删除相邻的重复元素，每一段相邻的相等元素只留下第一个。O(n)。",
                     "unique drops only adjacent equal elements, keeping the first of each run. "
                     "O(n)."};
     }},
    {"remove", "remove(v)", "L.remove(V)", "", runs_always,
     [](Call& call) { call.list.remove(call.statement.value); },
     [](const Statement& s) {
         return Said{u8"remove 销毁所有值等于 " + literal(s.value) +
                         u8" 的节点，其余节点保持原来的顺序。O(n)。",
                     "remove destroys every node whose value is " + literal(s.value) +
                         "; the others keep their order. O(n)."};
     }},
    {"splice_all", "splice(pos, x)", "L.splice(P, O)", "",
     [](const Call& call) { return &call.list == &call.other ? splice_into_self : runs; },
     [](Call& call) { call.list.splice(at(call.list, call.statement.position), call.other); },
     [](const Statement& s) {
         return Said{u8"splice 把 " + other_of(s) +
                         u8" 的全部节点接到所给位置的前面：只改链接，不复制元素，" + other_of(s) +
                         u8" 变空。O(1)。",
                     "splice moves all of " + other_of(s) +
                         "'s nodes before the given position: only links change, no element is "
                         "copied, and " +
                         other_of(s) + " is left empty. O(1)."};
     }},
    {"splice_one", "splice(pos, x, i)", "L.splice(P, O, F)", "",
     [](const Call& call) {
         return call.statement.from < 0 ||
                        call.statement.from >= static_cast<int>(call.other.size())
                    ? no_such_node
                    : runs;
     },
     [](Call& call) {
         call.list.splice(at(call.list, call.statement.position), call.other,
                          at(call.other, call.statement.from));
     },
     [](const Statement& s) {
         return Said{u8"splice 把 " + other_of(s) +
                         u8" 的一个节点搬到所给位置的前面：只改链接，不复制元素。O(1)。",
                     "splice moves one node of " + other_of(s) +
                         " before the given position: only links change, and no element is "
                         "copied. O(1)."};
     }},
    {"merge", "merge(x)", "L.merge(O)", "",
     [](const Call& call) {
         if (&call.list == &call.other) {
             return merge_self;
         }
         return ascending(call.list) && ascending(call.other) ? runs : merge_unsorted;
     },
     [](Call& call) { call.list.merge(call.other); },
     [](const Statement& s) {
         return Said{u8"merge 要求两个链表都已按升序排好；它把 " + other_of(s) +
                         u8" 的节点按顺序并入 " + list_of(s) + u8"，只改链接，" + other_of(s) +
                         u8" 变空。O(n)。",
                     "merge needs both lists in ascending order; it links " + other_of(s) +
                         "'s nodes into " + list_of(s) + " in order, and " + other_of(s) +
                         " is left empty. O(n)."};
     }},
    {"swap", "swap(x)", "L.swap(O)", "", runs_always,
     [](Call& call) { call.list.swap(call.other); },
     [](const Statement& s) {
         if (s.list == s.other) {
             return Said{u8"链表和它自己交换，什么也不变。O(1)。",
                         "Swapping a list with itself changes nothing. O(1)."};
         }
         return Said{u8"swap 交换两个链表的全部节点：节点留在内存里原处，不复制元素，只是换了所属的"
                     u8"链表。O(1)。",
                     "swap exchanges the lists' nodes: each stays where it is in memory and no "
                     "element is copied; only the list holding it changes. O(1)."};
     }},
    {"clear", "clear()", "L.clear()", "", runs_always, [](Call& call) { call.list.clear(); },
     [](const Statement& s) {
         return Said{u8"clear 销毁 " + list_of(s) + u8" 的全部节点。O(n)。",
                     "clear destroys all of " + list_of(s) + "'s nodes. O(n)."};
     }},
    // The note on a print is what it wrote, from the record.
    {"print", "print_list(list, p)", "print_list(L, C)", "<iostream>", runs_always,
     [](Call& call) { call.console.print_list(call.list, call.list.end()); },
     [](const Statement& /*s*/) { return Said{}; }},
    {"endl", "std::cout << std::endl", "std::cout << std::endl", "<iostream>", runs_always,
     [](Call& call) { call.console.end_line(); },
     [](const Statement& /*s*/) {
         return Said{u8"输出换行：std::endl 写一个换行符，再刷新输出。链表不变。",
                     "std::endl writes a line end and flushes the output. The lists are "
                     "unchanged."};
     }},
    {"insert_count", "insert(pos, n, v)", "L.insert(P, N, V)", "",
     [](const Call& call) {
         if (call.statement.count < 0) {
             return negative_size;
         }
         return call.nodes + call.statement.count > max_nodes ? too_many_nodes : runs;
     },
     [](Call& call) {
         call.list.insert(at(call.list, call.statement.position),
                          static_cast<std::size_t>(call.statement.count), call.statement.value);
     },
     [](const Statement& s) {
         return Said{
             u8"insert 在所给位置的前面创建 " + decimal(s.count) + u8" 个值为 " + literal(s.value) +
                 u8" 的节点；其他节点不动，指向它们的迭代器仍然有效。O(n)。",
             "insert makes " + counted(s.count, "node") + " of the value " + literal(s.value) +
                 " before the given position; the other nodes stay where they are, and "
                 "iterators to them stay valid. O(n)."};
     }},
    {"resize_value", "resize(n, v)", "L.resize(N, V)", "", room_for_count,
     [](Call& call) {
         call.list.resize(static_cast<std::size_t>(call.statement.count), call.statement.value);
     },
     [](const Statement& s) { return resized(s, s.value); }},
    // The standard fixes what the list holds after, not which nodes hold it: both libraries
    // write the values into the nodes there are and make or destroy nodes at the end.
    {"assign", "assign(n, v)", "L.assign(N, V)", "", room_for_count,
     [](Call& call) {
         call.list.assign(static_cast<std::size_t>(call.statement.count), call.statement.value);
     },
     [](const Statement& s) {
         return Said{
             u8"assign 让 " + list_of(s) + u8" 正好有 " + decimal(s.count) + u8" 个值为 " +
                 literal(s.value) +
                 u8" 的元素。标准只规定结果，不规定用哪些节点：看看哪些节点留下、被销毁或新建。"
                 u8"O(n)。",
             "assign leaves " + list_of(s) + " with exactly " + counted(s.count, "element") +
                 " of the value " + literal(s.value) +
                 ". The standard says what it holds after, not which nodes hold it: see "
                 "which nodes stay, go or are made. O(n)."};
     }},
};

std::string takes(const OperationFacts& facts)
{
    static const char* const holes = "PVNOF";
    static const char* const words[] = {"position", "value", "count", "other", "from"};
    std::string out;
    for (const char* c = facts.form; *c != '\0'; ++c) {
        const char* hole = std::strchr(holes, *c);
        if (hole != nullptr) {
            out += (out.empty() ? "" : " ") + std::string(words[hole - holes]);
        }
    }
    return out;
}

bool on_list(const OperationFacts& facts)
{
    return std::strchr(facts.form, 'L') != nullptr;
}

namespace {

// Whether the statement may run on these lists, holding nodes in all: that it names an operation
// and lists, that a position it takes lies in its list, the operation's precondition, and the cap
// on nodes.
Refusal check(const Statement& statement, std::list<int>* const lists[2], int nodes,
              Console& console)
{
    if (statement.operation < 0 || statement.operation >= operation_count || statement.list < 0 ||
        statement.list > 1 || statement.other < 0 || statement.other > 1 ||
        statement.position < at_begin) {
        return malformed;
    }
    const OperationFacts& facts = operation_facts[statement.operation];
    std::list<int>& list = *lists[statement.list];
    const int size = static_cast<int>(list.size());
    if (std::strchr(facts.form, 'P') != nullptr && index_of(statement.position, size) > size) {
        return past_the_end;
    }
    const Call call = {statement, list, *lists[statement.other], nodes, console};
    return facts.refuses(call);
}

std::string joined(const std::vector<std::string>& items, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : separator) + items[i];
    }
    return out;
}

// The names of a line's live nodes, in order.
std::vector<std::string> live_names(const ListState& line)
{
    std::vector<std::string> out;
    for (const Shown& shown : line.nodes) {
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
    std::vector<std::string> made_zh;
    std::vector<std::string> made_en;
    std::vector<std::string> destroyed;
    std::vector<std::string> moved;
};

Changes changes(const std::vector<ListState>& before, const std::vector<ListState>& now)
{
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

// The note on a statement, from the record: its rule, then what it made, destroyed and moved
// between the lists, or for a print what it wrote.
void note(Recorder& recorder, const Statement& statement)
{
    const std::vector<Step>& steps = recorder.steps();
    const std::vector<ListState>& now = steps.back().lists;
    const std::string list = list_names[statement.list];
    if (statement.operation == op_print) {
        const Said said = print_note(now[static_cast<std::size_t>(statement.list)], list);
        recorder.note(said.zh, said.en);
        return;
    }
    Said said = operation_facts[statement.operation].rule(statement);
    const Changes changed = changes(steps[steps.size() - 2].lists, now);
    if (!changed.made_zh.empty()) {
        said.zh += u8"新节点：" + joined(changed.made_zh, u8"、") + u8"。";
        said.en += " New: " + joined(changed.made_en, ", ") + ".";
    }
    if (!changed.destroyed.empty()) {
        said.zh += u8"销毁了 " + joined(changed.destroyed, u8"、") + u8"。";
        said.en += " Destroyed: " + joined(changed.destroyed, ", ") + ".";
    }
    if (statement.operation == op_swap && statement.list != statement.other) {
        // Which nodes each list holds now: those the other held before.
        std::vector<std::string> zh;
        std::vector<std::string> en;
        for (const ListState& line : now) {
            const std::vector<std::string> held = live_names(line);
            zh.push_back(line.list_name +
                         (held.empty() ? u8" 现在是空的" : u8" 现在拥有 " + joined(held, u8"、")));
            en.push_back(line.list_name +
                         (held.empty() ? " is now empty" : " now holds " + joined(held, ", ")));
        }
        said.zh += joined(zh, u8"，") + u8"。";
        said.en += " " + joined(en, "; ") + ".";
    }
    else if (!changed.moved.empty()) {
        said.zh += u8"从另一个链表移过来的节点：" + joined(changed.moved, u8"、") + u8"。";
        said.en += " Moved in from the other list: " + joined(changed.moved, ", ") + ".";
    }
    recorder.note(said.zh, said.en);
}

// Reads one statement with its spaces taken out, as the forms that spell() writes, or says why
// it cannot.
class StatementReader {
  public:
    StatementReader(const std::string& text, Reading& reading) : text_(text), reading_(reading)
    {
    }

    // Tries each operation's form in turn; one that reads up to a number out of range or a
    // position of another list says why, and no other is tried.
    bool read(Statement& statement)
    {
        for (int op = 0; op < operation_count; ++op) {
            statement = Statement{op, 0, 0, 0, 0, 0, 0};
            at_ = 0;
            if (fills(operation_facts[op].form, statement)) {
                return true;
            }
            if (reading_.error != read_all) {
                return false;
            }
        }
        return false;
    }

  private:
    // Whether the text is the form with what the statement takes in its capitals, spaces aside.
    bool fills(const char* form, Statement& statement)
    {
        for (const char* c = form; *c != '\0'; ++c) {
            bool filled = true;
            switch (*c) {
            case ' ':
                break;
            case 'L':
                filled = list(statement.list);
                statement.other = statement.list;
                break;
            case 'O':
                filled = list(statement.other);
                break;
            case 'P':
                filled = position(statement, statement.position);
                break;
            case 'F': {
                Statement from = statement;
                from.list = statement.other;
                filled = at_call(from, statement.from);
                break;
            }
            case 'V':
                filled = number(statement.value);
                break;
            case 'N':
                // A count below zero reads, as C++ takes it, and is refused when it runs.
                filled = number(statement.count);
                break;
            case 'C': {
                // print_list's cursor: it sets its own copy before reading it.
                int cursor_list = 0;
                filled = eat("p") || (list(cursor_list) && (eat(".begin()") || eat(".end()")));
                break;
            }
            default:
                filled = at_ < text_.size() && text_[at_] == *c;
                at_ += filled ? 1 : 0;
                break;
            }
            if (!filled) {
                return false;
            }
        }
        return done();
    }

    bool eat(const char* literal)
    {
        const std::size_t length = std::strlen(literal);
        if (text_.compare(at_, length, literal) != 0) {
            return false;
        }
        at_ += length;
        return true;
    }

    [[nodiscard]] bool done() const
    {
        return at_ == text_.size();
    }

    bool list(int& which)
    {
        for (int i = 0; i < 2; ++i) {
            if (eat(list_names[i])) {
                which = i;
                return true;
            }
        }
        return false;
    }

    // The next digit's value, or -1. A Chinese keyboard's full-width digits (U+FF10 to U+FF19,
    // three bytes in UTF-8) count as digits too.
    int digit()
    {
        if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            return text_[at_++] - '0';
        }
        const int last = at_ + 2 < text_.size() ? static_cast<unsigned char>(text_[at_ + 2]) : 0;
        if (text_.compare(at_, 2, "\xEF\xBC") != 0 || last < 0x90 || last > 0x99) {
            return -1;
        }
        at_ += 3;
        return last - 0x90;
    }

    // Decimal digits, beyond INT_MAX once there are too many for an int. A 0 before another digit
    // would make the number octal in C++ (010 is 8), which the page does not read.
    bool digits(long long& magnitude)
    {
        const std::size_t start = at_;
        magnitude = 0;
        int first = -1;
        for (int d = digit(); d >= 0; d = digit()) {
            if (first < 0) {
                first = d;
            }
            else if (first == 0) {
                at_ = start;
                return false;
            }
            if (magnitude <= INT_MAX) {
                magnitude = magnitude * 10 + d;
            }
        }
        return first >= 0;
    }

    // An int as the page's number field reads one: digits (ASCII or full-width) after a sign if
    // any, + or -, full-width or U+2212 MINUS SIGN; spaces after the sign were already taken out,
    // as C++ allows them there. A number out of int's range is an error.
    bool number(int& value)
    {
        if (eat("-2147483647-1")) {
            value = INT_MIN;
            return true;
        }
        const std::size_t start = at_;
        const bool negative = eat("-") || eat("\xEF\xBC\x8D") || eat("\xE2\x88\x92");
        if (!negative && !eat("+")) {
            eat("\xEF\xBC\x8B");
        }
        long long magnitude = 0;
        if (!digits(magnitude)) {
            return false;
        }
        const long long signed_value = negative ? -magnitude : magnitude;
        if (signed_value < INT_MIN || signed_value > INT_MAX) {
            reading_.error = out_of_range;
            reading_.text = text_.substr(start, at_ - start);
            return false;
        }
        value = static_cast<int>(signed_value);
        return true;
    }

    // at(list, k) for the statement's list: k past any list's end stays past it.
    bool at_call(const Statement& statement, int& index)
    {
        int which = 0;
        if (!eat("at(") || !list(which) || !eat(",")) {
            return false;
        }
        long long k = 0;
        if (!digits(k) || !eat(")")) {
            return false;
        }
        index = static_cast<int>(std::min<long long>(k, INT_MAX));
        return belongs(statement, which, position_text(index, list_names[which]));
    }

    bool position(const Statement& statement, int& where)
    {
        const std::size_t start = at_;
        int which = 0;
        if (list(which)) {
            if (eat(".begin()")) {
                where = at_begin;
            }
            else if (eat(".end()")) {
                where = at_end;
            }
            else {
                return false;
            }
            return belongs(statement, which, position_text(where, list_names[which]));
        }
        at_ = start;
        return at_call(statement, where);
    }

    // An iterator of another list than the one whose member takes it: C++ does not say what
    // happens.
    bool belongs(const Statement& statement, int which, const std::string& text)
    {
        if (which == statement.list) {
            return true;
        }
        reading_.error = other_lists_position;
        reading_.list = list_names[statement.list];
        reading_.position = text;
        return false;
    }

    const std::string& text_;
    Reading& reading_;
    std::size_t at_ = 0;
};

// Whether text[at] starts a full-width digit, U+FF10 to U+FF19 (EF BC 90 to EF BC 99 in UTF-8).
bool full_width_digit(const std::string& text, std::size_t at)
{
    return text.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < text.size() &&
           static_cast<unsigned char>(text[at + 2]) >= 0x90 &&
           static_cast<unsigned char>(text[at + 2]) <= 0x99;
}

bool ascii_word(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a character of a name or a number (a letter, a digit, _ or a full-width digit) starts
// at text[at], or ends the text.
bool word_starts(const std::string& text, std::size_t at)
{
    return ascii_word(text[at]) || full_width_digit(text, at);
}
bool word_ends(const std::string& text)
{
    const std::size_t size = text.size();
    return (size >= 1 && ascii_word(text[size - 1])) ||
           (size >= 3 && full_width_digit(text, size - 3));
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

}  // namespace

std::string spell(const Statement& statement)
{
    if (statement.operation < 0 || statement.operation >= operation_count) {
        return "";
    }
    const std::string list = list_names[statement.list];
    const std::string other = list_names[statement.other];
    std::string out;
    for (const char* c = operation_facts[statement.operation].form; *c != '\0'; ++c) {
        switch (*c) {
        case 'L':
            out += list;
            break;
        case 'O':
            out += other;
            break;
        case 'P':
            out += position_text(statement.position, list);
            break;
        case 'F':
            out += position_text(statement.from, other);
            break;
        case 'V':
            out += literal(statement.value);
            break;
        case 'N':
            out += literal(statement.count);
            break;
        case 'C':
            out += "p";
            break;
        default:
            out += *c;
            break;
        }
    }
    return out + ";";
}

const char* refusal_key(Refusal refusal)
{
    static const char* const keys[] = {
        "runs",       "malformed",     "empty_list",       "past_the_end",
        "erase_end",  "no_such_node",  "splice_into_self", "merge_unsorted",
        "merge_self", "negative_size", "too_many_nodes",   "too_many_statements"};
    return keys[refusal];
}

Reading read_program(const std::string& text)
{
    Reading reading = {std::vector<Statement>(), read_all, "", "", ""};
    std::size_t start = 0;
    for (std::size_t end = text.find(';'); end != std::string::npos;
         start = end + 1, end = text.find(';', start)) {
        if (reading.statements.size() == static_cast<std::size_t>(max_statements)) {
            reading.error = too_many;
            return reading;
        }
        const std::string piece = text.substr(start, end - start);
        // Spaces go, but not between two letters or digits, where C++ would see two words: 1 2
        // is not 12.
        std::string compact;
        bool spaced = false;
        bool split = false;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (std::string(" \t\r\n\f\v").find(piece[i]) != std::string::npos) {
                spaced = true;
                continue;
            }
            split = split || (spaced && word_ends(compact) && word_starts(piece, i));
            spaced = false;
            compact += piece[i];
        }
        Statement statement{};
        if (split || !StatementReader(compact, reading).read(statement)) {
            if (reading.error == read_all) {
                reading.error = unreadable;
                reading.text = trimmed(piece);
            }
            return reading;
        }
        reading.statements.push_back(statement);
    }
    if (!trimmed(text.substr(start)).empty()) {
        reading.error = no_semicolon;
        reading.text = trimmed(text.substr(start));
    }
    return reading;
}

const char* read_error_key(ReadError error)
{
    static const char* const keys[] = {"read_all",     "unreadable",
                                       "out_of_range", "other_lists_position",
                                       "no_semicolon", "too_many"};
    return keys[error];
}

Outcome run_program(Recorder& recorder, Console& console, const std::vector<int>* num,
                    const std::vector<Statement>& statements)
{
    std::list<int> one;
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

    std::list<int>* const lists[2] = {&one, &two};
    Outcome outcome = {0, runs, recorder.steps().size(), 0};
    for (const Statement& statement : statements) {
        const Refusal refusal =
            outcome.ran < static_cast<std::size_t>(max_statements)
                ? check(statement, lists, static_cast<int>(one.size() + two.size()), console)
                : too_many_statements;
        if (refusal != runs) {
            outcome.refusal = refusal;
            outcome.before = recorder.steps().size() - 1;
            break;
        }
        Call call = {statement, *lists[statement.list], *lists[statement.other], 0, console};
        operation_facts[statement.operation].run(call);
        recorder.ran(spell(statement), console.text());
        recorder.operation(operation_facts[statement.operation].name);
        note(recorder, statement);
        ++outcome.ran;
    }

    console.finish_listing();
    recorder.ran("std::cout.flush();", console.text());
    recorder.operation("flush");
    recorder.note(u8"把缓冲区里的输出全部写出，好让它们都出现在 pause 的提示之前。",
                  "Writes out all that is buffered, so that it comes before the prompt of pause.");
    recorder.ran("std::system(\"pause\");", console.text(), true);
    recorder.operation("pause");
    recorder.note(
        u8"调用系统命令 pause：Windows 显示“请按任意键继续. . .”，等你按键。随后 main "
        u8"返回，two 和 one 连同它们的节点一起被销毁。",
        "Runs the system command pause: Windows shows its prompt and waits for a key. Then "
        "main returns, and two and one are destroyed with their nodes.");
    return outcome;
}
