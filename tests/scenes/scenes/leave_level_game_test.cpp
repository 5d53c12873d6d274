#include <gtest/gtest.h>

#include <string>

#include "hub_game.h"
#include "scenes/leave_level.h"
#include "scenes/run_world.h"
#include "scenes/stored_kit.h"
#include "tools/devices/device.h"
#include "zarn/event/bus.h"
#include "zarn/rng/rng.h"
#include "zarn/run_random.h"

namespace scenes {
namespace {

class LeaveLevelGame : public HubGame {};

// The bonus code of 50 rounds into ammunition slot 5.
constexpr int FiftyRounds = 32;
constexpr std::size_t FiftyRoundsSlot = 5;

// Each outcome of a level on the run, with a level player built as a level
// builds it (the stored kit loaded) and its goggles left on.
TEST_F(LeaveLevelGame, EachOutcomeLeadsOnAndSavesTheKit) {
    StartAtHub();
    struct Case {
        bool completed;
        bool dead;
        int clearedBefore;
        std::string next;
        int clearedAfter;
        bool firstZoneAfter;
    };
    const Case cases[] = {
        {true, false, 0, "levelSelect", 1, false},
        {true, false, 1, "levelSelect", 2, false},
        {true, false, 2, "gameComplete", 3, false},
        {false, true, 1, "gameComplete", 1, true},  // reset to 0, then counted
        {true, true, 0, "levelSelect", 1, false},   // completed wins
    };
    zarn::rng::Generator random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "completed " << c.completed << ", dead " << c.dead << ", cleared "
                                          << c.clearedBefore);
        zonesCleared.store(c.clearedBefore);
        firstZone.store(false);
        SetLevelChoice({5, FiftyRounds, 1, 4, {0.5, 0.2, 0.2, 0.1}});
        auto made = characters::NewPlayer(zarn::SceneRandom());
        ASSERT_TRUE(made) << made.error().Message();
        characters::Player& p = **made;
        LoadKit(p);
        const int roundsBefore = p.Ammo(static_cast<int>(FiftyRoundsSlot));
        p.UpdateDevice(0, [](tools::devices::Device& d) { d.Activate(); });
        ASSERT_TRUE(p.GetDevice(0).Active);
        tools::devices::IR_IN_USE.store(true);
        p.LevelComplete.store(c.completed);
        p.Dead.store(c.dead);
        (void)SwapMusic(zarn::audio::Audio{});

        const zarn::NextScene next = LeaveLevel(p, random);

        EXPECT_EQ(next.first, c.next);
        ASSERT_TRUE(next.second);
        EXPECT_FALSE(next.second->NextSceneInput.has_value());
        EXPECT_TRUE(static_cast<bool>(next.second->Transition)) << "the level's fade";
        EXPECT_EQ(zonesCleared.load(), c.clearedAfter);
        EXPECT_EQ(firstZone.load(), c.firstZoneAfter);
        const StoredKit kit = Kit();
        EXPECT_EQ(kit.ammos[FiftyRoundsSlot], roundsBefore + (c.completed ? 50 : 0)) << "the reward is in the kit";
        EXPECT_EQ(kit.devices[0].Name, "NV Goggles");
        EXPECT_FALSE(kit.devices[0].Active);
        EXPECT_FALSE(tools::devices::IR_IN_USE.load());
        EXPECT_FALSE(SwapMusic(std::nullopt)) << "the song is stopped and forgotten";
    }
}

// A death resets the run, and the next hub hands out the starter kit anew
// over whatever the dead player carried.
TEST_F(LeaveLevelGame, AfterADeathTheNextHubHandsOutTheStarterKitAgain) {
    StartAtHub();
    characters::Player& p = Player();
    p.SetAmmo(1, 3);
    p.Keycard.store(2);
    zarn::event::Trigger("PlayerDead");
    StepFrames(2);
    Click(300, 324);  // the death panel's Continue
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("gameComplete"));
    EXPECT_EQ(Kit().ammos[1], 3) << "the dead player's kit was saved";
    EXPECT_EQ(Kit().keycard, 2);
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
    ASSERT_NO_FATAL_FAILURE(PressStartGame());
    StepFrames(2);
    EXPECT_EQ(Kit().ammos, startAmmos);
    EXPECT_EQ(Kit().keycard, 0);
    EXPECT_EQ(Player().Ammo(1), 100);
}

}  // namespace
}  // namespace scenes
