#pragma once

#include <map>

#include "tile/tile.h"

namespace tile {

// What level generation puts in a cell of a template identifier: a copy of
// the empty prototype T, and W added to the cell's path weight.
struct TileType {
    TilePtr T;
    int W = 0;
};

// Identifier -> tile type, for the identifiers that need more than a plain
// picture. The prototypes have no picture until AssignRenderable; copy them,
// never use them in place.
const std::map<int, TileType>& TileTypes();

}  // namespace tile
