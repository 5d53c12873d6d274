/*
 * Makes a level's enemies from their plans, choosing a factory for each plan's kind. OnRoute sets
 * a brain enemy on its route, stands it at the route's first point in tile coordinates, marks it
 * on the radar and stores its starting state. RobotAt places floor robots, which go into a
 * separate list. A kind that fails to build is logged and skipped, and a plan with an empty route
 * is skipped silently. The random source is shared by planning and by every factory.
 */
#include "characters/enemy_placement.h"

#include <utility>

#include "characters/goon.h"
#include "characters/orb.h"
#include "characters/trash_can.h"
#include "structure/patrol.h"
#include "zarn/dlog/dlog.h"

namespace characters {
namespace {

// Pixels per tile; route points are in tiles.
constexpr double kTile = 16;
constexpr zarn::render::Color kRadarWhite{255, 255, 255, 255};

void Mark(const zarn::physics::Vector& position, const std::shared_ptr<effects::RadarPoints>& radar) {
    // With no radar nothing is marked.
    if (radar) radar->Set(effects::RadarPoint::Of(position), kRadarWhite);
}

// An enemy on the brain at its route's first point: the body at
// (16x, 16y + bodyDy), the picture a tile above it.
template <class Kind>
std::shared_ptr<Enemy> OnRoute(zarn::Result<std::shared_ptr<Kind>> made, std::vector<structure::Point> route,
                               double bodyDy, int state, const PathWeights& weights,
                               const std::shared_ptr<effects::RadarPoints>& radar) {
    if (!made) {
        zarn::dlog::Warn("An enemy could not be made:", made.error().Message());
        return nullptr;
    }
    Kind& e = **made;
    // Taken before the route is moved away; the route must not be empty, which both callers
    // ensure.
    const structure::Point first = route.front();
    e.SetRoute(std::move(route), weights);
    // For a first point (3, 5) and bodyDy -16 the body stands at (48, 64) and the picture at (48,
    // 48).
    const double x = first.X * kTile;
    const double y = first.Y * kTile + bodyDy;
    e.SetPos(x, y);
    e.R->SetPos(x, y - kTile);
    Mark(e, radar);
    // The starting state is stored last, after the route and position are set.
    e.State.store(state);
    return *made;
}

std::shared_ptr<Roomba> RobotAt(const structure::Point& at, const std::shared_ptr<effects::RadarPoints>& radar,
                                zarn::rng::Source& random) {
    auto made = NewRoomba(random);
    if (!made) {
        zarn::dlog::Warn("A floor robot could not be made:", made.error().Message());
        return nullptr;
    }
    (*made)->ShiftPos(at.X * kTile, at.Y * kTile - kTile);
    Mark(**made, radar);
    return *made;
}

}  // namespace

PlacedEnemies PlaceEnemies(const std::vector<structure::EnemyPlan>& plans, const PathWeights& weights,
                           const std::shared_ptr<effects::RadarPoints>& radar, zarn::rng::Source& random) {
    PlacedEnemies placed;
    for (const structure::EnemyPlan& plan : plans) {
        // Every kind needs at least one point, so an empty route is skipped without a warning.
        if (plan.route.empty()) continue;
        std::shared_ptr<Enemy> e;
        switch (plan.kind) {
            case structure::EnemyKind::Goon:
                // The route is copied here, because OnRoute takes it by value and the plans stay
                // const.
                e = OnRoute(NewGoon(random), plan.route, -kTile, StatePatrol, weights, radar);
                break;
            case structure::EnemyKind::Roomba:
                // A robot leaves e null, so it never reaches the enemies list.
                if (auto r = RobotAt(plan.route.front(), radar, random)) placed.robots.push_back(std::move(r));
                break;
            case structure::EnemyKind::Trashcan:
                e = OnRoute(NewTrashcan(random), plan.route, -kTile, StateWander, weights, radar);
                break;
            case structure::EnemyKind::Orb:
                e = OnRoute(NewOrb(random), plan.route, 0, StatePatrol, weights, radar);
                break;
        }
        if (e) placed.enemies.push_back(std::move(e));
    }
    return placed;
}

PlacedEnemies PlaceStartingEnemies(int numEnemy, const structure::EnemyMix& mix, const PathWeights& weights,
                                   const std::shared_ptr<effects::RadarPoints>& radar, zarn::rng::Source& random) {
    // All planning draws are taken from random before any factory draws from it.
    return PlaceEnemies(structure::PlanEnemies(numEnemy, mix, random), weights, radar, random);
}

std::shared_ptr<Enemy> PlaceSweepGoon(const PathWeights& weights, const std::shared_ptr<effects::RadarPoints>& radar,
                                      zarn::rng::Source& random) {
    auto route = structure::AwayFromStart(structure::GetUnshuffledRoomPatrol());
    // An empty route would leave OnRoute no first point, so it stops here.
    if (route.empty()) {
        zarn::dlog::Warn("A sweeping guard has no room to sweep");
        return nullptr;
    }
    return OnRoute(NewGoon(random), std::move(route), -kTile, StatePatrol, weights, radar);
}

}  // namespace characters
