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

std::string position_text(int position, const std::string& list, const Names& names)
{
    if (is_held(position)) {
        const std::size_t name = static_cast<std::size_t>(name_of(position));
        return name < names.size() ? names[name] : "";
    }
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
// end() is a position, but no node: there is nothing to erase.
Refusal not_at_end(const Call& call)
{
    return call.position == call.list.end() ? erase_end : runs;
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

// The name of the iterator a statement declares, sets, moves or reads through.
std::string iterator_of(const Statement& s, const Names& names)
{
    return s.iterator >= 0 && static_cast<std::size_t>(s.iterator) < names.size()
               ? names[static_cast<std::size_t>(s.iterator)]
               : "";
}

// Whether last can be reached from first by ++ in list.
bool reachable(std::list<int>::iterator first, std::list<int>::iterator last, std::list<int>& list)
{
    for (; first != last; ++first) {
        if (first == list.end()) {
            return false;
        }
    }
    return true;
}

// The preconditions of moving an iterator: ++ not at end(), -- not at begin(), and advance by
// count steps of either.
Refusal not_last(const Call& call)
{
    return *call.iterator == call.list.end() ? increment_end : runs;
}
Refusal not_first(const Call& call)
{
    return *call.iterator == call.list.begin() ? decrement_begin : runs;
}
Refusal steps_within(const Call& call)
{
    std::list<int>::iterator it = *call.iterator;
    for (int i = 0; i < call.statement.count; ++i, ++it) {
        if (it == call.list.end()) {
            return increment_end;
        }
    }
    for (int i = 0; i > call.statement.count; --i, --it) {
        if (it == call.list.begin()) {
            return decrement_begin;
        }
    }
    return runs;
}
// * and the node it reads: end() has none.
Refusal at_a_node(const Call& call)
{
    return *call.iterator == call.list.end() ? not_a_node : runs;
}

// The rule of std::find, which both forms that take it share.
Said found(const Statement& s, const Names& names)
{
    const std::string v = literal(s.value);
    return Said{u8"std::find 从 begin() 开始逐个比较，" + iterator_of(s, names) +
                    u8" 得到第一个值等于 " + v + u8" 的节点；一个也没有，就得到 end()。O(n)。",
                "std::find compares from begin() on: " + iterator_of(s, names) +
                    " gets the first node whose value is " + v +
                    ", or end() if there is none. O(n)."};
}

// The rule of ++ and --, prefix or postfix.
Said moved(const Statement& s, const Names& names, bool forward, bool postfix)
{
    const std::string it = iterator_of(s, names);
    const std::string written =
        postfix ? it + (forward ? "++" : "--") : (forward ? "++" : "--") + it;
    Said said = forward
                    ? Said{written + u8" 让 " + it + u8" 沿 next 链接走到下一个节点。",
                           written + " moves " + it + " along the next link to the node after."}
                    : Said{written + u8" 让 " + it + u8" 沿 prev 链接退到前一个节点。",
                           written + " moves " + it + " along the prev link to the node before."};
    if (postfix) {
        said.zh += u8"后置形式的值是移动之前的位置，这里没有用到。";
        said.en += " The postfix form's value, the place before the move, is not used here.";
    }
    said.zh += u8"O(1)。";
    said.en += " O(1).";
    return said;
}

}  // namespace

const OperationFacts operation_facts[operation_count] = {
    {"push_back", "push_back(v)", "L.push_back(V)", "", room_for_one,
     [](Call& call) { call.list.push_back(call.statement.value); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"push_back 在 " + list_of(s) + u8" 的末尾创建一个节点。O(1)。",
                     "push_back makes a node at the end of " + list_of(s) + ". O(1)."};
     }},
    {"push_front", "push_front(v)", "L.push_front(V)", "", room_for_one,
     [](Call& call) { call.list.push_front(call.statement.value); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"push_front 在 " + list_of(s) + u8" 的开头创建一个节点。O(1)。",
                     "push_front makes a node at the front of " + list_of(s) + ". O(1)."};
     }},
    {"pop_back", "pop_back()", "L.pop_back()", "", not_empty,
     [](Call& call) { call.list.pop_back(); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"pop_back 销毁 " + list_of(s) + u8" 的最后一个节点。O(1)。",
                     "pop_back destroys the last node of " + list_of(s) + ". O(1)."};
     }},
    {"pop_front", "pop_front()", "L.pop_front()", "", not_empty,
     [](Call& call) { call.list.pop_front(); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"pop_front 销毁 " + list_of(s) + u8" 的第一个节点。O(1)。",
                     "pop_front destroys the first node of " + list_of(s) + ". O(1)."};
     }},
    {"insert", "insert(pos, v)", "L.insert(P, V)", "", room_for_one,
     [](Call& call) { call.list.insert(call.position, call.statement.value); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{
             u8"insert 在所给位置的前面创建一个节点；其他节点不动，指向它们的迭代器仍然有效。"
             u8"O(1)。",
             "insert makes a node before the given position; the other nodes stay where "
             "they are, and iterators to them stay valid. O(1)."};
     }},
    {"erase", "erase(pos)", "L.erase(P)", "", not_at_end,
     [](Call& call) { call.list.erase(call.position); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"erase 销毁所给位置上的节点，返回指向它后面那个节点的迭代器。O(1)。",
                     "erase destroys the node at the given position and returns an iterator to "
                     "the node after it. O(1)."};
     }},
    {"resize", "resize(n)", "L.resize(N)", "", room_for_count,
     [](Call& call) { call.list.resize(static_cast<std::size_t>(call.statement.count)); },
     [](const Statement& s, const Names& /*names*/) { return resized(s, 0); }},
    {"reverse", "reverse()", "L.reverse()", "", runs_always,
     [](Call& call) { call.list.reverse(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"reverse 把节点的链接反过来：节点本身不动，也不复制元素。O(n)。",
                     "reverse turns the links round: the nodes stay, and no element is copied. "
                     "O(n)."};
     }},
    {"sort", "sort()", "L.sort()", "", runs_always, [](Call& call) { call.list.sort(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"sort 按升序重新链接节点，不复制元素；相等的元素保持原来的先后（稳定）。"
                     u8"O(n log n)。",
                     "sort relinks the nodes in ascending order without copying an element; "
                     "equal elements keep their order (it is stable). O(n log n)."};
     }},
    {"sort_greater", "sort(std::greater<int>())", "L.sort(std::greater<int>())", "<functional>",
     runs_always,
     [](Call& call) { call.list.sort(std::greater<>()); },  // std::greater<int>() in C++98
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"sort(std::greater<int>()) 用 > "
                     u8"比较，按降序重新链接节点；相等的元素保持原来的先后。O(n log n)。",
                     "sort(std::greater<int>()) compares with > and relinks the nodes in "
                     "descending order; equal elements keep their order. O(n log n)."};
     }},
    {"unique", "unique()", "L.unique()", "", runs_always, [](Call& call) { call.list.unique(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"unique 只删除相邻的重复元素，每一段相邻的相等元素只留下第一个。O(n)。",
                     "unique drops only adjacent equal elements, keeping the first of each run. "
                     "O(n)."};
     }},
    {"remove", "remove(v)", "L.remove(V)", "", runs_always,
     [](Call& call) { call.list.remove(call.statement.value); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"remove 销毁所有值等于 " + literal(s.value) +
                         u8" 的节点，其余节点保持原来的顺序。O(n)。",
                     "remove destroys every node whose value is " + literal(s.value) +
                         "; the others keep their order. O(n)."};
     }},
    {"splice_all", "splice(pos, x)", "L.splice(P, O)", "",
     [](const Call& call) { return &call.list == &call.other ? splice_into_self : runs; },
     [](Call& call) { call.list.splice(call.position, call.other); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"splice 把 " + other_of(s) +
                         u8" 的全部节点接到所给位置的前面：只改链接，不复制元素，" + other_of(s) +
                         u8" 变空。O(1)。",
                     "splice moves all of " + other_of(s) +
                         "'s nodes before the given position: only links change, no element is "
                         "copied, and " +
                         other_of(s) + " is left empty. O(1)."};
     }},
    {"splice_one", "splice(pos, x, i)", "L.splice(P, O, F)", "",
     runs_always,  // the node given lies in other: check() has found it
     [](Call& call) { call.list.splice(call.position, call.other, call.from); },
     [](const Statement& s, const Names& /*names*/) {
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
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"merge 要求两个链表都已按升序排好；它把 " + other_of(s) +
                         u8" 的节点按顺序并入 " + list_of(s) + u8"，只改链接，" + other_of(s) +
                         u8" 变空。O(n)。",
                     "merge needs both lists in ascending order; it links " + other_of(s) +
                         "'s nodes into " + list_of(s) + " in order, and " + other_of(s) +
                         " is left empty. O(n)."};
     }},
    {"swap", "swap(x)", "L.swap(O)", "", runs_always,
     [](Call& call) { call.list.swap(call.other); },
     [](const Statement& s, const Names& /*names*/) {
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
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"clear 销毁 " + list_of(s) + u8" 的全部节点。O(n)。",
                     "clear destroys all of " + list_of(s) + "'s nodes. O(n)."};
     }},
    // The note on a print is what it wrote, from the record.
    {"print", "print_list(list, p)", "print_list(L, C)", "<iostream>", runs_always,
     [](Call& call) { call.console.print_list(call.list, call.list.end()); },
     [](const Statement& /*s*/, const Names& /*names*/) { return Said{}; }},
    {"endl", "std::cout << std::endl", "std::cout << std::endl", "<iostream>", runs_always,
     [](Call& call) { call.console.end_line(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"std::endl 输出一个换行符，再刷新输出缓冲区。链表不变。",
                     "std::endl writes a line break and flushes the output buffer. The lists "
                     "are unchanged."};
     }},
    {"insert_count", "insert(pos, n, v)", "L.insert(P, N, V)", "",
     [](const Call& call) {
         if (call.statement.count < 0) {
             return negative_size;
         }
         return call.nodes + call.statement.count > max_nodes ? too_many_nodes : runs;
     },
     [](Call& call) {
         call.list.insert(call.position, static_cast<std::size_t>(call.statement.count),
                          call.statement.value);
     },
     [](const Statement& s, const Names& /*names*/) {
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
     [](const Statement& s, const Names& /*names*/) { return resized(s, s.value); }},
    // The standard fixes what the list holds after, not which nodes hold it: both libraries
    // write the values into the nodes there are and make or destroy nodes at the end.
    {"assign", "assign(n, v)", "L.assign(N, V)", "", room_for_count,
     [](Call& call) {
         call.list.assign(static_cast<std::size_t>(call.statement.count), call.statement.value);
     },
     [](const Statement& s, const Names& /*names*/) {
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
    {"declare", "std::list<int>::iterator it = …", "std::list<int>::iterator D = Q", "",
     runs_always, [](Call& call) { *call.iterator = call.position; },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         const std::string where = position_text(s.position, list_of(s), names);
         return Said{u8"声明迭代器 " + it + u8"，让它指向 " + where +
                         u8"。迭代器只记住一个位置：一个节点，或者链表的 end()。O(1)。",
                     "Declares the iterator " + it + " and sets it to " + where +
                         ". An iterator only keeps a place: a node, or the list's end(). O(1)."};
     }},
    {"declare_unset", "std::list<int>::iterator it;", "std::list<int>::iterator D", "", runs_always,
     [](Call& /*call*/) {},
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         return Said{u8"声明迭代器 " + it +
                         u8"，但没有给它值：赋值之前它不指向任何地方，"
                         u8"连复制它都不行。",
                     "Declares the iterator " + it +
                         " without a value: until it is given one it points nowhere, and may "
                         "not even be copied."};
     }},
    {"declare_find", "std::list<int>::iterator it = std::find(…)",
     "std::list<int>::iterator D = std::find(L.begin(), L.end(), V)", "<algorithm>", runs_always,
     [](Call& call) {
         *call.iterator = std::find(call.list.begin(), call.list.end(), call.statement.value);
     },
     found},
    {"set", "it = …", "I = Q", "", runs_always, [](Call& call) { *call.iterator = call.position; },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         const std::string where = position_text(s.position, list_of(s), names);
         return Said{u8"让 " + it + u8" 指向 " + where +
                         u8"。迭代器只是记住一个位置，链表不变。O(1)。",
                     "Sets " + it + " to " + where +
                         ". An iterator only keeps a place; the lists are unchanged. O(1)."};
     }},
    {"set_find", "it = std::find(…)", "I = std::find(L.begin(), L.end(), V)", "<algorithm>",
     runs_always,
     [](Call& call) {
         *call.iterator = std::find(call.list.begin(), call.list.end(), call.statement.value);
     },
     found},
    {"pre_increment", "++it", "++I", "", not_last, [](Call& call) { ++*call.iterator; },
     [](const Statement& s, const Names& names) { return moved(s, names, true, false); }},
    {"pre_decrement", "--it", "--I", "", not_first, [](Call& call) { --*call.iterator; },
     [](const Statement& s, const Names& names) { return moved(s, names, false, false); }},
    {"post_increment", "it++", "I++", "", not_last, [](Call& call) { (*call.iterator)++; },
     [](const Statement& s, const Names& names) { return moved(s, names, true, true); }},
    {"post_decrement", "it--", "I--", "", not_first, [](Call& call) { (*call.iterator)--; },
     [](const Statement& s, const Names& names) { return moved(s, names, false, true); }},
    {"advance", "std::advance(it, n)", "std::advance(I, N)", "<iterator>", steps_within,
     [](Call& call) { std::advance(*call.iterator, call.statement.count); },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         const std::string n = literal(s.count);
         return Said{u8"std::advance 让 " + it + u8" 一步一步走 " + n +
                         u8" 步（负数就往回走）：链表的迭代器不能跳，所以是 O(n)。",
                     "std::advance moves " + it + " " + n +
                         " steps, one at a time (back, for a negative count): a list's "
                         "iterators cannot jump, so it is O(n)."};
     }},
    {"erase_set", "it = erase(pos)", "I = L.erase(P)", "", not_at_end,
     [](Call& call) { *call.iterator = call.list.erase(call.position); },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         return Said{u8"erase 销毁所给位置上的节点，返回指向它后面那个节点的迭代器，存进 " + it +
                         u8"。O(1)。",
                     "erase destroys the node at the given position and returns an iterator to "
                     "the node after it, kept in " +
                         it + ". O(1)."};
     }},
    {"erase_range", "erase(first, last)", "L.erase(P, T)", "",
     [](const Call& call) {
         return reachable(call.position, call.to, call.list) ? runs : bad_range;
     },
     [](Call& call) { call.list.erase(call.position, call.to); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"erase(first, last) 销毁从 first 开始、到 last 之前为止的节点：last "
                     u8"所指的节点留下。O(n)。",
                     "erase(first, last) destroys the nodes from first up to, not including, "
                     "last: the node at last stays. O(n)."};
     }},
    {"splice_range", "splice(pos, x, first, last)", "L.splice(P, O, F, T)", "",
     [](const Call& call) {
         if (!reachable(call.from, call.to, call.other)) {
             return bad_range;
         }
         if (&call.list == &call.other) {
             for (std::list<int>::iterator it = call.from; it != call.to; ++it) {
                 if (it == call.position) {
                     return splice_range_into_itself;
                 }
             }
         }
         return runs;
     },
     [](Call& call) { call.list.splice(call.position, call.other, call.from, call.to); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{
             u8"splice 把 " + other_of(s) +
                 u8" 中从 first 到 last 之前的节点按原来的顺序搬到所给位置的前面：只改链接，"
                 u8"不复制元素。在同一个链表里是 O(1)；在两个链表之间是 O(n)，"
                 u8"因为要数出搬了几个节点。",
             "splice moves the nodes of " + other_of(s) +
                 " from first up to, not including, last, in their order, before the "
                 "given position: only links change, and no element is copied. O(1) "
                 "within one list; O(n) between two, which must count the nodes moved."};
     }},
    {"write", "*it = v", "*I = V", "", at_a_node,
     [](Call& call) { **call.iterator = call.statement.value; },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         const std::string v = literal(s.value);
         return Said{u8"*" + it + u8" = " + v + u8" 把 " + it + u8" 所指节点的元素改成 " + v +
                         u8"：节点还是原来那个，只是里面的值变了。O(1)。",
                     "*" + it + " = " + v + " writes " + v + " into the element of the node " + it +
                         " points at: the node stays, only its value changes. O(1)."};
     }},
    {"print_value", "std::cout << *it", "std::cout << *I", "<iostream>", at_a_node,
     [](Call& call) { call.console.write(decimal(**call.iterator).c_str()); },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         return Said{u8"输出 " + it + u8" 所指节点的元素，后面不带空格。链表不变。",
                     "Writes the element of the node " + it +
                         " points at, with nothing after it. The lists are unchanged."};
     }},
};

std::string takes(const OperationFacts& facts)
{
    static const char* const holes = "PQVNOFTID";
    static const char* const words[] = {"position", "position", "value",    "count", "other",
                                        "from",     "to",       "iterator", "name"};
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
    return std::strchr(facts.form, 'L') != nullptr || std::strchr(facts.form, 'Q') != nullptr;
}

namespace {

// An iterator the program holds.
struct Held {
    std::string name;
    bool set;    // given a value, when declared or since
    bool valid;  // set, and not invalidated since
    int list;    // the list it belongs to, or whose end() it is
    std::list<int>::iterator it;
    const int* node;        // its element's address; null at end()
    std::string node_name;  // the node's name in the record
    int invalidated_by;     // the statement that invalidated it, from 0; -1 for none
};

// What the note needs of an iterator as it was before a statement. (A Held is not copied: the
// iterator of an invalid one is singular, and C++ does not let it be copied.)
struct Before {
    std::string name;
    bool valid;
    int list;
    const int* node;
};

// The lists and the iterators a program holds.
struct State {
    std::list<int>* lists[2];
    std::vector<Held> held;
    const Names& names;
};

Held* holding(State& state, const std::string& name)
{
    const std::vector<Held>::iterator found =
        std::find_if(state.held.begin(), state.held.end(),
                     [&name](const Held& each) { return each.name == name; });
    return found == state.held.end() ? nullptr : &*found;
}

// Why a statement may not run, and of which iterator.
struct Verdict {
    Refusal refusal;
    std::string iterator;
    int invalidated_by;
};
const Verdict sound = {runs, "", -1};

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

bool has(const char* form, char hole)
{
    return std::strchr(form, hole) != nullptr;
}

// The iterator a statement declares, sets, moves or reads through, and the list the statement
// works on: its own, or for one that moves or reads an iterator, or copies one, the iterator's.
// One declared must be new and within the cap; one given a value need only be declared, as one
// advanced by 0, which nothing reads; any other must be set and valid.
Verdict statement_iterator(const Statement& statement, State& state, Held*& iterator, int& which)
{
    const char* form = operation_facts[statement.operation].form;
    const std::string name = has(form, 'D') || has(form, 'I')
                                 ? state.names[static_cast<std::size_t>(statement.iterator)]
                                 : "";
    which = statement.list;
    if (has(form, 'D')) {
        if (holding(state, name) != nullptr) {
            return Verdict{name_taken, name, -1};
        }
        if (state.held.size() >= static_cast<std::size_t>(max_iterators)) {
            return Verdict{too_many_iterators, name, -1};
        }
    }
    else if (has(form, 'I')) {
        iterator = holding(state, name);
        if (iterator == nullptr) {
            return Verdict{undeclared, name, -1};
        }
        const bool stays = statement.operation == op_advance && statement.count == 0;
        if (std::strncmp(form, "I =", 3) != 0 && !stays) {
            Verdict verdict = usable(state, statement.iterator, iterator);
            if (verdict.refusal != runs) {
                return verdict;
            }
            which = iterator->list;
        }
    }
    if (has(form, 'Q') && is_held(statement.position)) {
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
    if (has(form, 'P') || has(form, 'Q')) {
        Verdict verdict = position_in(state, statement.position, call.position, which);
        if (verdict.refusal != runs) {
            return verdict;
        }
    }
    const bool range = has(form, 'T');
    if (has(form, 'F')) {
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

// Whether the statement may run on these lists and iterators, holding nodes in all: that it names
// an operation, lists and names, that each iterator it uses is sound and each position it takes
// lies in its list, the operation's precondition, and the cap on nodes. Makes the call, with the
// positions it takes.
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
    if ((has(form, 'D') || has(form, 'I')) &&
        (statement.iterator < 0 || statement.iterator >= names)) {
        return Verdict{malformed, "", -1};
    }
    Held* iterator = nullptr;
    int which = statement.list;
    Verdict verdict = statement_iterator(statement, state, iterator, which);
    if (verdict.refusal != runs) {
        return verdict;
    }
    const int other = has(form, 'O') ? statement.other : which;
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
    if (has(form, 'C') && !p.valid) {
        return Verdict{invalid_iterator, "p", p.invalidated_by};
    }
    return Verdict{operation_facts[statement.operation].refuses(call.back()),
                   iterator != nullptr ? iterator->name : "", -1};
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
void note(Recorder& recorder, const Statement& statement, const Names& names,
          const std::vector<Before>& held_before, const std::vector<Held>& held_after)
{
    const std::vector<Step>& steps = recorder.steps();
    const std::vector<ListState>& now = steps.back().lists;
    const std::string list = list_names[statement.list];
    if (statement.operation == op_print) {
        const Said said = print_note(now[static_cast<std::size_t>(statement.list)], list);
        recorder.note(said.zh, said.en);
        return;
    }
    Said said = operation_facts[statement.operation].rule(statement, names);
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
        if (statement.iterator >= 0 &&
            static_cast<std::size_t>(statement.iterator) < names.size() &&
            names[static_cast<std::size_t>(statement.iterator)] == held_before[i].name &&
            std::strchr(operation_facts[statement.operation].form, 'I') != nullptr) {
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
    if (!lost.empty()) {
        said.zh += joined(lost, u8"、") + u8" 失效了：重新赋值之前不能再用。";
        said.en += " Now invalid: " + joined(lost, ", ") + "; not to be used until set again.";
    }
    recorder.note(said.zh, said.en);
}

// What assign and swap invalidate though the nodes stay: every iterator into the list assign gives
// new values, which both libraries keep the nodes of; each list's end() in a swap, which the
// standard does not carry over to the other list.
void invalidate_kept(State& state, const Statement& s, int statement)
{
    for (Held& each : state.held) {
        const bool assigned =
            s.operation == op_assign && each.list == s.list && each.node != nullptr;
        const bool swapped = s.operation == op_swap && s.list != s.other && each.node == nullptr;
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
    const char* form = operation_facts[s.operation].form;
    Held* iterator = nullptr;
    if (has(form, 'D')) {
        const std::string& name = state.names[static_cast<std::size_t>(s.iterator)];
        state.held.push_back(
            Held{name, false, false, s.list, state.lists[s.list]->end(), nullptr, "", -1});
        iterator = &state.held.back();
        call.iterator = &iterator->it;
    }
    else if (has(form, 'I')) {
        iterator = holding(state, state.names[static_cast<std::size_t>(s.iterator)]);
    }
    // The program to take away sets p to one.end() again after a swap that invalidates it.
    const bool p_at_end = state.held.front().valid && state.held.front().node == nullptr;
    invalidate_kept(state, s, statement);
    operation_facts[s.operation].run(call);
    // One declared without a value stays unset; one advanced by 0 stays as it was.
    const bool given =
        s.operation != op_declare_unset && !(s.operation == op_advance && s.count == 0);
    if (iterator != nullptr && given) {
        if (has(form, 'D') || std::strncmp(form, "I =", 3) == 0) {
            iterator->list = &call.list == state.lists[0] ? 0 : 1;
        }
        iterator->set = true;
        iterator->valid = true;
        iterator->invalidated_by = -1;
        iterator->node =
            iterator->it == state.lists[iterator->list]->end() ? nullptr : &*iterator->it;
    }
    follow_nodes(state, statement);
    if (s.operation == op_swap && p_at_end) {
        state.held.front() = Held{"p", true, true, 0, state.lists[0]->end(), nullptr, "", -1};
    }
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

// Whether a name is C++'s, or one the program to take away gives already: a keyword, a name
// kept for the implementation, or one of the program's own.
bool reserved(const std::string& name)
{
    static const char* const kept[] = {
        // C++'s keywords and alternative tokens, C++98 to C++23
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        // the program's own
        "one", "two", "num", "at", "print_list", "element_separator", "main", "std"};
    return std::any_of(std::begin(kept), std::end(kept),
                       [&name](const char* word) { return name == word; }) ||
           name.find("__") != std::string::npos ||
           (name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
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
            statement = Statement{op, 0, 0, 0, 0, 0, 0, -1, 0};
            at_ = 0;
            lists_read_ = 0;
            // A form that does not fit keeps none of the names it read.
            const std::size_t names = reading_.names.size();
            if (fills(operation_facts[op].form, statement)) {
                return true;
            }
            reading_.names.resize(names);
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
                // Where the text has a space, between two words, the form has one; two words
                // without one are one word.
                if (at_ < text_.size() && text_[at_] == ' ') {
                    ++at_;
                }
                else if (at_ > 0 && at_ < text_.size() && ascii_word(text_[at_ - 1]) &&
                         ascii_word(text_[at_])) {
                    filled = false;
                }
                break;
            case 'L': {
                // Named twice, as in std::find(one.begin(), one.end(), 3), it is one list.
                int which = 0;
                filled = list(which) && (lists_read_++ == 0 || which == statement.list);
                statement.list = which;
                statement.other = statement.list;
                break;
            }
            case 'Q': {
                // A position in any list, which becomes the statement's, or a copy of an iterator.
                const std::size_t start = at_;
                filled = list(statement.list) || (eat("at(") && list(statement.list));
                at_ = start;
                statement.other = statement.list;
                filled = filled ? position(statement, statement.position, false)
                                : held_position(statement.position);
                break;
            }
            case 'T': {
                Statement range = statement;
                range.list = statement.other;
                filled = position(range, statement.to);
                break;
            }
            case 'I':
                filled = held_name(statement.iterator);
                break;
            case 'D':
                filled = declared_name(statement.iterator);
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
                filled = position(from, statement.from);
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

    // A position in the statement's list: its begin() or end(), at(list, k) or, where held may
    // be, an iterator the program holds.
    bool position(const Statement& statement, int& where, bool held = true)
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
                at_ = start;
                return false;
            }
            return belongs(statement, which, position_text(where, list_names[which]));
        }
        at_ = start;
        return at_call(statement, where) || (held && held_position(where));
    }

    // A name as C++ spells one: a letter or _, then letters, digits and _.
    bool identifier(std::string& name)
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && ascii_word(text_[at_]) &&
               (at_ > start || text_[at_] < '0' || text_[at_] > '9')) {
            ++at_;
        }
        name = text_.substr(start, at_ - start);
        return !name.empty();
    }

    // The name's place among the program's names, added if new.
    int name_at(const std::string& name)
    {
        const Names::iterator found = std::find(reading_.names.begin(), reading_.names.end(), name);
        if (found != reading_.names.end()) {
            return static_cast<int>(found - reading_.names.begin());
        }
        reading_.names.push_back(name);
        return static_cast<int>(reading_.names.size() - 1);
    }

    // An iterator the program holds, by its name.
    bool held_name(int& name)
    {
        const std::size_t start = at_;
        std::string text;
        if (!identifier(text) || reserved(text)) {
            at_ = start;
            return false;
        }
        name = name_at(text);
        return true;
    }
    bool held_position(int& where)
    {
        int name = 0;
        if (!held_name(name)) {
            return false;
        }
        where = named(name);
        return true;
    }

    // The name a declaration gives: one that C++ or the program keeps for itself is an error.
    bool declared_name(int& name)
    {
        std::string text;
        if (!identifier(text)) {
            return false;
        }
        if (reserved(text)) {
            reading_.error = reserved_name;
            reading_.text = text;
            return false;
        }
        name = name_at(text);
        return true;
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
    int lists_read_ = 0;
};

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

}  // namespace

std::string spell(const Statement& statement, const Names& names)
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
        case 'Q':
            out += position_text(statement.position, list, names);
            break;
        case 'F':
            out += position_text(statement.from, other, names);
            break;
        case 'T':
            out += position_text(statement.to, other, names);
            break;
        case 'I':
        case 'D':
            out += iterator_of(statement, names);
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
    static const char* const keys[] = {"runs",
                                       "malformed",
                                       "empty_list",
                                       "past_the_end",
                                       "erase_end",
                                       "no_such_node",
                                       "splice_into_self",
                                       "merge_unsorted",
                                       "merge_self",
                                       "negative_size",
                                       "too_many_nodes",
                                       "too_many_statements",
                                       "undeclared",
                                       "name_taken",
                                       "too_many_iterators",
                                       "unset_iterator",
                                       "invalid_iterator",
                                       "other_lists_iterator",
                                       "increment_end",
                                       "decrement_begin",
                                       "not_a_node",
                                       "bad_range",
                                       "splice_range_into_itself"};
    return keys[refusal];
}

Reading read_program(const std::string& text, const Names& names)
{
    Reading reading = {std::vector<Statement>(), read_all, "", "", "", names};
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
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (std::string(" \t\r\n\f\v").find(piece[i]) != std::string::npos) {
                spaced = true;
                continue;
            }
            if (spaced && word_ends(compact) && word_starts(piece, i)) {
                compact += ' ';
            }
            spaced = false;
            compact += piece[i];
        }
        Statement statement{};
        if (!StatementReader(compact, reading).read(statement)) {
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
    static const char* const keys[] = {
        "read_all",     "unreadable", "out_of_range", "other_lists_position",
        "no_semicolon", "too_many",   "reserved_name"};
    return keys[error];
}

Outcome run_program(Recorder& recorder, Console& console, const std::vector<int>* num,
                    const std::vector<Statement>& statements, const Names& names)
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

    // The lesson's p, at one.end() as the lesson declares it.
    State state = {{&one, &two}, std::vector<Held>(), names};
    state.held.reserve(max_iterators);  // so that a pointer to one stays good as more are declared
    state.held.push_back(Held{"p", true, true, 0, one.end(), nullptr, "", -1});
    recorder.iterators(held_now(state, recorder));
    Outcome outcome = {0, runs, recorder.steps().size(), 0, "", -1};
    for (const Statement& statement : statements) {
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
        recorder.operation(operation_facts[statement.operation].name);
        if (statement.operation == op_print) {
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
