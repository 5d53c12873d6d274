#include "zarn/keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/virtual_clock.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// Each test uses names of its own: the store is the process's.

TEST(KeyStore, ANameIsDownFromPressToRelease) {
    EXPECT_FALSE(IsDown("T1"));
    setDown("T1");
    EXPECT_TRUE(IsDown("T1"));
    EXPECT_FALSE(IsDown("T1b"));
    setUp("T1");
    EXPECT_FALSE(IsDown("T1"));
    setUp("T1");  // releasing what is not down changes nothing
    EXPECT_FALSE(IsDown("T1"));
}

TEST(KeyStore, HeldTimeCountsFromThePressAndStartsAgainAfterRelease) {
    const KeyClock::time_point t0{};
    EXPECT_EQ(heldAt("T2", t0 + 5s), std::make_pair(false, std::chrono::nanoseconds{0}));

    setDown("T2", t0);
    EXPECT_EQ(heldAt("T2", t0 + 16ms), std::make_pair(true, std::chrono::nanoseconds{16ms}));
    EXPECT_EQ(heldAt("T2", t0 + 2s), std::make_pair(true, std::chrono::nanoseconds{2s}));

    // A second press without a release (a button reported twice) keeps the
    // first press.
    setDown("T2", t0 + 1s);
    EXPECT_EQ(heldAt("T2", t0 + 2s).second, std::chrono::nanoseconds{2s});

    setUp("T2");
    EXPECT_EQ(heldAt("T2", t0 + 3s), std::make_pair(false, std::chrono::nanoseconds{0}));
    setDown("T2", t0 + 10s);
    EXPECT_EQ(heldAt("T2", t0 + 10s + 50ms).second, std::chrono::nanoseconds{50ms});
    setUp("T2");
}

TEST(KeyStore, IsHeldReadsTheClockAndNeverGoesBackwards) {
    setDown("T3");
    const auto [down1, held1] = IsHeld("T3");
    const auto [down2, held2] = IsHeld("T3");
    EXPECT_TRUE(down1);
    EXPECT_TRUE(down2);
    EXPECT_GE(held1.count(), 0);
    EXPECT_GE(held2, held1);
    setUp("T3");
}

// Press instants and held times are on the engine clock, so a test's clock
// gives exact held times.
TEST(KeyStore, HeldTimeIsReadOnTheEngineClock) {
    testsupport::VirtualClock clock;
    setDown("T4");
    clock.Advance(250ms);
    EXPECT_EQ(IsHeld("T4"), std::make_pair(true, std::chrono::nanoseconds{250ms}));
    setDown("T5");
    clock.Advance(1ns);
    EXPECT_EQ(IsHeld("T4").second, 250ms + 1ns);
    EXPECT_EQ(IsHeld("T5").second, 1ns);
    setUp("T4");
    setUp("T5");
}

// Writers and readers on many tasks at once: TSan checks the two locks, and
// a reader must never see a name down without its press time.
TEST(KeyStore, ConcurrentPressesReleasesAndReadsAgree) {
    constexpr int kRounds = 2000;
    const std::vector<std::string> names{"C1", "C2", "C3", "C4"};
    std::atomic<bool> writing{true};
    std::atomic<int> badReads{0};
    std::vector<std::thread> threads;
    for (const auto& name : names) {
        threads.emplace_back([&, name] {
            for (int i = 0; i < kRounds; ++i) {
                setDown(name);
                setUp(name);
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            while (writing) {
                for (const auto& name : names) {
                    auto [down, held] = IsHeld(name);
                    if (!down && held.count() != 0) ++badReads;
                    if (held.count() < 0) ++badReads;
                    (void)IsDown(name);
                }
            }
        });
    }
    for (std::size_t i = 0; i < names.size(); ++i) threads[i].join();
    writing = false;
    for (std::size_t i = names.size(); i < threads.size(); ++i) threads[i].join();
    EXPECT_EQ(badReads, 0);
    for (const auto& name : names) EXPECT_FALSE(IsDown(name));
}

}  // namespace
}  // namespace zarn
