#pragma once

#include <memory>
#include <vector>

#include "characters/enemy.h"
#include "characters/enemy_brain.h"
#include "characters/floor_robot.h"
#include "effects/radar.h"
#include "structure/enemy_plan.h"
#include "zarn/rng/rng.h"

// A level's enemies made from their plan (structure/enemy_plan.h): each
// standing at its route's first point, walking its route on the level's
// path weights, marked white on the radar. Every draw comes from the
// scene's generator.
//
//   auto placed = PlaceStartingEnemies(12, {4, 2, 1, 1}, weights, radar, random);
//   level.enemies = placed.enemies;
namespace characters {

struct PlacedEnemies {
    // Those on the brain, in the order placed: guards, trash cans, orbs.
    std::vector<std::shared_ptr<Enemy>> enemies;
    // Floor robots have no brain and are kept apart.
    std::vector<std::shared_ptr<Roomba>> robots;
};

// The enemies of the plans, in order. One that cannot be made is left out
// with a WARN.
PlacedEnemies PlaceEnemies(const std::vector<structure::EnemyPlan>& plans, const PathWeights& weights,
                           const std::shared_ptr<effects::RadarPoints>& radar, zarn::rng::Source& random);

// Plans numEnemy enemies, then makes them: every plan is drawn before the
// first enemy draws for itself (a rifle's numbers).
PlacedEnemies PlaceStartingEnemies(int numEnemy, const structure::EnemyMix& mix, const PathWeights& weights,
                                   const std::shared_ptr<effects::RadarPoints>& radar, zarn::rng::Source& random);

// A guard that sweeps the rooms in order, for the end of the level's time;
// none, with a WARN, when it cannot be made or has nowhere to go.
std::shared_ptr<Enemy> PlaceSweepGoon(const PathWeights& weights, const std::shared_ptr<effects::RadarPoints>& radar,
                                      zarn::rng::Source& random);

}  // namespace characters
