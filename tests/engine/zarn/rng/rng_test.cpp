#include "zarn/rng/rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace zarn::rng {
namespace {

TEST(Generator, OneSeedGivesOneSequence) {
    Generator a(42);
    Generator b(42);
    Generator c(43);
    int differs = 0;
    for (int i = 0; i < 100; ++i) {
        const double va = a.Float64();
        EXPECT_EQ(va, b.Float64());
        EXPECT_EQ(a.Intn(1000), b.Intn(1000));
        if (va != c.Float64()) ++differs;
        c.Intn(1000);
    }
    EXPECT_GT(differs, 90);
    // Reseeding starts the sequence over.
    a.Seed(42);
    Generator fresh(42);
    EXPECT_EQ(a.Uint64(), fresh.Uint64());
}

// Integers are the 64-bit draw modulo the bound, after rejecting the top
// sliver of draws that would favour small values: one seed gives the same
// integers whatever shortcut the generator takes. Bounds near 2^63 reject
// often.
TEST(Generator, IntegersAreTheDrawModuloTheBoundWithoutTheTopSliver) {
    constexpr std::uint64_t top = ~std::uint64_t{0};
    for (std::int64_t n : {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{70}, std::int64_t{1000},
                           (std::int64_t{1} << 62) + 3, std::int64_t{0x7fffffffffffffff}}) {
        Generator g(11);
        Generator raw(11);
        const auto bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = top - (top % bound + 1) % bound;
        for (int i = 0; i < 2000; ++i) {
            std::uint64_t draw = raw.Uint64();
            while (draw > limit) draw = raw.Uint64();
            ASSERT_EQ(g.Intn(n), static_cast<std::int64_t>(draw % bound)) << n << " draw " << i;
        }
    }
}

TEST(Generator, DrawsStayInTheirRangesAndCoverThem) {
    Generator g(7);
    std::set<std::int64_t> seen;
    std::vector<int> buckets(10);
    for (int i = 0; i < 10000; ++i) {
        const double u = g.Float64();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ++buckets[static_cast<std::size_t>(u * 10)];
        const std::int64_t k = g.Intn(6);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 6);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A fixed seed, so this is exact and not flaky: each tenth gets its share.
    for (int count : buckets) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
    EXPECT_EQ(g.Intn(1), 0);
    const std::int64_t big = std::int64_t{1} << 62;
    EXPECT_LT(g.Intn(big), big);
}

TEST(Generator, BoundsOfZeroOrLessAnswerZero) {
    Generator g(1);
    Generator untouched(1);
    for (std::int64_t bad : {std::int64_t{0}, std::int64_t{-3}, INT64_MIN}) {
        EXPECT_EQ(g.Intn(bad), 0);
        EXPECT_EQ(Shared().Intn(bad), 0);
    }
    // A refused bound draws nothing, so the sequence is not disturbed.
    EXPECT_EQ(g.Uint64(), untouched.Uint64());
}

TEST(SharedSource, SeedReplaysTheSameDrawsAsAnOwnGenerator) {
    Seed(2024);
    Generator own(2024);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Float64(), own.Float64());
        EXPECT_EQ(Intn(17), own.Intn(17));
    }
}

TEST(SharedSource, DrawsFromManyTasksAtOnce) {
    Seed(5);
    constexpr int kThreads = 4;
    constexpr int kDraws = 5000;
    std::vector<std::vector<double>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kDraws; ++i) {
                drawn[static_cast<std::size_t>(t)].push_back(i % 2 ? Float64() : static_cast<double>(Intn(100)));
            }
        });
    }
    Seed(6);  // reseeding while others draw is safe too
    for (auto& t : threads) t.join();
    for (const auto& list : drawn) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kDraws));
        for (double v : list) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 100);
        }
    }
}

TEST(HeldGenerator, DrawsWhatTheLockedGeneratorWouldAndLetsOthersDrawWhileReleased) {
    LockedGenerator locked(7);
    Generator own(7);
    EXPECT_EQ(locked.Float64(), own.Float64());
    {
        HeldGenerator held(locked);
        EXPECT_EQ(held.Float64(), own.Float64());
        EXPECT_EQ(held.Intn(17), own.Intn(17));
        held.Release();
        EXPECT_EQ(locked.Float64(), own.Float64());
        held.Retake();
        EXPECT_EQ(held.Intn(1000), own.Intn(1000));
        held.Release();  // a held generator let go at its end stays let go
    }
    EXPECT_EQ(locked.Intn(5), own.Intn(5));
}

// Tasks drawing runs under one hold beside tasks drawing one at a time get,
// between them, exactly the seed's first draws: none lost, none twice.
TEST(HeldGenerator, RunsOfHeldDrawsShareTheSequenceWithSingleDraws) {
    constexpr int kTasks = 4;
    constexpr int kRuns = 200;
    constexpr int kRunLength = 8;
    LockedGenerator locked(31);
    std::vector<std::vector<double>> drawn(kTasks);
    std::vector<std::thread> tasks;
    for (int t = 0; t < kTasks; ++t) {
        tasks.emplace_back([&locked, &drawn, t] {
            auto& mine = drawn[static_cast<std::size_t>(t)];
            for (int run = 0; run < kRuns; ++run) {
                if (t % 2 == 0) {
                    HeldGenerator held(locked);
                    for (int i = 0; i < kRunLength; ++i) mine.push_back(held.Float64());
                } else {
                    for (int i = 0; i < kRunLength; ++i) mine.push_back(locked.Float64());
                }
            }
        });
    }
    for (auto& t : tasks) t.join();
    std::vector<double> all;
    for (const auto& list : drawn) all.insert(all.end(), list.begin(), list.end());
    Generator own(31);
    std::vector<double> expected(all.size());
    for (double& v : expected) v = own.Float64();
    std::ranges::sort(all);
    std::ranges::sort(expected);
    EXPECT_EQ(all, expected);
}

}  // namespace
}  // namespace zarn::rng
