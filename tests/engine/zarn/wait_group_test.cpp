#include "zarn/wait_group.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "zarn/go.h"

namespace zarn {
namespace {

TEST(WaitGroup, ZeroTasksNeverBlocks) {
    WaitGroup none(0);
    none.Wait();
}

// Tasks that end at once (caught while the waiter spins) and tasks that
// outlast the spin (the waiter parks): after Wait every task's plain write
// is visible, and no task is still running.
TEST(WaitGroup, WaitSeesEveryTasksWorkWhetherItSpinsOrParks) {
    using namespace std::chrono_literals;
    const std::chrono::microseconds delays[] = {0us, 2us, 30us, 200us, 1000us};
    for (int round = 0; round < 300; ++round) {
        constexpr int kTasks = 3;
        std::vector<int> written(kTasks, 0);  // plain ints: the race detector checks the hand-over
        auto group = std::make_shared<WaitGroup>(kTasks);
        for (int k = 0; k < kTasks; ++k) {
            go([group, &written, k, delay = delays[(round + k) % std::size(delays)], round] {
                if (delay.count() > 0) std::this_thread::sleep_for(delay);
                written[static_cast<std::size_t>(k)] = round + 1;
                group->Done();
            });
        }
        group->Wait();
        for (int k = 0; k < kTasks; ++k) ASSERT_EQ(written[static_cast<std::size_t>(k)], round + 1) << round;
    }
}

}  // namespace
}  // namespace zarn
