/*
 * Plans a level's enemies. PlanEnemies draws each enemy's kind, then builds its route with the
 * patrol helpers. AwayFromStart rotates each route so it begins outside the room holding the
 * player's start, which StartRoomNodes finds by walking pathNodeIndexes as consecutive spans of
 * levelPNodes. An empty route drops its enemy, so fewer than numEnemy plans can come back.
 */
#include "structure/enemy_plan.h"

#include <algorithm>
#include <utility>

#include "structure/level.h"
#include "structure/patrol.h"
#include "zarn/dlog/dlog.h"

namespace structure {
namespace {

// The patrol nodes of the room holding the player's start: each room's
// nodes run up to its entry's index.
std::vector<Point> StartRoomNodes() {
    // The start is held in pixels; dividing by the tile size and truncating gives its tile, e.g.
    // with a tile width of 32, x = 100 falls in tile 3.
    const Point start{static_cast<int>(PlayerStartX.load() / TileWidthf64),
                      static_cast<int>(PlayerStartY.load() / TileHeightf64)};
    int from = 0;
    const int count = static_cast<int>(levelPNodes.size());
    for (const auto& room : pathNodeIndexes) {
        // A span ends at the room's Index, clamped to the last node; from holds the previous
        // span's end, so Index entries 2 and 5 give spans 0-2 and 3-5.
        const int to = std::min(room.Index, count - 1);
        if (from <= to) {
            const auto first = levelPNodes.begin() + from;
            const auto last = levelPNodes.begin() + to + 1;
            if (std::find(first, last, start) != last) return {first, last};
        }
        from = std::max(from, to + 1);
    }
    // When no span holds the start, nothing is avoided and AwayFromStart returns a non-empty route
    // unchanged.
    return {};
}

}  // namespace

const char* EnemyKindName(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Goon:
            return "goon";
        case EnemyKind::Trashcan:
            return "trashcan";
        case EnemyKind::Roomba:
            return "roomba";
        case EnemyKind::Orb:
            return "orb";
    }
    return "orb";
}

EnemyKind DrawEnemyKind(const EnemyMix& mix, double r) {
    const double c0 = mix[0];
    const double c1 = c0 + mix[1];
    const double c2 = c1 + mix[2];
    // t scales r to the total weight; with weights {1, 1, 2, 0} and r = 0.6, t = 2.4 passes c0 = 1
    // and c1 = 2 but not c2 = 4, giving a Roomba. The tests are strict, so a t equal to a boundary
    // falls to the next kind.
    const double t = r * (c2 + mix[3]);
    if (c0 > t) return EnemyKind::Goon;
    if (c1 > t) return EnemyKind::Trashcan;
    if (c2 > t) return EnemyKind::Roomba;
    return EnemyKind::Orb;
}

std::vector<Point> AwayFromStart(std::vector<Point> route) {
    const auto avoid = StartRoomNodes();
    // Rotating to the first point outside the start room keeps the route's cyclic order.
    const auto outside = std::find_if(route.begin(), route.end(), [&](const Point& p) {
        return std::find(avoid.begin(), avoid.end(), p) == avoid.end();
    });
    if (outside == route.end()) return {};
    std::rotate(route.begin(), outside, route.end());
    return route;
}

std::vector<Point> RobotNode(zarn::rng::Source& random) {
    if (levelPNodes.size() < 2) {
        zarn::dlog::Warn("A floor robot needs two patrol nodes, the level has", levelPNodes.size());
        return {};
    }
    const auto drawn = GetRandomPatrolNode(random);
    if (drawn.empty()) return {};
    std::vector<Point> nodes = levelPNodes;
    // Starting the whole node list at the drawn node lets AwayFromStart step forward past
    // start-room nodes, wrapping to the list's front.
    std::rotate(nodes.begin(), std::find(nodes.begin(), nodes.end(), drawn.front()), nodes.end());
    auto route = AwayFromStart(std::move(nodes));
    // Only the first node outside the start room is kept.
    if (!route.empty()) route.resize(1);
    return route;
}

std::vector<EnemyPlan> PlanEnemies(int numEnemy, const EnemyMix& mix, zarn::rng::Source& random) {
    std::vector<EnemyPlan> plans;
    for (int i = 0; i < numEnemy; ++i) {
        EnemyPlan plan{DrawEnemyKind(mix, random.Float64()), {}};
        switch (plan.kind) {
            case EnemyKind::Goon:
                plan.route = AwayFromStart(GetPatrolNodesRandom(3, random));
                break;
            case EnemyKind::Trashcan:
                plan.route = AwayFromStart(GetPatrolNodes(2, random));
                break;
            case EnemyKind::Roomba:
                plan.route = RobotNode(random);
                break;
            case EnemyKind::Orb:
                plan.route = AwayFromStart(GetFirstPatrolForRooms(random));
                break;
        }
        if (plan.route.empty()) {
            zarn::dlog::Warn("An enemy has no patrol route outside the start room: it is left out");
            continue;
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace structure
