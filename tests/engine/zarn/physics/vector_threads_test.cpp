/*
 * Checks that copies of a Vector share their cells across threads. Adds and scales made through
 * per-thread copies all land in the original, and followers attached to one entity never see its x
 * go back while another thread moves it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "zarn/physics/vector.h"

namespace zarn::physics {
namespace {

// The number of worker or reader threads in each test; every expected number below scales with it.
constexpr int kThreads = 4;

TEST(VectorThreads, AddsFromManyTasksOnSharedCellsAreAllKept) {
    const Vector shared = NewVector(0, 0);
    constexpr int kAdds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each task holds its own copy, as attached objects do.
        threads.emplace_back([copy = shared] {
            // Each copy adds (1, 2) kAdds times, so the original should show the sum over all
            // threads, with none of the adds lost.
            const Vector step = NewVector(1, 2);
            for (int i = 0; i < kAdds; ++i) copy.Add(step);
        });
    }
    for (auto& t : threads) t.join();
    // 4 threads × 2000 adds gives (8000, 16000).
    EXPECT_EQ(shared.GetPos(), (std::pair<double, double>{kThreads * kAdds, 2.0 * kThreads * kAdds}));
}

TEST(VectorThreads, ScalesFromManyTasksAreAllKept) {
    const Vector shared = NewVector(1, -1);
    constexpr int kScales = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([copy = shared] {
            for (int i = 0; i < kScales; ++i) copy.Scale(2);
        });
    }
    for (auto& t : threads) t.join();
    // The copies make 4 × 10 = 40 doublings in all, so the expected coordinates are ±2^40, which a
    // double holds exactly.
    const double want = static_cast<double>(1ULL << (kThreads * kScales));
    EXPECT_EQ(shared.GetPos(), (std::pair<double, double>{want, -want}));
}

TEST(VectorThreads, FollowersOnOtherTasksSeeTheWriterMoveForwardOnly) {
    const Vector entity = NewVector(0, 0);
    constexpr int kMoves = 5000;
    std::atomic<bool> done{false};
    std::atomic<int> backwards{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t) {
        // Each reader gets its own follower, offset from the entity by (3 + t, -1).
        readers.emplace_back([&, follower = entity.Attach(entity, 3.0 + t, -1)] {
            double last = 0;
            while (!done.load()) {
                // Taking away the follower's offset gives the entity's own x, which the writer
                // only ever raises.
                const double x = follower.X() - follower.OffX();
                if (x < last) backwards.fetch_add(1);
                last = x;
                (void)follower.Detach();
            }
        });
    }
    // A single writer moves the entity to strictly larger x, from 1 up to kMoves.
    for (int i = 1; i <= kMoves; ++i) entity.SetPos(i, -i);
    done.store(true);
    for (auto& t : readers) t.join();
    EXPECT_EQ(backwards.load(), 0);
    EXPECT_EQ(entity.GetPos(), (std::pair<double, double>{kMoves, -kMoves}));
}

}  // namespace
}  // namespace zarn::physics
