#include <gtest/gtest.h>

#include <any>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "scenes/hub_scene.h"
#include "scenes/hub_trucks.h"
#include "scenes/run_state.h"
#include "zarn/rng/rng.h"

namespace scenes {
namespace {

// Two offers that differ in every field.
const LevelChoice Near{4, 12, 1, 3, {0.5, 0.2, 0.2, 0.1}};
const LevelChoice Far{11, 27, 2, 9, {0.1, 0.3, 0.3, 0.3}};

bool IsOneOf(const LevelChoice& c, const LevelChoice& a, const LevelChoice& b) {
    auto same = [&c](const LevelChoice& o) {
        return c.size == o.size && c.bonus == o.bonus && c.levelType == o.levelType &&
               c.enemyCount == o.enemyCount && c.enemyFreq == o.enemyFreq;
    };
    return same(a) || same(b);
}

// Two trucks hit in one frame run their handlers on two tasks while the
// hub's loop polls: every record anyone reads is one offer whole, and the
// hand-over made from it carries that offer's values.
TEST(LevelChoice, HitsOnTwoTrucksAtOnceLeaveOneWholeOffer) {
    for (int round = 0; round < 200; ++round) {
        ClearLevelChoice();
        const auto hitNear = SetLevelSelect(Near);
        const auto hitFar = SetLevelSelect(Far);
        std::atomic<bool> go{false};
        std::atomic<bool> torn{false};
        std::thread reader([&] {
            while (!go.load()) {
            }
            for (int i = 0; i < 50; ++i) {
                if (auto c = ChosenLevel(); c && !IsOneOf(*c, Near, Far)) torn.store(true);
            }
        });
        std::thread a([&] {
            while (!go.load()) {
            }
            hitNear({}, std::any(1));
        });
        std::thread b([&] {
            while (!go.load()) {
            }
            hitFar({}, std::any());
        });
        go.store(true);
        a.join();
        b.join();
        reader.join();
        ASSERT_FALSE(torn.load()) << "round " << round;
        const auto chosen = ChosenLevel();
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(IsOneOf(*chosen, Near, Far));
        const LevelHandOver handOver = HandOverOf(*chosen);
        EXPECT_EQ(handOver, (LevelHandOver{chosen->size, 6000, chosen->levelType, chosen->enemyCount}));
        EXPECT_EQ(LevelType(), chosen->levelType);
    }
}

TEST(LevelChoice, AHubStartClearsTheChoiceButTheLevelTypeStays) {
    SetLevelChoice(Far);
    ClearLevelChoice();
    EXPECT_FALSE(ChosenLevel());
    EXPECT_EQ(LevelType(), Far.levelType) << "a level started without a hand-over plays it";
}

// The first hub of a run offers type 3 three times; later hubs offer 1s,
// with a 2 on one truck in three draws of fifteen.
TEST(OfferedTypes, AllThreeOnARunsFirstHubElseOnesWithAtMostOneTwo) {
    zarn::rng::Generator random(7);
    std::array<int, 3> twosAt{};
    const int hubs = 3000;
    for (int i = 0; i < hubs; ++i) {
        EXPECT_EQ(OfferedTypes(0, random), (std::array<int, 3>{3, 3, 3}));
        const auto types = OfferedTypes(1, random);
        int twos = 0;
        for (std::size_t t = 0; t < types.size(); ++t) {
            ASSERT_TRUE(types[t] == 1 || types[t] == 2) << types[t];
            if (types[t] == 2) {
                ++twos;
                ++twosAt[t];
            }
        }
        ASSERT_LE(twos, 1);
    }
    for (int count : twosAt) EXPECT_NEAR(count, hubs / 15, hubs / 50) << "one in fifteen for each truck";
}

}  // namespace
}  // namespace scenes
