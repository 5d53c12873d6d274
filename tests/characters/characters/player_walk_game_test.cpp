/*
 * Parameterised tests drive a player through a level using only scripted input from the
 * ScriptedWalkTest fixture. The walk test checks that, for seeds 3, 11 and 29, the path to the
 * first exit cell can be walked within a budget of 40 per path entry. The footstep test walks 60
 * frames of 16 ms, either walking or holding LeftShift, then checks which footstep sounds were
 * heard, how many, and the recorded "Noise" payloads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "characters/player_control.h"
#include "class/payloads.h"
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
    // The player must already hold the highest keycard, so locked doors cannot stop the walk.
    EXPECT_EQ(Player()->Keycard.load(), HighestLock());
    EXPECT_FALSE(Player()->LevelComplete.load());
    EXPECT_TRUE(WalkAlong(path, static_cast<int>(path.size()) * 40))
        << "stuck at " << Player()->X() << "," << Player()->Y() << " on a path of " << path.size();
}

class PlayerFootstepTest : public zarn::testsupport::ScriptedWalkTest, public ::testing::WithParamInterface<bool> {};

// The frame step signals a footstep every moving frame; the channel's pause
// of 150 to 250 ms after each play decides how many are heard.
TEST_P(PlayerFootstepTest, FootstepsAreHeardAtTheChannelsPace) {
    const bool running = GetParam();
    StartLevelWithPlayer(3);
    Record("Noise");
    const auto exits = ExitCells();
    ASSERT_FALSE(exits.empty());
    const auto path = PathTo(exits.front());
    ASSERT_GT(path.size(), 1u);
    if (running) Press("LeftShift");
    constexpr int kFrames = 60;
    constexpr auto kFrame = std::chrono::milliseconds(16);
    WalkAlong(path, kFrames, kFrame);
    Release("LeftShift");
    int steps = 0;
    for (const auto& name : Sounds()) {
        // Passing 0 as the start position makes rfind a prefix test, so only names beginning with
        // "Footstep_" are counted.
        if (name.rfind("Footstep_", 0) != 0) continue;
        ++steps;
        const auto expected = running ? std::vector<std::string>{"Footstep_3.wav", "Footstep_4.wav"}
                                      : std::vector<std::string>{"Footstep_1.wav", "Footstep_2.wav"};
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name;
    }
    // Elapsed time is 60 × 16 = 960 ms, so at most one step per 250 ms gives 960 / 250 = 3 steps,
    // and at least 150 ms between steps gives 960 / 150 + 1 = 7 steps.
    const int elapsed = kFrames * 16;
    EXPECT_GE(steps, elapsed / 250);
    EXPECT_LE(steps, elapsed / 150 + 1);
    const auto noises = Payloads<class_::NoisePayload>("Noise");
    if (running) {
        // Running must raise noise on more than 30 of the 60 frames, and the newest payload's
        // third entry must equal PlayerRunNoise.
        ASSERT_GT(noises.size(), static_cast<std::size_t>(kFrames / 2));
        ASSERT_TRUE(noises.back().has_value());
        EXPECT_EQ((*noises.back())[2], PlayerRunNoise);
    } else {
        EXPECT_TRUE(noises.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Gaits, PlayerFootstepTest, ::testing::Values(false, true));

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerWalkTest, ::testing::Values(3, 11, 29));

}  // namespace
}  // namespace characters
