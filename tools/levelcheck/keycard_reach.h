#pragma once

#include <cstdint>

#include "cell_grid.h"
#include "structure/point.h"

// Where a player who holds one keycard at a time can get. Setting the
// keycard at an encoder replaces the one held, so a door may be passable
// early in a level and barred later: the search runs over (cell, keycard
// held) and a cell counts as reached when any keycard reaches it.
//
//   levelcheck::KeycardMap map(width, height);
//   ... map.walkable, map.lock, map.encoders ...
//   auto reached = levelcheck::Reach(map, start, keycard);
namespace levelcheck {

struct KeycardMap {
    KeycardMap(int width, int height);

    // Wide, so that a cell next to one far out is asked about safely.
    bool InBounds(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    int width = 0;
    int height = 0;
    CellGrid<bool> walkable;
    // The lock of the door in the cell: 0 opens for anyone; -1 no door.
    CellGrid<int> lock;
    // The keycards that encoders usable from the cell set, keycard k as
    // bit k (a player holds keycards 0 to structure::MaxKeycard).
    CellGrid<std::uint8_t> encoders;
};

// The cells reached from start by a player who starts holding keycard.
// Nothing is reached from a start that is out of bounds or not walkable.
CellGrid<bool> Reach(const KeycardMap& map, structure::Point start, int keycard);

}  // namespace levelcheck
