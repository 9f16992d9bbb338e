/*
 * Holds the table that drives a learner's statements: for each operation its written form, its
 * precondition, the call on the real std::list and the text of its rule. The forms are templates
 * with slots in braces, which slot_at() recognises and has_slot(), takes() and on_list() search,
 * so what an operation needs is read from its form. Control passes from a precondition, which
 * returns runs or a refusal, to the function that acts on the Call, and then to the rule, which
 * note() asks for its sentences. The small functions above the table are shared by rows with the
 * same precondition or the same wording.
 */
#include "operations.h"

#include "notes.h"
#include "recorder.h"
#include "spelling.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <list>

// The macro list is expanded into strings, so a key's index is its place in LIST_DEMO_OPERATIONS.
// operation must be a valid index into that list.
const char* operation_key(int operation)
{
    static const char* const keys[] = {
#define LIST_DEMO_OPERATION(name) #name,
        LIST_DEMO_OPERATIONS(LIST_DEMO_OPERATION)
#undef LIST_DEMO_OPERATION
    };
    return keys[operation];
}

// Built like operation_key(): the values of Refusal have to follow the order of
// LIST_DEMO_REFUSALS, counting from zero, for the right key to come out.
const char* refusal_key(Refusal refusal)
{
    static const char* const keys[] = {
#define LIST_DEMO_REFUSAL(name) #name,
        LIST_DEMO_REFUSALS(LIST_DEMO_REFUSAL)
#undef LIST_DEMO_REFUSAL
    };
    return keys[refusal];
}

namespace {

// name is what stands between the braces in a form; word is what takes() shows for the slot, and
// an empty word leaves the slot out there.
struct SlotName {
    const char* name;
    const char* word;
};
// A row's index is cast to Slot in slot_at(), so the rows must keep the order of the Slot values.
const SlotName slot_names[slot_kinds] = {
#define LIST_DEMO_SLOT(name, word) {#name, word},
    LIST_DEMO_SLOTS(LIST_DEMO_SLOT)
#undef LIST_DEMO_SLOT
};

}  // namespace

// On success length counts both braces, so a caller can step over the whole slot: "{list}" has a
// name of 4 characters and a length of 6. On failure slot and length are left as they were.
bool slot_at(const char* form, int at, Slot& slot, int& length)
{
    if (form[at] != '{') {
        return false;
    }
    const char* close = std::strchr(form + at, '}');
    // An opening brace with no closing one is not a slot.
    if (close == nullptr) {
        return false;
    }
    // The distance between the braces includes the opening one, hence the minus one: in "{to}" the
    // closing brace is 3 characters on and the name has 2.
    const std::size_t size = static_cast<std::size_t>(close - (form + at)) - 1;
    for (int s = 0; s < slot_kinds; ++s) {
        // The lengths must agree first, since strncmp looks at no more than size characters:
        // without this test "{t}" would match a slot named to, and "{}" would match the first
        // slot.
        if (std::strlen(slot_names[s].name) == size &&
            std::strncmp(slot_names[s].name, form + at + 1, size) == 0) {
            slot = static_cast<Slot>(s);
            length = static_cast<int>(size) + 2;
            return true;
        }
    }
    return false;
}

bool has_slot(const char* form, Slot slot)
{
    // Every character is tried in turn; inside a slot's name slot_at() fails at once for want of
    // an opening brace.
    for (int at = 0; form[at] != '\0'; ++at) {
        Slot found = slot_list;
        int length = 0;
        // found is read only after slot_at() has succeeded. Its starting value is slot_list, so
        // the reverse order would report a list slot at the first plain character.
        if (slot_at(form, at, found, length) && found == slot) {
            return true;
        }
    }
    return false;
}

// The words come out in the order in which the slots stand in the form, with one space between
// them.
std::string takes(const OperationFacts& facts)
{
    std::string out;
    for (int at = 0; facts.form[at] != '\0'; ++at) {
        Slot slot = slot_list;
        int length = 0;
        if (slot_at(facts.form, at, slot, length) && *slot_names[slot].word != '\0') {
            // The conversion to std::string is needed because both operands would otherwise be
            // character pointers, which cannot be added.
            out += (out.empty() ? "" : " ") + std::string(slot_names[slot].word);
        }
    }
    return out;
}

bool on_list(const OperationFacts& facts)
{
    // A {where} slot counts too, because its text is spelled with a list's name, as the rules of
    // op_declare and op_set do. A form such as "*{iterator} = {value}" has neither slot.
    return has_slot(facts.form, slot_list) || has_slot(facts.form, slot_where);
}

// Covers declaring an iterator, setting it and using it alike: any held value but no_iterator.
bool names_iterator(const OperationFacts& facts)
{
    return facts.held != no_iterator;
}

namespace {

bool ascending(const std::list<int>& list)
{
    // Looks for a neighbour pair whose left value is greater. 1 3 3 has none and counts as
    // ascending; 3 5 4 fails at 5 4. Empty and one-node lists have no pairs and pass.
    return std::adjacent_find(list.begin(), list.end(), std::greater<>()) == list.end();
}

// The preconditions that more than one operation has.
Refusal runs_always(const Call& /*call*/)
{
    return runs;
}
Refusal room_for_one(const Call& call)
{
    // Filling the cap exactly is allowed: with one node fewer than max_nodes there is still room
    // for one.
    return call.nodes + 1 > max_nodes ? too_many_nodes : runs;
}
Refusal not_empty(const Call& call)
{
    // Popping from an empty std::list is undefined behaviour, so both pops are refused here first.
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
    // Must come before the arithmetic and the call: the count is cast to std::size_t later, where
    // a negative number would turn into a huge size.
    if (call.statement.count < 0) {
        return negative_size;
    }
    // The list's present nodes are taken off the total before the new count is added. With 7 nodes
    // in all, 3 of them in this list, a count of 5 gives 7 - 3 + 5 = 9 to hold against the cap.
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
    // resize(n) passes 0 as fill, the value std::list gives to new int elements when none is
    // named; resize(n, v) passes v.
    return Said{u8"resize 让 " + list_of(s) + u8" 正好有 " + decimal(s.count) +
                    u8" 个节点：多出来的从末尾销毁，不够的在末尾补上值为 " + literal(fill) +
                    u8" 的节点。",
                "resize leaves " + list_of(s) + " with exactly " + counted(s.count, "node") +
                    ": the extra ones are destroyed from the end, missing ones are made at the "
                    "end with the value " +
                    literal(fill) + "."};
}

// Whether last can be reached from first by ++ in list.
bool reachable(std::list<int>::iterator first, std::list<int>::iterator last, std::list<int>& list)
{
    // last is compared before end() is, so a range that runs up to end() is reachable, and so is
    // an empty one where first equals last already.
    for (; first != last; ++first) {
        // The list is used up without meeting last, as when last lies before first. Another ++
        // from end() would be undefined.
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
    // The comparison has meaning only when call.list is the list the iterator belongs to; this
    // holds for the checks below as well.
    return *call.iterator == call.list.end() ? increment_end : runs;
}
Refusal not_first(const Call& call)
{
    // Stepping back from end() is allowed while the list has nodes. In an empty list end() equals
    // begin(), so it is refused.
    return *call.iterator == call.list.begin() ? decrement_begin : runs;
}
Refusal steps_within(const Call& call)
{
    // Walks a copy, so that the check leaves the held iterator where it is.
    std::list<int>::iterator it = *call.iterator;
    // The place is tested before each step, so landing on end() is allowed and leaving it is not.
    // From begin() of a 3-node list a count of 3 passes, while with 4 the fourth test finds end().
    for (int i = 0; i < call.statement.count; ++i, ++it) {
        if (it == call.list.end()) {
            return increment_end;
        }
    }
    // A negative count skips the first loop and is walked here. From end() of a 3-node list -3
    // lands on begin() and passes; -4 is refused. A count of 0 enters neither loop and runs.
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
    // This function takes the same arguments as the rules written in the table, so op_declare_find
    // and op_set_find name it directly.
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
    // Spells the expression as the learner wrote it: for an iterator called p, going back gives
    // "p--" in postfix form and "--p" in prefix form.
    const std::string written =
        postfix ? it + (forward ? "++" : "--") : (forward ? "++" : "--") + it;
    Said said = forward
                    ? Said{written + u8" 让 " + it + u8" 沿 next 链接走到下一个节点。",
                           written + " moves " + it + " along the next link to the node after."}
                    : Said{written + u8" 让 " + it + u8" 沿 prev 链接退到前一个节点。",
                           written + " moves " + it + " along the prev link to the node before."};
    // Added between the move and the cost, so that the cost stays the last sentence in all four
    // variants.
    if (postfix) {
        said.zh += u8"后置形式的值是移动之前的位置，这里没有用到。";
        said.en += " The postfix form's value, the place before the move, is not used here.";
    }
    said.zh += u8"O(1)。";
    said.en += " O(1).";
    return said;
}

}  // namespace

// note() indexes this table with statement.operation, so each row must stand at the number of its
// operation constant. The functions that act on the lists do no checks of their own: they rely on
// the precondition before them in the row having returned runs for the same Call. Rules are given
// only the statement and the names, so they describe the operation in general, and note() adds
// which nodes it touched.
const OperationFacts operation_facts[operation_count] = {
    {op_push_back, "push_back(v)", "{list}.push_back({value})", "", no_iterator, keeps,
     changes_note, false, room_for_one,
     [](Call& call) { call.list.push_back(call.statement.value); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"push_back 在 " + list_of(s) + u8" 的末尾创建一个节点。O(1)。",
                     "push_back makes a node at the end of " + list_of(s) + ". O(1)."};
     }},
    {op_push_front, "push_front(v)", "{list}.push_front({value})", "", no_iterator, keeps,
     changes_note, false, room_for_one,
     [](Call& call) { call.list.push_front(call.statement.value); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"push_front 在 " + list_of(s) + u8" 的开头创建一个节点。O(1)。",
                     "push_front makes a node at the front of " + list_of(s) + ". O(1)."};
     }},
    {op_pop_back, "pop_back()", "{list}.pop_back()", "", no_iterator, keeps, changes_note, false,
     not_empty, [](Call& call) { call.list.pop_back(); },
     [](const Statement& s, const Names& /*names*/) {
         // Iterators to the other nodes stay valid; one held at the destroyed node turns up in
         // note() among those now invalid.
         return Said{u8"pop_back 销毁 " + list_of(s) + u8" 的最后一个节点。O(1)。",
                     "pop_back destroys the last node of " + list_of(s) + ". O(1)."};
     }},
    {op_pop_front, "pop_front()", "{list}.pop_front()", "", no_iterator, keeps, changes_note, false,
     not_empty, [](Call& call) { call.list.pop_front(); },
     [](const Statement& s, const Names& /*names*/) {
         return Said{u8"pop_front 销毁 " + list_of(s) + u8" 的第一个节点。O(1)。",
                     "pop_front destroys the first node of " + list_of(s) + ". O(1)."};
     }},
    {op_insert, "insert(pos, v)", "{list}.insert({position}, {value})", "", no_iterator, keeps,
     changes_note, false, room_for_one,
     [](Call& call) { call.list.insert(call.position, call.statement.value); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         // The position may be end(), where the new node becomes the last one, so room for a node
         // is the only precondition.
         return Said{
             u8"insert 在所给位置的前面创建一个节点；其他节点不动，指向它们的迭代器仍然有效。"
             u8"O(1)。",
             "insert makes a node before the given position; the other nodes stay where "
             "they are, and iterators to them stay valid. O(1)."};
     }},
    {op_erase, "erase(pos)", "{list}.erase({position})", "", no_iterator, keeps, changes_note,
     false, not_at_end, [](Call& call) { call.list.erase(call.position); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         // The returned iterator is dropped by this row; op_erase_set is the one that keeps it.
         return Said{u8"erase 销毁所给位置上的节点，返回指向它后面那个节点的迭代器。O(1)。",
                     "erase destroys the node at the given position and returns an iterator to "
                     "the node after it. O(1)."};
     }},
    {op_resize, "resize(n)", "{list}.resize({count})", "", no_iterator, keeps, changes_note, false,
     room_for_count,
     [](Call& call) { call.list.resize(static_cast<std::size_t>(call.statement.count)); },
     [](const Statement& s, const Names& /*names*/) { return resized(s, 0); }},
    {op_reverse, "reverse()", "{list}.reverse()", "", no_iterator, keeps, changes_note, false,
     runs_always, [](Call& call) { call.list.reverse(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         // Iterators stay with their nodes: one at the first node is at the last node afterwards,
         // and ++ then leads to end().
         return Said{u8"reverse 把节点的链接反过来：节点本身不动，也不复制元素。O(n)。",
                     "reverse turns the links round: the nodes stay, and no element is copied. "
                     "O(n)."};
     }},
    {op_sort, "sort()", "{list}.sort()", "", no_iterator, keeps, changes_note, false, runs_always,
     [](Call& call) { call.list.sort(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         // As in reverse(), a held iterator follows its node to the new place, so it still reads
         // the same value but may have other neighbours.
         return Said{u8"sort 按升序重新链接节点，不复制元素；相等的元素保持原来的先后（稳定）。"
                     u8"O(n log n)。",
                     "sort relinks the nodes in ascending order without copying an element; "
                     "equal elements keep their order (it is stable). O(n log n)."};
     }},
    {op_sort_greater, "sort(std::greater<int>())", "{list}.sort(std::greater<int>())",
     "<functional>", no_iterator, keeps, changes_note, false, runs_always,
     [](Call& call) { call.list.sort(std::greater<>()); },  // std::greater<int>() in C++98
     [](const Statement& /*s*/, const Names& /*names*/) {
         // Stability holds for descending order too, since > is false for equal values: of two
         // nodes holding 2, the one that came first stays first.
         return Said{u8"sort(std::greater<int>()) 用 > "
                     u8"比较，按降序重新链接节点；相等的元素保持原来的先后。O(n log n)。",
                     "sort(std::greater<int>()) compares with > and relinks the nodes in "
                     "descending order; equal elements keep their order. O(n log n)."};
     }},
    {op_unique, "unique()", "{list}.unique()", "", no_iterator, keeps, changes_note, false,
     runs_always, [](Call& call) { call.list.unique(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         // Equal values that are apart survive: 1 1 2 1 becomes 1 2 1. Sorting first brings them
         // together.
         return Said{u8"unique 只删除相邻的重复元素，每一段相邻的相等元素只留下第一个。O(n)。",
                     "unique drops only adjacent equal elements, keeping the first of each run. "
                     "O(n)."};
     }},
    {op_remove, "remove(v)", "{list}.remove({value})", "", no_iterator, keeps, changes_note, false,
     runs_always, [](Call& call) { call.list.remove(call.statement.value); },
     [](const Statement& s, const Names& /*names*/) {
         // Unlike unique(), this takes matches wherever they stand: remove(2) turns 2 1 2 into 1.
         // With no match the list stays as it is.
         return Said{u8"remove 销毁所有值等于 " + literal(s.value) +
                         u8" 的节点，其余节点保持原来的顺序。O(n)。",
                     "remove destroys every node whose value is " + literal(s.value) +
                         "; the others keep their order. O(n)."};
     }},
    {op_splice_all, "splice(pos, x)", "{list}.splice({position}, {other})", "", no_iterator, keeps,
     changes_note, false,
     [](const Call& call) { return &call.list == &call.other ? splice_into_self : runs; },
     [](Call& call) { call.list.splice(call.position, call.other); },
     [](const Statement& s, const Names& /*names*/) {
         // Iterators to the moved nodes stay valid but belong to the receiving list from then on,
         // which note() reports for those being held. The precondition refuses a list spliced into
         // itself, which std::list does not allow in this form.
         return Said{u8"splice 把 " + other_of(s) +
                         u8" 的全部节点接到所给位置的前面：只改链接，不复制元素，" + other_of(s) +
                         u8" 变空。O(1)。",
                     "splice moves all of " + other_of(s) +
                         "'s nodes before the given position: only links change, no element is "
                         "copied, and " +
                         other_of(s) + " is left empty. O(1)."};
     }},
    {op_splice_one, "splice(pos, x, i)", "{list}.splice({position}, {other}, {from})", "",
     no_iterator, keeps, changes_note, false,
     runs_always,  // the node given lies in other: check() has found it
     [](Call& call) { call.list.splice(call.position, call.other, call.from); },
     [](const Statement& s, const Names& /*names*/) {
         // The two lists may be the same here. Moving a node before itself or before its successor
         // then leaves the order as it was.
         return Said{u8"splice 把 " + other_of(s) +
                         u8" 的一个节点搬到所给位置的前面：只改链接，不复制元素。O(1)。",
                     "splice moves one node of " + other_of(s) +
                         " before the given position: only links change, and no element is "
                         "copied. O(1)."};
     }},
    {op_merge, "merge(x)", "{list}.merge({other})", "", no_iterator, keeps, changes_note, false,
     [](const Call& call) {
         // Tested before the order, so a list merged with itself gets this refusal even when it is
         // also unsorted.
         if (&call.list == &call.other) {
             return merge_self;
         }
         // Both lists have to be ascending, and an empty one counts as such. 1 3 3 with 2 runs; 3
         // 1 with 2 is refused.
         return ascending(call.list) && ascending(call.other) ? runs : merge_unsorted;
     },
     [](Call& call) { call.list.merge(call.other); },
     [](const Statement& s, const Names& /*names*/) {
         // Where values are equal, the nodes already in the receiving list come before those
         // merged in.
         return Said{u8"merge 要求两个链表都已按升序排好；它把 " + other_of(s) +
                         u8" 的节点按顺序并入 " + list_of(s) + u8"，只改链接，" + other_of(s) +
                         u8" 变空。O(n)。",
                     "merge needs both lists in ascending order; it links " + other_of(s) +
                         "'s nodes into " + list_of(s) + " in order, and " + other_of(s) +
                         " is left empty. O(n)."};
     }},
    {op_swap, "swap(x)", "{list}.swap({other})", "", no_iterator, each_end, exchange_note, false,
     runs_always, [](Call& call) { call.list.swap(call.other); },
     [](const Statement& s, const Names& /*names*/) {
         // note() makes the same comparison before it lists what each list holds now, so the two
         // tests have to agree.
         if (s.list == s.other) {
             return Said{u8"链表和它自己交换，什么也不变。O(1)。",
                         "Swapping a list with itself changes nothing. O(1)."};
         }
         // The cost does not depend on the lists' lengths, because the lists trade their links to
         // the chains and no node is visited.
         return Said{u8"swap 交换两个链表的全部节点：节点留在内存里原处，不复制元素，只是换了所属的"
                     u8"链表。O(1)。",
                     "swap exchanges the lists' nodes: each stays where it is in memory and no "
                     "element is copied; only the list holding it changes. O(1)."};
     }},
    {op_clear, "clear()", "{list}.clear()", "", no_iterator, keeps, changes_note, false,
     runs_always, [](Call& call) { call.list.clear(); },
     [](const Statement& s, const Names& /*names*/) {
         // Clearing an empty list is allowed and does nothing, so this row needs no precondition.
         return Said{u8"clear 销毁 " + list_of(s) + u8" 的全部节点。O(n)。",
                     "clear destroys all of " + list_of(s) + "'s nodes. O(n)."};
     }},
    // The note on a print is what it wrote, from the record.
    {op_print, "print_list(list, p)", "print_list({list}, {cursor})", "<iostream>", no_iterator,
     keeps, wrote_note, false, runs_always,
     [](Call& call) { call.console.print_list(call.list, call.list.end()); },
     [](const Statement& /*s*/, const Names& /*names*/) { return Said{}; }},
    {op_endl, "std::cout << std::endl", "std::cout << std::endl", "<iostream>", no_iterator, keeps,
     changes_note, false, runs_always, [](Call& call) { call.console.end_line(); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"std::endl 输出一个换行符，再刷新输出缓冲区。链表不变。",
                     "std::endl writes a line break and flushes the output buffer. The lists "
                     "are unchanged."};
     }},
    {op_insert_count, "insert(pos, n, v)", "{list}.insert({position}, {count}, {value})", "",
     no_iterator, keeps, changes_note, false,
     [](const Call& call) {
         // Refused before the cast to std::size_t in the call below; a count of 0 passes and makes
         // no node.
         if (call.statement.count < 0) {
             return negative_size;
         }
         // Nothing is subtracted, in contrast to room_for_count(), because insert only adds to the
         // nodes there are.
         return call.nodes + call.statement.count > max_nodes ? too_many_nodes : runs;
     },
     [](Call& call) {
         // The cast turns the int count into the size type that std::list takes; the check above
         // has already ruled out negative counts.
         call.list.insert(call.position, static_cast<std::size_t>(call.statement.count),
                          call.statement.value);
     },
     [](const Statement& s, const Names& /*names*/) {
         // The n in O(n) is the number of nodes made, not the length of the list.
         return Said{
             u8"insert 在所给位置的前面创建 " + decimal(s.count) + u8" 个值为 " + literal(s.value) +
                 u8" 的节点；其他节点不动，指向它们的迭代器仍然有效。O(n)。",
             "insert makes " + counted(s.count, "node") + " of the value " + literal(s.value) +
                 " before the given position; the other nodes stay where they are, and "
                 "iterators to them stay valid. O(n)."};
     }},
    {op_resize_value, "resize(n, v)", "{list}.resize({count}, {value})", "", no_iterator, keeps,
     changes_note, false, room_for_count,
     [](Call& call) {
         // The value goes only into nodes that are added: 1 2 resized to 4 with 9 becomes 1 2 9 9,
         // and shrinking does not use it.
         call.list.resize(static_cast<std::size_t>(call.statement.count), call.statement.value);
     },
     [](const Statement& s, const Names& /*names*/) { return resized(s, s.value); }},
    // The standard fixes what the list holds after, not which nodes hold it: both libraries
    // write the values into the nodes there are and make or destroy nodes at the end.
    {op_assign, "assign(n, v)", "{list}.assign({count}, {value})", "", no_iterator, its_list_nodes,
     changes_note, true, room_for_count,
     [](Call& call) {
         // In contrast to resize, the old values go as well: 1 2 assigned 3 times 9 becomes 9 9 9.
         call.list.assign(static_cast<std::size_t>(call.statement.count), call.statement.value);
     },
     [](const Statement& s, const Names& /*names*/) {
         // The text points the reader to the nodes because it cannot name them itself; note()
         // appends those made and destroyed in this run.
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
    {op_declare, "std::list<int>::iterator it = …", "std::list<int>::iterator {name} = {where}", "",
     declares, keeps, changes_note, false, runs_always,
     [](Call& call) { *call.iterator = call.position; },
     [](const Statement& s, const Names& names) {
         const std::string it = iterator_of(s, names);
         // The place is spelled from the statement, with the list's name for forms such as begin()
         // or end() and the names for places given by an iterator.
         const std::string where = position_text(s.position, list_of(s), names);
         return Said{u8"声明迭代器 " + it + u8"，让它指向 " + where +
                         u8"。迭代器只记住一个位置：一个节点，或者链表的 end()。O(1)。",
                     "Declares the iterator " + it + " and sets it to " + where +
                         ". An iterator only keeps a place: a node, or the list's end(). O(1)."};
     }},
    {op_declare_unset, "std::list<int>::iterator it;", "std::list<int>::iterator {name}", "",
     declares_unset, keeps, changes_note, false, runs_always, [](Call& /*call*/) {},
     [](const Statement& s, const Names& names) {
         // The function that runs this row is empty, as there is no place to store yet. Reading or
         // copying an iterator without a value is undefined, which is what the text warns of.
         const std::string it = iterator_of(s, names);
         return Said{u8"声明迭代器 " + it +
                         u8"，但没有给它值：赋值之前它不指向任何地方，"
                         u8"连复制它都不行。",
                     "Declares the iterator " + it +
                         " without a value: until it is given one it points nowhere, and may "
                         "not even be copied."};
     }},
    {op_declare_find, "std::list<int>::iterator it = std::find(…)",
     "std::list<int>::iterator {name} = std::find({list}.begin(), {list}.end(), {value})",
     "<algorithm>", declares, keeps, changes_note, false, runs_always,
     [](Call& call) {
         *call.iterator = std::find(call.list.begin(), call.list.end(), call.statement.value);
     },
     found},
    {op_set, "it = …", "{iterator} = {where}", "", gives, keeps, changes_note, false, runs_always,
     [](Call& call) { *call.iterator = call.position; },
     [](const Statement& s, const Names& names) {
         // The row acts exactly as op_declare does; what differs is that the iterator already
         // exists, so the form has an {iterator} slot in place of {name}.
         const std::string it = iterator_of(s, names);
         const std::string where = position_text(s.position, list_of(s), names);
         return Said{u8"让 " + it + u8" 指向 " + where +
                         u8"。迭代器只是记住一个位置，链表不变。O(1)。",
                     "Sets " + it + " to " + where +
                         ". An iterator only keeps a place; the lists are unchanged. O(1)."};
     }},
    {op_set_find, "it = std::find(…)",
     "{iterator} = std::find({list}.begin(), {list}.end(), {value})", "<algorithm>", gives, keeps,
     changes_note, false, runs_always,
     [](Call& call) {
         *call.iterator = std::find(call.list.begin(), call.list.end(), call.statement.value);
     },
     found},
    {op_pre_increment, "++it", "++{iterator}", "", uses, keeps, changes_note, false, not_last,
     [](Call& call) { ++*call.iterator; },
     [](const Statement& s, const Names& names) { return moved(s, names, true, false); }},
    {op_pre_decrement, "--it", "--{iterator}", "", uses, keeps, changes_note, false, not_first,
     [](Call& call) { --*call.iterator; },
     [](const Statement& s, const Names& names) { return moved(s, names, false, false); }},
    {op_post_increment, "it++", "{iterator}++", "", uses, keeps, changes_note, false, not_last,
     [](Call& call) { (*call.iterator)++; },
     [](const Statement& s, const Names& names) { return moved(s, names, true, true); }},
    {op_post_decrement, "it--", "{iterator}--", "", uses, keeps, changes_note, false, not_first,
     [](Call& call) { (*call.iterator)--; },
     [](const Statement& s, const Names& names) { return moved(s, names, false, true); }},
    {op_advance, "std::advance(it, n)", "std::advance({iterator}, {count})", "<iterator>", advances,
     keeps, changes_note, false, steps_within,
     [](Call& call) { std::advance(*call.iterator, call.statement.count); },
     [](const Statement& s, const Names& names) {
         // std::advance takes a negative count because list iterators are bidirectional;
         // steps_within() has already made sure that the walk stays between begin() and end().
         const std::string it = iterator_of(s, names);
         const std::string n = literal(s.count);
         return Said{u8"std::advance 让 " + it + u8" 一步一步走 " + n +
                         u8" 步（负数就往回走）：链表的迭代器不能跳，所以是 O(n)。",
                     "std::advance moves " + it + " " + n +
                         " steps, one at a time (back, for a negative count): a list's "
                         "iterators cannot jump, so it is O(n)."};
     }},
    {op_erase_set, "it = erase(pos)", "{iterator} = {list}.erase({position})", "", gives, keeps,
     changes_note, false, not_at_end,
     [](Call& call) { *call.iterator = call.list.erase(call.position); },
     [](const Statement& s, const Names& names) {
         // With 1 2 3, erasing at 2 leaves the iterator at 3, and erasing at 3 leaves it at end().
         // The iterator may be the very one that gave the position, since it is overwritten with
         // the result.
         const std::string it = iterator_of(s, names);
         return Said{u8"erase 销毁所给位置上的节点，返回指向它后面那个节点的迭代器，存进 " + it +
                         u8"。O(1)。",
                     "erase destroys the node at the given position and returns an iterator to "
                     "the node after it, kept in " +
                         it + ". O(1)."};
     }},
    {op_erase_range, "erase(first, last)", "{list}.erase({position}, {to})", "", no_iterator, keeps,
     changes_note, false,
     [](const Call& call) {
         // An empty range passes and destroys nothing. In 1 2 3, a first at 3 and a last at 1 is
         // refused, because the walk comes to end() without meeting last.
         return reachable(call.position, call.to, call.list) ? runs : bad_range;
     },
     [](Call& call) { call.list.erase(call.position, call.to); },
     [](const Statement& /*s*/, const Names& /*names*/) {
         return Said{u8"erase(first, last) 销毁从 first 开始、到 last 之前为止的节点：last "
                     u8"所指的节点留下。O(n)。",
                     "erase(first, last) destroys the nodes from first up to, not including, "
                     "last: the node at last stays. O(n)."};
     }},
    {op_splice_range, "splice(pos, x, first, last)",
     "{list}.splice({position}, {other}, {from}, {to})", "", no_iterator, keeps, changes_note,
     false,
     [](const Call& call) {
         // Both ends of the range are looked for in the other list, the one that gives the nodes.
         // This must come first, as the loop below walks from one to the other and would run past
         // end() on a bad range.
         if (!reachable(call.from, call.to, call.other)) {
             return bad_range;
         }
         // Only within one list can the target position lie inside the range being moved.
         if (&call.list == &call.other) {
             for (std::list<int>::iterator it = call.from; it != call.to; ++it) {
                 // In 1 2 3 4 with the range from 2 up to 4, a position at 2 or 3 is refused. One
                 // at 4 is never met by the loop, so it runs and leaves the order as it was.
                 if (it == call.position) {
                     return splice_range_into_itself;
                 }
             }
         }
         return runs;
     },
     [](Call& call) { call.list.splice(call.position, call.other, call.from, call.to); },
     [](const Statement& s, const Names& /*names*/) {
         // The count is needed between two lists because each std::list keeps its own size; within
         // one list the size does not change.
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
    {op_write, "*it = v", "*{iterator} = {value}", "", uses, keeps, changes_note, false, at_a_node,
     [](Call& call) { **call.iterator = call.statement.value; },
     [](const Statement& s, const Names& names) {
         // The value is written without relinking anything, so a list that was ascending may stop
         // being so, and a later merge is then refused until it is sorted again.
         const std::string it = iterator_of(s, names);
         const std::string v = literal(s.value);
         return Said{u8"*" + it + u8" = " + v + u8" 把 " + it + u8" 所指节点的元素改成 " + v +
                         u8"：节点还是原来那个，只是里面的值变了。O(1)。",
                     "*" + it + " = " + v + " writes " + v + " into the element of the node " + it +
                         " points at: the node stays, only its value changes. O(1)."};
     }},
    {op_print_value, "std::cout << *it", "std::cout << *{iterator}", "<iostream>", uses, keeps,
     changes_note, true, at_a_node,
     [](Call& call) { call.console.write(decimal(**call.iterator).c_str()); },
     [](const Statement& s, const Names& names) {
         // In contrast to print_list, no space follows, so writing 1 and then 2 with this
         // statement shows 12.
         const std::string it = iterator_of(s, names);
         return Said{u8"输出 " + it + u8" 所指节点的元素，后面不带空格。链表不变。",
                     "Writes the element of the node " + it +
                         " points at, with nothing after it. The lists are unchanged."};
     }},
};
