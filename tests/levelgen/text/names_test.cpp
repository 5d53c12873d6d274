/*
 * Draws 300 level names from a generator seeded with 5 and requires exactly three distinct names,
 * each drawn more than 60 times.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "text/names.h"

namespace text {
namespace {

TEST(LevelNames, EveryNameOfLanguageZeroIsDrawnAndNothingElse) {
    zarn::rng::Generator source(5);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[GenerateLevelName(source)];
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& name : {"Abandoned Warehouse", "Dark Cave", "Downtown Armory"}) {
        EXPECT_GT(seen[name], 60) << name;
    }
}

}  // namespace
}  // namespace text
