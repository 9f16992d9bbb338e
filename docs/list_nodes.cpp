// Draws list_nodes.dot, the source of the picture list_nodes.svg, from a real run: main makes the
// lesson's lists and calls, in the lesson's order, and after each step draws a row of the nodes
// that the lists hold now. A node is known by its element's address, which stays with the node
// for its whole life, so the picture shows which nodes a step moves and which it destroys.
// Writes the Graphviz source to standard output.

#include <cstddef>
#include <iostream>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The program's headings, as UTF-8 this time: Graphviz reads UTF-8. The "0" of the remove
// heading is a literal of its own, since "\xBA0" would be one escape.
const char reverse_heading[] = "\xE5\x80\x92\xE8\xBD\xAC\xE6\x89\x80\xE6\x9C\x89\xE5\x85\x83"
                               "\xE7\xB4\xA0";  // 倒转所有元素
const char sort_heading[] = "\xE6\x8C\x89\xE5\x8D\x87\xE5\xBA\x8F\xE6\x8E\x92\xE5\x88\x97\xE6\x89"
                            "\x80\xE6\x9C\x89\xE5\x85\x83\xE7\xB4\xA0";  // 按升序排列所有元素
const char splice_heading[] =  // 将list two的所有元素添加到one的后面
    "\xE5\xB0\x86"
    "list two\xE7\x9A\x84\xE6\x89\x80\xE6\x9C\x89\xE5\x85\x83\xE7\xB4\xA0\xE6\xB7\xBB\xE5\x8A\xA0"
    "\xE5\x88\xB0"
    "one\xE7\x9A\x84\xE5\x90\x8E\xE9\x9D\xA2";
const char unique_heading[] = "\xE5\x88\xA0\xE9\x99\xA4\xE9\x87\x8D\xE5\xA4\x8D\xE5\x85\x83\xE7"
                              "\xB4\xA0";  // 删除重复元素
const char remove_heading[] = "\xE5\x88\xA0\xE9\x99\xA4\xE4\xB8\xBA"
                              "0"
                              "\xE7\x9A\x84\xE5\x85\x83\xE7\xB4\xA0";  // 删除为0的元素
const char clear_heading[] = "\xE6\xB8\x85\xE7\xA9\xBA\xE6\x89\x80\xE6\x9C\x89\xE5\x85\x83\xE7"
                             "\xB4\xA0";  // 清空所有元素
const char no_heading[] = "";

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

// A list node, known by the address of the element it holds.
struct Node {
    const int* address;
    std::string name;
    int value;
    std::size_t list;  // the watched list it was first seen in, which gives its colour
};
// A node as one row shows it: in a list, or as the ghost of a node that the step destroyed.
struct Shown {
    const Node* node;
    bool ghost;
};
// One list in one row: its live nodes in list order, then its ghosts.
struct Line {
    std::string list_name;
    std::vector<Shown> nodes;
};
struct Row {
    std::string heading;  // as the program prints it, or empty where it prints none
    std::string meaning;
    std::string call;
    std::vector<Line> lines;
};

// The rows of the picture, one after each step, each showing every list that it watches.
class Picture {
  public:
    // From now on, every row shows list under its name. Its nodes are named, when first seen, by
    // the letters from first_letter on, and drawn in the next of the lists' colours.
    void watch(const std::string& name, const std::list<int>& list, char first_letter)
    {
        watched_.push_back(Watched{name, &list, first_letter, 0});
    }

    // Draws the lists as they are now. A node that was in a list at the last row and is in none
    // now has been destroyed: it is drawn once more, as a ghost, after the nodes of the list that
    // held it. (A node made by the same step at the same address would pass for the old one.)
    void row(const std::string& heading, const std::string& meaning, const std::string& call)
    {
        std::vector<Line> lines;
        std::set<const int*> alive;
        for (std::size_t i = 0; i < watched_.size(); ++i) {
            Line line{watched_[i].name, {}};
            for (const int& element : *watched_[i].list) {
                line.nodes.push_back(Shown{known(&element, i), false});
                alive.insert(&element);
            }
            lines.push_back(line);
        }
        // The last row's lines, in the same order: lists are only ever added at the end.
        for (std::size_t i = 0; i < previous_.size(); ++i) {
            for (const Shown& shown : previous_[i].nodes) {
                if (!shown.ghost && alive.count(shown.node->address) == 0) {
                    lines[i].nodes.push_back(Shown{shown.node, true});
                    // The address may be reused by a node made later: that one is a new node.
                    names_.erase(shown.node->address);
                }
            }
        }
        rows_.push_back(Row{heading, meaning, call, lines});
        previous_ = lines;
    }

    void write(std::ostream& out) const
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

    std::vector<Watched> watched_;
    std::list<Node> nodes_;  // a list, so that the pointers to its nodes stay valid
    std::map<const int*, const Node*> names_;
    std::vector<Line> previous_;
    std::vector<Row> rows_;
};

}  // namespace

int main()
{
    Picture picture;

    std::list<int> one;
    int num[] = {0, 1, 2, 3, 4, 5};
    one.insert(one.begin(), num, num + 6);
    picture.watch("one", one, 'a');
    picture.row(no_heading, "as built", "one.insert(one.begin(), num, num + 6)");

    one.reverse();
    picture.row(reverse_heading, "reverse all elements", "one.reverse()");

    one.sort();
    picture.row(sort_heading, "sort ascending", "one.sort()");

    std::list<int> two(2);
    picture.watch("two", two, 'x');
    picture.row(no_heading, "two value-initialized elements", "std::list<int> two(2)");

    one.splice(one.end(), two);
    picture.row(splice_heading, "append all of two to one", "one.splice(one.end(), two)");

    one.unique();
    picture.row(unique_heading, "delete adjacent duplicates", "one.unique()");

    one.remove(0);
    picture.row(remove_heading, "delete every 0", "one.remove(0)");

    one.clear();
    picture.row(clear_heading, "delete all elements", "one.clear()");

    picture.write(std::cout);
    return 0;
}
