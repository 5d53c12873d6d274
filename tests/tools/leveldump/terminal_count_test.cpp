// The level tools' pictures show what the game shows on a level's wall
// screen: the terminal count, in the game's "terminalScreen" font, on the
// grey panel in the monitor's window. The picture goes to the build folder.
#include <gtest/gtest.h>

#include "level_scene.h"
#include "level_scene_fixture.h"
#include "support/output_path.h"
#include "tile/ids.h"
#include "zarn/render/png_encode.h"

namespace leveldump {
namespace {

using TerminalCountTest = testing::LevelSceneTest;

TEST_F(TerminalCountTest, TheWallScreenShowsTheCountInTheTerminalScreenFont) {
    // Climate 2, the boss level, is the one with terminals and their screen.
    LevelOptions options;
    options.climate = 2;
    const auto made = GenerateRequested(options);
    ASSERT_TRUE(made) << made.error().Message();
    const structure::Level& level = *made->level;
    const auto img = DrawWholeLevel(level);
    const zarn::Status written = zarn::render::WritePNG(zarn::testsupport::OutputPath("leveldump_terminal_count.png"), img);
    ASSERT_TRUE(written) << written.error().Message();

    int screens = 0;
    for (int x = 0; x < level.Width(); ++x) {
        for (int y = 0; y < level.Height(); ++y) {
            const auto& t = level[3][x][y];
            if (!t || t->Id() != tile::WallScreen) continue;
            ++screens;
            // The font's blue, (0, 0, 255), on the grey panel of the window.
            int blue = 0;
            int grey = 0;
            for (int px = 16 * x + 4; px < 16 * x + 60; ++px) {
                for (int py = 16 * y + 4; py < 16 * y + 28; ++py) {
                    const auto c = img.At(px, py);
                    blue += c.b > 200 && c.r < 80 && c.g < 80 ? 1 : 0;
                    grey += c.r == 200 && c.g == 200 && c.b == 200 ? 1 : 0;
                }
            }
            EXPECT_GT(blue, 10) << "the count at cell " << x << "," << y;
            EXPECT_GT(grey, 56 * 24 / 2) << "the panel at cell " << x << "," << y;
        }
    }
    EXPECT_EQ(screens, 1);
}

}  // namespace
}  // namespace leveldump
