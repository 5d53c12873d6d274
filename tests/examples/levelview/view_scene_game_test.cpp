/*
 * Runs the level viewer the way its program does, through the game harness. StartGame's prepare
 * step installs the level draw stack and registers the view scene. The scene's callback sets
 * shown_ once the level is shown. The test then presses and releases arrow keys, steps frames, and
 * compares ViewPos with the expected scroll as text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "level_options.h"
#include "level_scene.h"
#include "support/game_harness.h"
#include "view_scene.h"
#include "zarn/state.h"

namespace levelview {
namespace {

// The viewer as its program runs it: the engine's start-up over the bundle,
// then the viewer's scene, driven frame by frame.
class ViewerGame : public zarn::testsupport::GameTest {
protected:
    // The seed passed to StartGame matches options.seed, and the scene is registered under the
    // same name as firstScene.
    void StartViewer() {
        leveldump::LevelOptions options;
        options.seed = 2;
        options.type = 3;
        options.difficulty = 1;
        StartGame({.firstScene = "levelview", .seed = 2, .prepare = [this, options] {
                       leveldump::SetLevelDrawStack();
                       // The callback captures this, so the fixture must outlive the scene's first
                       // frame.
                       const auto added = AddViewScene("levelview", options, [this](const structure::GeneratedLevel&) {
                           shown_.store(true);
                       });
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
    }

    static zarn::IntPoint View() { return zarn::ViewPos.load(); }
    static std::string Text(zarn::IntPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); }

    // Written by the scene's callback and read by the test after stepping frames.
    std::atomic<bool> shown_{false};
};

TEST_F(ViewerGame, ArrowKeysScrollTheViewByTheScrollSpeedInEveryFrameTheyAreHeld) {
    StartViewer();
    StepFrames(1);
    ASSERT_TRUE(shown_.load()) << "the first frame shows the level";
    const zarn::IntPoint start = View();
    SaveFrame("levelview_game_start.png");

    Press("RightArrow");
    Press("DownArrow");
    StepFrames(3);
    // The speed is multiplied before truncation: with a speed of 2.5, three frames expect 7, not 3
    // * 2 = 6.
    const int step = static_cast<int>(3 * ScrollSpeed);
    EXPECT_EQ(Text(View()), Text({start.X + step, start.Y + step}));

    Release("DownArrow");
    StepFrames(2);
    // With only the right arrow held, the next two frames move X alone.
    EXPECT_EQ(Text(View()), Text({start.X + step + static_cast<int>(2 * ScrollSpeed), start.Y + step}));

    Release("RightArrow");
    StepFrames(2);
    const zarn::IntPoint rest = View();
    // With no key held, two more frames leave the view where it was.
    EXPECT_EQ(Text(rest), Text({start.X + step + static_cast<int>(2 * ScrollSpeed), start.Y + step}));
    SaveFrame("levelview_game_scrolled.png");

    // The console's lock holds until the viewer's next frame unlocks it.
    Console("viewport lock");
    Press("LeftArrow");
    StepFrames(2);
    Release("LeftArrow");
    // Only the direction is checked, since the lock may take a frame to lift.
    EXPECT_LT(View().X, rest.X);
    EXPECT_EQ(Scene(), "levelview");
}

}  // namespace
}  // namespace levelview
