#include "scenes/weight_image.h"

#include <gtest/gtest.h>

namespace scenes {
namespace {

using zarn::render::Color;

// Every cell of the largest weight is red; below it the digits colour the
// cell, past 255255255 it is white; cells beyond the first column's height
// are dropped and cells a short column lacks stay clear.
TEST(WeightImage, ColoursEachCellByItsWeight) {
    const structure::Grid grid{
        {7, 1000, 255255255},
        {255255256, 300000000, 0},
        {300000000},
        {1, 2, 3, 99},
    };
    const WeightPicture p = DrawWeights(grid);
    ASSERT_EQ(p.image.Bounds().Dx(), 4);
    ASSERT_EQ(p.image.Bounds().Dy(), 3);
    struct Case {
        int x, y;
        Color want;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 7, 255}},      {0, 1, {0, 1, 232, 255}},     {0, 2, {255, 23, 215, 255}},
        {1, 0, {255, 255, 255, 255}}, {1, 1, {255, 0, 0, 255}},      {1, 2, {0, 0, 0, 255}},
        {2, 0, {255, 0, 0, 255}},     {2, 1, {0, 0, 0, 0}},          {3, 2, {0, 0, 3, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.image.At(c.x, c.y), c.want) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(p.lines.starts_with("Level Weight 7\nLevel Weight 1000\n")) << p.lines;
}

TEST(WeightImage, AnEmptyGridIsAnEmptyPicture) {
    EXPECT_TRUE(DrawWeights({}).image.Bounds().Empty());
    EXPECT_TRUE(DrawWeights({{}}).lines.empty());
}

}  // namespace
}  // namespace scenes
