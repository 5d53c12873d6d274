#include "zarn/rwlock.h"

#include <gtest/gtest.h>

#include <atomic>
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
