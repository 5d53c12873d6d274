// The guard's fields are written by its frame step and, at the same time,
// by alerts, cautions, the all-clear, flashes, noises and hits on tasks of
// their own. Run under ThreadSanitizer, this finds any field shared
// without care; in every build it checks that the death still comes once.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "characters/goon.h"
#include "characters/goon_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "zarn/event/bus.h"
#include "zarn/event/event.h"

namespace characters::testing {
namespace {

TEST_F(GoonTest, StateChangesFromEveryTaskWhileItLooksShootsAndDies) {
    const auto kills = CountKills();
    const auto g = Guard(64, 64, "RT", StatePatrol);
    ASSERT_NE(g, nullptr);
    g->SetRoute({{4, 4}, {12, 4}, {12, 12}}, std::make_shared<const structure::Grid>(16, std::vector<int>(16, 0)));
    Box(120, 48, 16, 32, class_::LabelPlayer);
    Box(100, 150, 30, 30, class_::LabelCover);

    std::atomic<bool> stop{false};
    std::thread others([&] {
        const char* events[] = {"Caution", "AlertOff", "FlashHit", "Caution", "AlertOff"};
        for (int i = 0; i < 200 && !stop.load(); ++i) {
            g->CID.Trigger(events[i % 5]);
            g->CID.Trigger("Alert", class_::AlertPayload{static_cast<double>(i % 7) * 40, 80});
            if (i % 9 == 0) g->SearchAt(100, 100);
            std::this_thread::yield();
        }
    });
    frames.Step(100);
    stop = true;
    others.join();

    // Lethal hits from eight tasks while frames go on.
    for (int i = 0; i < 8; ++i) g->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 200});
    frames.Step(120);
    EXPECT_TRUE(g->Dead());
    EXPECT_EQ(kills->Values().size(), 1u);
    frames.Step(5);
    EXPECT_EQ(kills->Values().size(), 1u);
}

}  // namespace
}  // namespace characters::testing
