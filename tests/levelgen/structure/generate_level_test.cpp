#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>

#include "structure/announcements.h"
#include "structure/level_check.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "structure/patrol.h"
#include "tile/door_tile.h"
#include "tile/init_tiles.h"
#include "tools/firearms/firearms_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/render/batchload.h"
#include "zarn/render/images.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

// Pictures, tiles, firearms and sound fonts loaded, a mailbox for the
// terminals and encoders: what the level scene has when it generates.
class GenerateLevelTest : public tools::firearms::testing::FirearmsTest {
protected:
    void SetUp() override {
        FirearmsTest::SetUp();
        ASSERT_TRUE(zarn::render::BatchLoad(zarn::render::ImageDir()));
        tile::InitTiles();
        SetTriggerChan(std::make_shared<DoodadMailbox>());
    }
    void TearDown() override {
        SetTriggerChan(nullptr);
        FirearmsTest::TearDown();
    }

    // The level the game makes for an offer of this type, on a collision
    // tree of its own.
    static LevelInfo Offered(std::uint64_t seed, int climate, int levelType, int difficulty) {
        zarn::collision::Clear();
        zarn::rng::Seed(seed);
        const int size = GetLevelSelectInfo(levelType, difficulty).value().size;
        return GetLevelInfo(levelType, difficulty, size, climate, 0).value();
    }
};

// One seed's offers per test, so that each stays well inside the test
// timeout under the sanitizers.
class OfferedLevelsTest : public GenerateLevelTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(OfferedLevelsTest, EveryOfferedLevelIsPlayableAndRepeatsForItsSeed) {
    std::map<std::string, int> problemLevels;
    int levels = 0;
    const std::uint64_t seed = GetParam();
    for (const int climate : {0, 1}) {
        for (const int levelType : {1, 2, 3}) {
            for (const int difficulty : {0, 1, 2}) {
                const std::string what = "seed " + std::to_string(seed) + " climate " + std::to_string(climate) +
                                         " type " + std::to_string(levelType) + " difficulty " +
                                         std::to_string(difficulty);
                const LevelInfo info = Offered(seed, climate, levelType, difficulty);
                ++levels;
                ASSERT_TRUE(info.made.level) << what;
                EXPECT_EQ(info.rooms.at(1), 0) << what;
                EXPECT_EQ(info.rooms.at(2), 0) << what;
                ASSERT_FALSE(info.made.rooms.empty()) << what;
                EXPECT_TRUE(info.made.rooms.back().LevelEnd) << what;
                std::set<std::string> kinds;
                for (const auto& p : testing::PlayabilityProblems(info.made)) kinds.insert(p);
                for (const auto& k : kinds) {
                    ++problemLevels[k];
                    if (!k.ends_with("(harmless)")) ADD_FAILURE() << what << ": " << k;
                }
                if (difficulty == 0) {
                    const std::string first = testing::LevelText(info.made);
                    EXPECT_EQ(testing::LevelText(Offered(seed, climate, levelType, difficulty).made), first) << what;
                }
            }
        }
    }
    std::ostringstream summary;
    for (const auto& [k, n] : problemLevels) summary << k << ": " << n << " of " << levels << "\n";
    std::cout << summary.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, OfferedLevelsTest, ::testing::Values(1u, 2u, 3u));

TEST_F(GenerateLevelTest, TheExitIsLockedAndItsEncodersAreSpawned) {
    const LevelInfo info = Offered(7, 1, 1, 1);
    const Room& exit = info.made.rooms.back();
    ASSERT_TRUE(exit.LevelEnd);
    EXPECT_GE(exit.Lock, 1);
    EXPECT_LE(exit.Lock, 4);
    const Level& l = *info.made.level;
    int exitEncoders = 0;
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < l.Height(); ++y) {
            for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
                if (l[layer][x][y] && l[layer][x][y]->Id() == 26 + exit.Lock) ++exitEncoders;
            }
        }
    }
    EXPECT_GE(exitEncoders, 2);
    EXPECT_FALSE(levelPNodes.empty());
    EXPECT_FALSE(cumulativeWeights.empty());
}

TEST_F(GenerateLevelTest, TheHubGeneratesForClimateOne) {
    const auto made = GenerateLevelSelectRoom(1);
    ASSERT_TRUE(made.has_value()) << made.error().Message();
    const auto& hub = *made;
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->Width(), 24);
    EXPECT_EQ(hub->Height(), 28);
    int floor = 0;
    for (int x = 0; x < hub->Width(); ++x) {
        for (int y = 0; y < 12; ++y) EXPECT_TRUE(tile::IsNil((*hub)[0][x][y])) << x << " " << y;
        for (int y = 12; y < 27; ++y) floor += tile::IsNil((*hub)[0][x][y]) ? 0 : 1;
    }
    EXPECT_GT(floor, 0);
}

}  // namespace
}  // namespace structure
