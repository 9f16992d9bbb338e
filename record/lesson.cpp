#include "lesson.h"

#include <algorithm>
#include <climits>
#include <cstddef>

// The two alphabets share no letter. After the splice the nodes of both lists stand in one line,
// and a note that says x or a must still mean a single node.
const char one_letters[] = "abcdefghijklmnopqrstuvw";
const char two_letters[] = "xyz";

namespace {

// The lesson's headings, as UTF-8 here: the page and the picture show them decoded, as a code page
// 936 console does. Like the lesson's, each begins and ends with a line feed. The "0" of the
// remove heading is a literal of its own, since "\xBA0" would be one escape.
const char reverse_heading[] = "\n\xE5\x80\x92\xE8\xBD\xAC\xE6\x89\x80\xE6\x9C\x89\xE5\x85\x83"
                               "\xE7\xB4\xA0\n";  // 倒转所有元素
const char sort_heading[] = "\n\xE6\x8C\x89\xE5\x8D\x87\xE5\xBA\x8F\xE6\x8E\x92\xE5\x88\x97\xE6"
                            "\x89\x80\xE6\x9C\x89\xE5\x85\x83\xE7\xB4\xA0\n";  // 按升序排列所有元素
const char splice_heading[] =  // 将list two的所有元素添加到one的后面
    "\n\xE5\xB0\x86"
    "list two\xE7\x9A\x84\xE6\x89\x80\xE6\x9C\x89\xE5\x85\x83\xE7\xB4\xA0\xE6\xB7\xBB\xE5\x8A\xA0"
    "\xE5\x88\xB0"
    "one\xE7\x9A\x84\xE5\x90\x8E\xE9\x9D\xA2\n";
const char unique_heading[] = "\n\xE5\x88\xA0\xE9\x99\xA4\xE9\x87\x8D\xE5\xA4\x8D\xE5\x85\x83"
                              "\xE7\xB4\xA0\n";  // 删除重复元素
const char remove_heading[] = "\n\xE5\x88\xA0\xE9\x99\xA4\xE4\xB8\xBA"
                              "0"
                              "\xE7\x9A\x84\xE5\x85\x83\xE7\xB4\xA0\n";  // 删除为0的元素
const char clear_heading[] = "\n\xE6\xB8\x85\xE7\xA9\xBA\xE6\x89\x80\xE6\x9C\x89\xE5\x85\x83"
                             "\xE7\xB4\xA0\n";  // 清空所有元素

// Names and values joined as a reader of each language expects: "a、b 和 c", "a, b and c".
std::string joined(const std::vector<std::string>& items, const char* comma, const char* last)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The test for the final item comes first, so two items are parted by last alone: "x
            // and y". One item gets no separator, and no items give an empty string.
            out += i + 1 == items.size() ? last : comma;
        }
        out += items[i];
    }
    return out;
}
std::string zh_list(const std::vector<std::string>& items)
{
    // Before C++20 a u8 literal is an array of plain char and fits these std::string and const
    // char* uses. From C++20 on its type is char8_t, which does not convert, so raising the
    // language standard means changing these literals.
    return joined(items, u8"、", u8" 和 ");
}
std::string en_list(const std::vector<std::string>& items)
{
    return joined(items, ", ", " and ");
}
// "a 到 f" and "a to f" for three or more, else the names themselves.
std::string zh_range(const std::vector<std::string>& all)
{
    // The size test also guards front() and back(), which must not be called on an empty vector.
    // Six names give the range a to f, while two are both spelled out.
    return all.size() <= 2 ? zh_list(all) : all.front() + u8" 到 " + all.back();
}
std::string en_range(const std::vector<std::string>& all)
{
    return all.size() <= 2 ? en_list(all) : all.front() + " to " + all.back();
}

// The names of a line's live nodes, or of its ghosts.
std::vector<std::string> names(const ListState& line, bool ghosts)
{
    // The order of the line is kept. A ghost's name is read through its node pointer just like a
    // live one's, so the Node records have to outlast the list nodes they describe.
    std::vector<std::string> out;
    for (const Shown& shown : line.nodes) {
        if (shown.ghost == ghosts) {
            out.push_back(shown.node->name);
        }
    }
    return out;
}

// The names of a line's live nodes in their order, as the page shows them: "f e d c b a".
std::string order(const ListState& line)
{
    const std::vector<std::string> all = names(line, false);
    // Passing a space as both separators leaves out the "and" that the other lists put before
    // their final name.
    return joined(all, " ", " ");
}

// The values of a line's live nodes, space-separated.
std::string values(const ListState& line)
{
    std::string out;
    for (const Shown& shown : line.nodes) {
        if (!shown.ghost) {
            out += (out.empty() ? "" : " ") + decimal(shown.value);
        }
    }
    return out;
}

// The line of one after the last statement, and after the one before it.
const ListState& one_now(const Recorder& recorder)
{
    // Index 0 is one because run_lesson() watches it before two. There must be a recorded step
    // that already holds its line. The reference points into the recorder's steps, and adding a
    // step to a vector can move them, so finish with it before the next ran().
    return recorder.steps().back().lists[0];
}
const ListState& one_before(const Recorder& recorder)
{
    const std::vector<Step>& steps = recorder.steps();
    // Needs at least two steps. It is the step just before the print that is read here, so a print
    // that should report destroyed nodes has to be recorded directly after the statement that
    // destroyed them; with another statement in between, note_print() would look at that one
    // instead.
    return steps[steps.size() - 2].lists[0];
}

// The note on a print: what it wrote, and that the nodes the statement before destroyed are gone.
void note_print(Recorder& recorder, const std::string& zh_lead, const std::string& en_lead)
{
    const std::string printed = values(one_now(recorder));
    // An empty list replaces the caller's lead altogether, so "Prints " is not left without an
    // object. The sentence about destroyed nodes is still added below: after clear() the note says
    // both that nothing is written and which nodes are gone.
    std::string zh =
        printed.empty() ? std::string(u8"链表是空的，什么也不输出。") : zh_lead + printed + u8"。";
    std::string en = printed.empty() ? std::string("The list is empty: nothing is written.")
                                     : en_lead + printed + ".";
    const std::vector<std::string> gone = names(one_before(recorder), true);
    if (!gone.empty()) {
        zh += u8"被销毁的节点 " + zh_list(gone) + u8" 已经不在了。";
        en += (gone.size() == 1 ? " The destroyed node " : " The destroyed nodes ") +
              en_list(gone) + (gone.size() == 1 ? " is gone." : " are gone.");
    }
    recorder.note(zh, en);
}

// The note on sort(): the nodes' new order, and for each value that more than one node holds,
// those nodes, which a stable sort leaves in the order they had ("值为 3 的依次是 d 和 b").
void note_sort(Recorder& recorder)
{
    const ListState& now = one_now(recorder);
    std::string zh =
        u8"sort() 是链表自己的稳定排序（归并排序），只重新链接节点，元素留在原来的节点里："
        u8"顺序变成 " +
        order(now) + u8"。";
    std::string en = "sort() is the list's own stable merge sort: it only relinks the nodes, and "
                     "each element stays in its node, so they now run " +
                     order(now) + ".";
    // Equal values, each with its nodes in their order now, which was their order before.
    std::vector<std::string> zh_runs;
    std::vector<std::string> en_runs;
    for (std::size_t i = 0; i < now.nodes.size();) {
        std::size_t end = i + 1;
        std::vector<std::string> run(1, now.nodes[i].node->name);
        while (end < now.nodes.size() && now.nodes[end].value == now.nodes[i].value) {
            run.push_back(now.nodes[end].node->name);
            ++end;
        }
        if (run.size() > 1) {
            zh_runs.push_back(u8"值为 " + decimal(now.nodes[i].value) + u8" 的依次是 " +
                              zh_list(run));
            en_runs.push_back(en_list(run) + " for " + decimal(now.nodes[i].value));
        }
        i = end;
    }
    if (!zh_runs.empty()) {
        zh += u8"值相等的节点保持排序前的先后次序：" + joined(zh_runs, u8"；", u8"；") + u8"。";
        en += " Nodes of equal value keep the order they had: " + joined(en_runs, "; ", "; ") + ".";
    }
    recorder.note(zh + u8"std::sort 要求随机访问迭代器，不能用于链表。O(n log n)。",
                  en + " std::sort needs random access, which a list lacks. O(n log n).");
}

// "b repeats the value of a just before it", or after the first, "e and f repeat that of d".
std::string en_repeats(const std::vector<std::string>& followers, const std::string& head,
                       bool first)
{
    const bool one = followers.size() == 1;
    return en_list(followers) + (one ? " repeats " : " repeat ") +
           (first ? "the value of " + head + (one ? " just before it" : " just before them")
                  : "that of " + head);
}

// Which nodes unique() destroyed, each after the first node of its run of equal values, and which
// nodes of a destroyed value stayed because no equal value stood next to them.
void note_unique(Recorder& recorder)
{
    const ListState& now = one_now(recorder);
    const std::vector<std::string> gone = names(now, true);
    std::vector<std::string> zh_parts;
    std::vector<std::string> en_parts;
    std::vector<int> destroyed_values;
    // These point into now.nodes and are compared by address further down, so they identify a
    // node's place in the line, not its value. They hold as long as no step is recorded before the
    // note is finished.
    std::vector<const Shown*> heads;  // the first node of each run that lost nodes
    const Shown* head = nullptr;
    std::vector<std::string> followers;
    // A ghost stands right after the node that stood before it: its run's first, or another ghost.
    for (std::size_t i = 0; i <= now.nodes.size(); ++i) {
        // The loop goes one index past the end so that a run whose ghosts close the line is still
        // written out. The size test must stay on the left of the ||, since it keeps nodes[i] from
        // being read at that extra index.
        const bool ends_run = i == now.nodes.size() || !now.nodes[i].ghost;
        if (ends_run && !followers.empty()) {
            // head is set by now: unique() keeps the first element of the list, so a live node
            // comes before any ghost.
            zh_parts.push_back(zh_list(followers) + u8" 紧跟在值相等的 " + head->node->name +
                               u8" 后面");
            en_parts.push_back(en_repeats(followers, head->node->name, en_parts.empty()));
            destroyed_values.push_back(head->value);
            heads.push_back(head);
            followers.clear();
        }
        if (i == now.nodes.size()) {
            break;
        }
        if (now.nodes[i].ghost) {
            followers.push_back(now.nodes[i].node->name);
        }
        else {
            // This has to come after the block above, which still needs the previous head to name
            // the node that the followers repeated.
            head = &now.nodes[i];
        }
    }
    std::string zh = u8"unique() 只删除相邻的重复元素，每一段相邻的相等元素只留下第一个：";
    std::string en = "unique() drops only adjacent equal elements, keeping the first of each run: ";
    // Without a ghost there is no run to describe, and the sentences below would have no node
    // names to put in.
    if (zh_parts.empty()) {
        recorder.note(zh + u8"这里没有相邻的相等元素，没有节点被销毁。O(n)。",
                      en + "here no two neighbours are equal, so no node is destroyed. O(n).");
        return;
    }
    zh += joined(zh_parts, u8"，", u8"，") + u8"，因此节点 " + zh_list(gone) + u8" 被销毁";
    en += joined(en_parts, "; ", "; ") + (gone.size() == 1 ? ", so node " : ", so nodes ") +
          en_list(gone) + (gone.size() == 1 ? " is destroyed" : " are destroyed");
    // The nodes that hold a destroyed value but were no run's first: no neighbour equalled them.
    for (const Shown& shown : now.nodes) {
        bool was_head = false;
        for (const Shown* each : heads) {
            was_head = was_head || each == &shown;
        }
        // For 0 to 5, the line before unique() is a b c d e f x y with values 0 1 2 3 4 5 0 0.
        // Only y is destroyed, x is its head, and a is reported here as another 0 that stays.
        // Starting from 0, 0, 1 the line is b a c x y: a and y are destroyed, and b and x are both
        // heads, so neither is listed although they share the value 0.
        if (!shown.ghost && !was_head &&
            std::find(destroyed_values.begin(), destroyed_values.end(), shown.value) !=
                destroyed_values.end()) {
            zh += u8"；" + shown.node->name + u8" 的值也是 " + decimal(shown.value) +
                  u8"，但它前后都没有与它相等的元素，所以保留";
            en += "; " + shown.node->name + " also holds " + decimal(shown.value) +
                  " but has no equal neighbour, so it stays";
        }
    }
    recorder.note(zh + u8"。O(n)。", en + ". O(n).");
}

void note_remove(Recorder& recorder)
{
    const std::vector<std::string> gone = names(one_now(recorder), true);
    const std::string zh = u8"remove(0) 删除所有等于 0 的元素：";
    const std::string en = "remove(0) erases every element equal to 0: ";
    if (gone.empty()) {
        recorder.note(zh + u8"one 里没有 0，没有节点被销毁。O(n)。",
                      en + "one holds no 0, so no node is destroyed. O(n).");
        return;
    }
    // Judged by the live nodes alone, since the ghosts are still in the line. It is true when 0
    // was the only value left: starting from a single 0, unique() leaves just node a, and
    // remove(0) takes that one too.
    const bool empty = names(one_now(recorder), false).empty();
    recorder.note(zh + u8"节点 " + zh_list(gone) + u8" 被销毁" +
                      (empty ? u8"，one 变成空链表" : u8"，其余节点不动，顺序不变") + u8"。O(n)。",
                  en + (gone.size() == 1 ? "node " : "nodes ") + en_list(gone) +
                      (gone.size() == 1 ? " is" : " are") + " destroyed" +
                      (empty ? ", and one is empty" : ", and the other nodes stay as they were") +
                      ". O(n).");
}

void note_clear(Recorder& recorder)
{
    const std::vector<std::string> gone = names(one_now(recorder), true);
    // This is reached when remove(0) has already emptied one, for instance when the only starting
    // number is 0.
    if (gone.empty()) {
        recorder.note(u8"clear()：one 已经是空的，没有节点可销毁。",
                      "clear(): one is already empty, so there is no node to destroy.");
        return;
    }
    recorder.note(u8"clear() 销毁剩下的全部节点（" + zh_list(gone) + u8"），one 变成空链表。O(n)。",
                  "clear() destroys every node that is left (" + en_list(gone) +
                      "): one is empty. O(n).");
}

}  // namespace

void Console::print_list(std::list<int>& list, std::list<int>::iterator cursor)
{
    // The cursor is a copy and is set to begin() before it is used, so the caller's iterator
    // neither matters nor moves. Each element is followed by a space, the last one included.
    for (cursor = list.begin(); cursor != list.end(); ++cursor) {
        text_ += decimal(*cursor) + " ";
    }
}

// Must keep the same format as print_list(), a space after every element, because the note on the
// first std::copy tells the reader that both ways of printing give the same bytes.
void Console::copy(std::list<int>::iterator first, std::list<int>::iterator last)
{
    for (; first != last; ++first) {
        text_ += decimal(*first) + " ";
    }
}

void Console::write(const char* text)
{
    text_ += text;
}

void Console::end_line()
{
    text_ += "\n";
}

// The output is only text in memory, so there is nothing to flush and no write that could fail.
// The text stays as it is and the status is always 0.
int Console::finish_listing()
{
    return 0;
}

// Returns a copy of everything written since the start. A recorded step therefore keeps its own
// snapshot, and what one statement wrote is the difference from the step before.
std::string Console::text()
{
    return text_;
}

std::string num_statement(const std::vector<int>& num)
{
    std::string out = "int num[] = {";
    for (std::size_t i = 0; i < num.size(); ++i) {
        out += i == 0 ? "" : ", ";
        // The most negative int cannot be written as one int literal: the minus sign is applied to
        // 2147483648, which is already too large for a 32-bit int. It is spelled as -2147483647 -
        // 1 instead, which stays within int throughout.
        out += num[i] == INT_MIN ? decimal(INT_MIN + 1) + " - 1" : decimal(num[i]);
    }
    return out + "};";
}

std::vector<int> lesson_numbers()
{
    return {0, 1, 2, 3, 4, 5};
}

// Runs a statement of the lesson, then records it as the preprocessor spells it, with p.
#define RUN(...)                                                                                   \
    __VA_ARGS__;                                                                                   \
    recorder.ran(#__VA_ARGS__ ";", console.text());                                                \
    held.record(recorder)
// Does through the console what an output statement of the lesson does, and records the statement.
#define WRITES(statement, ...)                                                                     \
    __VA_ARGS__;                                                                                   \
    recorder.ran(statement, console.text());                                                       \
    held.record(recorder)

namespace {

// The lesson's p, once it is declared: at one's head node, or at the node it points at.
struct HeldP {
    const std::list<int>* list = nullptr;
    const std::list<int>::iterator* p = nullptr;

    void record(Recorder& recorder) const
    {
        if (p == nullptr) {
            return;
        }
        const std::string node = *p == list->end() ? std::string() : recorder.name_at(&**p);
        recorder.iterators(std::vector<HeldIterator>(1, HeldIterator{"p", "one", node, true}));
    }
};

}  // namespace

void run_lesson(Recorder& recorder, Console& console, const std::vector<int>& num)
{
    const std::string count = decimal(static_cast<int>(num.size()));
    HeldP held;
    // The lesson's print_list, as the console does it, under the lesson's name.
    const auto print_list = [&console](std::list<int>& list, std::list<int>::iterator cursor) {
        console.print_list(list, cursor);
    };

    RUN(std::list<int> one);
    recorder.avoid(std::vector<std::string>(1, "p"));  // the lesson's iterator
    recorder.watch("one", one, one_letters);
    recorder.note(
        u8"创建空链表 one：还没有任何节点，begin() 等于 end()。O(1)。",
        "Creates the empty list one: it has no nodes yet, so begin() equals end(). O(1).");

    // The lesson's array, with these numbers in it.
    recorder.ran(num_statement(num), console.text());
    std::string all;
    for (std::size_t i = 0; i < num.size(); ++i) {
        all += (i == 0 ? "" : " ") + decimal(num[i]);
    }
    recorder.note(u8"数组 num 存放 " + count + u8" 个初始值：" + all +
                      u8"。它是普通数组，不是链表，所以这里没有它的节点。",
                  "The array num holds the starting values " + all +
                      ". It is a plain array, not a list, so it has no nodes here.");

    one.insert(one.begin(), num.begin(), num.end());
    recorder.ran("one.insert(one.begin(), num, num + " + count + ");", console.text());
    recorder.row("", "as built");
    const std::vector<std::string> made = names(one_now(recorder), false);
    recorder.note(
        u8"把 num 的 " + count + u8" 个值按顺序插入到 one 的开头（begin() 之前）：" +
            u8"每个值新建一个节点（" + zh_range(made) + u8"）并链接进来。每个节点 O(1)，共 O(n)。",
        "Inserts the values of num, in order, at the front of one (before begin()): a "
        "new node (" +
            en_range(made) + ") is made for each value and linked in. O(1) a node, O(n) in all.");

    RUN(std::list<int>::iterator p = one.end());
    held.list = &one;
    held.p = &p;
    held.record(recorder);
    recorder.note(u8"p 是链表的迭代器，这里指向 end()。print_list 用的是 p 的副本，"
                  u8"而且先把它设成 begin() 再用，所以 p 指向哪里都行。节点没有变化。",
                  "p is an iterator into the list, here at end(). print_list gets a copy of it and "
                  "sets that to begin() before using it, so where p points does not matter. The "
                  "nodes are unchanged.");

    RUN(print_list(one, p));
    recorder.operation("print");
    recorder.walk(one);
    note_print(recorder,
               u8"print_list 从第一个节点起沿着链接走到最后一个，输出每个元素和一个空格，只读不改。"
               u8"O(n)。输出：",
               "print_list walks the nodes from the first along their links, writing each element "
               "and a space; it only reads. O(n). It writes ");

    WRITES("std::cout << reverse_heading;", console.write(reverse_heading));
    recorder.operation("heading");
    recorder.note(u8"输出“倒转”这一步的标题，标题前后各有一个换行。链表不变。",
                  "Writes the heading of the reverse step, with a line feed before and after it. "
                  "The list is unchanged.");

    RUN(one.reverse());
    recorder.operation("reverse");
    recorder.row(reverse_heading, "reverse all elements");
    recorder.note(u8"reverse() 不复制、不移动任何元素，只把每个节点的前后两个指针对调："
                  u8"还是这些节点，顺序变成 " +
                      order(one_now(recorder)) + u8"。O(n)。",
                  "reverse() copies and moves no element: it swaps each node's two links, so the "
                  "same nodes now run " +
                      order(one_now(recorder)) + ". O(n).");

    RUN(print_list(one, p));
    recorder.operation("print");
    recorder.walk(one);
    note_print(recorder, u8"再打印一次：", "Prints the list again: ");

    RUN(one.sort());
    recorder.operation("sort");
    recorder.row(sort_heading, "sort ascending");
    note_sort(recorder);

    WRITES("std::cout << sort_heading;", console.write(sort_heading));
    recorder.operation("heading");
    recorder.note(u8"排序之后才输出这一步的标题；从输出上看不出先后。链表不变。",
                  "The heading of the sort comes after the sort; the output cannot show the order. "
                  "The list is unchanged.");

    // The console holds its own output-stream iterator: this statement writes nothing.
    recorder.ran("std::ostream_iterator<int> pp(std::cout, element_separator);", console.text());
    held.record(recorder);
    recorder.note(u8"pp 是绑定到 std::cout 的输出流迭代器，分隔符是一个空格："
                  u8"给它赋一个值，它就输出这个值和一个空格。链表不变。",
                  "pp is an output-stream iterator bound to std::cout with a space as its "
                  "delimiter: each value assigned to it is written, followed by a space. The list "
                  "is unchanged.");

    WRITES("std::copy(one.begin(), one.end(), pp);", console.copy(one.begin(), one.end()));
    recorder.operation("copy");
    note_print(recorder,
               u8"另一种打印方式：std::copy 把元素逐个赋给 pp，输出的字节和 print_list 的完全一样。"
               u8"O(n)。输出：",
               "The other way to print: std::copy assigns the elements to pp one by one, and the "
               "bytes are exactly those of print_list. O(n). It writes ");

    WRITES("std::cout << std::endl;", console.end_line());
    recorder.operation("endl");
    recorder.note(u8"std::endl 输出一个换行符，再刷新输出缓冲区。",
                  "std::endl writes a line break and flushes the output buffer.");

    RUN(std::list<int> two(2));
    recorder.watch("two", two, two_letters);
    recorder.row("", "two value-initialized elements");
    recorder.note(u8"创建链表 two，它有两个值初始化的元素，都是 0：两个新节点 x 和 y。O(n)。",
                  "Creates the list two with two value-initialized elements, both 0: two new "
                  "nodes, x and y. O(n).");

    WRITES("std::cout << splice_heading;", console.write(splice_heading));
    recorder.operation("heading");
    recorder.note(u8"输出“拼接”这一步的标题。链表不变。",
                  "Writes the heading of the splice step. The lists are unchanged.");

    RUN(one.splice(one.end(), two));
    recorder.operation("splice_all");
    recorder.row(splice_heading, "append all of two to one");
    recorder.note(u8"splice 把 two 的节点 x、y 整段接到 one 的末尾：只改几个指针，不复制元素，"
                  u8"也不新建节点，two 变成空链表。O(1)。",
                  "splice moves two's nodes x and y to the end of one: a few links change, no "
                  "element is copied and no node is made, and two is left empty. O(1).");

    WRITES("std::copy(one.begin(), one.end(), pp);", console.copy(one.begin(), one.end()));
    recorder.operation("copy");
    note_print(recorder, u8"打印拼接后的 one：", "Prints one after the splice: ");

    WRITES("std::cout << std::endl;", console.end_line());
    recorder.operation("endl");
    recorder.note(u8"换行并刷新。", "A line feed, and a flush.");

    WRITES("std::cout << unique_heading;", console.write(unique_heading));
    recorder.operation("heading");
    recorder.note(u8"输出“删除重复元素”的标题。链表不变。",
                  "Writes the heading of the unique step. The list is unchanged.");

    RUN(one.unique());
    recorder.operation("unique");
    recorder.row(unique_heading, "delete adjacent duplicates");
    note_unique(recorder);

    RUN(print_list(one, p));
    recorder.operation("print");
    recorder.walk(one);
    note_print(recorder, u8"打印：", "Prints ");

    WRITES("std::cout << std::endl;", console.end_line());
    recorder.operation("endl");
    recorder.note(u8"换行并刷新。", "A line feed, and a flush.");

    WRITES("std::cout << remove_heading;", console.write(remove_heading));
    recorder.operation("heading");
    recorder.note(u8"输出“删除为0的元素”的标题。链表不变。",
                  "Writes the heading of the remove step. The list is unchanged.");

    RUN(one.remove(0));
    recorder.operation("remove");
    recorder.row(remove_heading, "delete every 0");
    note_remove(recorder);

    RUN(print_list(one, p));
    recorder.operation("print");
    recorder.walk(one);
    note_print(recorder, u8"打印：", "Prints ");

    WRITES("std::cout << std::endl;", console.end_line());
    recorder.operation("endl");
    recorder.note(u8"换行并刷新。", "A line feed, and a flush.");

    WRITES("std::cout << clear_heading;", console.write(clear_heading));
    recorder.operation("heading");
    recorder.note(u8"输出“清空所有元素”的标题。链表不变。",
                  "Writes the heading of the clear step. The list is unchanged.");

    RUN(one.clear());
    recorder.operation("clear");
    recorder.row(clear_heading, "delete all elements");
    note_clear(recorder);

    RUN(print_list(one, p));
    recorder.operation("print");
    recorder.walk(one);
    note_print(recorder, u8"打印：", "Prints ");

    WRITES("const int status = finish_listing();", console.finish_listing());
    recorder.operation("flush");
    recorder.note(u8"finish_listing() 刷新输出，检查整个输出是否都已写出；写入失败时它在标准错误上"
                  u8"报告原因。",
                  "finish_listing() flushes the output and checks that all of it was written; a "
                  "failed write is reported on standard error.");

    // Not run: the pause would wait for a key. The page shows the prompt that Windows writes.
    recorder.ran("std::system(\"pause\");", console.text(), true);
    held.record(recorder);
    recorder.operation("pause");
    recorder.note(
        u8"调用系统命令 pause：Windows 显示“请按任意键继续. . .”，等你按键；"
        u8"Linux 的 shell 没有这个命令。随后 main 返回，two 和 one 连同它们的节点一起被销毁。",
        "Runs the system command pause: Windows shows its \"press any key\" prompt and waits; "
        "Linux shells have no such command. Then main returns, and two and one are destroyed "
        "with their nodes.");
}
