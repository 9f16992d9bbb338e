// The picture of the nodes, docs/list_nodes.dot: a row for each recorded step that is marked as
// one, with the ghosts of every node destroyed since the row before.

#ifndef LIST_DEMO_PICTURE_H
#define LIST_DEMO_PICTURE_H

#include "recorder.h"

#include <ostream>
#include <vector>

// Writes the picture's Graphviz source.
void write_picture(const std::vector<Step>& steps, std::ostream& out);

#endif
