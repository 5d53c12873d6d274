#include "view_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "level_json.h"
#include "level_scene.h"
#include "packaged/game_bundle.h"
#include "structure/level.h"
#include "support/eventually.h"
#include "zarn/collision/tree.h"
#include "zarn/keys.h"
#include "zarn/render/batchload.h"
#include "zarn/render/images.h"
#include "zarn/scene_loop_fixture.h"
#include "zarn/state.h"
#include "zarn/viewport.h"

namespace levelview {
namespace {

// The level scene's world over the bundle's pictures, the engine's draw
// task publishing to the headless window.
class ViewSceneTest : public zarn::testing::SceneLoopTest {
protected:
    ViewSceneTest() : SceneLoopTest(DrawTask::Real) {}

    void SetUp() override {
        SceneLoopTest::SetUp();
        packaged::InstallGameBundle();
        ASSERT_TRUE(zarn::render::BatchLoad(zarn::render::ImageDir()));
        leveldump::SetLevelDrawStack();
    }
    void TearDown() override {
        zarn::setUp("RightArrow");
        zarn::setUp("DownArrow");
        // The mover the scene unlocked unbinds itself at its next call.
        zarn::viewportLocked.store(true);
        SceneLoopTest::TearDown();
    }

    // A frame drawn wholly after everything before this call.
    zarn::render::RGBA NextFrame() {
        const int seen = window->Publishes();
        EXPECT_TRUE(window->WaitForPublishes(seen + 2));
        return window->LastFrame();
    }

    static std::string Text(zarn::IntPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); }
    static std::string View() { return Text(zarn::ViewPos.load()); }

    static std::string JSON(const structure::GeneratedLevel& made) {
        std::ostringstream out;
        leveldump::WriteJSON(out, made);
        return out.str();
    }

    // Pixels of the frame that differ from the whole level's picture seen
    // from view (outside the level: black).
    static int Differences(const zarn::render::RGBA& frame, const zarn::render::RGBA& whole, zarn::IntPoint view) {
        int differ = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const int wx = view.X + x;
                const int wy = view.Y + y;
                const bool inside = wx >= 0 && wy >= 0 && wx < whole.Width() && wy < whole.Height();
                const zarn::render::Color want = inside ? whole.At(wx, wy) : zarn::render::Color{0, 0, 0, 255};
                if (!(frame.At(x, y) == want)) ++differ;
            }
        }
        return differ;
    }
};

TEST_F(ViewSceneTest, ShowsTheDumpsLevelFromThePlayersStartAndScrollsWithTheArrowKeys) {
    leveldump::LevelOptions options;
    options.seed = 2;
    options.type = 3;
    options.difficulty = 1;
    std::mutex mutex;
    std::optional<std::string> shown;
    zarn::testing::Trace trace;
    ASSERT_TRUE(AddViewScene(Name("levelview"), options, [&](const structure::GeneratedLevel& made) {
        {
            std::lock_guard lock(mutex);
            shown = JSON(made);
        }
        trace.Add("shown");
    }));
    Run(Name("levelview"));
    FinishLoading();
    // Its first logic frame: the level is generated and on the draw stack.
    ASSERT_TRUE(Tick(1));
    ASSERT_TRUE(trace.WaitFor("shown"));
    const zarn::IntPoint start{static_cast<int>(structure::PlayerStartX.load()) - zarn::ScreenWidth.load() / 2,
                               static_cast<int>(structure::PlayerStartY.load()) - zarn::ScreenHeight.load() / 2};
    const zarn::render::RGBA first = NextFrame();
    EXPECT_EQ(View(), Text(start));

    // Three frames with both keys held; a tick is taken before its frame
    // has run, so the third frame's move is waited for.
    const int step = static_cast<int>(3 * ScrollSpeed);
    const zarn::IntPoint scrolled{start.X + step, start.Y + step};
    zarn::setDown("RightArrow");
    zarn::setDown("DownArrow");
    Ticks(1, 3);
    EXPECT_TRUE(zarn::testsupport::Eventually([&] { return View() == Text(scrolled); })) << View();
    zarn::setUp("RightArrow");
    zarn::setUp("DownArrow");
    Ticks(1, 2);
    EXPECT_EQ(View(), Text(scrolled));
    const zarn::render::RGBA second = NextFrame();

    // The console locks the viewport when a scene has ended; the viewer
    // unlocks it again on its next frame, and the keys scroll once more.
    zarn::viewportLocked.store(true);
    zarn::setDown("RightArrow");
    bool movedAgain = false;
    for (int frame = 0; frame < 50 && !movedAgain; ++frame) {
        ASSERT_TRUE(Tick(1));
        movedAgain = zarn::testsupport::Eventually([&] { return zarn::ViewPos.load().X > scrolled.X; },
                                                   std::chrono::milliseconds(100));
    }
    zarn::setUp("RightArrow");
    EXPECT_TRUE(movedAgain);
    EXPECT_EQ(zarn::ViewPos.load().Y, scrolled.Y);

    zarn::skipSceneCh.Send(true);
    Join();

    // The same flags in the level dump, once the scene has let its level go.
    zarn::collision::Clear();
    const structure::GeneratedLevel made = leveldump::GenerateRequested(options).value();
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, JSON(made));
    }
    const zarn::render::RGBA whole = leveldump::DrawWholeLevel(*made.level);
    EXPECT_EQ(Differences(first, whole, start), 0);
    EXPECT_EQ(Differences(second, whole, scrolled), 0);
    // Not a black window: the start is inside a room.
    EXPECT_GT(Differences(first, whole, {-1000, -1000}), first.Width() * first.Height() / 2);
}

}  // namespace
}  // namespace levelview
