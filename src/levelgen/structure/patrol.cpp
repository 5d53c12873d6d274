/*
 * Keeps the level's patrol tables as globals and draws enemy routes from them. Each room entry in
 * pathNodeIndexes names a node in levelPNodes, and hasOwnNode decides which rooms count. The
 * getters build routes from those rooms' nodes, either by shuffling them or by weighted draws.
 * GetPatrolNodes reuses cumulativeWeights only when that table lines up with the rooms, so
 * SetCumulativeWeights must run after the entries are filled.
 */
#include "structure/patrol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>

#include "zarn/alg/choose.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

std::vector<Point> levelPNodes;
std::vector<PathNodeIndex> pathNodeIndexes;
std::vector<double> cumulativeWeights;

std::ostream& operator<<(std::ostream& out, const PathNodeIndex& entry) {
    return out << '[' << entry.Index << ' ' << entry.Weight << ']';
}

namespace {

// A room has nodes of its own when its entry names a node and does not
// repeat the previous room's entry.
bool hasOwnNode(std::size_t room) {
    const int index = pathNodeIndexes[room].Index;
    // An index outside levelPNodes, including the -1 of leading rooms without nodes, means no
    // node, so roomNode can index without checks.
    if (index < 0 || static_cast<std::size_t>(index) >= levelPNodes.size()) return false;
    return room == 0 || index != pathNodeIndexes[room - 1].Index;
}

// Called only for rooms that hasOwnNode accepted, which keeps the index in range.
Point roomNode(std::size_t room) { return levelPNodes[static_cast<std::size_t>(pathNodeIndexes[room].Index)]; }

}  // namespace

void SetCumulativeWeights() {
    cumulativeWeights.assign(pathNodeIndexes.size(), 0);
    double sum = 0;
    // Walks from the last room down so each entry sums its own weight and all later ones; weights
    // 1, 2, 3 give 6, 5, 3.
    for (std::size_t i = pathNodeIndexes.size(); i-- > 0;) {
        sum += pathNodeIndexes[i].Weight;
        cumulativeWeights[i] = sum;
    }
}

std::vector<Point> GetUnshuffledRoomPatrol() {
    dlog::Verb(pathNodeIndexes, levelPNodes);
    std::vector<Point> nodes;
    for (std::size_t i = 0; i < pathNodeIndexes.size(); ++i) {
        dlog::Verb("Getting first patrol point for ", i, " of ", pathNodeIndexes.size());
        if (hasOwnNode(i)) nodes.push_back(roomNode(i));
    }
    return nodes;
}

std::vector<Point> GetFirstPatrolForRooms(zarn::rng::Source& source) {
    std::vector<Point> nodes = GetUnshuffledRoomPatrol();
    // j is drawn below i, never i itself: every node leaves its place.
    for (std::size_t i = nodes.size(); i-- > 1;) {
        std::swap(nodes[i], nodes[static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(i)))]);
    }
    return nodes;
}

std::vector<Point> GetPatrolNodes(int pointCount, zarn::rng::Source& source) {
    std::vector<std::size_t> rooms;
    std::vector<double> weights;
    for (std::size_t i = 0; i < pathNodeIndexes.size(); ++i) {
        if (!hasOwnNode(i)) continue;
        rooms.push_back(i);
        weights.push_back(pathNodeIndexes[i].Weight);
    }
    // The level's table serves when it covers every room; rooms without
    // nodes take no part in the draw.
    const bool tableCoversRooms =
        rooms.size() == pathNodeIndexes.size() && cumulativeWeights.size() == rooms.size();
    // The chosen index is mapped back through rooms, so the level's table is only used when it has
    // exactly one entry per room with a node.
    const std::vector<double> remaining = tableCoversRooms ? cumulativeWeights : zarn::alg::RemainingSums(weights);

    // A negative pointCount gives no draws; otherwise the count is capped by the rooms with nodes,
    // though draws may repeat a room.
    const auto count = std::min<std::int64_t>(pointCount, static_cast<std::int64_t>(rooms.size()));
    std::vector<Point> nodes;
    for (std::int64_t k = 0; k < count; ++k) {
        nodes.push_back(roomNode(rooms[static_cast<std::size_t>(zarn::alg::CumWeightedChooseOne(remaining, source))]));
    }
    dlog::Warn("outNodes", nodes);
    return nodes;
}

std::vector<Point> GetPatrolNodesRandom(int minNodes, zarn::rng::Source& source) {
    const auto n = static_cast<std::int64_t>(levelPNodes.size());
    if (minNodes >= n) return GetPatrolNodes(static_cast<int>(n), source);
    const std::int64_t r = source.Intn(n - minNodes);
    // With 10 nodes and minNodes 4, r comes from Intn(6) and is halved before being added to 4.
    return GetPatrolNodes(static_cast<int>(minNodes + r / 2), source);
}

std::vector<Point> GetRandomPatrolNode(zarn::rng::Source& source) {
    const auto n = static_cast<std::int64_t>(levelPNodes.size());
    if (n == 0) {
        dlog::Warn("No patrol node to choose from");
        return {};
    }
    // A single node is returned directly, since the draw below is over n - 1 places.
    if (n == 1) return {levelPNodes[0]};
    return {levelPNodes[static_cast<std::size_t>(source.Intn(n - 1))]};
}

}  // namespace structure
