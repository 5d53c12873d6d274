/*
 * Tests starting-enemy placement on a level built by StartLevel, which every test calls first.
 * EnemyPlacementGame supplies the checks: Weights hands the stage's path weights to the placers,
 * Walkable and InStartRoom judge tiles against those weights and the rooms, and Place runs one
 * seeded placement and records each result's kind, route and position. Two runs with the same seed
 * can then be compared as plain vectors.
 */
#include "characters/enemy_placement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "characters/orb.h"
#include "structure/astar.h"
#include "structure/patrol.h"
#include "structure/level.h"
#include "structure/level_drawing.h"
#include "support/level_actor.h"
#include "zarn/rng/rng.h"

namespace characters {
namespace {

using zarn::testsupport::LevelActorTest;

class EnemyPlacementGame : public LevelActorTest {
protected:
    // The placers get a shared, read-only grid built from the stage's weights.
    PathWeights Weights() const { return std::make_shared<const structure::Grid>(Stage().made.pathWeights); }

    bool Walkable(const structure::Point& p) const {
        const auto& w = Stage().made.pathWeights;
        // A tile is walkable only if it lies inside the grid and weighs less than VoidWeight; the
        // grid is indexed [X][Y].
        return structure::inGrid(w, p.X, p.Y) && w[p.X][p.Y] < structure::VoidWeight;
    }

    bool InStartRoom(const structure::Point& p) const {
        for (const auto& room : Stage().made.rooms) {
            if (!room.LevelStart || room.Tiles.empty()) continue;
            const int w = static_cast<int>(room.Tiles.size());
            const int h = static_cast<int>(room.Tiles.front().size());
            // Width is the number of tile columns and height the length of the first one; the
            // bounds are half-open, so a room at X 3 with 4 columns covers X 3 to 6.
            if (p.X >= room.X && p.X < room.X + w && p.Y >= room.Y && p.Y < room.Y + h) return true;
        }
        return false;
    }

    // What a placement gave, to compare two of them.
    struct Seen {
        std::string kind;
        std::vector<structure::Point> route;
        double x, y;
        bool operator==(const Seen&) const = default;
    };

    std::vector<Seen> Place(std::int64_t seed, const structure::EnemyMix& mix, int count) {
        zarn::rng::Generator random(seed);
        const auto radar = std::make_shared<effects::RadarPoints>();
        const PlacedEnemies placed = PlaceStartingEnemies(count, mix, Weights(), radar, random);
        std::vector<Seen> seen;
        for (const auto& e : placed.enemies) {
            AI& ai = e->GetAI();
            // Kind is the dynamic type's name from typeid, so different enemy classes record
            // different kinds.
            seen.push_back({typeid(*e).name(), ai.PatrolPoints(), ai.X(), ai.Y()});
        }
        // Robots have no patrol route, so only their kind and position are kept.
        for (const auto& r : placed.robots) seen.push_back({"robot", {}, r->X(), r->Y()});
        // Each placed enemy and each robot should add exactly one radar entry.
        EXPECT_EQ(radar->Entries().size(), seen.size());
        return seen;
    }
};

// One seed, one placement; every enemy stands on floor at its route's
// first point, outside the start room, and can walk its route.
TEST_F(EnemyPlacementGame, TheSameSeedPlacesTheSameEnemiesOnWalkableRoutes) {
    StartLevel();
    const structure::EnemyMix mix{1, 1, 1, 1};
    const auto first = Place(9, mix, 16);
    const auto again = Place(9, mix, 16);
    EXPECT_EQ(first, again);
    ASSERT_EQ(first.size(), 16u);
    std::set<std::string> kinds;
    int robots = 0;
    for (const Seen& s : first) {
        kinds.insert(s.kind);
        if (s.kind == "robot") {
            ++robots;
            // A robot's tile is one row below its y: x 48, y 32 gives tile (3, 3).
            const structure::Point at{static_cast<int>(s.x / 16), static_cast<int>((s.y + 16) / 16)};
            EXPECT_TRUE(Walkable(at)) << at;
            EXPECT_FALSE(InStartRoom(at)) << at;
            continue;
        }
        ASSERT_FALSE(s.route.empty());
        const structure::Point at = s.route.front();
        // An orb hovers a tile lower than those that walk.
        const double below = s.kind == typeid(Orb).name() ? 0 : -16;
        EXPECT_DOUBLE_EQ(s.x, at.X * 16.0);
        EXPECT_DOUBLE_EQ(s.y, at.Y * 16.0 + below);
        EXPECT_FALSE(InStartRoom(at)) << at;
        for (std::size_t i = 0; i < s.route.size(); ++i) {
            EXPECT_TRUE(Walkable(s.route[i])) << s.route[i];
            // The route is treated as a loop, so the last point must reach the first; repeated
            // neighbouring points need no path.
            const auto& next = s.route[(i + 1) % s.route.size()];
            if (next != s.route[i]) {
                EXPECT_FALSE(structure::AStar(s.route[i], next, Stage().made.pathWeights).empty())
                    << s.route[i] << " to " << next;
            }
        }
    }
    // A mix with one of each kind and 16 placements should yield all four kinds.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_GT(robots, 0);
}

// Floor robots are placed but not handed to the brain; no enemies, none.
TEST_F(EnemyPlacementGame, RobotsStayOffTheBrainsList) {
    StartLevel();
    zarn::rng::Generator random(3);
    const auto radar = std::make_shared<effects::RadarPoints>();
    const auto robots = PlaceStartingEnemies(4, {0, 0, 1, 0}, Weights(), radar, random);
    EXPECT_TRUE(robots.enemies.empty());
    EXPECT_EQ(robots.robots.size(), 4u);
    // A count of zero places nothing, whatever the mix.
    const auto none = PlaceStartingEnemies(0, {1, 1, 1, 1}, Weights(), radar, random);
    EXPECT_TRUE(none.enemies.empty());
    EXPECT_TRUE(none.robots.empty());
}

// A sweeping guard walks every room in order, from the first outside the
// start room, and is marked on the radar.
TEST_F(EnemyPlacementGame, ASweepingGuardWalksTheRoomsInOrder) {
    StartLevel();
    zarn::rng::Generator random(4);
    const auto radar = std::make_shared<effects::RadarPoints>();
    const auto guard = PlaceSweepGoon(Weights(), radar, random);
    ASSERT_NE(guard, nullptr);
    const auto route = guard->GetAI().PatrolPoints();
    // The guard's route is the unshuffled room patrol, rotated to start away from the start room.
    EXPECT_EQ(route, structure::AwayFromStart(structure::GetUnshuffledRoomPatrol()));
    EXPECT_FALSE(InStartRoom(route.front()));
    EXPECT_EQ(guard->GetAI().State.load(), StatePatrol);
    EXPECT_EQ(radar->Entries().size(), 1u);
}

}  // namespace
}  // namespace characters
