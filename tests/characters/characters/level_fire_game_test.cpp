#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "characters/status.h"
#include "support/level_actor.h"
#include "tile/ids.h"
#include "tile/puddles.h"
#include "tile/renderables.h"
#include "zarn/physics/vector.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;
using zarn::testsupport::LevelActorTest;
using zarn::testsupport::StandingOn;

class LevelFireGame : public LevelActorTest {
protected:
    using Puddle = std::shared_ptr<tile::CollisionTile>;
    using Maker = Puddle (*)(int, int, std::shared_ptr<zarn::render::Renderable>);

    // A puddle of the kind in the cell; none when the cell refuses it.
    Puddle Lay(Maker make, int tileId, int column, int row) {
        return make(column, row, tile::ParseTileRenderable(Stage().climate, tileId));
    }

    // Steps frames, a few at a time, until the event has been raised once;
    // false when it has not within a bound that only guards a broken test.
    bool StepUntilRaised(const std::string& event) {
        for (int i = 0; i < 400 && Events(event).empty(); ++i) StepFrames(10);
        return !Events(event).empty();
    }

    // Walks the actor one pixel a frame into the next cell along (dx, dy).
    void WalkOneCell(int dx, int dy) {
        Actor()->Delta.SetPos(dx, dy);
        StepFrames(static_cast<int>(structure::TileWidth));
        Actor()->Delta.SetPos(0, 0);
        StepFrames(1);
    }
};

// An actor walked into a fire puddle of a generated level catches fire and
// burns, one step of damage per invulnerability; water laid where the fire
// was puts it out, and the burning stops with it.
TEST_F(LevelFireGame, FireBurnsTheActorAndWaterPutsItOut) {
    StartLevel({.levelType = 3, .difficulty = 1, .climate = 0, .seed = 4});
    Record("FireStart");
    Record("FireStop");
    const auto actor = Actor();
    const int column = Stage().startColumn;
    const int row = Stage().startRow;

    // A neighbouring cell that takes a fire puddle (no wall, door or liquid).
    const std::pair<int, int> sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    Puddle fire;
    std::pair<int, int> side;
    for (const auto& s : sides) {
        fire = Lay(tile::NewFireTile, tile::Fire, column + s.first, row + s.second);
        if (fire) {
            side = s;
            break;
        }
    }
    ASSERT_NE(fire, nullptr) << "no free cell beside the start";

    StepFrames(5);
    EXPECT_FALSE(actor->GetEffected().OnFire()) << "beside the fire, nothing burns";
    WalkOneCell(side.first, side.second);
    const zarn::physics::Vector there = StandingOn(column + side.first, row + side.second);
    EXPECT_DOUBLE_EQ(actor->X(), there.X());
    EXPECT_DOUBLE_EQ(actor->Y(), there.Y());

    ASSERT_TRUE(StepUntilRaised("FireStart"));
    EXPECT_TRUE(actor->GetEffected().OnFire());
    EXPECT_EQ(Events("FireStart").size(), 1u);
    const int burning = actor->Health();
    EXPECT_LT(burning, 100);
    for (int i = 0; i < 5; ++i) {
        Advance(100ms);
        StepFrames(1);
    }
    EXPECT_LT(actor->Health(), burning);

    fire->Delete();
    const Puddle water = Lay(tile::NewWaterTile, tile::Water, column + side.first, row + side.second);
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(StepUntilRaised("FireStop"));
    EXPECT_FALSE(actor->GetEffected().OnFire());

    const int putOut = actor->Health();
    for (int i = 0; i < 3; ++i) {
        Advance(100ms);
        StepFrames(1);
    }
    EXPECT_EQ(actor->Health(), putOut);
    EXPECT_EQ(actor->Deaths(), 0);
}

}  // namespace
}  // namespace characters::testing
