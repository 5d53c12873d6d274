#include "zarn/crew.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace zarn {
namespace {

using namespace std::chrono_literals;

// Lets a batch's jobs meet. Bounded so that a job left without a task to run
// it fails the test instead of hanging it.
class Meeting {
public:
    void Reset(int needed) {
        std::lock_guard lock(mutex_);
        needed_ = needed;
        arrived_ = 0;
    }

    bool Arrive() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        all_.notify_all();
        return all_.wait_for(lock, 20s, [this] { return arrived_ >= needed_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable all_;
    int needed_ = 0;
    int arrived_ = 0;
};

// Every job of a batch waits until all of them have started, so each needs
// a task of its own: the caller's, a helper's or a one-off's. Batches larger
// than the helpers, and pauses that let the helpers park, are both covered.
TEST(Crew, JobsOfABatchThatWaitForEachOtherAllMeet) {
    const int sizes[] = {1, 2, 3, Crew::MostHelpers() + 1, Crew::MostHelpers() + 3, 2, 7};
    const std::chrono::microseconds pauses[] = {0us, 50us, 0us, 2000us};
    for (int crews = 0; crews < 4; ++crews) {
        Crew crew;
        Meeting meeting;
        for (int round = 0; round < 40; ++round) {
            const int size = sizes[static_cast<std::size_t>(round) % std::size(sizes)];
            meeting.Reset(size);
            std::vector<int> met(static_cast<std::size_t>(size), 0);  // plain ints: the race detector checks the hand-over
            auto job = [&](int k) { met[static_cast<std::size_t>(k)] = meeting.Arrive() ? 1 : -1; };
            crew.Together(size, job);
            ASSERT_EQ(met, std::vector<int>(static_cast<std::size_t>(size), 1)) << "round " << round << " of " << size;
            std::this_thread::sleep_for(pauses[static_cast<std::size_t>(round) % std::size(pauses)]);
        }
    }
}

// Many short and a few slow batches through one crew, as a frame's handlers
// go: each job runs exactly once, a batch's jobs are all done (their plain
// writes visible) when Together returns, and no job of one batch runs while
// another batch's does.
TEST(Crew, EveryJobRunsOnceAndBatchesFollowEachOther) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sizeOf(1, 4);
    std::uniform_int_distribution<int> slowOne(0, 30);
    std::mutex mutex;  // guards the three below, never the runs
    int runningBatch = -1;
    int running = 0;
    bool overlapped = false;
    for (int frame = 0; frame < 30; ++frame) {
        Crew crew;
        for (int batch = 0; batch < 200; ++batch) {
            const int size = sizeOf(random);
            const bool slow = slowOne(random) == 0;
            std::vector<int> runs(static_cast<std::size_t>(size), 0);
            auto job = [&](int k) {
                {
                    std::lock_guard lock(mutex);
                    if (running++ > 0 && runningBatch != batch) overlapped = true;
                    runningBatch = batch;
                }
                // A slow job holds the caller up long enough for the helpers
                // to step in, and their jobs then outlast the caller's spin.
                if (slow) std::this_thread::sleep_for(200us);
                ++runs[static_cast<std::size_t>(k)];
                std::lock_guard lock(mutex);
                --running;
            };
            crew.Together(size, job);
            ASSERT_EQ(runs, std::vector<int>(static_cast<std::size_t>(size), 1)) << "frame " << frame << " batch " << batch;
        }
        if (frame % 5 == 4) std::this_thread::sleep_for(200us);
    }
    EXPECT_FALSE(overlapped);
}

TEST(Crew, NoJobsRunsNothing) {
    Crew crew;
    int runs = 0;
    auto job = [&](int) { ++runs; };
    crew.Together(0, job);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace zarn
