#pragma once

#include <vector>

#include "structure/exit_node.h"
#include "structure/room.h"

namespace structure {

// The exits of every room, in room order and each room's in its exit
// order, with partners set: first a minimum pairing that links rooms like a
// spanning tree and prefers short links between exits of equal width, then
// spare exits by equal width within MAXIMUM_DISTANCE, by distance within
// it, and finally any later free exit. An odd exit left over is joined,
// on its side only, to the nearest exit of another room, one of its own
// width if there is one, so that its room is never cut off.
//
// The candidate lists are built on one task per room; each list is sorted
// stably, so the result never depends on which task ran first.
std::vector<exitNode> findConnectionGraph(const std::vector<Room>& rooms);

}  // namespace structure
