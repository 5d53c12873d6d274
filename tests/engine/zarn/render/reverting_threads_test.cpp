// A dying character fades on a logic task while the draw task paints it
// every tick: run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/same_pixels.h"
#include "zarn/render/boxes.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/reverting.h"

namespace zarn::render {
namespace {

using testsupport::SamePixels;

TEST(RevertingThreads, FadingWhileTheDrawTaskPaintsKeepsTwoVersionsAndEndsOnTheFullFade) {
    auto base = NewGradientBox(64, 64, Color{250, 120, 0, 255}, Color{0, 40, 80, 160}, CircularProgress);
    auto body = NewReverting(base);
    std::vector<Modification> steps;
    // A fade of 1 on every third frame and 0 on the others, which makes 200 real fades out of 600
    // steps.
    for (int frame = 0; frame < 600; ++frame) steps.push_back(Fade(frame % 3 == 0 ? 1 : 0));

    std::atomic<bool> fading = true;
    std::atomic<bool> overgrown = false;
    // While the fades run, the draw task paints through the Reverting and also straight through
    // its current version, and it notes if the history ever grows past two.
    std::thread drawTask([&] {
        RGBA buffer(96, 96);
        while (fading.load()) {
            body->Draw(buffer);
            body->Current()->DrawOffset(buffer, 8, 8);
            if (body->HistoryLen() > 2) overgrown = true;
        }
    });
    for (const auto& step : steps) {
        body->ModifyTop({step});
        body->ShiftX(0.01);
    }
    fading = false;
    drawTask.join();

    auto once = base->Copy();
    once->Modify(steps);
    EXPECT_FALSE(overgrown.load());
    EXPECT_EQ(body->HistoryLen(), 2u);
    // The end picture must match the base modified once by the whole list.
    EXPECT_TRUE(SamePixels(*body->GetRGBA(), *once->GetRGBA()));
    // 600 shifts of 0.01 add up to 6.0, with room left for rounding in the sum.
    EXPECT_NEAR(body->GetX(), 6.0, 1e-9);
}

}  // namespace
}  // namespace zarn::render
