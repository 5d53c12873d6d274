/*
 * Tests GetLevelSelectInfo's offers, namely size, enemy number, enemy mix and bonus code, against
 * level type and zones cleared, and tests levelRequest's room counts and the size it hands on for
 * each level type, size and climate. Expected values sit in case tables that are looped over; the
 * offer cases share one seeded generator, and the request cases use none.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "structure/level_requests.h"

namespace structure {
namespace {

// The expected offer for one level type at one zonesCleared count.
struct OfferCase {
    int levelType;
    int zonesCleared;
    int size;
    int enemyNumber;
    std::array<double, 4> freq;
};

// zonesCleared below 5 draw no extra rooms (the draw is below 1), so every
// value is fixed.
TEST(LevelSelectInfo, OffersFollowTheLevelTypeAndTheZonesCleared) {
    const std::array<double, 4> even{1, 1, 1, 1};
    const std::vector<OfferCase> cases = {
        {1, 0, 6, 6, even},           {1, 4, 10, 10, even},         {2, 0, 7, 7, even},
        {2, 1, 8, 8, even},           {3, 0, 6, 3, {0, 0, 1, 0}},   {4, 2, 8, 8, {1, 0, 0, 0}},
        {5, 0, 6, 1, {0, 0, 1, 0}},   {6, 0, 6, 15, {0, 0, 0, 1}},  {7, 0, 6, 6, even},
        {8, 0, 6, 1, even},           {9, 3, 9, 1, even},           {10, 0, 6, 1, even},
        {11, 0, 6, 6, even},          {12, 0, 6, 6, even},          {13, 0, 6, 1, {0, 0, 1, 0}},
    };
    // One generator serves every case in turn; the expected values do not depend on the draws.
    zarn::rng::Generator source(3);
    for (const auto& c : cases) {
        const auto info = GetLevelSelectInfo(c.levelType, c.zonesCleared, source).value();
        EXPECT_EQ(info.size, c.size) << "type " << c.levelType << ", cleared " << c.zonesCleared;
        EXPECT_EQ(info.enemyNumber, c.enemyNumber) << "type " << c.levelType;
        EXPECT_EQ(info.enemyFreq, c.freq) << "type " << c.levelType;
    }
}

TEST(LevelSelectInfo, TenZonesClearedGiveTheGuardHeavyMixForEveryType) {
    zarn::rng::Generator source(4);
    std::set<int> sizes;
    for (int type = 1; type <= 13; ++type) {
        // Forty draws for each of the thirteen types.
        for (int i = 0; i < 40; ++i) {
            const auto info = GetLevelSelectInfo(type, 10, source).value();
            EXPECT_EQ(info.enemyFreq, (std::array<double, 4>{3, 1, 1, 1}));
            EXPECT_EQ(info.enemyNumber, info.size + 4);
            // Type 2 sizes are left out of the set, so only the other types must span 16 to 24.
            if (type != 2) sizes.insert(info.size);
        }
    }
    // 10 + [0, 9) + 6.
    EXPECT_EQ(sizes, (std::set<int>{16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

TEST(LevelSelectInfo, TheRewardIsABonusCodeFromOneTo34) {
    zarn::rng::Generator source(9);
    std::set<int> codes;
    // All codes must fall in 1 to 34, and with 34 distinct values there, every code must show up
    // at least once in 2000 draws.
    for (int i = 0; i < 2000; ++i) codes.insert(GetLevelSelectInfo(1, 0, source)->airdrop);
    EXPECT_EQ(codes.size(), 34u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 34);
}

// The expected room request and handed-on size for one level type, size and climate.
struct RequestCase {
    int levelType;
    int size;
    int climate;
    RoomRequest rooms;
    int sizeHandedOn;
};

TEST(LevelRequest, EachLevelTypeAsksForItsRooms) {
    // Each RoomRequest entry pairs a room kind with a count; in these cases the count for kind 0
    // is the size minus 3 for type 1, and the handed-on even size minus 4 for type 2.
    const std::vector<RequestCase> cases = {
        {1, 6, 0, {{0, 3}, {1, 1}, {2, 1}, {17, 1}}, 6},
        {1, 8, 1, {{0, 5}, {1, 1}, {2, 1}, {17, 1}}, 8},
        // An odd size is raised to the next even one.
        {2, 9, 0, {{0, 6}, {1, 1}, {2, 1}, {17, 1}, {33, 1}}, 10},
        {2, 8, 1, {{0, 4}, {1, 1}, {2, 1}, {17, 1}, {33, 1}}, 8},
        // The boss climate has no exit and keeps the size.
        {1, 6, 2, {{0, 3}, {1, 1}, {32, 4}}, 6},
        {2, 9, 2, {{0, 3}, {1, 1}, {32, 4}}, 9},
        {3, 6, 0, {{1, 1}, {2, 1}, {18, 1}, {39, 1}}, 6},
        {7, 6, 0, {{0, 1}, {1, 1}, {2, 1}}, 6},
        {10, 6, 1, {{1, 1}, {2, 1}, {7, 2}}, 6},
        {11, 6, 0, {{1, 1}, {2, 1}, {37, 1}}, 6},
        {13, 6, 0, {{1, 1}, {2, 1}, {DEBUGTEST, 1}}, 6},
        {3, 6, 2, {{1, 1}, {2, 1}, {18, 1}, {39, 1}}, 6},
    };
    // Each case is computed on its own, with no generator involved.
    for (const auto& c : cases) {
        const auto request = levelRequest(c.levelType, c.size, c.climate);
        EXPECT_EQ(request.rooms, c.rooms) << "type " << c.levelType << ", size " << c.size << ", climate " << c.climate;
        EXPECT_EQ(request.size, c.sizeHandedOn) << "type " << c.levelType;
    }
    // Pins DEBUGTEST at 25, the room kind that the type 13 case asks for.
    EXPECT_EQ(DEBUGTEST, 25);
}

}  // namespace
}  // namespace structure
