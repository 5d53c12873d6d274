#pragma once

#include "structure/grid.h"
#include "tile/ids.h"

namespace structure {

// Floor that no tall door stands on: where exits are looked for and patrol
// nodes are drawn.
inline bool isEmptyFloor(const Tiles& tiles, int x, int y) {
    return inGrid(tiles[0], x, y) && tiles[0][x][y] == tile::Floor &&
           !(inGrid(tiles[1], x, y) && tiles[1][x][y] == tile::TallDoor);
}

}  // namespace structure
