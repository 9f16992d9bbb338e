#include "recorder.h"

#include <algorithm>
#include <iterator>

void Recorder::watch(const std::string& name, const std::list<int>& list,
                     const std::string& letters)
{
    watched_.push_back(Watched{name, &list, letters, 0});
    if (!steps_.empty()) {
        steps_.back().lists.push_back(as_it_is(watched_.size() - 1));
    }
}

void Recorder::ran(const std::string& code, const std::string& console, bool paused)
{
    std::vector<ListState> lists;
    std::vector<const int*> alive;
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        lists.push_back(as_it_is(i));
        std::transform(lists.back().nodes.begin(), lists.back().nodes.end(),
                       std::back_inserter(alive),
                       [](const Shown& shown) { return shown.node->address; });
    }
    const std::vector<ListState> last =
        steps_.empty() ? std::vector<ListState>() : steps_.back().lists;
    // Lists are only ever added at the end, so the last step's lists come in the same order.
    for (std::size_t i = 0; i < last.size(); ++i) {
        std::vector<Shown>& nodes = lists[i].nodes;
        std::vector<Shown>::iterator place = nodes.begin();  // after the last one seen
        for (const Shown& before : last[i].nodes) {
            if (before.ghost) {
                continue;
            }
            const std::vector<Shown>::iterator now =
                std::find_if(nodes.begin(), nodes.end(),
                             [&before](const Shown& shown) { return shown.node == before.node; });
            if (std::find(alive.begin(), alive.end(), before.node->address) == alive.end()) {
                place = nodes.insert(place, Shown{before.node, before.value, true}) + 1;
                // The address may be reused by a node made later: that one is a new node.
                live_.erase(std::find(live_.begin(), live_.end(), before.node));
            }
            else if (now != nodes.end()) {
                place = now + 1;
            }
        }
    }
    Step step;
    step.code = code;
    step.console = console;
    step.paused = paused;
    step.lists = lists;
    steps_.push_back(step);
}

void Recorder::note(const std::string& zh, const std::string& en)
{
    steps_.back().zh = zh;
    steps_.back().en = en;
}

void Recorder::operation(const std::string& name)
{
    steps_.back().operation = name;
}

void Recorder::iterators(const std::vector<HeldIterator>& held)
{
    steps_.back().iterators = held;
}

void Recorder::at_source(int line, const std::vector<int>& passes,
                         const std::vector<IntShown>& ints)
{
    Step& step = steps_.back();
    step.source_line = line;
    step.passes = passes;
    step.ints = ints;
}

void Recorder::walk(const std::list<int>& list)
{
    Step& step = steps_.back();
    for (const Watched& each : watched_) {
        if (each.list == &list) {
            step.walk_list = each.name;
        }
    }
    step.walk.clear();
    std::list<int>::const_iterator cursor;
    for (cursor = list.begin(); cursor != list.end(); ++cursor) {
        step.walk.push_back(WalkStop{name_at(&*cursor), decimal(*cursor) + " "});
    }
    step.walk.push_back(WalkStop{"", ""});
}

void Recorder::row(const std::string& heading, const std::string& meaning)
{
    steps_.back().row = true;
    steps_.back().heading = heading;
    steps_.back().meaning = meaning;
}

// The watched list i as it is now, each node named.
ListState Recorder::as_it_is(std::size_t watched)
{
    ListState line{watched_[watched].name, {}};
    for (const int& element : *watched_[watched].list) {
        line.nodes.push_back(Shown{known(&element, watched), element, false});
    }
    return line;
}

std::string Recorder::name_at(const int* address) const
{
    const std::vector<const Node*>::const_iterator found =
        std::find_if(live_.begin(), live_.end(),
                     [address](const Node* node) { return node->address == address; });
    return found == live_.end() ? std::string() : (*found)->name;
}

void Recorder::avoid(const std::vector<std::string>& names)
{
    avoided_.insert(avoided_.end(), names.begin(), names.end());
}

// The node at this address, named now if it has not been seen before.
const Node* Recorder::known(const int* address, std::size_t watched)
{
    const std::vector<const Node*>::const_iterator found =
        std::find_if(live_.begin(), live_.end(),
                     [address](const Node* node) { return node->address == address; });
    if (found != live_.end()) {
        return *found;
    }
    Watched& list = watched_[watched];
    std::string name;
    do {
        const std::size_t named = static_cast<std::size_t>(list.named++);
        const std::size_t round = named / list.letters.size();
        name.assign(1, list.letters[named % list.letters.size()]);
        if (round > 0) {
            name += decimal(static_cast<int>(round));
        }
    } while (std::find(avoided_.begin(), avoided_.end(), name) != avoided_.end());
    nodes_.push_back(Node{address, name, watched});
    live_.push_back(&nodes_.back());
    return &nodes_.back();
}

namespace {

// One link of list number list: the next or the prev of a node, or of the list's head node (node
// null), and the node it points at, or the head node (to null). A link never leaves its list.
struct Link {
    const Node* node;
    std::size_t list;
    bool next;
    const Node* to;
};

// The links of each list's live nodes and head node, round the circle.
std::vector<Link> links_of(const std::vector<ListState>& lists)
{
    std::vector<Link> links;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::vector<const Node*> circle(1, nullptr);  // the head node first
        for (const Shown& shown : lists[i].nodes) {
            if (!shown.ghost) {
                circle.push_back(shown.node);
            }
        }
        for (std::size_t k = 0; k < circle.size(); ++k) {
            const Node* next = circle[(k + 1) % circle.size()];
            const Node* prev = circle[(k + circle.size() - 1) % circle.size()];
            links.push_back(Link{circle[k], i, true, next});
            links.push_back(Link{circle[k], i, false, prev});
        }
    }
    return links;
}

bool same_owner(const Link& a, const Link& b)
{
    return a.node == b.node && a.next == b.next && (a.node != nullptr || a.list == b.list);
}

bool same_target(const Link& a, const Link& b)
{
    return a.to == b.to && (a.to != nullptr || a.list == b.list);
}

// The live nodes of lists.
std::vector<const Shown*> live_nodes(const std::vector<ListState>& lists)
{
    std::vector<const Shown*> live;
    for (const ListState& line : lists) {
        for (const Shown& shown : line.nodes) {
            if (!shown.ghost) {
                live.push_back(&shown);
            }
        }
    }
    return live;
}

// The nodes a statement made and destroyed and the values it wrote into nodes, from the nodes
// that were live before it.
void count_nodes(const std::vector<const Shown*>& was, const std::vector<ListState>& after,
                 Cost& out)
{
    for (const ListState& line : after) {
        for (const Shown& shown : line.nodes) {
            const std::vector<const Shown*>::const_iterator old =
                std::find_if(was.begin(), was.end(),
                             [&shown](const Shown* each) { return each->node == shown.node; });
            if (shown.ghost) {
                ++out.destroyed;
            }
            else if (old == was.end()) {
                ++out.made;
                ++out.copied;
            }
            else if ((*old)->value != shown.value) {
                ++out.copied;
            }
        }
    }
}

}  // namespace

Cost cost(const std::vector<ListState>& before, const std::vector<ListState>& after)
{
    Cost out;
    count_nodes(live_nodes(before), after, out);
    const std::vector<Link> then = links_of(before);
    for (const Link& link : links_of(after)) {
        const std::vector<Link>::const_iterator old = std::find_if(
            then.begin(), then.end(), [&link](const Link& each) { return same_owner(each, link); });
        if (old == then.end() || !same_target(*old, link)) {
            ++out.links;
            out.changed.push_back(after[link.list].list_name + " " +
                                  (link.node == nullptr ? std::string("end") : link.node->name) +
                                  (link.next ? " next" : " prev"));
        }
    }
    return out;
}

std::string decimal(int value)
{
    // Digits from the last, as unsigned, so that the most negative int has a magnitude too.
    unsigned int magnitude =
        value < 0 ? 0U - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    std::string digits;
    do {
        digits += static_cast<char>('0' + magnitude % 10U);
        magnitude /= 10U;
    } while (magnitude != 0U);
    if (value < 0) {
        digits += '-';
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}
