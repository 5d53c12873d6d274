#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "collision_fixture.h"
#include "zarn/collision/ray.h"
#include "zarn/collision/reactive.h"
#include "zarn/collision/tree.h"

namespace zarn::collision {
namespace {

using testing::CollisionTest;
using CollisionConcurrency = CollisionTest;

// Eight tasks move their own spaces through a field shared with static
// walls while querying it every way; run under TSan this finds unguarded
// access, and the counts at the end find lost or doubled spaces.
TEST_F(CollisionConcurrency, MovingAndQueryingFromEightThreads) {
    constexpr int kThreads = 8;
    constexpr int kSpacesEach = 40;
    constexpr int kRounds = 300;
    std::vector<Space> walls;
    for (int i = 0; i < 200; ++i) {
        walls.push_back(NewLabeledSpace((i % 20) * 16.0, (i / 20) * 32.0, 16, 16, 0));
        Add(walls.back());
    }
    std::atomic<int> reactiveHits{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &reactiveHits] {
            std::mt19937 rng(t);
            std::uniform_real_distribution<double> pos(0, 320);
            std::vector<Space> mine;
            for (int i = 0; i < kSpacesEach; ++i) mine.push_back(NewLabeledSpace(pos(rng), pos(rng), 8, 8, 1 + t));
            for (const Space& s : mine) Add(s);
            ReactiveSpace feet = NewReactiveSpace(mine.front());
            feet.AddOnHit(0, [&reactiveHits](const Space&, const Space&) { ++reactiveHits; });
            for (int round = 0; round < kRounds; ++round) {
                const Space& s = mine[round % kSpacesEach];
                UpdateSpace(pos(rng), pos(rng), 4 + round % 8, 8, s);
                (void)Hits(s);
                (void)HitLabel(s, 0, (t + 1) % kThreads + 1);
                (void)s.String();
                if (round % 10 == 0) {
                    (void)RayCast(pos(rng), pos(rng), round, 40);
                    (void)ConeCastSingleLabels(pos(rng), pos(rng), 0, 90, 3, 30, 0);
                    // Wide and long enough over the walls that its rays walk
                    // the tree one by one.
                    (void)ConeCastSingleLabels(pos(rng), pos(rng), round, 360, 8, 200, 0, 1 + t);
                    (void)feet.CallOnHits().get();
                }
                if (round % 25 == 0) {
                    Remove(s);
                    s.UpdateLabel(1 + t);
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(Tree().Size(), 200 + kThreads * kSpacesEach);
    // Every wall is still found where it was put.
    for (const Space& w : walls) {
        const auto hits = Hits(w);
        EXPECT_NE(std::find(hits.begin(), hits.end(), w), hits.end());
    }
}

}  // namespace
}  // namespace zarn::collision
