#pragma once

#include "cell_grid.h"
#include "structure/point.h"

// The enemies' floor split into the regions they walk within: the cells
// whose path weight is under the void's (a crawlspace is dear, not
// barred), each joined to its four neighbours of the same. Labelled once,
// they answer every patrol leg and every leg of every route at once.
//
//   levelcheck::EnemyRegions regions(level.weights);
//   if (!regions.Joined(from, to)) ...
namespace levelcheck {

class EnemyRegions {
public:
    // Over path weights; none (a hub's) is no floor.
    explicit EnemyRegions(const CellGrid<int>& weights);

    // Whether the cell, anywhere, is on the enemies' floor.
    bool Walkable(structure::Point p) const { return RegionOf(p) >= 0; }
    // Whether an enemy walks from one cell to the other without crossing
    // the void: both on the floor, in one region.
    bool Joined(structure::Point from, structure::Point to) const;

private:
    // The region of a cell, -1 off the floor.
    int RegionOf(structure::Point p) const;

    CellGrid<int> region_;
};

}  // namespace levelcheck
