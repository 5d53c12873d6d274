#include <gtest/gtest.h>

#include "support/scripted_walk.h"

namespace characters {
namespace {

class PlayerWalkTest : public zarn::testsupport::ScriptedWalkTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerWalkTest, KeysAloneTakeThePlayerFromTheStartToTheExit) {
    StartLevelWithPlayer(GetParam());
    const auto exits = ExitCells();
    ASSERT_FALSE(exits.empty());
    const auto path = PathTo(exits.front());
    ASSERT_GT(path.size(), 1u) << "no open way from the start to the exit";
    EXPECT_EQ(Player()->Keycard.load(), HighestLock());
    EXPECT_FALSE(Player()->LevelComplete.load());
    EXPECT_TRUE(WalkAlong(path, static_cast<int>(path.size()) * 40))
        << "stuck at " << Player()->X() << "," << Player()->Y() << " on a path of " << path.size();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerWalkTest, ::testing::Values(3, 11, 29));

}  // namespace
}  // namespace characters
