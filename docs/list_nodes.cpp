// Draws the lesson from a real run. main runs the statements of the lesson's main (src/main.cpp),
// in the same order, on real lists, with the lesson's own print_list, and records after each one
// what the program has written so far and which nodes the lists hold. A node is known by its
// element's address, which stays with the node for its whole life, so the records show which nodes
// a statement moves and which it destroys.
//
//   list_nodes           writes the Graphviz source of the picture, docs/list_nodes.dot: a row
//                        after each container operation
//   list_nodes --steps   reads the lesson's source (src/main.cpp) on standard input and writes the
//                        step data of the page docs/lesson.html (JSON): one step a statement, each
//                        with the line that holds it, and fails when a statement is not there in
//                        the same order, or the source has a statement that is not run here

#include "print_list.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lesson's headings, as UTF-8 here: the picture and the page show them decoded, as a code page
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
const char no_heading[] = "";

// Stands in for the lesson's finish_listing, which flushes and reports a failed write.
int finish_listing()
{
    std::cout.flush();
    return std::cout.fail() ? 1 : 0;
}

// Text for a Graphviz HTML-like label.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A JSON string. A "<" before "/" or "!" is escaped too, so that the text can stand inside the
// page's <script> element.
std::string json(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool ends_script =
            c == '<' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '!');
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        }
        else if (c == '\n') {
            out += "\\n";
        }
        else if (byte < 0x20 || ends_script) {
            out += "\\u00";
            out += hex[byte >> 4U];
            out += hex[byte & 0xFU];
        }
        else {
            out += c;
        }
    }
    return out + "\"";
}

// A source line as the preprocessor spells a statement: without its comment, its spaces runs of
// one, none at either end.
std::string as_statement(const std::string& line)
{
    const std::string code = line.substr(0, line.find("//"));
    std::string out;
    std::istringstream words(code);
    std::string word;
    while (words >> word) {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

// A list node, known by the address of the element it holds.
struct Node {
    const int* address;
    std::string name;
    int value;
    std::size_t list;  // the watched list it was first seen in, which gives its colour
};
// A node as one step shows it: in a list, or as the ghost of a node that the step destroyed, in
// the place where it stood.
struct Shown {
    const Node* node;
    bool ghost;
};
// One list after one step: its nodes from the head, ghosts among them.
struct Line {
    std::string list_name;
    std::vector<Shown> nodes;
};
struct Step {
    std::string code;  // the statement, as the preprocessor spells it
    std::string zh;    // what it did to the nodes, and what it cost
    std::string en;
    std::string console;  // all that the statements have written so far
    bool paused;          // the statement hands "pause" to the command interpreter
    std::vector<Line> lines;
};
// A row of the picture: the lists after a container operation, with the ghosts of the nodes
// destroyed since the row before.
struct Row {
    std::string heading;  // as the program prints it, or empty where it prints none
    std::string meaning;
    std::string call;
    std::vector<Line> lines;
};

// The steps of the run, one after each statement, each showing every list that it watches, and
// the rows of the picture. What the statements write to std::cout is kept, not printed.
class Lesson {
  public:
    Lesson() : real_cout_(std::cout.rdbuf(console_.rdbuf()))
    {
    }
    ~Lesson()
    {
        stop();
    }
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    // Ends the recording: std::cout writes to standard output again.
    void stop()
    {
        std::cout.rdbuf(real_cout_);
    }

    // From now on, every step shows list under its name, the last one too. Its nodes are named,
    // when first seen, by the letters from first_letter on, and drawn in the next of the lists'
    // colours.
    void watch(const std::string& name, const std::list<int>& list, char first_letter)
    {
        watched_.push_back(Watched{name, &list, first_letter, 0});
        if (!steps_.empty()) {
            steps_.back().lines.push_back(as_it_is(watched_.size() - 1));
        }
    }

    // What the next statement does to the nodes and what it costs, in Chinese and in English.
    void says(const std::string& zh, const std::string& en)
    {
        zh_ = zh;
        en_ = en;
    }

    // Records the statement that has just run, with the lists as they are now. A node that was in
    // a list at the last step and is in none now has been destroyed: it is shown once more, as a
    // ghost, after the node that stood before it. (A node made by the same statement at the same
    // address would pass for the old one.)
    void ran(const std::string& code, bool paused = false)
    {
        std::vector<Line> lines;
        std::set<const int*> alive;
        for (std::size_t i = 0; i < watched_.size(); ++i) {
            lines.push_back(as_it_is(i));
            for (const Shown& shown : lines.back().nodes) {
                alive.insert(shown.node->address);
            }
        }
        const std::vector<Line> last = steps_.empty() ? std::vector<Line>() : steps_.back().lines;
        // Lists are only ever added at the end, so the last step's lines come in the same order.
        for (std::size_t i = 0; i < last.size(); ++i) {
            std::vector<Shown>& nodes = lines[i].nodes;
            std::vector<Shown>::iterator place = nodes.begin();  // after the last one seen
            for (const Shown& before : last[i].nodes) {
                if (before.ghost) {
                    continue;
                }
                const std::vector<Shown>::iterator now =
                    std::find_if(nodes.begin(), nodes.end(), [&before](const Shown& shown) {
                        return shown.node == before.node;
                    });
                if (alive.count(before.node->address) == 0) {
                    place = nodes.insert(place, Shown{before.node, true}) + 1;
                    // The address may be reused by a node made later: that one is a new node.
                    names_.erase(before.node->address);
                }
                else if (now != nodes.end()) {
                    place = now + 1;
                }
            }
        }
        console_.flush();
        steps_.push_back(Step{code, zh_, en_, console_.str(), paused, lines});
        zh_.clear();
        en_.clear();
    }

    // Makes the last step a row of the picture.
    void row(const std::string& heading, const std::string& meaning)
    {
        const Step& step = steps_.back();
        Row drawn{strip_line_feeds(heading), meaning, step.code, step.lines};
        drawn.call.erase(drawn.call.size() - 1);  // its ";"
        // The live nodes, then every ghost since the last row: linked to nothing, they would make
        // the links cross over them if they stood in their places.
        for (Line& line : drawn.lines) {
            line.nodes.erase(std::remove_if(line.nodes.begin(), line.nodes.end(),
                                            [](const Shown& shown) { return shown.ghost; }),
                             line.nodes.end());
        }
        for (std::size_t s = rows_from_; s < steps_.size(); ++s) {
            for (std::size_t i = 0; i < steps_[s].lines.size(); ++i) {
                for (const Shown& shown : steps_[s].lines[i].nodes) {
                    if (shown.ghost) {
                        drawn.lines[i].nodes.push_back(shown);
                    }
                }
            }
        }
        rows_.push_back(drawn);
        rows_from_ = steps_.size();
    }

    // The page's steps, each with the line of source that holds its statement. Returns false, with
    // the reason on standard error, when the source does not hold the statements in this order,
    // or holds a statement between them that is not one of them.
    bool write_steps(std::istream& source, std::ostream& out) const
    {
        std::vector<std::size_t> at;
        if (!find_statements(source, at)) {
            return false;
        }
        out << "{\"steps\": [";
        for (std::size_t s = 0; s < steps_.size(); ++s) {
            out << (s == 0 ? "\n" : ",\n");
            write_step(out, steps_[s], at[s]);
        }
        out << "\n]}\n";
        return true;
    }

    void write_picture(std::ostream& out) const
    {
        out << "// Written by list_nodes.cpp from a real run: change that, not this.\n"
               "digraph list_nodes {\n"
               "    graph [rankdir=TB, newrank=true, nodesep=0.25, ranksep=0.3, labeljust=l,\n"
               "           fontname=\"Noto Sans CJK SC\", fontsize=13];\n"
               "    node [shape=box, style=\"rounded,filled\", fontname=\"Noto Sans CJK SC\",\n"
               "          fontsize=12, width=0.5, height=0.45, fixedsize=true];\n"
               "    edge [dir=both, arrowsize=0.5, color=\"#555555\"];\n";
        std::string column;  // the list names of every row, one below the other
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const Row& drawn = rows_[r];
            out << "\n    subgraph cluster_" << r << " {\n"
                << "        style=rounded; color=\"#999999\";\n"
                << "        label=<";
            if (!drawn.heading.empty()) {
                // No-break spaces: a browser drops plain ones at the edge of the bold text.
                out << "<b>" << escaped(drawn.heading) << "</b>&#160;&#160;";
            }
            out << escaped(drawn.meaning) << R"(<br align="left"/><font face="monospace">)"
                << escaped(drawn.call) << "</font><br align=\"left\"/>>;\n";
            for (const Line& line : drawn.lines) {
                const std::string id = "r" + std::to_string(r) + "_" + line.list_name;
                out << "        " << id << " [label=\"" << line.list_name
                    << "\", shape=plaintext, style=\"\", group=names];\n";
                column += (column.empty() ? "" : " -> ") + id;
                std::vector<std::string> ids(1, id);
                bool empty = true;
                for (const Shown& shown : line.nodes) {
                    const Node& node = *shown.node;
                    ids.push_back(id + "_" + node.name);
                    out << "        " << ids.back() << " [label=\"" << node.value << " "
                        << node.name << "\", ";
                    if (shown.ghost) {
                        out << R"(style="rounded,dashed", color="#aaaaaa", fontcolor="#aaaaaa")";
                    }
                    else {
                        out << "fillcolor=\"" << colours[node.list % 2].fill << "\", color=\""
                            << colours[node.list % 2].line << "\"";
                        empty = false;
                    }
                    out << "];\n";
                }
                if (empty) {
                    ids.insert(ids.begin() + 1, id + "_empty");
                    out << "        " << ids[1] << " [label=\"(empty)\", shape=plaintext, "
                        << "style=\"\", fontcolor=\"#777777\", width=0.8];\n";
                }
                write_links(out, line, ids);
                out << "        {rank=same;";
                for (const std::string& each : ids) {
                    out << " " << each << ";";
                }
                out << "}\n";
            }
            out << "    }\n";
        }
        out << "\n    // The rows in order, top to bottom, their list names in one column.\n"
            << "    " << column << " [style=invis];\n"
            << "}\n";
    }

  private:
    struct Watched {
        std::string name;
        const std::list<int>* list;
        char first_letter;
        int named;  // how many of its nodes have been named
    };
    struct Colour {
        const char* fill;
        const char* line;
    };
    static constexpr Colour colours[2] = {{"#dbe8f7", "#3b6ea5"}, {"#f9d7a7", "#c0792b"}};

    // Sets at to the line of each step's statement, from 1.
    bool find_statements(std::istream& source, std::vector<std::size_t>& at) const
    {
        std::vector<std::string> lines;
        for (std::string line; std::getline(source, line);) {
            lines.push_back(as_statement(line));  // which drops a CR before the LF too
        }
        std::size_t next = 0;
        for (const Step& step : steps_) {
            std::size_t found = next;
            while (found < lines.size() && lines[found] != step.code) {
                ++found;
            }
            if (found == lines.size()) {
                std::cerr << "list_nodes: the lesson's source has no statement `" << step.code
                          << "` after line " << next << ": it is missing, changed or moved\n";
                return false;
            }
            for (std::size_t between = next; !at.empty() && between < found; ++between) {
                if (!lines[between].empty()) {
                    std::cerr << "list_nodes: line " << between + 1 << " of the lesson's source, `"
                              << lines[between]
                              << "`, is not among the statements that this program runs\n";
                    return false;
                }
            }
            at.push_back(found + 1);
            next = found + 1;
        }
        return true;
    }

    static void write_step(std::ostream& out, const Step& step, std::size_t line_number)
    {
        out << "{\"line\": " << line_number << ", \"code\": " << json(step.code)
            << ",\n \"lists\": [";
        for (std::size_t i = 0; i < step.lines.size(); ++i) {
            const Line& line = step.lines[i];
            out << (i == 0 ? "" : ", ") << "{\"name\": " << json(line.list_name)
                << ", \"nodes\": [";
            for (std::size_t n = 0; n < line.nodes.size(); ++n) {
                const Shown& shown = line.nodes[n];
                out << (n == 0 ? "" : ", ") << "{\"node\": " << json(shown.node->name)
                    << ", \"value\": " << shown.node->value
                    << (shown.ghost ? ", \"ghost\": true}" : "}");
            }
            out << "]}";
        }
        out << "],\n \"console\": " << json(step.console);
        if (step.paused) {
            out << ", \"pause\": true";
        }
        out << ",\n \"zh\": " << json(step.zh) << ",\n \"en\": " << json(step.en) << "}";
    }

    static std::string strip_line_feeds(std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text;
    }

    // The watched list i as it is now, each node named.
    Line as_it_is(std::size_t i)
    {
        Line line{watched_[i].name, {}};
        for (const int& element : *watched_[i].list) {
            line.nodes.push_back(Shown{known(&element, i), false});
        }
        return line;
    }

    // The node at this address, named now if it has not been seen before.
    const Node* known(const int* address, std::size_t list)
    {
        const std::map<const int*, const Node*>::const_iterator found = names_.find(address);
        if (found != names_.end()) {
            return found->second;
        }
        Watched& watched = watched_[list];
        std::string name(1, static_cast<char>(watched.first_letter + watched.named));
        ++watched.named;
        nodes_.push_back(Node{address, name, *address, list});
        names_[address] = &nodes_.back();
        return &nodes_.back();
    }

    // The list's name points at its first node, and each node is linked both ways to the next one
    // in the list. Ghosts, last in the line, are linked to nothing: an invisible edge only keeps
    // each in its place.
    static void write_links(std::ostream& out, const Line& line,
                            const std::vector<std::string>& ids)
    {
        const std::size_t first = ids.size() - line.nodes.size();  // ids[first] is nodes[0]
        for (std::size_t i = 1; i < ids.size(); ++i) {
            out << "        " << ids[i - 1] << " -> " << ids[i];
            if (i < first || line.nodes[i - first].ghost) {
                out << " [style=invis]";
            }
            else if (i == 1) {
                out << " [dir=forward, style=dashed, arrowhead=none]";
            }
            out << ";\n";
        }
    }

    std::ostringstream console_;
    std::streambuf* real_cout_;
    std::string zh_;
    std::string en_;
    std::vector<Watched> watched_;
    std::list<Node> nodes_;  // a list, so that the pointers to its nodes stay valid
    std::map<const int*, const Node*> names_;
    std::vector<Step> steps_;
    std::vector<Row> rows_;
    std::size_t rows_from_ = 0;  // the first step after the last row
};

}  // namespace

// Runs a statement of the lesson, then records it as the preprocessor spells it. Each stands in
// main's own block, as in the lesson, so that what it declares lives on.
#define RUN(...)                                                                                   \
    __VA_ARGS__;                                                                                   \
    lesson.ran(#__VA_ARGS__ ";")

int main(int argc, char* argv[])
{
    const bool steps = argc == 2 && std::string(argv[1]) == "--steps";
    Lesson lesson;

    lesson.says(u8"创建空链表 one：还没有任何节点，begin() 等于 end()。O(1)。",
                "Creates the empty list one: it has no nodes yet, so begin() equals end(). O(1).");
    RUN(std::list<int> one);
    lesson.watch("one", one, 'a');

    lesson.says(u8"数组 num 存放六个初始值 0 到 5。它是普通数组，不是链表，所以这里没有它的节点。",
                "The array num holds the six starting values 0 to 5. It is a plain array, not a "
                "list, so it has no nodes here.");
    RUN(int num[] = {0, 1, 2, 3, 4, 5});

    lesson.says(u8"把 num 的六个值依次插入到 begin() 之前：每个值新建一个节点（a 到 f）并链接进来。"
                u8"每个节点 O(1)，共 O(n)。",
                "Inserts the six values of num before begin(): a new node (a to f) is made for "
                "each value and linked in. O(1) a node, O(n) in all.");
    RUN(one.insert(one.begin(), num, num + 6));
    lesson.row(no_heading, "as built");

    lesson.says(u8"p 是链表的迭代器，这里指向 end()。print_list 用的是 p 的副本，"
                u8"而且先把它设成 begin() 再用，所以 p 指向哪里都行。节点没有变化。",
                "p is an iterator into the list, here at end(). print_list gets a copy of it and "
                "sets that to begin() before using it, so where p points does not matter. The "
                "nodes are unchanged.");
    RUN(std::list<int>::iterator p = one.end());

    lesson.says(u8"print_list 从头结点起沿着指针走到尾，输出每个元素和一个空格。它只读不改，"
                u8"节点不变。O(n)。",
                "print_list walks the nodes from the head along their links, writing each element "
                "and one space. It only reads: the nodes are unchanged. O(n).");
    RUN(print_list(one, p));

    lesson.says(u8"输出“倒转”这一步的标题，标题前后各有一个换行。链表不变。",
                "Writes the heading of the reverse step, with a line feed before and after it. "
                "The list is unchanged.");
    RUN(std::cout << reverse_heading);

    lesson.says(u8"reverse() 不复制、不移动任何元素，只把每个节点的前后两个指针对调："
                u8"还是这六个节点，顺序变成 f e d c b a。O(n)。",
                "reverse() copies and moves no element: it swaps each node's two links, so the "
                "same six nodes now run f e d c b a. O(n).");
    RUN(one.reverse());
    lesson.row(reverse_heading, "reverse all elements");

    lesson.says(u8"再打印一次：5 4 3 2 1 0。节点不变。",
                "Prints the list again: 5 4 3 2 1 0. The nodes are unchanged.");
    RUN(print_list(one, p));

    lesson.says(u8"sort() 是链表自己的稳定排序（归并排序），只重新链接节点，元素留在原来的节点里："
                u8"顺序回到 a b c d e f。std::sort 要求随机访问迭代器，不能用于链表。O(n log n)。",
                "sort() is the list's own stable merge sort: it only relinks the nodes, and each "
                "element stays in its node, so they run a b c d e f again. std::sort needs "
                "random access, which a list lacks. O(n log n).");
    RUN(one.sort());
    lesson.row(sort_heading, "sort ascending");

    lesson.says(u8"排序之后才输出这一步的标题；从输出上看不出先后。链表不变。",
                "The heading of the sort comes after the sort; the output cannot show the order. "
                "The list is unchanged.");
    RUN(std::cout << sort_heading);

    lesson.says(u8"pp 是绑定到 std::cout 的输出流迭代器，分隔符是一个空格："
                u8"给它赋一个值，它就输出这个值和一个空格。链表不变。",
                "pp is an output-stream iterator bound to std::cout with a space as its "
                "delimiter: each value assigned to it is written, followed by a space. The list "
                "is unchanged.");
    RUN(std::ostream_iterator<int> pp(std::cout, element_separator));

    lesson.says(
        u8"另一种打印方式：std::copy 把元素逐个赋给 pp，输出的字节和 print_list 的完全一样。"
        u8"O(n)。",
        "The other way to print: std::copy assigns the elements to pp one by one, and the "
        "bytes are exactly those of print_list. O(n).");
    RUN(std::copy(one.begin(), one.end(), pp));

    lesson.says(u8"std::endl 输出一个换行，并刷新输出缓冲区。",
                "std::endl writes a line feed and flushes the stream.");
    RUN(std::cout << std::endl);

    lesson.says(u8"创建链表 two，它有两个值初始化的元素，都是 0：两个新节点 x 和 y。O(n)。",
                "Creates the list two with two value-initialized elements, both 0: two new nodes, "
                "x and y. O(n).");
    RUN(std::list<int> two(2));
    lesson.watch("two", two, 'x');
    lesson.row(no_heading, "two value-initialized elements");

    lesson.says(u8"输出“拼接”这一步的标题。链表不变。",
                "Writes the heading of the splice step. The lists are unchanged.");
    RUN(std::cout << splice_heading);

    lesson.says(u8"splice 把 two 的节点 x、y 整段接到 one 的末尾：只改几个指针，不复制元素，"
                u8"也不新建节点，two 变成空链表。O(1)。",
                "splice moves two's nodes x and y to the end of one: a few links change, no "
                "element is copied and no node is made, and two is left empty. O(1).");
    RUN(one.splice(one.end(), two));
    lesson.row(splice_heading, "append all of two to one");

    lesson.says(u8"打印拼接后的 one：0 1 2 3 4 5 0 0。",
                "Prints one after the splice: 0 1 2 3 4 5 0 0.");
    RUN(std::copy(one.begin(), one.end(), pp));

    lesson.says(u8"换行并刷新。", "A line feed, and a flush.");
    RUN(std::cout << std::endl);

    lesson.says(u8"输出“删除重复元素”的标题。链表不变。",
                "Writes the heading of the unique step. The list is unchanged.");
    RUN(std::cout << unique_heading);

    lesson.says(u8"unique() 只删除相邻的重复元素：末尾两个相邻的 0 只留第一个，节点 y 被销毁"
                u8"（虚线框）；开头的 0（节点 a）旁边没有相等的元素，保留下来。O(n)。",
                "unique() drops only adjacent equal elements: of the two 0s at the end the first "
                "stays and node y is destroyed (dashed); the 0 at the front (node a) has no equal "
                "neighbour and stays. O(n).");
    RUN(one.unique());
    lesson.row(unique_heading, "delete adjacent duplicates");

    lesson.says(u8"打印：0 1 2 3 4 5 0。被销毁的节点 y 已经不在了。",
                "Prints 0 1 2 3 4 5 0. The destroyed node y is gone.");
    RUN(print_list(one, p));

    lesson.says(u8"换行并刷新。", "A line feed, and a flush.");
    RUN(std::cout << std::endl);

    lesson.says(u8"输出“删除为0的元素”的标题。链表不变。",
                "Writes the heading of the remove step. The list is unchanged.");
    RUN(std::cout << remove_heading);

    lesson.says(u8"remove(0) 删除所有等于 0 的元素：节点 a 和 x 被销毁，其余节点不动。O(n)。",
                "remove(0) erases every element equal to 0: nodes a and x are destroyed, and the "
                "other nodes stay where they are. O(n).");
    RUN(one.remove(0));
    lesson.row(remove_heading, "delete every 0");

    lesson.says(u8"打印：1 2 3 4 5。", "Prints 1 2 3 4 5.");
    RUN(print_list(one, p));

    lesson.says(u8"换行并刷新。", "A line feed, and a flush.");
    RUN(std::cout << std::endl);

    lesson.says(u8"输出“清空所有元素”的标题。链表不变。",
                "Writes the heading of the clear step. The list is unchanged.");
    RUN(std::cout << clear_heading);

    lesson.says(u8"clear() 销毁剩下的全部节点（b 到 f），one 变成空链表。O(n)。",
                "clear() destroys every node that is left (b to f): one is empty. O(n).");
    RUN(one.clear());
    lesson.row(clear_heading, "delete all elements");

    lesson.says(u8"链表是空的，print_list 什么也不输出。",
                "The list is empty: print_list writes nothing.");
    RUN(print_list(one, p));

    lesson.says(u8"finish_listing() 刷新输出，检查十六行是否都已写出；写入失败时它在标准错误上"
                u8"报告原因。",
                "finish_listing() flushes the output and checks that all sixteen lines were "
                "written; a failed write is reported on standard error.");
    RUN(const int status = finish_listing());
    static_cast<void>(status);

    // Not run: the pause would wait for a key. The page shows the prompt that Windows writes.
    lesson.says(
        u8"请命令解释器执行 pause。Windows 显示“请按任意键继续. . .”，等你按键；"
        u8"Linux 的 shell 没有这个命令。随后 main 返回，two 和 one 连同它们的节点一起销毁。",
        "Hands \"pause\" to the command interpreter. Windows shows its \"press any key\" "
        "prompt and waits; Linux shells have no such command. Then main returns, and "
        "two and one are destroyed with their nodes.");
    lesson.ran("std::system(\"pause\");", true);

    lesson.stop();
    if (steps) {
        return lesson.write_steps(std::cin, std::cout) ? 0 : 1;
    }
    lesson.write_picture(std::cout);
    return 0;
}
