/*
 * Builds and inspects the slots of rtree nodes. objectEntry and childEntry fill an entry's box
 * from an object or a subtree, appendEntry links a child back to its new node, and getEntry
 * follows that link to find the slot again.
 */
#include "rtree/node.h"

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
    // The box is taken before child is moved into the slot, while child still points at the node.
    e.cover = computeBoundingBox(*child);
    e.child = std::move(child);
    return e;
}

void appendEntry(node& n, entry e) {
    if (e.child) e.child->parent = &n;
    n.entries.push_back(std::move(e));
}

Rect computeBoundingBox(const node& n) {
    if (n.entries.empty()) return Rect{};
    // Growing from the first entry's box rather than from the zero box keeps the origin out of the
    // result.
    Rect r = n.entries.front().bb();
    for (std::size_t i = 1; i < n.entries.size(); ++i) enlarge(r, n.entries[i].bb());
    return r;
}

entry* getEntry(const node& n) {
    if (n.parent == nullptr) return nullptr;
    for (entry& e : n.parent->entries) {
        // The slot is found by comparing node addresses.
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
        os << static_cast<const void*>(e.obj.get());
    } else {
        os << "<nil>";
    }
    return os << '}';
}

}  // namespace rtree
