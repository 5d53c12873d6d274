#include "rtree/rtree.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "rtree/box.h"
#include "rtree/node.h"
#include "rtree/split.h"

namespace rtree {

namespace {

// Room for the one entry a node holds briefly before it is split.
constexpr std::size_t nodeCapacity = Rtree::MaxChildren + 1;
static_assert(nodeCapacity == PackedBoxes::kSlots);

std::unique_ptr<node> newNode(bool leaf, int level) {
    auto n = std::make_unique<node>();
    n->leaf = leaf;
    n->level = level;
    n->entries.reserve(nodeCapacity);
    return n;
}

// The node at the given level whose box grows least to take e: then the
// smaller box, then the earlier entry.
node* chooseNode(node* n, const entry& e, int level) {
    const Rect& bb = e.bb();
    while (!n->leaf && n->level != level) {
        double best = std::numeric_limits<double>::max();
        const entry* chosen = nullptr;
        for (const entry& candidate : n->entries) {
            const Rect& box = candidate.cover;
            const double d = size(boundingBox(box, bb)) - size(box);
            if (chosen == nullptr || d < best || (d == best && size(box) < size(chosen->cover))) {
                best = d;
                chosen = &candidate;
            }
        }
        if (chosen == nullptr) break;
        n = chosen->child.get();
    }
    return n;
}

bool holds(const node& leaf, const Spatial& obj) {
    return std::any_of(leaf.entries.begin(), leaf.entries.end(),
                       [&](const entry& e) { return e.obj.get() == &obj; });
}

// The leaf that stores obj, looked for only under boxes that contain its box.
// A leaf is returned as it is; the caller checks that it holds obj.
node* findLeaf(node* n, const Spatial& obj, const Rect& bb) {
    if (n->leaf) return n;
    for (entry& e : n->entries) {
        if (!containsRect(e.cover, bb)) continue;
        node* found = findLeaf(e.child.get(), obj, bb);
        if (found != nullptr && holds(*found, obj)) return found;
    }
    return nullptr;
}

// Depth first, entries in order, until visit returns false; false then.
template <class Visit>
bool searchNode(const node& n, const PackedQuery& q, Visit& visit) {
    for (std::uint64_t hits = n.boxes.Overlapping(q, n.entries.size()); hits != 0; hits &= hits - 1) {
        const entry& e = n.entries[static_cast<std::size_t>(std::countr_zero(hits))];
        if (!(n.leaf ? visit(e.obj) : searchNode(*e.child, q, visit))) return false;
    }
    return true;
}

std::size_t slotOf(const node& n, const entry& e) { return static_cast<std::size_t>(&e - n.entries.data()); }

void refreshCover(node& n) {
    if (const entry* own = getEntry(n)) setCover(*n.parent, slotOf(*n.parent, *own), computeBoundingBox(n));
}

}  // namespace

Rtree::Rtree() : root(newNode(true, 1)) {}

Rtree::~Rtree() = default;

Rtree::Rtree(Rtree&& other) : Rtree() { *this = std::move(other); }

Rtree& Rtree::operator=(Rtree&& other) noexcept {
    std::swap(root, other.root);
    std::swap(size, other.size);
    std::swap(height, other.height);
    return *this;
}

Rtree NewRtree() { return Rtree(); }

void Rtree::Insert(std::shared_ptr<Spatial> obj) {
    if (!obj) return;
    insert(objectEntry(std::move(obj)), 1);
    ++size;
}

void Rtree::insert(entry e, int level) {
    node* leaf = chooseNode(root.get(), e, level);
    const Rect grownBy = e.bb();
    appendEntry(*leaf, std::move(e));
    std::unique_ptr<node> sibling;
    if (leaf->entries.size() > MaxChildren) sibling = split(*leaf, MinChildren);
    std::unique_ptr<node> splitRoot = adjustTree(leaf, std::move(sibling), grownBy);
    if (!splitRoot) return;

    ++height;
    std::unique_ptr<node> grown = newNode(false, height);
    appendEntry(*grown, childEntry(std::move(root)));
    appendEntry(*grown, childEntry(std::move(splitRoot)));
    root = std::move(grown);
}

// Walks from n to the root refitting boxes and hanging split-off halves in
// their parents; returns the half split off the root, if any.
//
// Everything below n gained exactly the box grownBy, so a node that was not
// split covers its old box enlarged by grownBy: that is the box
// computeBoundingBox gives, without reading every entry (at a leaf, every
// object) again. Split halves are measured afresh.
std::unique_ptr<node> Rtree::adjustTree(node* n, std::unique_ptr<node> nn, const Rect& grownBy) {
    while (n != root.get()) {
        node* parent = n->parent;
        if (!nn) {
            if (const entry* own = getEntry(*n)) setCover(*parent, slotOf(*parent, *own), boundingBox(own->cover, grownBy));
        } else {
            refreshCover(*n);
            appendEntry(*parent, childEntry(std::move(nn)));
            if (parent->entries.size() > MaxChildren) nn = split(*parent, MinChildren);
        }
        n = parent;
    }
    return nn;
}

bool Rtree::Delete(const Spatial& obj) {
    node* n = findLeaf(root.get(), obj, obj.Bounds());
    if (n == nullptr) return false;
    auto last = std::find_if(n->entries.rbegin(), n->entries.rend(),
                             [&](const entry& e) { return e.obj.get() == &obj; });
    if (last == n->entries.rend()) return false;
    eraseEntry(*n, static_cast<std::size_t>(std::distance(n->entries.begin(), std::next(last).base())));
    condenseTree(n);
    --size;

    // Repeated, because the root's only child may itself have a single child
    // when an underfull branch was dropped whole; leaving that chain would
    // end, once its last object goes, in an empty inner root that no insert
    // can descend.
    while (!root->leaf && root->entries.size() == 1) {
        std::unique_ptr<node> child = std::move(root->entries.front().child);
        child->parent = nullptr;
        root = std::move(child);
        --height;
    }
    return true;
}

// Takes underfull nodes off the path from n to the root and hangs each back
// in whole, at the height it had, so no object is inserted one by one.
void Rtree::condenseTree(node* n) {
    std::vector<std::unique_ptr<node>> removed;
    while (n != root.get()) {
        node* parent = n->parent;
        if (n->entries.size() < MinChildren) {
            auto& siblings = parent->entries;
            auto own = std::find_if(siblings.begin(), siblings.end(),
                                    [&](const entry& e) { return e.child.get() == n; });
            if (own == siblings.end()) fail("Failed to remove entry from parent");
            std::unique_ptr<node> orphan = std::move(own->child);
            eraseEntry(*parent, static_cast<std::size_t>(own - siblings.begin()));
            if (!orphan->entries.empty()) removed.push_back(std::move(orphan));
        } else {
            refreshCover(*n);
        }
        n = parent;
    }
    for (std::unique_ptr<node>& orphan : removed) {
        const int level = orphan->level + 1;
        insert(childEntry(std::move(orphan)), level);
    }
}

std::vector<std::shared_ptr<Spatial>> Rtree::SearchIntersect(const Rect& bb) const {
    // The hits are gathered first, so the list is allocated once at its final
    // size; the gathering list is the thread's own and keeps its room.
    thread_local std::vector<const std::shared_ptr<Spatial>*> hits;
    hits.clear();
    auto gather = [&](const std::shared_ptr<Spatial>& obj) {
        hits.push_back(&obj);
        return true;
    };
    searchNode(*root, PackedQuery(bb), gather);
    std::vector<std::shared_ptr<Spatial>> results;
    results.reserve(hits.size());
    for (const auto* obj : hits) results.push_back(*obj);
    return results;
}

bool Rtree::search(const Rect& bb, Visitor visit, void* context) const {
    auto call = [&](const std::shared_ptr<Spatial>& obj) { return visit(context, obj); };
    return searchNode(*root, PackedQuery(bb), call);
}

}  // namespace rtree
