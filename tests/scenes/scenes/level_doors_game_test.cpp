#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "structure/level_drawing.h"
#include "support/level_actor.h"
#include "tile/door_tile.h"
#include "zarn/viewport.h"

namespace scenes {
namespace {

using namespace std::chrono_literals;
using zarn::testsupport::LevelActorTest;

class LevelDoorsGame : public LevelActorTest {};

// A two-cell exit met by a one-lane corridor: the cell beside the lane is
// wall, and used to keep a door drawn into the wall, opening onto it. Every
// door of the running level stands on floor, and the exit is seen with its
// one leaf over the lane.
TEST_F(LevelDoorsGame, EveryDoorStandsOnFloor) {
    StartLevel({.levelType = 1, .difficulty = 2, .climate = 0, .seed = 10});
    const structure::Level& level = *Stage().made.level;
    const auto& weights = Stage().made.pathWeights;
    int doors = 0;
    std::ostringstream onWall;
    for (int x = 0; x < level.Width(); ++x) {
        for (int y = 0; y < level.Height(); ++y) {
            if (!std::dynamic_pointer_cast<tile::DoorTile>(level[1][x][y])) continue;
            ++doors;
            if (weights[x][y] >= structure::VoidWeight) onWall << " (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(doors, 0);
    EXPECT_EQ(onWall.str(), "") << "doors on wall cells";

    // One such exit, at (41, 10) and (42, 10), as the player meets it.
    // The doors' first closing plays out on the clock before they show shut.
    zarn::SetScreen(42 * structure::TileWidth - 160, 10 * structure::TileHeight - 120);
    for (int i = 0; i < 20; ++i) {
        Advance(100ms);
        StepFrames(1);
    }
    (void)SaveFrame("level_door_beside_one_lane.png");
}

}  // namespace
}  // namespace scenes
