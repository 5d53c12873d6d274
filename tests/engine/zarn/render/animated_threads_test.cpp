// The draw task paints animated renderables while logic tasks switch,
// pause, tint and extend them. Run under ThreadSanitizer, this pins that
// every such pair is synchronised.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "zarn/fileutil/hooks.h"
#include "zarn/render/animation.h"
#include "zarn/render/boxes.h"
#include "zarn/render/compound.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/reverting.h"
#include "zarn/render/scrollbox.h"
#include "zarn/render/sequence.h"
#include "zarn/render/text.h"

namespace zarn::render {
namespace {

TEST(AnimatedThreads, DrawingWhileLogicTasksChangeWhatIsDrawn) {
    // Clears cached data and fonts so that state left by other tests does not carry into this one.
    fileutil::ClearBindata();
    ClearFontCache();
    // Makes DejaVuSans.ttf at size 12 from this directory the default font; the ASSERT below stops
    // the test if it cannot be made.
    SetFontDefaults("/usr/share/fonts/truetype/dejavu", "", "", "none", "white", "DejaVuSans.ttf", 12, 72);
    auto font = DefFont();
    ASSERT_TRUE(font);

    RGBA cell(4, 4);
    cell.Fill(Color{255, 0, 0, 255});
    // A very high rate, so frames change on nearly every draw.
    auto anim = NewAnimation(Sheet{{cell}, {cell.Clone()}}, 1e6, {0, 0, 1, 0});
    // Two colour boxes at the same very high rate, so the sequence also switches frames on nearly
    // every draw.
    auto seq = NewSequence({NewColorBox(2, 2, Color{0, 255, 0, 255}), NewColorBox(3, 3, Color{})}, 1e6);
    ASSERT_TRUE(anim && seq);
    auto tinted = NewReverting(*anim);
    // Holds the tinted animation under "a" and the sequence under "s", starting on "a"; the logic
    // thread switches between the two on every pass.
    auto door = NewCompound(0, 0, {{"a", tinted}, {"s", *seq}}, "a");
    ASSERT_TRUE(door);
    auto box = NewScrollBox({}, -1, 0, 30, 12);
    ASSERT_TRUE(box);
    auto text = (*font)->NewStrText("label", 1, 10);

    std::atomic<bool> done{false};
    std::thread logic([&] {
        // Returns an unchanged clone, so each Modify only adds a step to the history without
        // changing the pixels.
        const Modification darker = [](const RGBA& img) { return img.Clone(); };
        for (int i = 0; i < 300; ++i) {
            EXPECT_TRUE((*door)->Set(i % 2 == 0 ? "s" : "a"));
            (*door)->Pause();
            (*door)->Unpause();
            tinted->Modify({darker});
            // Modifying on every pass but reverting only on every third keeps the history from
            // emptying, which the final HistoryLen check expects.
            if (i % 3 == 0) tinted->Revert(1);
            (*box)->AddRenderable({(*font)->NewStrText("x", -i % 30, -10)});
            // The box is paused on passes 0, 50, 100… and unpaused 25 passes later, so the draws
            // meet it in both states.
            if (i % 50 == 0) (*box)->Pause();
            if (i % 50 == 25) (*box)->Unpause();
            text->Center();
            (*door)->SetPos(i % 7, 0);
        }
        // Set only after all 300 passes, so the draw loop below runs for the whole of the logic
        // thread's work.
        done = true;
    });
    RGBA buffer(64, 32);
    // The main thread keeps drawing until the logic thread is done, so each change the logic
    // thread makes can overlap a draw.
    while (!done) {
        (*door)->Draw(buffer);
        (*box)->DrawOffset(buffer, 5, 5);
        text->Draw(buffer);
        (*door)->GetDims();
    }
    logic.join();
    EXPECT_GE(tinted->HistoryLen(), 1u);
}

}  // namespace
}  // namespace zarn::render
