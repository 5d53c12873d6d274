#include "zarn/rwlock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace zarn {
namespace {

// Once a writer waits, a new reader must queue behind it even though only
// readers hold the lock; the writer gets in when the last earlier reader
// leaves.
TEST(WriterPreferringMutex, AWaitingWriterKeepsNewReadersOut) {
    WriterPreferringMutex lock;
    lock.lock_shared();

    std::atomic<bool> writerIn{false};
    std::thread writer([&] {
        std::unique_lock hold(lock);
        writerIn = true;
    });
    // try_lock_shared turns false exactly when the writer has begun to wait.
    while (lock.try_lock_shared()) {
        lock.unlock_shared();
        std::this_thread::yield();
    }
    EXPECT_FALSE(writerIn.load());
    EXPECT_FALSE(lock.try_lock());

    lock.unlock_shared();
    writer.join();
    EXPECT_TRUE(writerIn.load());
    EXPECT_TRUE(lock.try_lock_shared());
    lock.unlock_shared();
}

// Readers that always overlap one another would shut a reader-preferring
// lock to writers for good; here every write gets through.
TEST(WriterPreferringMutex, WritersGetThroughAFloodOfReaders) {
    WriterPreferringMutex lock;
    std::atomic<bool> stop{false};
    std::atomic<int> readersInside{0};
    int shared = 0;
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                std::shared_lock hold(lock);
                ++readersInside;
                for (int spin = 0; spin < 50; ++spin) std::this_thread::yield();
                [[maybe_unused]] int seen = shared;
                --readersInside;
            }
        });
    }
    constexpr int kWrites = 200;
    for (int w = 0; w < kWrites; ++w) {
        std::unique_lock hold(lock);
        EXPECT_EQ(readersInside.load(), 0);
        ++shared;
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(shared, kWrites);
}

// Readers never keep each other out: every reader of a crowd is inside at
// the same moment. Bounded, so that a reader shut out fails the test
// instead of hanging it.
TEST(WriterPreferringMutex, ReadersOnManyThreadsAreInsideTogether) {
    constexpr int kReaders = 6;
    WriterPreferringMutex lock;
    std::atomic<int> inside{0};
    std::atomic<int> metAll{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            std::shared_lock hold(lock);
            ++inside;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (inside.load() < kReaders && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
            if (inside.load() == kReaders) ++metAll;
        });
    }
    for (auto& t : readers) t.join();
    EXPECT_EQ(metAll.load(), kReaders);
}

// Several writers and readers on one lock: a writer is alone inside, and a
// reader never sees a write half done. The plain counter lets the race
// detector check the hand-over too.
TEST(WriterPreferringMutex, WritersAreAloneInsideAmongWritersAndReaders) {
    constexpr int kWriters = 3;
    constexpr int kWrites = 3000;
    WriterPreferringMutex lock;
    std::atomic<int> writing{0};
    std::atomic<int> readersInside{0};
    std::atomic<bool> stop{false};
    std::atomic<int> faults{0};
    long counter = 0;
    long mirror = 0;
    std::vector<std::thread> threads;
    for (int r = 0; r < 3; ++r) {
        threads.emplace_back([&] {
            while (!stop) {
                std::shared_lock hold(lock);
                ++readersInside;
                if (writing.load() != 0 || counter != mirror) ++faults;
                --readersInside;
            }
        });
    }
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&] {
            for (int k = 0; k < kWrites; ++k) {
                std::unique_lock hold(lock);
                if (writing.fetch_add(1) != 0 || readersInside.load() != 0) ++faults;
                ++counter;
                ++mirror;
                writing.fetch_sub(1);
            }
        });
    }
    for (std::size_t t = 3; t < threads.size(); ++t) threads[t].join();
    stop = true;
    for (std::size_t t = 0; t < 3; ++t) threads[t].join();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(counter, kWriters * kWrites);
}

TEST(WriterPreferringMutex, TryLockRespectsEveryHolder) {
    WriterPreferringMutex lock;
    ASSERT_TRUE(lock.try_lock());
    EXPECT_FALSE(lock.try_lock());
    EXPECT_FALSE(lock.try_lock_shared());
    lock.unlock();
    ASSERT_TRUE(lock.try_lock_shared());
    EXPECT_TRUE(lock.try_lock_shared());
    EXPECT_FALSE(lock.try_lock());
    lock.unlock_shared();
    lock.unlock_shared();
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
}

}  // namespace
}  // namespace zarn
