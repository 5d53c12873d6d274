/*
 * Drives the two frame-rate counters with a virtual clock, one sixtieth of a second per step.
 * DrawFPS counts its own draws. LogicFPS counts EnterFrame events once its first PreDraw has bound
 * it on the event bus. Both must show the same smoothed sequence, and each draws its text at a
 * fixed spot in the buffer.
 */
#include "zarn/render/rate_counters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/virtual_clock.h"
#include "zarn/event/bus_fixture.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/boxes.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"

namespace zarn::render {
namespace {

using testsupport::VirtualClock;

// 1 / 16.666666 ms is a hair above 60 per second; a tick of 16.666667 ms
// would read a hair below and truncate to 14 at the first step.
constexpr std::chrono::nanoseconds kSixtieth(16'666'666);

// A steady 60 per second, truncated at every smoothing step.
const std::vector<int> kShownAt60 = {15, 26, 34, 40, 45, 48, 51, 53, 54, 55, 56, 57, 57, 57};

// Clears the bindata and the font cache before setting the defaults, so the counters' text is
// drawn with the DejaVu file from the system font directory.
void UseDejaVu() {
    fileutil::ClearBindata();
    ClearFontCache();
    SetFontDefaults("/usr/share/fonts/truetype/dejavu", "", "", "none", "white", "DejaVuSans.ttf", 12, 72);
}

bool AnyInk(const RGBA& img, Rect area) {
    for (int y = area.min.y; y < area.max.y; ++y) {
        for (int x = area.min.x; x < area.max.x; ++x) {
            if (img.At(x, y).a != 0) return true;
        }
    }
    return false;
}

// The table fits adding a quarter of the gap to 60 and truncating: 0 + 60/4 = 15, then 15 + 45/4 =
// 26.25 gives 26, then 26 + 34/4 = 34.5 gives 34. From 57, a quarter of the gap of 3 truncates to
// nothing, so the value stays at 57.
TEST(DrawFPS, ASteadySixtyIsShownAsFifteenTwentySixThirtyFourFortyAndSettlesAtFiftySeven) {
    UseDejaVu();
    VirtualClock clock;
    auto counter = NewDrawFPS();
    counter->PreDraw();
    std::vector<int> shown;
    RGBA buffer(100, 40);
    for (std::size_t i = 0; i < kShownAt60.size(); ++i) {
        clock.Advance(kSixtieth);
        counter->draw(buffer, Point{500, 500}, 100, 40);
        shown.push_back(counter->FPS());
    }
    EXPECT_EQ(shown, kShownAt60);
    // Its text sits on the baseline at (10, 20), whatever the viewport.
    EXPECT_TRUE(AnyInk(buffer, Rect{{10, 8}, {40, 21}}));
}

TEST(DrawFPS, TakesNoRenderablesAndCopiesFresh) {
    VirtualClock clock;
    auto counter = NewDrawFPS();
    EXPECT_EQ(counter->Add(NewColorBox(1, 1, Color{}), 3), nullptr);
    RGBA buffer(10, 10);
    clock.Advance(kSixtieth);
    counter->draw(buffer, Point{}, 10, 10);
    ASSERT_EQ(counter->FPS(), 15);
    auto copy = std::dynamic_pointer_cast<DrawFPS>(counter->Copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->FPS(), 0);
}

using LogicFPSTest = event::testing::BusTest;

TEST_F(LogicFPSTest, CountsEnterFrameFromItsFirstPreDraw) {
    UseDejaVu();
    VirtualClock clock;
    auto counter = NewLogicFPS();
    counter->PreDraw();
    // Lets the binding made by PreDraw take effect before any event is dispatched; after that, the
    // entity lookup by its id returns the counter itself.
    event::AwaitApplied();
    EXPECT_EQ(counter->GetCID().E<LogicFPS>(), counter);

    std::vector<int> shown;
    for (std::size_t i = 0; i < kShownAt60.size(); ++i) {
        clock.Advance(kSixtieth);
        event::testing::Dispatch("EnterFrame", 0);
        shown.push_back(counter->FPS());
    }
    EXPECT_EQ(shown, kShownAt60);

    // Drawing does not count; the text sits at (10, 30).
    RGBA buffer(100, 40);
    counter->draw(buffer, Point{}, 100, 40);
    counter->draw(buffer, Point{}, 100, 40);
    // Two draws leave the count at 57, so only EnterFrame events move it.
    EXPECT_EQ(counter->FPS(), 57);
    EXPECT_TRUE(AnyInk(buffer, Rect{{10, 18}, {40, 31}}));
}

}  // namespace
}  // namespace zarn::render
