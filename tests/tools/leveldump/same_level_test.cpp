#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "level_json.h"
#include "level_scene.h"
#include "level_scene_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/go.h"
#include "zarn/rng/rng.h"
#include "zarn/wait_group.h"

namespace leveldump {
namespace {

class SameLevelTest : public testing::LevelSceneTest {
protected:
    // The dump's JSON of what the options ask for, on a collision tree of
    // its own.
    static std::string Dump(const LevelOptions& options) {
        zarn::collision::Clear();
        std::ostringstream out;
        WriteJSON(out, GenerateRequested(options).value());
        return out.str();
    }
};

// Generation hands work to other tasks; the second run of each request has
// busy tasks beside it, so those tasks finish in another order and on other
// workers.
TEST_F(SameLevelTest, ARequestGivesTheSameJSONWhateverElseRuns) {
    std::vector<LevelOptions> requests(3);
    requests[0].seed = 4;
    requests[1].seed = 5;
    requests[1].climate = 1;
    requests[1].type = 2;
    requests[1].difficulty = 2;
    requests[2].seed = 6;
    requests[2].climate = 1;
    requests[2].hub = true;
    for (const LevelOptions& options : requests) {
        const std::string alone = Dump(options);
        constexpr int Busy = 4;
        auto stop = std::make_shared<std::atomic<bool>>(false);
        auto busy = std::make_shared<zarn::WaitGroup>(Busy);
        for (int i = 0; i < Busy; ++i) {
            zarn::go([stop, busy] {
                while (!stop->load()) std::this_thread::yield();
                busy->Done();
            });
        }
        const std::string crowded = Dump(options);
        stop->store(true);
        busy->Wait();
        EXPECT_EQ(crowded, alone) << "seed " << options.seed;
        EXPECT_GT(alone.size(), 1000u);
    }
}

// A request draws only from its own generator: a task that draws from the
// shared source as fast as it can, on a shared source seeded otherwise,
// moves nothing in the level or the hub.
TEST_F(SameLevelTest, TheSharedSourceMovesNothingInALevel) {
    std::vector<LevelOptions> requests(2);
    requests[0].seed = 9;
    requests[0].climate = 1;
    requests[0].type = 2;
    requests[0].difficulty = 1;
    requests[1].seed = 3;
    requests[1].hub = true;
    for (const LevelOptions& options : requests) {
        zarn::rng::Seed(1);
        const std::string quiet = Dump(options);

        zarn::rng::Seed(2);
        std::atomic<bool> stop{false};
        std::atomic<std::int64_t> draws{0};
        std::thread drawer([&] {
            while (!stop.load(std::memory_order_relaxed)) {
                zarn::rng::Float64();
                draws.fetch_add(1, std::memory_order_relaxed);
            }
        });
        while (draws.load() == 0) std::this_thread::yield();
        const std::string drawnOver = Dump(options);
        stop = true;
        drawer.join();
        EXPECT_EQ(drawnOver, quiet) << "seed " << options.seed;
        EXPECT_GT(quiet.size(), 1000u);
    }
}

}  // namespace
}  // namespace leveldump
