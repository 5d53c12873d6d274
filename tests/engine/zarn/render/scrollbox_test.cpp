#include "zarn/render/scrollbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/virtual_clock.h"
#include "zarn/render/boxes.h"
#include "zarn/render/text.h"

namespace zarn::render {
namespace {

using namespace std::chrono_literals;
using testsupport::VirtualClock;

const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};
const Color kBlue{0, 0, 255, 255};

// A 1 x 1 icon shown at column `shown` of a box.
std::shared_ptr<Sprite> IconAt(int shown) {
    auto icon = NewColorBox(1, 1, kRed);
    icon->SetPos(-shown, 0);
    return icon;
}

// The column of the box's picture holding the icon's colour; -1 for none.
int ShownColumn(const ScrollBox& box) {
    auto picture = box.GetRGBA();
    for (int x = 0; x < picture->Width(); ++x) {
        if (picture->At(x, 0) == kRed) return x;
    }
    return -1;
}

TEST(ScrollBox, ADrawCatchesUpOnEveryStepDueSinceTheLast) {
    struct Case {
        std::chrono::milliseconds after;
        int milliPerPixel;
        int shown;  // column of an icon that started at 8
    };
    // The first step is due one rate after the box is made; a draw past it
    // takes the whole steps since then plus one.
    const Case cases[] = {
        {50ms, 50, 8}, {51ms, 50, 9}, {99ms, 50, 9}, {100ms, 50, 10}, {175ms, 50, 11}, {175ms, -50, 5},
    };
    for (const auto& c : cases) {
        VirtualClock clock;
        auto box = NewScrollBox({IconAt(8)}, c.milliPerPixel, 0, 20, 1);
        ASSERT_TRUE(box);
        ASSERT_EQ(ShownColumn(**box), 8);
        clock.Advance(c.after);
        RGBA screen(20, 1);
        (*box)->Draw(screen);
        EXPECT_EQ(ShownColumn(**box), c.shown) << c.after.count() << " ms at " << c.milliPerPixel;
        EXPECT_EQ(screen.At(c.shown, 0), kRed) << c.after.count() << " ms at " << c.milliPerPixel;
    }
}

TEST(ScrollBox, VerticalScrollingMovesDown) {
    VirtualClock clock;
    auto icon = NewColorBox(1, 1, kRed);
    icon->SetPos(0, -1);
    auto box = NewScrollBox({icon}, 0, 25, 1, 10);
    ASSERT_TRUE(box);
    clock.Advance(101ms);
    RGBA screen(1, 10);
    (*box)->Draw(screen);
    EXPECT_EQ(screen.At(0, 5), kRed);  // 76 ms past due: 3 whole steps plus 1
}

TEST(ScrollBox, WrappingShowsNoJump) {
    VirtualClock clock;
    // Three distinct pixels in an 8-wide box, moving left one a step.
    RGBA strip(3, 1);
    strip.Set(0, 0, kRed);
    strip.Set(1, 0, kGreen);
    strip.Set(2, 0, kBlue);
    auto member = NewSprite(-2, 0, strip);
    constexpr int kWidth = 8;
    auto box = NewScrollBox({member}, -50, 0, kWidth, 1);
    ASSERT_TRUE(box);
    RGBA before = (*box)->GetRGBA()->Clone();
    // Each draw 51 ms after the last is exactly one step: 1 ms past due.
    for (int step = 1; step <= 3 * kWidth; ++step) {
        clock.Advance(51ms);
        RGBA screen(kWidth, 1);
        (*box)->Draw(screen);
        RGBA after = (*box)->GetRGBA()->Clone();
        int painted = 0;
        for (int x = 0; x < kWidth; ++x) {
            // The picture turns one column left around the wrap distance.
            EXPECT_EQ(after.At(x, 0), before.At((x + 1) % kWidth, 0)) << "step " << step << " column " << x;
            if (after.At(x, 0).a != 0) ++painted;
        }
        EXPECT_EQ(painted, 3) << "step " << step;
        before = after;
    }
}

TEST(ScrollBox, APausedBoxStandsStillAndUnpausingDelaysTheNextStepByOneRate) {
    VirtualClock clock;
    auto box = NewScrollBox({IconAt(8)}, 50, 0, 20, 1);
    ASSERT_TRUE(box);
    RGBA screen(20, 1);
    (*box)->Pause();
    clock.Advance(500ms);
    (*box)->Draw(screen);
    EXPECT_EQ(ShownColumn(**box), 8);

    (*box)->Unpause();
    clock.Advance(50ms);
    (*box)->Draw(screen);
    EXPECT_EQ(ShownColumn(**box), 8);
    clock.Advance(1ms);
    (*box)->Draw(screen);
    EXPECT_EQ(ShownColumn(**box), 9);  // one step, nothing caught up from the pause
}

TEST(ScrollBox, AReappearDistanceOnTheSideOfTheDirectionIsKeptButReported) {
    auto left = NewScrollBox({}, -50, 0, 87, 12);
    ASSERT_TRUE(left);
    EXPECT_TRUE((*left)->SetReappearPos(190, 10));
    auto st = (*left)->SetReappearPos(-190, 10);
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error().Message(), "ScrollBox will not loop with direction.X: -1 and reappear.X: -190");

    auto down = NewScrollBox({}, 0, 50, 10, 10);
    ASSERT_TRUE(down);
    st = (*down)->SetReappearPos(0, 10);
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error().Message(), "ScrollBox will not loop with direction.Y: 1 and reappear.Y: 10");
}

TEST(ScrollBox, AddedTextsAreNegatedAndOtherMembersKeptAsGiven) {
    auto box = NewScrollBox({}, -50, 0, 20, 5);
    ASSERT_TRUE(box);
    auto text = std::make_shared<Text>(physics::NewVector(10, 2), 0, StringStringer("level"), nullptr);
    auto icon = NewColorBox(1, 1, kRed);
    icon->SetPos(10, 2);
    (*box)->AddRenderable({text, icon});
    EXPECT_EQ(text->GetX(), -10);
    EXPECT_EQ(text->GetY(), -2);
    EXPECT_EQ(icon->GetX(), 10);
    EXPECT_EQ((*box)->Members().size(), 2u);
    EXPECT_EQ((*box)->GetRGBA()->At(10, 2), Color{});  // the icon shows at (-10, -2)
}

TEST(ScrollBox, ANegativeSizeIsAnError) { EXPECT_FALSE(NewScrollBox({}, 50, 0, -1, 4)); }

}  // namespace
}  // namespace zarn::render
