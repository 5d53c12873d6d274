#pragma once

#include <array>
#include <vector>

#include "structure/point.h"
#include "zarn/rng/rng.h"

// Which enemies a level gets and where they walk: kinds drawn from the
// level's mix, each with a patrol route from the level's patrol nodes,
// begun outside the room the player starts in. Only the level's patrol
// tables and the generator are read, so a level's plan can be written out
// by tools that make no enemies.
namespace structure {

// The mix's weights, in order: guard, trash can, floor robot, orb.
using EnemyMix = std::array<double, 4>;

enum class EnemyKind { Goon, Trashcan, Roomba, Orb };

// "goon", "trashcan", "roomba" or "orb".
const char* EnemyKindName(EnemyKind kind);

// The kind of one draw r in [0, 1): the first whose running sum of weights
// is above r x total; an orb when every weight is 0.
EnemyKind DrawEnemyKind(const EnemyMix& mix, double r);

// One enemy to be: its kind and its route in tiles (a floor robot's is its
// one node).
struct EnemyPlan {
    EnemyKind kind = EnemyKind::Goon;
    std::vector<Point> route;

    friend bool operator==(const EnemyPlan&, const EnemyPlan&) = default;
};

// numEnemy plans, drawn one after another: the kind, then its route. An
// enemy whose route comes back empty, or lies wholly in the start room, is
// left out with a WARN.
std::vector<EnemyPlan> PlanEnemies(int numEnemy, const EnemyMix& mix, zarn::rng::Source& random);

// The route begun at its first point outside the room the player starts
// in; empty when every point lies there.
std::vector<Point> AwayFromStart(std::vector<Point> route);

// A floor robot's node: one of all but the last node, drawn uniformly; one
// in the start room gives way to the next node outside it. Empty, with a
// WARN, when the level has fewer than two nodes.
std::vector<Point> RobotNode(zarn::rng::Source& random);

}  // namespace structure
