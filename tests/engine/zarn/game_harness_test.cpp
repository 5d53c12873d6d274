/*
 * Plays a small scene through testsupport::GameTest. AddPlayedScenes registers "harness.play": its
 * start binds global handlers for the space bar, W and mouse presses and schedules a "Late"
 * trigger. It also registers "harness.after" and an "end" console command. The handlers write into
 * Played, which the test reads back after driving keys, a click, simulated time and the console,
 * while Record, Payloads, Events and Sounds show what reached the bus and the audio.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>

#include "zarn/audio/font.h"
#include "zarn/console.h"
#include "zarn/event/bus.h"
#include "zarn/keys.h"
#include "zarn/mouse/event.h"
#include "zarn/scene.h"
#include "zarn/timing/timing.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;
using Noise = std::array<double, 3>;

// A scene made for the harness to play: the space bar makes a noise and a
// sound, a press of W reads how long W is held, a click is remembered, two
// seconds after the start "Late" is raised, and "c end" ends the scene.
struct Played {
    std::atomic<bool> ending{false};
    // Stays -1 until a W press has been handled; the click fields likewise stay -1 until a
    // MousePress.
    std::atomic<long long> heldWMs{-1};
    std::atomic<int> clickX{-1};
    std::atomic<int> clickY{-1};
};

void AddPlayedScenes(Played& played) {
    auto start = [&played](const std::string&, const std::any&) {
        event::GlobalBind(
            [](event::CID, const std::any&) {
                event::Trigger("Noise", Noise{1, 2, 3});
                (void)audio::PlayWav("Bounce_1.wav");
                return 0;
            },
            "KeyDownSpacebar");
        event::GlobalBind(
            [&played](event::CID, const std::any&) {
                // The second member of IsHeld is how long W has been down; after Hold("W", 750ms)
                // the test expects exactly 750.
                played.heldWMs = std::chrono::duration_cast<std::chrono::milliseconds>(IsHeld("W").second).count();
                return 0;
            },
            "KeyDownW");
        event::GlobalBind(
            [&played](event::CID, const std::any& payload) {
                if (const auto* e = std::any_cast<mouse::Event>(&payload)) {
                    played.clickX = static_cast<int>(e->X);
                    played.clickY = static_cast<int>(e->Y);
                }
                return 0;
            },
            "MousePress");
        timing::GoAfter(2s, [] { event::Trigger("Late", 7); });
    };
    // The play scene continues while ending is false, then names harness.after as the next scene,
    // with no payload.
    ASSERT_TRUE(AddScene(
        "harness.play", start, [&played] { return !played.ending.load(); },
        [] { return NextScene{"harness.after", std::nullopt}; }));
    ASSERT_TRUE(AddScene("harness.after", nullptr, nullptr, nullptr));
    RegisterConsoleCommand("end", [&played](const std::vector<std::string>&) { played.ending = true; });
}

class HarnessTest : public testsupport::GameTest {
protected:
    Played played;
};

TEST_F(HarnessTest, PlaysKeysClicksTimeAndConsoleAndReadsWhatTheSceneDid) {
    StartGame({.firstScene = "harness.play", .seed = 5, .prepare = [this] { AddPlayedScenes(played); }});
    Record("Noise");
    Record("Late");

    Press("Spacebar");
    EXPECT_EQ(Payloads<Noise>("Noise"), (std::vector<std::optional<Noise>>{Noise{1, 2, 3}}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Bounce_1.wav"}));
    Release("Spacebar");

    // One nanosecond short of two seconds nothing is raised; the final nanosecond fires the
    // GoAfter timer, so it fires at exactly 2s.
    Advance(2s - 1ns);
    EXPECT_TRUE(Events("Late").empty());
    Advance(1ns);
    EXPECT_EQ(Payloads<int>("Late"), (std::vector<std::optional<int>>{7}));

    Hold("W", 750ms);
    EXPECT_EQ(played.heldWMs.load(), 750);
    Release("W");

    Click(10, 20);
    EXPECT_EQ(played.clickX.load(), 10);
    EXPECT_EQ(played.clickY.load(), 20);

    StepFrames(3);
    EXPECT_EQ(Scene(), "harness.play");
    // "c end" runs the end command; the next frame sees ending and hands over to harness.after.
    Console("c end");
    StepFrames(1);
    EXPECT_TRUE(AwaitScene("harness.after"));
    StepFrames(2);
    EXPECT_EQ(Scene(), "harness.after");
    EXPECT_NE(Log().find("Scene Start harness.after"), std::string::npos);
}

}  // namespace
}  // namespace zarn
