#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "characters/goon.h"
#include "characters/player.h"
#include "characters/player_rappel.h"
#include "class/world_hold.h"
#include "scenes/alert.h"
#include "scenes/duration_text.h"
#include "scenes/hub_scene.h"
#include "scenes/hub_trucks.h"
#include "scenes/level_scene.h"
#include "scenes/level_timer.h"
#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/stored_kit.h"
#include "scenes/sorvik_game.h"
#include "scenes/stat_pages.h"
#include "stat/payload.h"
#include "stat/track.h"
#include "tools/devices/device.h"
#include "zarn/render/text.h"
#include "zarn/timing/clock.h"
#include "zarn/scene_progress.h"
#include "zarn/state.h"

namespace scenes {
namespace {

// The real run: menu, hub, a truck shot, and the level it hands over.
class LevelGame : public SorvikGame {
protected:
    // The player dies ("c die"), the death runs out on engine time, and
    // the death panel's Continue is pressed.
    void DieAndContinue() {
        Record("PlayerDead");
        Console("c die");
        for (int i = 0; i < 40 && Events("PlayerDead").empty(); ++i) {
            Advance(std::chrono::milliseconds(250));
            (void)Frame();
            StepFrames(1);
        }
        ASSERT_EQ(Events("PlayerDead").size(), 1u);
        Click(300, 324);
    }

    void StartLevel() {
        StartAtMenu();
        StepFrames(1);
        ASSERT_NO_FATAL_FAILURE(PressStartGame());
        EnterLevelFromHub();
    }

    // From a running hub, by a blow at truck 1, into its level: the knife,
    // from beside the truck's left end, has no jitter to miss by.
    void EnterLevelFromHub() {
        StepFrames(characters::RappelFrames + 2);
        const auto hub = CurrentHub();
        ASSERT_TRUE(hub && hub->player);
        offer = hub->offers[1];
        characters::Player& p = *hub->player;
        p.SetPosition(TruckX - 20, TruckY(1) + 24);
        p.Stab();
        for (int i = 0; i < 10 && !ChosenLevel(); ++i) StepFrames(1);
        if (const auto progress = zarn::GetSceneProgress();
            progress.started > progress.ended && Scene() == "levelSelect") {
            StepFrames(1);
        }
        ASSERT_TRUE(ChosenLevel()) << "the blow chose nothing";
        ASSERT_TRUE(AwaitScene("gameLevel"));
        StepFrames(characters::RappelFrames + 2);
        ASSERT_NE(CurrentPlayer(), nullptr);
        ASSERT_NE(CurrentPlayer(), hub->player);
    }

    // The goggles (the starter kit's first device) switched by Q.
    void SwitchGoggles(bool on) {
        Press("Q");
        Release("Q");
        StepFrames(2);
        ASSERT_EQ(CurrentPlayer()->GetDevice(0).Name, "NV Goggles");
        ASSERT_EQ(CurrentPlayer()->GetDevice(0).Active, on);
    }

    // The goggles worn for 20 s of engine time and taken off, which counts
    // exactly that; wornFrom is where that period started.
    void WearGogglesTwentySeconds() {
        ASSERT_NO_FATAL_FAILURE(SwitchGoggles(true));
        wornFrom = stat_::StatTimes().at("GogglesOn");
        Advance(std::chrono::seconds(20));
        ASSERT_NO_FATAL_FAILURE(SwitchGoggles(false));
        ASSERT_EQ(stat_::Statistic("GogglesOn"), 20'000'000'000);
    }

    LevelChoice offer;
    zarn::timing::TimePoint wornFrom;
};

// The chosen level runs: its weights published, the player down the rope
// in "Normal" with the run's kit, the timer counting down from 6000 one a
// frame, its song playing (read while the menu started, and waited for
// when the level starts first). Completing it returns to the hub, a level
// cleared.
TEST_F(LevelGame, TheChosenLevelRunsAndCompletingItReturnsToTheHub) {
    StartLevel();
    const auto played = Sounds();
    EXPECT_NE(std::ranges::find(played, std::string(LevelSong)), played.end()) << "the level's song";
    const auto level = CurrentLevel();
    ASSERT_TRUE(level && level->level && level->weights);
    EXPECT_EQ(CurrentPlayer()->Mode(), "Normal");
    const auto timer = RunningLevelTimer();
    ASSERT_NE(timer, nullptr);
    const int left = timer->Left()->load();
    EXPECT_LT(left, 6000);
    StepFrames(10);
    EXPECT_EQ(timer->Left()->load(), left - 10);

    Console("c completeLevel");
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("levelSelect"));
    EXPECT_EQ(zonesCleared.load(), 1);
    EXPECT_EQ(RunningLevelTimer(), nullptr);
}

// The second level of a run has guards: with the world held, the player
// set down beside one, the frame drawn shows the guard, the player and the
// HUD together (level_guard.png).
TEST_F(LevelGame, TheSecondLevelShowsAGuardBesideThePlayer) {
    StartLevel();
    Console("c completeLevel");
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("levelSelect"));
    ASSERT_NO_FATAL_FAILURE(EnterLevelFromHub());

    std::shared_ptr<characters::Goon> guard;
    for (const auto& e : RunningLevelEnemies().enemies) {
        if ((guard = std::dynamic_pointer_cast<characters::Goon>(e))) break;
    }
    ASSERT_NE(guard, nullptr) << "the second level's mix has guards";
    class_::HoldWorld(true);
    CurrentPlayer()->SetPosition(guard->X() - 48, guard->Y());
    StepFrames(3);
    (void)SaveFrame("level_guard.png");
    const zarn::IntPoint view = zarn::ViewPos.load();
    const double sx = guard->X() - view.X;
    const double sy = guard->Y() - view.Y;
    class_::HoldWorld(false);
    EXPECT_TRUE(sx >= 0 && sx < zarn::ScreenWidth.load() && sy >= 0 && sy < zarn::ScreenHeight.load())
        << "the guard at " << sx << "," << sy << " on the screen";
}

// Dying in a level and pressing Continue ends the run on the completion
// screen, the run reset: the next hub hands out the starter kit again.
TEST_F(LevelGame, DyingInALevelEndsTheRun) {
    StartLevel();
    // A kit unlike the starter kit, so its return below shows the reset.
    CurrentPlayer()->SetAmmo(1, 3);
    CurrentPlayer()->Keycard.store(2);
    ASSERT_NO_FATAL_FAILURE(DieAndContinue());
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("gameComplete"));
    EXPECT_EQ(zonesCleared.load(), 0);
    EXPECT_TRUE(firstZone.load());
    EXPECT_EQ(Kit().ammos[1], 3) << "the dead player's kit was saved";

    ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
    ASSERT_NO_FATAL_FAILURE(PressStartGame());
    StepFrames(2);
    EXPECT_EQ(Kit().ammos, startAmmos);
    EXPECT_EQ(Kit().keycard, 0);
    EXPECT_EQ(Kit().firearms[1].Name, "Pistol");
}

// Goggles switched on in a level's last instant, that switch dispatched on
// the level's bus only once the level's end has closed its statistics: it
// counts nothing, neither through the hub nor in the next level (where it
// used to run on until that level's end closed it). What the goggles were
// worn for in the level counts, once.
TEST_F(LevelGame, AnOnDispatchedAfterItsLevelEndedCountsNothingPastTheLevel) {
    StartLevel();
    ASSERT_NO_FATAL_FAILURE(WearGogglesTwentySeconds());

    Record("GogglesOn");
    DelayNextDispatch("GogglesOn");
    CurrentPlayer()->UpdateDevice(0, [](tools::devices::Device& d) { d.Activate(); });
    CurrentPlayer()->LevelComplete.store(true);
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("levelSelect"));
    const auto switched = Payloads<stat_::TimedStat>("GogglesOn");
    ASSERT_NE(std::ranges::find(switched, stat_::TimedStat{"GogglesOn", true}), switched.end())
        << "the late on was dispatched";

    Advance(std::chrono::minutes(1));
    ASSERT_NO_FATAL_FAILURE(EnterLevelFromHub());
    Advance(std::chrono::seconds(30));
    Console("c completeLevel");
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("levelSelect"));
    EXPECT_EQ(stat_::Statistic("GogglesOn"), 20'000'000'000);
    EXPECT_EQ(stat_::StatTimes().at("GogglesOn"), wornFrom);
}

// The ways a level ends: the player dies and presses Continue, completes
// it, or leaves it ("skip scene", neither completed nor dead).
enum class LevelEnd { Death, Completion, Leaving };

struct EndKind {
    LevelEnd how;
    const char* name;
    const char* next;  // the scene the level ends into
};

void PrintTo(const EndKind& kind, std::ostream* os) { *os << kind.name; }

const EndKind endKinds[] = {
    {LevelEnd::Death, "Death", "gameComplete"},
    {LevelEnd::Completion, "Completion", "levelSelect"},
    {LevelEnd::Leaving, "Leaving", "gameComplete"},
};

// A level played with the goggles (the starter kit's first device, switched
// by Q) and ended each way, then the statistic "GogglesOn" read as the
// completion screen's Misc page shows it.
class LevelEndStats : public LevelGame, public ::testing::WithParamInterface<EndKind> {
protected:
    void EndLevel() {
        switch (GetParam().how) {
            case LevelEnd::Death:
                ASSERT_NO_FATAL_FAILURE(DieAndContinue());
                break;
            case LevelEnd::Completion:
                Console("c completeLevel");
                break;
            case LevelEnd::Leaving:
                Console("skip scene");
                break;
        }
        StepFrames(3);
        ASSERT_TRUE(AwaitScene(GetParam().next));
    }

    // The statistic's line on the Misc page.
    static std::string MiscLine() {
        for (const auto& r : getStatText(4, 0, 0)()) {
            const auto text = std::dynamic_pointer_cast<zarn::render::Text>(r);
            if (text && text->Current().starts_with("GogglesOn : ")) return text->Current();
        }
        return "no GogglesOn line";
    }
};

std::string EndName(const ::testing::TestParamInfo<EndKind>& info) { return info.param.name; }

// Goggles on for a minute and still on when the level ends: the time up to
// the end counts (the death's own frames included), where it used to be
// lost with the level's bus.
TEST_P(LevelEndStats, GogglesStillOnCountUpToTheLevelsEnd) {
    StartLevel();
    ASSERT_EQ(stat_::Statistic("GogglesOn"), 0);
    ASSERT_NO_FATAL_FAILURE(SwitchGoggles(true));
    const auto on = stat_::StatTimes().at("GogglesOn");
    Advance(std::chrono::minutes(1));
    ASSERT_NO_FATAL_FAILURE(EndLevel());

    // The engine's clock stands still from the level's end on.
    const std::int64_t worn = std::chrono::duration_cast<std::chrono::nanoseconds>(zarn::timing::Now() - on).count();
    EXPECT_GE(worn, 60'000'000'000);
    EXPECT_LT(worn, 71'000'000'000);
    EXPECT_EQ(stat_::Statistic("GogglesOn"), worn);
    EXPECT_EQ(MiscLine(), "GogglesOn : " + DurationString(std::chrono::nanoseconds(worn)));
    EXPECT_FALSE(Kit().devices[0].Active) << "the kit is saved with the goggles off";
}

// Goggles switched off before the level ends count once, up to the off:
// the end leaves them (and their start) as they were.
TEST_P(LevelEndStats, GogglesSwitchedOffBeforeTheEndCountOnce) {
    StartLevel();
    ASSERT_NO_FATAL_FAILURE(WearGogglesTwentySeconds());
    Advance(std::chrono::seconds(40));
    ASSERT_NO_FATAL_FAILURE(EndLevel());

    EXPECT_EQ(stat_::Statistic("GogglesOn"), 20'000'000'000);
    EXPECT_EQ(stat_::StatTimes().at("GogglesOn"), wornFrom);
    EXPECT_EQ(MiscLine(), "GogglesOn : 20s");
}

INSTANTIATE_TEST_SUITE_P(EachEnd, LevelEndStats, ::testing::ValuesIn(endKinds), EndName);

}  // namespace
}  // namespace scenes
