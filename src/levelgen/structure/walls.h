#pragma once

#include <array>
#include <vector>

#include "structure/level.h"

// Wall pieces around the floor of a level, and the corner points of its
// walls.
//
//   WallGrid walls = NewWallGrid(level);
//   markWalls(walls, level, x, y);   // after each floor cell is put down
//   AssignWalls(level, climate, walls);
//   AddWallCollision(level);         // wall_collision.h
namespace structure {

// Per neighbour offset of xyMods, whether the floor cell one step against
// that offset exists: flag k of an empty cell means floor at -xyMods[k].
using WallBools = std::array<bool, 8>;

// The wall flags of every cell, in the level's shape.
using WallGrid = std::vector<std::vector<WallBools>>;

// All flags clear.
WallGrid NewWallGrid(const Level& level);

// Records the floor put at (x, y) in the flags of its empty neighbours.
void markWalls(WallGrid& walls, const Level& level, int x, int y);

// A cell where a straight run of wall starts or ends. doubleX marks a cell
// that stands alone along its row (or ends two runs there), doubleY the
// same along its column.
struct CornerPoint {
    int X = 0;
    int Y = 0;
    bool doubleX = false;
    bool doubleY = false;

    friend bool operator==(const CornerPoint&, const CornerPoint&) = default;
};

// Gives every empty layer-0 cell beside floor its wall piece (and many a cap
// in layer 2, one row up), chosen by where the floor lies; returns the
// corner points of the walls.
std::vector<CornerPoint> AssignWalls(Level& level, int climate, const WallGrid& walls);

}  // namespace structure
