/*
 * Checks that out-of-bounds level requests are refused, before any generation, with an error
 * naming the field, its value and its range. GetLevelSelectInfo checks the level type and the
 * levels cleared. GetLevelInfo checks type, difficulty, size, climate and keycard, and
 * GenerateLevelSelectRoom checks the climate. The last test rolls hub offers to show that the size
 * bounds are exactly the range the offers span.
 */
#include "structure/request_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

// Out-of-range values used to reach the generator: INT_MIN overflowed its
// arithmetic (undefined behaviour) and INT_MAX sizes asked for more memory
// than there is. Each is refused before anything is drawn or made.
TEST(RequestBounds, OffersOutsideTheBoundsAreRefusedByName) {
    // Each case puts just one field out of range, so the message must name exactly that field.
    struct Case {
        int levelType;
        int zonesCleared;
        std::string message;
    };
    // INT_MIN and INT_MAX must fall to the same range check as values just past each edge, and
    // they must print in full.
    const std::vector<Case> cases = {
        {0, 0, "level request: level type 0 is outside 1 to 13"},
        {14, 0, "level request: level type 14 is outside 1 to 13"},
        {INT_MIN, 0, "level request: level type -2147483648 is outside 1 to 13"},
        {1, -1, "level request: levels cleared -1 is outside 0 to 50"},
        {2, 51, "level request: levels cleared 51 is outside 0 to 50"},
        {1, INT_MIN, "level request: levels cleared -2147483648 is outside 0 to 50"},
        {1, INT_MAX, "level request: levels cleared 2147483647 is outside 0 to 50"},
    };
    for (const Case& c : cases) {
        // A fresh generator per case keeps each call independent of earlier draws.
        zarn::rng::Generator source(1);
        const auto offer = GetLevelSelectInfo(c.levelType, c.zonesCleared, source);
        // The assertion ends the case before error() is read on a result that holds a value.
        ASSERT_FALSE(offer.has_value()) << c.message;
        EXPECT_EQ(offer.error().Message(), c.message);
    }
}

TEST(RequestBounds, LevelsOutsideTheBoundsAreRefusedByName) {
    struct Case {
        int levelType, difficulty, size, climate, keycard;
        std::string message;
    };
    const std::vector<Case> cases = {
        {14, 0, 6, 0, 0, "level request: level type 14 is outside 1 to 13"},
        {1, INT_MIN, 6, 0, 0, "level request: difficulty -2147483648 is outside 0 to 50"},
        {1, 51, 6, 0, 0, "level request: difficulty 51 is outside 0 to 50"},
        {1, 0, 5, 0, 0, "level request: size 5 is outside 6 to 115"},
        {1, 0, 116, 0, 0, "level request: size 116 is outside 6 to 115"},
        {2, 0, INT_MAX, 0, 0, "level request: size 2147483647 is outside 6 to 115"},
        {1, 0, INT_MIN, 0, 0, "level request: size -2147483648 is outside 6 to 115"},
        {1, 0, 6, -1, 0, "level request: climate -1 is outside 0 to 2"},
        {1, 0, 6, 3, 0, "level request: climate 3 is outside 0 to 2"},
        {1, 0, 6, 0, 5, "level request: keycard 5 is outside 0 to 4"},
        {1, 0, 6, 0, INT_MIN, "level request: keycard -2147483648 is outside 0 to 4"},
    };
    for (const Case& c : cases) {
        zarn::rng::Generator source(1);
        const auto info = GetLevelInfo(c.levelType, c.difficulty, c.size, c.climate, c.keycard, source);
        ASSERT_FALSE(info.has_value()) << c.message;
        EXPECT_EQ(info.error().Message(), c.message);
    }
    // The hub room takes only a climate, so only its climate bound can refuse it.
    for (const int climate : {-1, 3, INT_MAX}) {
        zarn::rng::Generator source(1);
        const auto hub = GenerateLevelSelectRoom(climate, source);
        ASSERT_FALSE(hub.has_value()) << climate;
        EXPECT_EQ(hub.error().Message(), "level request: climate " + std::to_string(climate) + " is outside 0 to 2");
    }
}

TEST(RequestBounds, TheEdgesOfEveryBoundAreTaken) {
    // The lower edge of every bound is accepted, with 0 as the least difficulty, climate and
    // keycard.
    EXPECT_TRUE(CheckLevelRequest(MinLevelType, 0, MinLevelSize, 0, 0));
    // The upper edges of all bounds are accepted together.
    EXPECT_TRUE(CheckLevelRequest(MaxLevelType, MaxDifficulty, MaxLevelSize, MaxClimate, MaxKeycard));
    EXPECT_TRUE(CheckOfferRequest(MaxLevelType, MaxDifficulty));
}

// The size bounds are those of the offers the hub rolls: every offer is
// taken by the level entry, and the largest is reached.
TEST(RequestBounds, EveryOfferedSizeIsWithinTheSizeBounds) {
    // The test rolls every type, six cleared counts from 0 up to MaxDifficulty, and 300 offers for
    // each pair.
    zarn::rng::Generator source(5);
    int smallest = INT_MAX;
    int largest = INT_MIN;
    for (int type = MinLevelType; type <= MaxLevelType; ++type) {
        for (const int cleared : {0, 1, 4, 5, 24, MaxDifficulty}) {
            for (int i = 0; i < 300; ++i) {
                const auto offer = GetLevelSelectInfo(type, cleared, source);
                // Each offer's size is read only once it is known to hold a value.
                ASSERT_TRUE(offer.has_value()) << offer.error().Message();
                smallest = std::min(smallest, offer->size);
                largest = std::max(largest, offer->size);
            }
        }
    }
    // Both edges are met exactly. Tightening either size bound would refuse offers the hub rolls,
    // and loosening one would admit sizes no offer reaches.
    EXPECT_EQ(smallest, MinLevelSize);
    EXPECT_EQ(largest, MaxLevelSize);
}

}  // namespace
}  // namespace structure
