#include "zarn/go.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/eventually.h"
#include "zarn/dlog/dlog.h"

namespace zarn {
namespace {

// Tasks that block waiting for each other must all run at once: a fixed pool
// would deadlock here.
TEST(Go, BlockingTasksNeverWaitBehindEachOther) {
    constexpr int kTasks = 64;
    std::latch allStarted(kTasks);
    std::promise<void> done;
    std::atomic<int> finished{0};
    for (int i = 0; i < kTasks; ++i) {
        go([&] {
            allStarted.arrive_and_wait();
            if (++finished == kTasks) done.set_value();
        });
    }
    done.get_future().wait();
    EXPECT_GE(GoWorkerCount(), 1);
}

TEST(Go, IdleWorkersAreReused) {
    for (int round = 0; round < 3; ++round) {
        std::promise<void> ran;
        go([&] { ran.set_value(); });
        ran.get_future().wait();
    }
    int before = GoWorkerCount();
    std::promise<void> ran;
    go([&] { ran.set_value(); });
    ran.get_future().wait();
    EXPECT_LE(GoWorkerCount(), before + 1);
}

// A task goes to the worker that parked last, so work handed out one task at
// a time stays on one warm worker, and the workers parked longest are the
// ones left to retire.
TEST(Go, TheWorkerThatParkedLastTakesTheNextTask) {
    // A few workers, all parked.
    constexpr int kBurst = 4;
    std::latch together(kBurst);
    for (int i = 0; i < kBurst; ++i) go([&] { together.arrive_and_wait(); });
    const auto allParked = [] { return GoIdleWorkerCount() == GoWorkerCount(); };
    ASSERT_TRUE(testsupport::Eventually(allParked));

    std::vector<std::thread::id> ranOn;
    for (int k = 0; k < 6; ++k) {
        std::promise<std::thread::id> ran;
        go([&] { ran.set_value(std::this_thread::get_id()); });
        ranOn.push_back(ran.get_future().get());
        // The worker parks again before the next task is handed out.
        ASSERT_TRUE(testsupport::Eventually(allParked));
    }
    for (const std::thread::id& id : ranOn) EXPECT_EQ(id, ranOn.front());
}

// Bursts of tasks that only finish together, from several submitters, with
// pauses between rounds from none to longer than a wake-up: every task must
// find a worker of its own whether the idle ones are just back from a task,
// parking or parked. A task left in the queue shows as a timed-out round.
TEST(Go, EveryTaskGetsAWorkerWhileIdleWorkersComeBackOrPark) {
    using namespace std::chrono_literals;
    constexpr int kSubmitters = 3;
    constexpr int kPerSubmitter = 3;
    constexpr int kTasks = kSubmitters * kPerSubmitter;
    const std::chrono::microseconds pauses[] = {0us, 5us, 40us, 300us, 2000us};
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    int finished = 0;
    int roundsDone = 0;
    auto task = [&] {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        // Bounded so that a stranded task fails the test instead of hanging.
        changed.wait_for(lock, 20s, [&] { return started % kTasks == 0; });
        ++finished;
        changed.notify_all();
    };
    for (int round = 0; round < 200; ++round) {
        std::this_thread::sleep_for(pauses[round % std::size(pauses)]);
        std::vector<std::thread> submitters;
        for (int s = 0; s < kSubmitters; ++s) {
            submitters.emplace_back([&] {
                for (int i = 0; i < kPerSubmitter; ++i) go(task);
            });
        }
        for (auto& s : submitters) s.join();
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return finished == (round + 1) * kTasks; }))
            << "round " << round << ": " << finished - round * kTasks << " of " << kTasks << " tasks ran";
        ++roundsDone;
    }
    EXPECT_EQ(roundsDone, 200);
}

// Between scenes the idle workers are ended: a busy one carries on, and
// tasks after it start workers anew.
TEST(Go, RetiringEndsTheIdleWorkersOnly) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> busyStarted;
    std::promise<void> busyDone;
    go([&, released] {
        busyStarted.set_value();
        released.wait();
        busyDone.set_value();
    });
    busyStarted.get_future().wait();
    constexpr int kBurst = 4;
    std::latch together(kBurst);
    for (int i = 0; i < kBurst; ++i) go([&] { together.arrive_and_wait(); });
    ASSERT_TRUE(testsupport::Eventually([] { return GoIdleWorkerCount() == GoWorkerCount() - 1; }));

    RetireIdleGoWorkers();
    EXPECT_EQ(GoIdleWorkerCount(), 0);
    EXPECT_EQ(GoWorkerCount(), 1);

    release.set_value();
    busyDone.get_future().wait();
    std::promise<void> ran;
    go([&] { ran.set_value(); });
    ran.get_future().wait();
}

// Retiring while other threads hand out tasks strands none of them.
TEST(Go, RetiringWhileTasksArriveStrandsNone) {
    constexpr int kSubmitters = 3;
    constexpr int kPerSubmitter = 300;
    std::atomic<int> ran{0};
    std::promise<void> allRan;
    std::vector<std::thread> submitters;
    for (int s = 0; s < kSubmitters; ++s) {
        submitters.emplace_back([&] {
            for (int i = 0; i < kPerSubmitter; ++i) {
                go([&] {
                    if (++ran == kSubmitters * kPerSubmitter) allRan.set_value();
                });
            }
        });
    }
    std::future<void> done = allRan.get_future();
    while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) RetireIdleGoWorkers();
    for (auto& s : submitters) s.join();
    EXPECT_EQ(ran.load(), kSubmitters * kPerSubmitter);
}

TEST(Go, AnEscapingExceptionIsLoggedAndTheWorkerCarriesOn) {
    std::promise<std::string> line;
    std::atomic<bool> once{false};
    auto previous = dlog::SetConsoleWriter([&](std::string_view l) {
        if (!once.exchange(true)) line.set_value(std::string(l));
    });
    go([] { throw std::runtime_error("boom"); });
    std::string logged = line.get_future().get();
    dlog::SetConsoleWriter(previous);
    EXPECT_NE(logged.find("[task ended by exception: boom]"), std::string::npos) << logged;

    std::promise<void> ran;
    go([&] { ran.set_value(); });
    ran.get_future().wait();
}

}  // namespace
}  // namespace zarn
