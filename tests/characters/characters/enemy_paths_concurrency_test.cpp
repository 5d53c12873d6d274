#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "characters/enemy_brain.h"
#include "characters/enemy_fixture.h"
#include "class/payloads.h"
#include "zarn/event/bus.h"

namespace characters::testing {
namespace {

using EnemyPathsTest = EnemyTest;

// Every consecutive pair of tiles is one step apart.
bool Walkable(const TilePath& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (std::abs(path[i].X - path[i - 1].X) + std::abs(path[i].Y - path[i - 1].Y) != 1) return false;
    }
    return true;
}

// Four tasks ask for paths the ways the level does (searches, noises heard
// alone and with another enemy, alerts, cautions and the all-clear) while
// the enemies' frames run: each frame walks a whole path, and once the
// requests stop the last one made is the one walked.
TEST_F(EnemyPathsTest, FourTasksRequestPathsWhileFramesStep) {
    auto e = Enemy(64, 64, {{2, 2}, {12, 3}, {5, 13}}, StatePatrol);
    auto other = Enemy(180, 30, {{10, 10}}, StatePatrol);
    std::atomic<bool> stop{false};
    std::vector<std::thread> tasks;
    tasks.emplace_back([&] {
        while (!stop) e->NewAStar();
    });
    tasks.emplace_back([&] {
        for (int i = 0; !stop; ++i) {
            const double x = 16.0 * (i % 15);
            const double y = 16.0 * ((i * 7) % 15);
            if (i % 2 == 0) {
                e->SearchAt(x, y);
            } else {
                SearchAtTogether({e.get(), other.get()}, x, y);
            }
        }
    });
    tasks.emplace_back([&] {
        for (int i = 0; !stop; ++i) {
            zarn::event::Trigger("Alert", class_::AlertPayload{40.0 * (i % 6), 30.0 * (i % 8)});
            e->NewAStar();
        }
    });
    tasks.emplace_back([&] {
        for (int i = 0; !stop; ++i) {
            zarn::event::Trigger(i % 2 == 0 ? "Caution" : "AlertOff");
            e->AdvancePatrolNode();
            e->NewAStar();
        }
    });
    for (int i = 0; i < 300; ++i) {
        frames.Step();
        EXPECT_TRUE(Walkable(e->Path())) << "frame " << i;
        EXPECT_TRUE(Walkable(other->Path())) << "frame " << i;
    }
    stop = true;
    for (auto& t : tasks) t.join();
    zarn::event::AwaitIdle();

    e->State = StateAlertSearch;
    e->SetPlayerPos(200, 180);
    e->SetPath({});
    e->NewAStar();
    frames.Step();
    ASSERT_FALSE(e->Path().empty());
    EXPECT_TRUE(Walkable(e->Path()));
    EXPECT_EQ(e->Path().front(), (structure::Point{12, 11}));
}

}  // namespace
}  // namespace characters::testing
