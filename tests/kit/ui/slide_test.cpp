/*
 * Tests Slide, which binds a per-frame step that moves an element 2 pixels toward a goal x,
 * shortening the last step to land exactly. The binding is removed on the frame after landing.
 * Trace steps the fixture's frames and records x after each one. Further tests check that a new
 * slide drops the element's other bindings, that an identifier not held by a UI is logged once and
 * left unmoved, and that a renderable swapped mid-slide ends where the element ends.
 */
#include "ui/slide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "ui/element.h"
#include "ui/ui_fixture.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/event/event.h"
#include "zarn/render/boxes.h"

namespace ui {
namespace {

using testing::UiTest;
using zarn::collision::testing::Seen;

std::shared_ptr<zarn::render::Sprite> Icon() { return zarn::render::NewColorBox(32, 32, {0, 200, 0, 255}); }

class Slides : public UiTest {
protected:
    // The element's x after each of n more frames.
    std::vector<double> Trace(const UI& element, int n) {
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) {
            frames.Step();
            xs.push_back(element.X());
        }
        return xs;
    }
};

TEST_F(Slides, AnElementLandsOnItsGoalAndTheSlideUnbindsOnTheNextFrame) {
    struct Case {
        const char* name;
        double from, goal;
        int frames;                     // until the element stands on the goal
        std::vector<double> lastMoves;  // x after each of the last frames
    };
    // Frame counts, traced: 90 is 45 steps of 2. 85 is 42 steps to 84, then 1. Going left from 591
    // to 576 is 7 steps to 577, then 1. 591 to 676 is 85, so 43 frames. No distance means 0
    // frames.
    const Case cases[] = {
        {"Slide(90) from 0", 0, 90, 45, {86, 88, 90}},
        {"Slide(85) from 0 lands exactly: the last step is 1 pixel", 0, 85, 43, {82, 84, 85}},
        {"Slide(10) at 10 moves nothing", 10, 10, 0, {}},
        {"leftwards", 591, 576, 8, {579, 577, 576}},
        {"to the right panels' off-screen x", 591, 676, 43, {673, 675, 676}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A spot off the goal, used to see whether the slide is still pulling the element.
        const double away = c.goal - 20;

        // Lands, then one more frame finds it there and unbinds.
        auto icon = Icon();
        auto element = NewUI({}, c.from, 439, icon, 0);
        element->Slide(c.goal);
        const std::vector<double> trace = Trace(*element, c.frames);
        // Every frame but the last must move exactly 2 pixels; the last is covered by lastMoves.
        for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
            const double before = i == 0 ? c.from : trace[i - 1];
            EXPECT_EQ(std::abs(trace[i] - before), 2) << "frame " << i + 1;
        }
        const std::vector<double> tail(trace.end() - static_cast<long>(c.lastMoves.size()), trace.end());
        EXPECT_EQ(tail, c.lastMoves);
        // The extra frame finds the element on its goal; after it, moving the element away leaves
        // it away for three frames, with y and the icon following SetPos.
        EXPECT_EQ(Trace(*element, 1), std::vector<double>{c.goal});
        element->SetPos(away, 439);
        EXPECT_EQ(Trace(*element, 3), (std::vector<double>{away, away, away})) << "still bound";
        EXPECT_EQ(element->Y(), 439);
        EXPECT_EQ(icon->GetX(), away);

        // Through the landing frame the slide is still bound.
        auto second = NewUI({}, c.from, 439, nullptr, 0);
        second->Slide(c.goal);
        Trace(*second, c.frames);
        second->SetPos(away, 439);
        EXPECT_EQ(Trace(*second, 1), std::vector<double>{away + 2}) << "unbound too early";
    }
}

TEST_F(Slides, ANewSlideReplacesTheOneUnderWayAndEveryOtherBinding) {
    auto element = NewUI({}, 0, 389, Icon(), 0);
    Seen<int> pings;
    element->CID.Bind(
        [&pings](zarn::event::CID, const std::any&) {
            pings.Add(1);
            return 0;
        },
        "Ping");
    element->Slide(90);
    // After three frames at 6, Slide(0) reverses to 4, 2, 0 and then holds. The Ping binding is
    // gone too, so Slide clears every binding on the element first.
    EXPECT_EQ(Trace(*element, 3), (std::vector<double>{2, 4, 6}));
    element->Slide(0);
    EXPECT_EQ(Trace(*element, 4), (std::vector<double>{4, 2, 0, 0}));
    EXPECT_EQ(Trace(*element, 10), std::vector<double>(10, 0.0));
    zarn::event::testing::Dispatch("Ping");
    EXPECT_TRUE(pings.Values().empty());
}

TEST_F(Slides, AnIdentifierOfSomethingThatCannotSlideIsLoggedAndLetGo) {
    auto owner = zarn::event::testing::NewThing();
    // The element answers under the owner's id, whose entity is a NewThing and not a UI, so the
    // slide step cannot find an element to move.
    auto element = NewUI(owner->id, 0, 0, nullptr, 0);
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Error);
    element->Slide(90);
    frames.Step(3);
    EXPECT_TRUE(log.Contains("which is no sliding element; stopped"));
    const std::string text = log.Text();
    // find equal to rfind means the error was logged once over three frames, not once per frame.
    EXPECT_EQ(text.find("no sliding element"), text.rfind("no sliding element")) << text;
    EXPECT_EQ(element->X(), 0);
}

// The HUD swaps a panel's icon while the panel slides on the bus's tasks:
// the icon shown at the end stands where the panel stands.
TEST_F(Slides, ARenderableSwappedMidSlideEndsWhereTheElementEnds) {
    auto element = NewUI({}, 591, 389, Icon(), 0);
    // The distance 591 to 676 takes 43 frames, so 50 steps cover the slide while the other task
    // keeps swapping and redrawing icons.
    element->Slide(676);
    std::thread swapper([&] {
        for (int i = 0; i < 200; ++i) {
            element->SetRenderable(Icon());
            element->Draw();
        }
    });
    frames.Step(50);
    swapper.join();
    frames.Step(1);
    // Whichever icon was set last must stand at the element's final (676, 389).
    EXPECT_EQ(element->X(), 676);
    auto shown = element->GetRenderable();
    EXPECT_EQ(shown->GetX(), 676);
    EXPECT_EQ(shown->GetY(), 389);
}

}  // namespace
}  // namespace ui
