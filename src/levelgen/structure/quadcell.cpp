/*
 * Keeps the dirty flags of a quad tree consistent and reads them back out. addChild places a child
 * in a quadrant and sets its parent pointer, and the bubbling walks climb that pointer. setDirty
 * raises or clears flags along the chain of ancestors. GetDirtyLeaves and String walk down from a
 * node in the fixed child order top left, top right, bottom left, bottom right.
 */
#include "structure/quadcell.h"

#include <array>
#include <sstream>

#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// A prefix beyond this is a tree gone wrong; its text stops there.
constexpr std::size_t kMaxPrefix = 128;

std::array<const quadcell*, 4> Children(const quadcell& q) {
    return {q.topLeft.get(), q.topRight.get(), q.bottomLeft.get(), q.bottomRight.get()};
}

void CollectDirty(const quadcell* q, std::size_t count, std::vector<Point>& out) {
    // Clean branches are skipped because bubbling keeps a node clean only when nothing below it is
    // dirty; the walk also stops once count cells are gathered.
    if (q == nullptr || !q->dirty || out.size() >= count) return;
    const auto children = Children(*q);
    // A node without any children counts as a leaf.
    bool leaf = true;
    for (const auto* c : children) {
        if (c != nullptr) leaf = false;
    }
    if (leaf) {
        out.push_back(Point{q->x, q->y});
        return;
    }
    for (const auto* c : children) CollectDirty(c, count, out);
}

void Write(std::ostream& os, const quadcell* q, const std::string& prefix, bool last) {
    if (q == nullptr) return;
    // Each level lengthens the prefix, so this bounds the depth that gets written.
    if (prefix.size() > kMaxPrefix) {
        os << "CUTOFF\n";
        return;
    }
    os << prefix << (last ? "└──" : "├──") << (q->dirty ? "D:" : "C:") << q->x << ' ' << q->y << '\n';
    const std::string next = prefix + (last ? "    " : "│   ");
    const auto children = Children(*q);
    for (std::size_t i = 0; i < children.size(); ++i) Write(os, children[i], next, i + 1 == children.size());
}

}  // namespace

void quadcell::addChild(const std::shared_ptr<quadcell>& parent, const std::shared_ptr<quadcell>& child, int factor) {
    // With factor 2, a child at (5, 4) has 5 % 2 = 1 and 4 % 2 = 0, so it goes top right.
    const bool right = child->x % factor != 0;
    const bool bottom = child->y % factor != 0;
    std::shared_ptr<quadcell>& place =
        bottom ? (right ? parent->bottomRight : parent->bottomLeft) : (right ? parent->topRight : parent->topLeft);
    if (place) {
        const char* name = bottom ? (right ? "Overwritingbr " : "Overwritingbl ") : (right ? "Overwritingtr " : "Overwritingtl ");
        zarn::dlog::Error(name, factor, "parent", parent->x, parent->y, "for ", place->x, place->y, " with ", child->x,
                          child->y);
    }
    place = child;
    // The bubbling walks climb this pointer, so a child added any other way would never raise its
    // ancestors' flags.
    child->parent = parent.get();
}

void quadcell::setDirty(bool d) {
    if (d) {
        bubbleDirty();
    } else {
        bubbleClean();
    }
}

void quadcell::bubbleDirty() {
    // The walk stops at the first node that is already dirty, since its ancestors are dirty as
    // well.
    for (quadcell* q = this; q != nullptr && !q->dirty; q = q->parent) q->dirty = true;
}

void quadcell::bubbleClean() {
    for (quadcell* q = this; q != nullptr && q->dirty; q = q->parent) {
        // A node with a dirty child stays dirty, and so must its ancestors, so the walk ends
        // there.
        for (const auto* c : Children(*q)) {
            if (c != nullptr && c->dirty) return;
        }
        q->dirty = false;
    }
}

std::vector<Point> quadcell::GetDirtyLeaves(std::size_t count) const {
    std::vector<Point> out;
    CollectDirty(this, count, out);
    return out;
}

std::string quadcell::String() const {
    std::ostringstream os;
    Write(os, this, "", true);
    return os.str();
}

}  // namespace structure
