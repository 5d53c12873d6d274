/*
 * Builds and edits tree nodes. Every change to a node's entries also rewrites the matching slots
 * of its packed box copy, and a child's parent pointer is set when it is added. It also computes
 * covering boxes, finds a node's slot in its parent, and prints debug text.
 */
#include "rtree/node.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "rtree/box.h"

namespace rtree {

entry objectEntry(std::shared_ptr<Spatial> obj) {
    entry e;
    e.cover = obj->Bounds();
    e.obj = std::move(obj);
    return e;
}

entry childEntry(std::unique_ptr<node> child) {
    entry e;
    e.cover = computeBoundingBox(*child);
    e.child = std::move(child);
    return e;
}

void appendEntry(node& n, entry e) {
    // Checked before writing, because boxes has only kSlots slots.
    if (n.entries.size() >= PackedBoxes::kSlots) fail("rtree: node overfull");
    // The parent link is what getEntry follows.
    if (e.child) e.child->parent = &n;
    // The new entry's slot index is the entry count before the push.
    n.boxes.Set(n.entries.size(), e.cover);
    n.entries.push_back(std::move(e));
}

void setCover(node& n, std::size_t i, const Rect& cover) {
    n.entries[i].cover = cover;
    n.boxes.Set(i, cover);
}

void eraseEntry(node& n, std::size_t i) {
    n.entries.erase(n.entries.begin() + static_cast<std::ptrdiff_t>(i));
    // Each later entry has moved down one, so its packed slot is rewritten from i onward.
    for (; i < n.entries.size(); ++i) n.boxes.Set(i, n.entries[i].cover);
}

void fail(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    std::abort();
}

Rect computeBoundingBox(const node& n) {
    // An empty node gives Rect{} rather than a box from garbage values.
    if (n.entries.empty()) return Rect{};
    Rect r = n.entries.front().bb();
    for (std::size_t i = 1; i < n.entries.size(); ++i) enlarge(r, n.entries[i].bb());
    return r;
}

entry* getEntry(const node& n) {
    if (n.parent == nullptr) return nullptr;
    // A linear scan matching the child pointer; nodes hold at most kSlots entries.
    for (entry& e : n.parent->entries) {
        if (e.child.get() == &n) return &e;
    }
    return nullptr;
}

std::ostream& operator<<(std::ostream& os, const node& n) {
    os << "node{leaf: " << (n.leaf ? "true" : "false") << ", entries: [";
    for (std::size_t i = 0; i < n.entries.size(); ++i) {
        if (i > 0) os << ' ';
        os << n.entries[i];
    }
    return os << "]}";
}

std::ostream& operator<<(std::ostream& os, const entry& e) {
    os << "entry{bb: " << e.bb();
    if (e.child) return os << ", child: " << *e.child << '}';
    os << ", obj: ";
    if (e.obj) {
        // Objects are printed by address only, because Spatial offers no text form here.
        os << static_cast<const void*>(e.obj.get());
    } else {
        os << "<nil>";
    }
    return os << '}';
}

}  // namespace rtree
