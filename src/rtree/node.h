#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "rtree/rect.h"
#include "rtree/spatial.h"

namespace rtree {

struct node;

// One slot of a node. At a leaf it holds an object and points at the object's
// own box; above the leaves it owns a child and the box that covers it.
struct entry {
    // The box of a leaf entry lives in its object; holding a pointer keeps
    // inserts from copying boxes and stays valid while entries move between
    // nodes.
    const Rect* objBox = nullptr;
    // The tree's own box around child, kept in the slot so that searches read
    // inner boxes without chasing pointers.
    Rect cover{};
    std::unique_ptr<node> child;
    std::shared_ptr<Spatial> obj;

    const Rect& bb() const { return objBox != nullptr ? *objBox : cover; }
};

struct node {
    node* parent = nullptr;
    bool leaf = true;
    std::vector<entry> entries;
    int level = 1;
};

// The entry that carries an object, under the object's own box.
entry objectEntry(std::shared_ptr<Spatial> obj);
// The entry that carries a subtree, under its covering box.
entry childEntry(std::unique_ptr<node> child);

// Adds e to n, making n the parent of e's child.
void appendEntry(node& n, entry e);

// The box covering every entry of n; the all-zero box when n is empty.
Rect computeBoundingBox(const node& n);

// The entry of n's parent that holds n; null for the root or when the parent
// does not list n.
entry* getEntry(const node& n);

// Debugging text: "node{leaf: %v, entries: %v}", "entry{bb: %v, child: %v}"
// and "entry{bb: %v, obj: %v}", objects shown by address.
std::ostream& operator<<(std::ostream& os, const node& n);
std::ostream& operator<<(std::ostream& os, const entry& e);

}  // namespace rtree
