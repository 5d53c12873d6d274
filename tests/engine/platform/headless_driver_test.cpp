/*
 * Checks the headless platform driver. It covers one-shot creation failures queued for a chosen
 * kind of object, size limits on buffers, and partial texture uploads. It also checks windows that
 * show scaled content only up to each Publish and return injected, resize and close events in
 * order.
 */
#include "platform/headless_driver.h"

#include <gtest/gtest.h>

#include <variant>

namespace platform {
namespace {

using zarn::render::Color;
using zarn::render::Rect;
using zarn::render::RGBA;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlack{0, 0, 0, 255};

TEST(HeadlessDriver, AFailureIsGivenOnceToTheKindAskedFor) {
    HeadlessDriver driver;
    // A failure queued for Window must not affect buffer or texture creation, and only the first
    // window attempt consumes it.
    driver.FailNext(HeadlessDriver::Make::Window, zarn::Error("no display"));
    EXPECT_TRUE(driver.NewBuffer({4, 4}).has_value());
    EXPECT_TRUE(driver.NewTexture({4, 4}).has_value());
    auto failed = driver.NewWindow({4, 4, "t"});
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().Message(), "no display");
    EXPECT_TRUE(driver.NewWindow({4, 4, "t"}).has_value());
    // WindowsMade counts only the window that was actually created.
    EXPECT_EQ(driver.WindowsMade(), 1);
    // A zero-width buffer is rejected.
    EXPECT_FALSE(driver.NewBuffer({0, 4}).has_value());
}

// A screen size from the configuration reaches the driver as it is: one
// whose stride overflows an int, or whose pixels would take tens of
// gigabytes, is an error to report rather than a throw.
TEST(HeadlessDriver, ABufferBeyondTheImageLimitsIsAnError) {
    HeadlessDriver driver;
    // At four bytes a pixel, a width of 1 << 29 gives a stride of 2^31, past the int range. 100000
    // by 100000 is 10^10 pixels.
    for (Size size : {Size{1 << 29, 1}, Size{100000, 100000}}) {
        auto buffer = driver.NewBuffer(size);
        ASSERT_FALSE(buffer.has_value()) << size.W << "x" << size.H;
        EXPECT_TRUE(buffer.error().Message().starts_with("an image ")) << buffer.error().Message();
    }
}

TEST(HeadlessDriver, UploadCopiesThePartAskedForAndDropsWhatFallsOutside) {
    HeadlessTexture texture({3, 3});
    RGBA src(4, 4);
    src.Fill(kRed);
    // A 4 by 4 source placed at (2, 1) in a 3 by 3 texture lands only in column 2, rows 1 and 2;
    // every other pixel stays Color{}.
    texture.Upload({2, 1}, src, Rect{{0, 0}, {4, 4}});
    const RGBA got = texture.Pixels();
    EXPECT_EQ(got.At(2, 1), kRed);
    EXPECT_EQ(got.At(2, 2), kRed);
    EXPECT_EQ(got.At(1, 1), Color{});
    EXPECT_EQ(got.At(2, 0), Color{});
}

TEST(HeadlessDriver, AWindowShowsWhatWasScaledIntoItAtPublishAndStartsTheNextFrameBlack) {
    HeadlessDriver driver;
    auto window = std::dynamic_pointer_cast<HeadlessWindow>(*driver.NewWindow({4, 2, "t"}));
    ASSERT_NE(window, nullptr);
    HeadlessTexture texture({1, 1});
    RGBA dot(1, 1);
    dot.Fill(kRed);
    texture.Upload({0, 0}, dot, dot.Bounds());

    // The 1 by 1 red texture is stretched to cover 2 by 2 at the top left of the 4 by 2 window.
    window->Scale(Rect{{0, 0}, {2, 2}}, texture, dot.Bounds());
    EXPECT_EQ(window->LastFrame().At(0, 0), kBlack);  // not shown before the publish
    window->Publish();
    EXPECT_EQ(window->Publishes(), 1);
    EXPECT_EQ(window->LastFrame().At(1, 1), kRed);
    // Pixels outside the scaled rectangle stay black.
    EXPECT_EQ(window->LastFrame().At(2, 0), kBlack);

    window->Publish();  // nothing scaled in since
    // After a Publish the next frame starts black, so a second Publish with nothing scaled in
    // shows black.
    EXPECT_EQ(window->LastFrame().At(1, 1), kBlack);
    // Two publishes have already happened, so the wait returns true.
    EXPECT_TRUE(window->WaitForPublishes(2));
}

TEST(HeadlessDriver, InjectedEventsComeOutInOrderAndResizeAndCloseAreEvents) {
    HeadlessDriver driver;
    auto window = std::dynamic_pointer_cast<HeadlessWindow>(*driver.NewWindow({4, 2, "t"}));
    window->Inject(KeyEvent{4, Direction::Press});
    // The resize is queued as a SizeEvent after the key event, and the close as a lifecycle event
    // after that.
    window->Resize(8, 6);
    window->Close();
    EXPECT_EQ(std::get<KeyEvent>(window->NextEvent()).Code, 4);
    const auto size = std::get<SizeEvent>(window->NextEvent());
    EXPECT_EQ(size.WidthPx, 8);
    EXPECT_EQ(size.HeightPx, 6);
    EXPECT_EQ(std::get<LifecycleEvent>(window->NextEvent()).To, Stage::Dead);
    window->Publish();
    // Frames published after the resize take the new width of 8.
    EXPECT_EQ(window->LastFrame().Width(), 8);
}

}  // namespace
}  // namespace platform
