#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/enemy_brain.h"
#include "class/labels.h"
#include "structure/level_drawing.h"
#include "structure/patrol.h"
#include "support/level_actor.h"
#include "support/test_enemy.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"
#include "zarn/render/compound.h"
#include "zarn/run_random.h"

namespace characters::testing {
namespace {

using zarn::testsupport::LevelActorTest;
using zarn::testsupport::TestEnemy;

class LevelEnemyGame : public LevelActorTest {
protected:
    PathWeights Weights() const { return std::make_shared<const structure::Grid>(Stage().made.pathWeights); }

    // An enemy of the running level standing on the tile's corner.
    // The level's stand-in for the player leaves, so that its foot stops
    // no enemy.
    std::shared_ptr<TestEnemy> EnemyAt(structure::Point tile, std::vector<structure::Point> route, int state) {
        Actor()->RemoveSpaces();
        auto e = TestEnemy::Make(*zarn::SceneRandom());
        e->SetRoute(std::move(route), Weights());
        e->SetPos(tile.X * structure::TileWidthf64, tile.Y * structure::TileHeightf64);
        e->State = state;
        return e;
    }

    // Steps frames, a few at a time, until done says so; false when it has
    // not within a bound that only guards a broken test.
    template <class Done>
    bool StepUntil(Done done, int bound = 4000) {
        for (int i = 0; i < bound && !done(); i += 10) StepFrames(10);
        return done();
    }

    bool IsFloor(structure::Point p) const {
        const auto& weights = Stage().made.pathWeights;
        return structure::inGrid(weights, p.X, p.Y) && weights[p.X][p.Y] < structure::VoidWeight;
    }

    // The tile under the middle of the foot holds floor.
    bool OnFloor(const TestEnemy& e) const {
        const auto& weights = Stage().made.pathWeights;
        const int x = static_cast<int>((e.X() + 8) / structure::TileWidthf64);
        const int y = static_cast<int>((e.Y() + 9) / structure::TileHeightf64);
        return structure::inGrid(weights, x, y) && weights[x][y] < structure::VoidWeight;
    }

    // The level's patrol points, two for a route and the next for a search.
    std::vector<structure::Point> Points(std::size_t count) const {
        std::vector<structure::Point> points = structure::GetUnshuffledRoomPatrol();
        if (points.size() < count) ADD_FAILURE() << "the level has " << points.size() << " patrol points";
        points.resize(std::min(points.size(), count));
        return points;
    }
};

// How often part occurs in text.
std::size_t Occurrences(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Tiles reached in the route's order, round and round, from its first.
::testing::AssertionResult InRouteOrder(const std::vector<structure::Point>& reached,
                                        const std::vector<structure::Point>& route) {
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (reached[i] != route[i % route.size()]) {
            return ::testing::AssertionFailure()
                   << "path end " << i << " at " << reached[i] << ", expected " << route[i % route.size()];
        }
    }
    return ::testing::AssertionSuccess();
}

// A patrol walks its route's points in order, over floor all the way.
TEST_F(LevelEnemyGame, APatrolVisitsItsPointsInOrderOnFloor) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const std::vector<structure::Point> route = Points(3);
    ASSERT_EQ(route.size(), 3u);
    auto e = EnemyAt(route[0], route, StatePatrol);
    int offFloor = 0;
    for (int i = 0; i < 3000; ++i) {
        StepFrames(1);
        if (!OnFloor(*e)) ++offFloor;
    }
    EXPECT_EQ(offFloor, 0);
    const auto reached = e->Reached();
    EXPECT_GE(reached.size(), route.size() + 1) << "round the route and back to its start";
    EXPECT_TRUE(InRouteOrder(reached, route));
}

// At a path's end the next path is taken in the same frame: the enemy is
// already a step on its way when the frame that reached the point ends,
// where it used to stand on the point for a frame.
TEST_F(LevelEnemyGame, APatrolLeavesEachPointInTheFrameThatReachesIt) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const std::vector<structure::Point> route = Points(3);
    ASSERT_EQ(route.size(), 3u);
    auto e = EnemyAt(route[0], route, StatePatrol);
    std::size_t ends = 0;
    for (int i = 0; i < 3000 && ends < route.size() + 1; ++i) {
        StepFrames(1);
        const auto reached = e->Reached();
        if (reached.size() == ends) continue;
        ends = reached.size();
        const structure::Point at = reached.back();
        const bool onIt = std::round(e->X()) == at.X * structure::TileWidth &&
                          std::round(e->Y()) == at.Y * structure::TileHeight;
        EXPECT_FALSE(onIt) << "still on " << at << " after the frame that reached it (path end " << ends << ")";
    }
    EXPECT_EQ(ends, route.size() + 1) << "round the route and back to its start";
}

// Sent to search a heard position, the enemy walks there, leaves the search
// (as the kind does at a path's end) and takes its route up again.
TEST_F(LevelEnemyGame, AnEnemySearchesALastKnownPositionAndReturnsToItsRoute) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const std::vector<structure::Point> points = Points(4);
    ASSERT_EQ(points.size(), 4u);
    const std::vector<structure::Point> route{points[0], points[1]};
    const structure::Point searched = points[3];
    auto e = EnemyAt(route[0], route, StatePatrol);
    StepFrames(60);

    e->SearchAt(searched.X * structure::TileWidthf64 + 5, searched.Y * structure::TileHeightf64 + 9);
    ASSERT_TRUE(StepUntil([&] {
        const auto reached = e->Reached();
        return std::find(reached.begin(), reached.end(), searched) != reached.end();
    }));
    EXPECT_EQ(e->State.load(), StatePatrol);
    const std::size_t atSearch = e->Reached().size();
    ASSERT_TRUE(StepUntil([&] { return e->Reached().size() > atSearch; }));
    const structure::Point back = e->Reached().back();
    EXPECT_TRUE(back == route[0] || back == route[1]) << back;
    EXPECT_TRUE(OnFloor(*e));
}

// Sent to search a spot off the grid, where no path leads, the enemy keeps
// walking the path it had: it searched once, not on every frame, and at the
// path's end (leaving the search, as the kind does there) it takes its route
// up again. Dropping the path for the empty one left it standing, searching
// on every frame for good.
TEST_F(LevelEnemyGame, ASearchThatFindsNothingLeavesTheEnemyWalkingItsPath) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const std::vector<structure::Point> route = Points(2);
    ASSERT_EQ(route.size(), 2u);
    auto e = EnemyAt(route[0], route, StatePatrol);
    StepFrames(3);
    ASSERT_EQ(e->Reached(), std::vector<structure::Point>{route[0]});
    ASSERT_GE(e->Path().size(), 6u);
    ASSERT_EQ(e->Path().front(), route[1]);
    const std::size_t before = e->Path().size();

    ForgetRecords();
    const int columns = Stage().made.level->Width();
    e->SearchAt((columns + 4) * structure::TileWidthf64, 3 * structure::TileHeightf64);
    StepFrames(40);
    EXPECT_EQ(e->State.load(), StateAlertSearch);
    EXPECT_EQ(Occurrences(Log(), "No path!"), 1u) << "one search, not one a frame";
    ASSERT_FALSE(e->Path().empty()) << "the path being walked was dropped";
    EXPECT_EQ(e->Path().front(), route[1]);
    EXPECT_LT(e->Path().size(), before) << "and walked on";

    ASSERT_TRUE(StepUntil([&] { return e->Reached().size() > 1; }, 2000)) << "the path's end is never reached";
    EXPECT_EQ(e->Reached()[1], route[1]);
    EXPECT_EQ(e->State.load(), StatePatrol);
    EXPECT_EQ(Occurrences(Log(), "No path!"), 1u);
    EXPECT_TRUE(OnFloor(*e));
    StepFrames(3);
    ASSERT_FALSE(e->Path().empty()) << "back on the route";
    EXPECT_EQ(e->Path().front(), route[0]);
}

// Something in the way that the path does not know of: the patrol passes
// its target on, gives up for wandering, never stands inside the obstacle,
// and once the way is clear walks its route again.
TEST_F(LevelEnemyGame, ABlockedPatrolRecovers) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const std::vector<structure::Point> route = Points(2);
    ASSERT_EQ(route.size(), 2u);
    auto e = EnemyAt(route[0], route, StatePatrol);
    e->DefSwitchTime = 400;
    StepFrames(3);
    ASSERT_GE(e->Path().size(), 6u);
    const structure::Point ahead = e->Path()[e->Path().size() - 5];
    const auto obstacle = zarn::collision::NewLabeledSpace(
        ahead.X * structure::TileWidthf64 - 8, ahead.Y * structure::TileHeightf64 - 8, 32, 32, class_::LabelSolid);
    zarn::collision::Add(obstacle);

    bool wandered = false;
    int inside = 0;
    for (int i = 0; i < 400; ++i) {
        StepFrames(1);
        wandered = wandered || e->State.load() == StateWander;
        const auto hits = zarn::collision::Hits(e->FootSpace);
        if (std::find(hits.begin(), hits.end(), obstacle) != hits.end()) ++inside;
    }
    EXPECT_TRUE(wandered);
    EXPECT_EQ(inside, 0);
    EXPECT_TRUE(OnFloor(*e));

    zarn::collision::Remove(obstacle);
    const std::size_t before = e->Reached().size();
    ASSERT_TRUE(StepUntil([&] { return e->Reached().size() > before; }));
    EXPECT_EQ(e->State.load(), StatePatrol);
}

// A door between the enemy and its route's point opens as its foot reaches
// it.
TEST_F(LevelEnemyGame, AnEnemyOpensADoorOnItsPath) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const structure::Level& level = *Stage().made.level;
    std::shared_ptr<tile::DoorTile> door;
    structure::Point at, before, after;
    for (std::size_t layer = 0; layer < structure::LevelLayers && !door; ++layer) {
        for (int x = 1; x + 1 < level.Width() && !door; ++x) {
            for (int y = 1; y + 1 < level.Height() && !door; ++y) {
                const auto d = std::dynamic_pointer_cast<tile::DoorTile>(level[layer][x][y]);
                if (!d) continue;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    const structure::Point a{x - 2 * dx, y - 2 * dy};
                    const structure::Point b{x + 2 * dx, y + 2 * dy};
                    if (IsFloor(a) && IsFloor(b) && IsFloor({x - dx, y - dy}) && IsFloor({x + dx, y + dy})) {
                        door = d;
                        at = {x, y};
                        before = a;
                        after = b;
                        break;
                    }
                }
            }
        }
    }
    ASSERT_NE(door, nullptr) << "no door with floor on both sides";
    // Nothing draws here, so the door's first closing never ends by itself.
    const auto shown = std::dynamic_pointer_cast<zarn::render::Compound>(door->GetR());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->Set("closed"));
    ASSERT_EQ(door->ClosingsStarted(), 0);
    auto e = EnemyAt(before, {after}, StatePatrol);
    EXPECT_TRUE(StepUntil([&] { return door->ClosingsStarted() > 0; }, 400)) << "door at " << at;
    EXPECT_EQ(door->State(), "opening");
}

// A route point that no path reaches: no crash, no step, and the enemy asks
// again at every frame.
TEST_F(LevelEnemyGame, WithNoReachableGoalTheEnemyStandsStill) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    const std::vector<structure::Point> points = Points(1);
    ASSERT_EQ(points.size(), 1u);
    const int columns = Stage().made.level->Width();
    auto e = EnemyAt(points[0], {{columns + 4, 3}}, StatePatrol);
    const double x = e->X();
    const double y = e->Y();
    StepFrames(30);
    EXPECT_DOUBLE_EQ(e->X(), x);
    EXPECT_DOUBLE_EQ(e->Y(), y);
    EXPECT_DOUBLE_EQ(e->Delta.Magnitude(), 0);
    EXPECT_DOUBLE_EQ(e->MoveDir.Magnitude(), 0);
    EXPECT_TRUE(e->Path().empty());
    EXPECT_TRUE(e->Reached().empty());
    EXPECT_NE(Log().find("No path!"), std::string::npos);
}

}  // namespace
}  // namespace characters::testing
