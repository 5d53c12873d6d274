#include "packaged/game_bundle.h"

#include <gtest/gtest.h>

namespace {

// The game's bundle fills up as assets are added; a path that can never be
// an asset must miss with the bundle's own message either way.
TEST(GameBundle, MissesWithTheBundleMessage) {
    const auto bytes = packaged::Asset("assets\\no such folder\\x.png");
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().Message(), "Asset assets\\no such folder\\x.png not found");

    const auto names = packaged::AssetDir("assets/no such folder");
    ASSERT_FALSE(names);
    EXPECT_EQ(names.error().Message(), "Asset assets/no such folder not found");
}

}  // namespace
