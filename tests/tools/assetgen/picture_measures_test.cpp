// The picture measures the generator's report and its tests read: a
// recolouring keeps its shape, a moved mark does not; sparkles on a grid
// show their repeated spacings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "assetgen/picture_measures.h"

namespace {

using assetgen::measure::FindSparkles;
using assetgen::measure::ShapeDifference;

// A 4 x 4 picture: a body of `body`, a mark of `mark` where `marked` says.
std::vector<std::uint8_t> Picture(std::uint8_t body, std::uint8_t mark, const std::vector<int>& marked) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 16; ++i) {
        const bool m = std::find(marked.begin(), marked.end(), i) != marked.end();
        out.insert(out.end(), {m ? mark : body, 10, 10, i % 4 == 3 ? std::uint8_t{0} : std::uint8_t{255}});
    }
    return out;
}

TEST(PictureMeasures, ShapeDifferenceSeesShapesNotColours) {
    const auto drop = Picture(40, 200, {5, 9});
    EXPECT_EQ(ShapeDifference(drop, Picture(90, 30, {5, 9}), 4), 0.0) << "a recolouring";
    // 12 opaque pixels; the mark moved to two others. The best recolouring
    // takes the old mark to the body, so the two pixels the mark moved to
    // are all that differ.
    EXPECT_NEAR(ShapeDifference(drop, Picture(90, 30, {6, 10}), 4), 2.0 / 12, 1e-9);
    EXPECT_EQ(ShapeDifference(drop, std::vector<std::uint8_t>(8, 0), 4), 1.0) << "sizes that do not match";
}

TEST(PictureMeasures, SparklesOnAGridRepeatTheirSpacings) {
    auto tile = [](const std::vector<std::pair<int, int>>& sparkles) {
        std::vector<std::uint8_t> out(16 * 16 * 4, 255);
        for (std::size_t i = 0; i < out.size(); i += 4) out[i] = out[i + 1] = out[i + 2] = 100;
        for (const auto& [x, y] : sparkles) {
            for (int k = 0; k < 3; ++k) out[static_cast<std::size_t>(y * 16 + x) * 4 + k] = 220;
        }
        return out;
    };
    const auto grid = FindSparkles(tile({{0, 0}, {8, 0}, {0, 8}, {8, 8}}), 16, 0, 0, 16, 40);
    EXPECT_EQ(grid.count, 4);
    EXPECT_GT(grid.repeatedSpacings, 0);
    EXPECT_GT(grid.aligned, 0);
    const auto scattered = FindSparkles(tile({{2, 6}, {6, 13}, {10, 2}, {13, 11}}), 16, 0, 0, 16, 40);
    EXPECT_EQ(scattered.count, 4);
    EXPECT_EQ(scattered.repeatedSpacings, 0);
    EXPECT_EQ(scattered.aligned, 0);
}

}  // namespace
