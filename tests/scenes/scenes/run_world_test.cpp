#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "scenes/run_world.h"
#include "scenes/stored_kit.h"

namespace scenes {
namespace {

// A level start replaces the grid and its weights while the console reads
// them: every read holds one level's grid with that level's weights.
TEST(RunWorld, TheLevelAndItsWeightsAreReadTogether) {
    std::vector<RunLevel> levels;
    for (int i = 0; i < 4; ++i) {
        levels.push_back({std::make_shared<structure::Level>(structure::NewLevel(2 + i, 2)),
                          std::make_shared<const structure::Grid>(structure::Grid(static_cast<std::size_t>(2 + i)))});
    }
    std::atomic<bool> done{false};
    std::atomic<bool> mixed{false};
    std::thread reader([&] {
        while (!done.load()) {
            const auto l = CurrentLevel();
            if (!l->level) continue;
            bool matched = false;
            for (const auto& known : levels) matched |= l->level == known.level && l->weights == known.weights;
            if (!matched) mixed.store(true);
        }
    });
    for (int round = 0; round < 2000; ++round) SetCurrentLevel(levels[static_cast<std::size_t>(round % 4)]);
    done.store(true);
    reader.join();
    EXPECT_FALSE(mixed.load());
}

// Two scenes' saves racing a start's read: the read is one save whole.
TEST(StoredKit, AReadIsOneSaveWhole) {
    StoredKit a;
    a.keycard = 1;
    a.health = 11;
    a.ammos.fill(1);
    StoredKit b;
    b.keycard = 3;
    b.health = 33;
    b.ammos.fill(3);
    SetKit(a);
    std::atomic<bool> done{false};
    std::atomic<bool> torn{false};
    std::thread reader([&] {
        while (!done.load()) {
            const StoredKit k = Kit();
            for (int v : k.ammos) torn.store(torn.load() || v != k.keycard);
            if (k.health != k.keycard * 11) torn.store(true);
        }
    });
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) SetKit(b);
    });
    for (int i = 0; i < 2000; ++i) SetKit(a);
    writer.join();
    done.store(true);
    reader.join();
    EXPECT_FALSE(torn.load());
}

}  // namespace
}  // namespace scenes
