/*
 * Checks how the engine publishes its fixed-size buffer to a headless window. PaintBuffer paints a
 * known pattern, and Publish hands a fresh texture of buffer size to drawLoopPublish. The tests
 * then read window->LastFrame(). SetWindowRect sets the rectangle the buffer is scaled into, and
 * Resize changes the window itself, so each test sets the two separately.
 */
#include "zarn/window.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"
#include "platform/headless_driver.h"
#include "zarn/config.h"

namespace zarn {
namespace {

using render::Color;
using testing::EngineTest;
using testing::kBufferH;
using testing::kBufferW;

// Expected wherever the window lies outside the window rectangle, or everywhere when that
// rectangle has no area.
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

class Publishing : public EngineTest {
protected:
    // The buffer: blue, with one red pixel at (10, 5).
    void PaintBuffer() {
        render::RGBA buffer = WinBuffer();
        buffer.Fill(kBlue);
        buffer.Set(10, 5, kRed);
    }
    void Publish() {
        // ASSERT_TRUE in a void helper returns only from Publish, so a test goes on to read
        // whatever frame the window last held.
        auto texture = driver.NewTexture({kBufferW, kBufferH});
        ASSERT_TRUE(texture.has_value());
        drawLoopPublish(**texture);
    }
};

TEST_F(Publishing, TheWindowIsMadeWithTheBufferSizeAndTheConfiguredTitle) {
    EXPECT_EQ(driver.WindowsMade(), 1);
    EXPECT_EQ(window->Options().Width, kBufferW);
    EXPECT_EQ(window->Options().Height, kBufferH);
    EXPECT_EQ(window->Options().Title, conf.Title);
    EXPECT_EQ(WindowRect(), (render::Rect{{0, 0}, {kBufferW, kBufferH}}));
}

TEST_F(Publishing, TheBufferIsScaledIntoTheWindowRectangle) {
    // Both calls are needed: Resize grows the window, and SetWindowRect makes the buffer fill it
    // at double scale, so buffer pixel (10, 5) lands on (20..21, 10..11).
    window->Resize(2 * kBufferW, 2 * kBufferH);
    SetWindowRect(2 * kBufferW, 2 * kBufferH);
    PaintBuffer();
    Publish();
    const render::RGBA frame = window->LastFrame();
    ASSERT_EQ(frame.Width(), 2 * kBufferW);
    // The red pixel becomes a 2 x 2 block at (20, 10).
    for (auto [x, y] : {std::pair{20, 10}, {21, 10}, {20, 11}, {21, 11}}) EXPECT_EQ(frame.At(x, y), kRed) << x << "," << y;
    // The four pixels just beyond the block prove it is exactly 2 x 2, not larger.
    for (auto [x, y] : {std::pair{19, 10}, {22, 10}, {20, 9}, {20, 12}}) EXPECT_EQ(frame.At(x, y), kBlue) << x << "," << y;
}

// The game's "resize" command: the window stays, the frames shrink into the
// new rectangle and the rest of the window stays black.
TEST_F(Publishing, TheResizeCommandChangesOnlyTheScaling) {
    // A rectangle of half the buffer size in the window's top-left, while the window keeps its
    // full width.
    SetWindowRect(kBufferW / 2, kBufferH / 2);
    PaintBuffer();
    WinBuffer().Set(11, 5, kRed);  // halving samples the odd columns
    Publish();
    const render::RGBA frame = window->LastFrame();
    ASSERT_EQ(frame.Width(), kBufferW);
    // Frame pixel (5, 2) samples buffer pixel (2*5+1, 2*2+1) = (11, 5), the red set above.
    EXPECT_EQ(frame.At(5, 2), kRed);
    EXPECT_EQ(frame.At(0, 0), kBlue);
    // kBufferW / 2 is the first column right of the rectangle, so it must be black.
    EXPECT_EQ(frame.At(kBufferW / 2, 0), kBlack);
    EXPECT_EQ(frame.At(0, kBufferH / 2), kBlack);
}

TEST_F(Publishing, AWindowRectangleWithoutExtentShowsNothing) {
    // Zero area, negative extent on both axes, and zero width with full height all count as no
    // extent.
    for (auto [w, h] : {std::pair{0, 0}, {-20, -10}, {0, kBufferH}}) {
        SetWindowRect(w, h);
        PaintBuffer();
        Publish();
        const render::RGBA frame = window->LastFrame();
        EXPECT_EQ(frame.At(0, 0), kBlack) << w << "x" << h;
        EXPECT_EQ(frame.At(10, 5), kBlack) << w << "x" << h;
    }
}

// The origin stays one corner: a negative width puts the rectangle from -30 to 0, not from 0 to
// 30.
TEST(WindowRect, NegativeSizesAreNormalised) {
    SetWindowRect(-30, 20);
    EXPECT_EQ(WindowRect(), (render::Rect{{-30, 0}, {0, 20}}));
    SetWindowRect(30, -20);
    EXPECT_EQ(WindowRect(), (render::Rect{{0, -20}, {30, 0}}));
}

}  // namespace
}  // namespace zarn
