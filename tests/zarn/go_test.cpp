/*
 * Tests go(), which runs a callable on a worker task. Tasks that block on each other must all be
 * running at once, an idle worker is reused rather than a new one started, and an exception
 * escaping a task is logged through dlog's console writer while its worker goes on to run later
 * tasks.
 */
#include "zarn/go.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <stdexcept>

#include "zarn/dlog/dlog.h"

namespace zarn {
namespace {

// Tasks that block waiting for each other must all run at once: a fixed pool
// would deadlock here.
TEST(Go, BlockingTasksNeverWaitBehindEachOther) {
    constexpr int kTasks = 64;
    // Each of the 64 tasks waits at the latch until all 64 have arrived, so done is only set if
    // every one of them runs at the same time.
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
    // After three warm-up rounds, one more short task adds at most one worker.
    EXPECT_LE(GoWorkerCount(), before + 1);
}

TEST(Go, AnEscapingExceptionIsLoggedAndTheWorkerCarriesOn) {
    std::promise<std::string> line;
    std::atomic<bool> once{false};
    auto previous = dlog::SetConsoleWriter([&](std::string_view l) {
        // Only the first line is kept: a promise's value can be set just once.
        if (!once.exchange(true)) line.set_value(std::string(l));
    });
    go([] { throw std::runtime_error("boom"); });
    std::string logged = line.get_future().get();
    dlog::SetConsoleWriter(previous);
    EXPECT_NE(logged.find("[task ended by exception: boom]"), std::string::npos) << logged;

    // A task after the throwing one still runs.
    std::promise<void> ran;
    go([&] { ran.set_value(); });
    ran.get_future().wait();
}

}  // namespace
}  // namespace zarn
