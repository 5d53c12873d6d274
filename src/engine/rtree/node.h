#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include "rtree/packed.h"
#include "rtree/rect.h"
#include "rtree/spatial.h"

namespace rtree {

struct node;

// One slot of a node. At a leaf it holds an object and the object's box as it
// was when inserted; above the leaves it owns a child and the box that covers
// it. Keeping every box in the slot lets a search scan a node's boxes in one
// pass over contiguous memory instead of chasing a pointer per object. An
// object's box must not change while it is in the tree (callers delete, move,
// and insert again), so the copy never goes stale.
struct entry {
    Rect cover{};
    std::unique_ptr<node> child;
    std::shared_ptr<Spatial> obj;

    const Rect& bb() const { return cover; }
};

// Entries and their boxes change only through appendEntry, setCover and
// eraseEntry, which keep the packed copy of the boxes that searches read in
// step with the entries.
struct node {
    node* parent = nullptr;
    bool leaf = true;
    std::vector<entry> entries;
    int level = 1;
    PackedBoxes boxes;
};

// The entry that carries an object, under a copy of the object's box.
entry objectEntry(std::shared_ptr<Spatial> obj);
// The entry that carries a subtree, under its covering box.
entry childEntry(std::unique_ptr<node> child);

// Adds e to n, making n the parent of e's child. A node already holding
// PackedBoxes::kSlots entries is a broken tree: fatal.
void appendEntry(node& n, entry e);

// Entry i of n is held under cover from now on.
void setCover(node& n, std::size_t i, const Rect& cover);

// Removes entry i of n; the later entries move up one.
void eraseEntry(node& n, std::size_t i);

// Says what is wrong on stderr and ends the process: a tree that lost track
// of its nodes cannot be repaired, and going on would lose objects without a
// word.
[[noreturn]] void fail(const char* message);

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
