/*
 * Tests the death modal: how its panel shows a run's progress, which release clicks mark the
 * player dead, and that each "PlayerDead" event draws a panel of its own. The progress cases set
 * the shared `zonesCleared` counter, draw the panel, save the screen as a PNG and sample single
 * pixels on it. The other cases click the drawn panel or raise events, and read the result from
 * the player's `Dead` flag or by counting HUD texts. Every helper waits for the event bus before
 * it returns, so the checks see finished work.
 */
#include "scenes/death_modal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenes/hud_fixture.h"
#include "scenes/run_state.h"
#include "support/output_path.h"
#include "zarn/event/event.h"
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"
#include "zarn/render/png_encode.h"

namespace scenes::testing {
namespace {

constexpr zarn::render::Color Panel{250, 100, 100, 255};
constexpr zarn::render::Color Green{0, 255, 0, 255};
constexpr zarn::render::Color Purple{100, 0, 100, 255};
constexpr zarn::render::Color LightGreen{100, 255, 100, 255};
constexpr zarn::render::Color Button{90, 90, 90, 255};

class DeathModalTest : public HudTest {
protected:
    // `zonesCleared` is shared run state, and the progress cases change it, so it goes back to
    // zero before the base fixture tears down.
    void TearDown() override {
        zonesCleared.store(0);
        HudTest::TearDown();
    }
    // Sends the release to whatever lies under the point, then waits until every handler is done,
    // so the next check sees what the click did.
    static void Release(float x, float y) {
        zarn::mouse::Propagate("MouseReleaseOn", zarn::mouse::Event{x, y, "LeftMouse", "MouseRelease"});
        zarn::event::AwaitIdle();
    }
    // Counting the matches, not just finding one, is what shows a second panel drawn on top of the
    // first.
    int Count(const std::string& text) const {
        const auto texts = Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

// One row per stage of a run; the fields are sampled on the same row of the screen.
struct ProgressCase {
    int cleared;
    // A point well inside each of the track's two parts, and each tick's
    // colour; a part that is too short to hold a point has none.
    int greenAt;
    // Zero means "no sample", and the test then skips that check.
    int purpleAt;
    zarn::render::Color tick300;
    zarn::render::Color tick384;
};

class DeathModalProgress : public DeathModalTest, public ::testing::WithParamInterface<ProgressCase> {};

// The panel for each stage of a run, painted from the HUD heap and kept
// as a picture in the build folder.
TEST_P(DeathModalProgress, ShowsTheRunsProgress) {
    const ProgressCase c = GetParam();
    zonesCleared.store(c.cleared);
    DrawDeathModal(player);
    // Waits for the drawing to finish before the screen is read.
    zarn::event::AwaitIdle();
    const zarn::render::RGBA screen = Screen();
    ASSERT_TRUE(zarn::render::WritePNG(
        zarn::testsupport::OutputPath("death_modal_" + std::to_string(c.cleared) + ".png"), screen));

    EXPECT_EQ(screen.At(205, 165), Panel);
    EXPECT_EQ(screen.At(395, 355), Panel);
    // Black at x 199 but the panel's colour at x 205 on the same row, so the panel's left edge
    // lies between them.
    EXPECT_EQ(screen.At(199, 165), (zarn::render::Color{0, 0, 0, 255}));
    EXPECT_EQ(screen.At(225, 312), Button);
    EXPECT_EQ(Count("Game Over"), 1);
    EXPECT_EQ(Count("Continue"), 1);
    if (c.greenAt > 0) {
        EXPECT_EQ(screen.At(c.greenAt, 264), Green);
    }
    if (c.purpleAt > 0) {
        EXPECT_EQ(screen.At(c.purpleAt, 264), Purple);
    }
    EXPECT_EQ(screen.At(300, 261), c.tick300);
    EXPECT_EQ(screen.At(384, 261), c.tick384);
    // The line above and below the track is the panel's.
    EXPECT_EQ(screen.At(250, 259), Panel);
}

// With 0 cleared there is only purple and both ticks are purple. With 1 cleared there is green at
// 250, purple at 350, and the 300 tick turns light green. With 2 cleared nothing is purple and
// both ticks are light green.
INSTANTIATE_TEST_SUITE_P(ZonesCleared, DeathModalProgress,
                         ::testing::Values(ProgressCase{0, 0, 300, Purple, Purple},
                                           ProgressCase{1, 250, 350, LightGreen, Purple},
                                           ProgressCase{2, 350, 0, LightGreen, LightGreen}),
                         [](const auto& info) { return "Cleared" + std::to_string(info.param.cleared); });

// The four points include one at 100,100, left of the panel's edge; only the release at 300,320
// may set `Dead`.
TEST_F(DeathModalTest, ContinueMarksThePlayerDeadAndNothingElseDoes) {
    DrawDeathModal(player);
    // The modal's handlers must be in place before the first release, or the clicks would reach
    // nothing.
    zarn::event::AwaitApplied();
    for (const auto& [x, y] : {std::pair{300.f, 200.f}, {210.f, 300.f}, {390.f, 330.f}, {100.f, 100.f}}) {
        Release(x, y);
        EXPECT_FALSE(player->Dead.load()) << x << "," << y;
    }
    Release(300, 320);
    EXPECT_TRUE(player->Dead.load());
}

// Binding alone draws nothing; each raised "PlayerDead" then draws a full panel, and two raises
// give two of each text.
TEST_F(DeathModalTest, EachPlayerDeadDrawsAPanel) {
    BindDeathModal(player);
    zarn::event::AwaitApplied();
    Raise("PlayerDead");
    Raise("PlayerDead");
    EXPECT_EQ(Count("Game Over"), 2);
    EXPECT_EQ(Count("Continue"), 2);
}

}  // namespace
}  // namespace scenes::testing
