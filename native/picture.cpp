#include "picture.h"

#include <algorithm>
#include <string>

namespace {

// A row of the picture: the lists after a container operation, with the ghosts of the nodes
// destroyed since the row before.
struct Row {
    std::string heading;  // as the program prints it, or empty where it prints none
    std::string meaning;
    std::string call;
    std::vector<ListState> lists;
};

struct Colour {
    const char* fill;
    const char* line;
};
const Colour colours[2] = {{"#dbe8f7", "#3b6ea5"}, {"#f9d7a7", "#c0792b"}};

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
        case '\n':
            break;  // the headings' line feeds
        default:
            out += c;
        }
    }
    return out;
}

std::vector<Row> rows_of(const std::vector<Step>& steps)
{
    std::vector<Row> rows;
    std::size_t from = 0;  // the first step after the last row
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        if (!step.row) {
            continue;
        }
        Row drawn{step.heading, step.meaning, step.code.substr(0, step.code.size() - 1),
                  step.lists};
        // The live nodes, then every ghost since the last row: linked to nothing, they would make
        // the links cross over them if they stood in their places.
        for (ListState& line : drawn.lists) {
            line.nodes.erase(std::remove_if(line.nodes.begin(), line.nodes.end(),
                                            [](const Shown& shown) { return shown.ghost; }),
                             line.nodes.end());
        }
        for (std::size_t before = from; before <= s; ++before) {
            for (std::size_t i = 0; i < steps[before].lists.size(); ++i) {
                for (const Shown& shown : steps[before].lists[i].nodes) {
                    if (shown.ghost) {
                        drawn.lists[i].nodes.push_back(shown);
                    }
                }
            }
        }
        rows.push_back(drawn);
        from = s + 1;
    }
    return rows;
}

// The list's name points at its first node, and each node is linked both ways to the next one in
// the list. Ghosts, last in the line, are linked to nothing: an invisible edge only keeps each in
// its place.
void write_links(std::ostream& out, const ListState& line, const std::vector<std::string>& ids)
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

}  // namespace

void write_picture(const std::vector<Step>& steps, std::ostream& out)
{
    out << "// Written by native/list_nodes from a real run: change that, not this.\n"
           "digraph list_nodes {\n"
           "    graph [rankdir=TB, newrank=true, nodesep=0.25, ranksep=0.3, labeljust=l,\n"
           "           fontname=\"Noto Sans CJK SC\", fontsize=13];\n"
           "    node [shape=box, style=\"rounded,filled\", fontname=\"Noto Sans CJK SC\",\n"
           "          fontsize=12, width=0.5, height=0.45, fixedsize=true];\n"
           "    edge [dir=both, arrowsize=0.5, color=\"#555555\"];\n";
    std::string column;  // the list names of every row, one below the other
    const std::vector<Row> rows = rows_of(steps);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& drawn = rows[r];
        out << "\n    subgraph cluster_" << r << " {\n"
            << "        style=rounded; color=\"#999999\";\n"
            << "        label=<";
        if (!drawn.heading.empty()) {
            // No-break spaces: a browser drops plain ones at the edge of the bold text.
            out << "<b>" << escaped(drawn.heading) << "</b>&#160;&#160;";
        }
        out << escaped(drawn.meaning) << R"(<br align="left"/><font face="monospace">)"
            << escaped(drawn.call) << "</font><br align=\"left\"/>>;\n";
        for (const ListState& line : drawn.lists) {
            const std::string id = "r" + std::to_string(r) + "_" + line.list_name;
            out << "        " << id << " [label=\"" << line.list_name
                << "\", shape=plaintext, style=\"\", group=names];\n";
            column += (column.empty() ? "" : " -> ") + id;
            std::vector<std::string> ids(1, id);
            bool empty = true;
            for (const Shown& shown : line.nodes) {
                const Node& node = *shown.node;
                ids.push_back(id + "_" + node.name);
                out << "        " << ids.back() << " [label=\"" << shown.value << " " << node.name
                    << "\", ";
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
