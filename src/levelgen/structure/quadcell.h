#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "structure/point.h"

// A quad tree of dirty flags over the floor cells of a level: a node is dirty
// while some leaf below it is, so the cells to draw are found without
// visiting clean branches.
//
// The tree is plain data: whoever shares it across tasks serialises the
// calls (the overlay holds one lock for all of them).
namespace structure {

struct quadcell {
    std::shared_ptr<quadcell> topLeft;
    std::shared_ptr<quadcell> topRight;
    std::shared_ptr<quadcell> bottomLeft;
    std::shared_ptr<quadcell> bottomRight;
    bool dirty = false;
    // Not owning: a parent holds its children.
    quadcell* parent = nullptr;
    // The node's place at its level of the tree; leaves hold a cell.
    int x = 0;
    int y = 0;

    // Puts child into the quadrant its coordinates modulo factor choose,
    // replacing (with an ERROR line) whatever was there.
    static void addChild(const std::shared_ptr<quadcell>& parent, const std::shared_ptr<quadcell>& child,
                         int factor);

    // true marks this node and its ancestors dirty; false cleans this node
    // and each ancestor left without a dirty child.
    void setDirty(bool d);
    void bubbleDirty();
    void bubbleClean();

    // The cells of the dirty leaves, top left, top right, bottom left,
    // bottom right first at every node; at most count of them.
    std::vector<Point> GetDirtyLeaves(std::size_t count) const;

    // One line per node, depth first, drawn as a tree: "└──D:3 4".
    std::string String() const;
};

}  // namespace structure
