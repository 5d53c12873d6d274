#pragma once

#include <iosfwd>
#include <vector>

#include "structure/point.h"
#include "zarn/rng/rng.h"

// The level's patrol nodes and the routes that enemies draw from them. Level
// generation fills the tables, room by room, before any enemy of the level
// exists; afterwards they are only read, from any task, without a lock.
namespace structure {

// One room's entry: the index in levelPNodes of the room's last node, and
// the room's patrol weight. The index is a running count from -1, so a room
// without nodes repeats the previous room's index (or has -1 when first);
// the getters skip such rooms.
struct PathNodeIndex {
    int Index = -1;
    int Weight = 0;

    friend bool operator==(const PathNodeIndex&, const PathNodeIndex&) = default;
};

// "[index weight]", as log lines show an entry.
std::ostream& operator<<(std::ostream& out, const PathNodeIndex& entry);

// Every patrol node of the level in cells, room by room.
extern std::vector<Point> levelPNodes;
// One entry per room, in the same room order.
extern std::vector<PathNodeIndex> pathNodeIndexes;
// Entry i is the sum of the patrol weights of rooms i to the last.
extern std::vector<double> cumulativeWeights;

// Rebuilds cumulativeWeights from pathNodeIndexes.
void SetCumulativeWeights();

// The node named by each room's entry, in room order.
std::vector<Point> GetUnshuffledRoomPatrol();

// GetUnshuffledRoomPatrol in a random cyclic order: no node keeps its place.
std::vector<Point> GetFirstPatrolForRooms(zarn::rng::Source& source);

// As many nodes as pointCount asks for, but no more than there are rooms
// with nodes: each the node of a room drawn on its own in proportion to the
// patrol weights, so rooms may repeat. Logs the nodes at WARN.
std::vector<Point> GetPatrolNodes(int pointCount, zarn::rng::Source& source);

// GetPatrolNodes of minNodes plus a random half of the nodes beyond it, or
// of every node when minNodes is not below their number.
std::vector<Point> GetPatrolNodesRandom(int minNodes, zarn::rng::Source& source);

// One node drawn uniformly from all but the last of levelPNodes; the only
// node when there is one. Without nodes it warns and gives an empty list.
std::vector<Point> GetRandomPatrolNode(zarn::rng::Source& source);

}  // namespace structure
