/*
 * Shared steps for room builders: a bounded random integer, a room built from a tile grid and its
 * exits, and joining node lists.
 */
#include "structure/room_making.h"

#include <utility>

#include "structure/exits.h"

namespace structure {

int rnd(zarn::rng::Source& source, int n) { return static_cast<int>(source.Intn(n)); }

Room walledRoom(Tiles tiles, std::vector<Rect> exits) {
    // The border pass reads the exits before they are moved into the room, because the move leaves
    // the local vector empty.
    Room room;
    room.Tiles = std::move(tiles);
    surroundWithWalls(room.Tiles, exits);
    room.Exit = std::move(exits);
    room.PatrolWeight = 1;
    return room;
}

void appendNodes(std::vector<Point>& nodes, const std::vector<Point>& more) {
    nodes.insert(nodes.end(), more.begin(), more.end());
}

}  // namespace structure
