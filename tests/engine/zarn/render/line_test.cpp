/*
 * Checks how NewThickLine and NewLine turn a segment into an image and a placement. Each case
 * compares the placement from GetX/GetY, and the image as MaskText rows. The cases cover
 * horizontal, vertical, single-point, diagonal and thick segments, plus degenerate input.
 */
#include "zarn/render/line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "zarn/render/mask_text.h"

namespace zarn::render {
namespace {

using testing::MaskText;

constexpr Color kWhite{255, 255, 255, 255};

// The far end of a horizontal segment is excluded: 0 to 10 gives ten pixels. A thickness of 2 on
// the 0..4 diagonal widens the image to 8 x 9 and moves its corner back to (-2, -2).
TEST(RenderLine, ImagesAndPlacement) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int thickness;
        double x, y;
        const char* want;
    };
    const Case cases[] = {
        {"horizontal, far end outside", 0, 0, 10, 0, 0, 0, 0, "##########\n"},
        {"vertical is dy high", 5, 5, 5, 9, 0, 5, 5, "#\n#\n#\n#\n"},
        {"vertical ignores thickness but not placement", 5, 5, 5, 7, 3, 2, 2, "#\n#\n"},
        {"single point", 2.5, 3.5, 2.5, 3.5, 4, -1.5, -0.5, "#\n"},
        {"diagonal down", 0, 0, 3, 3, 0, 0, 0, "#..\n.#.\n..#\n...\n"},
        {"diagonal up, any order", 3, 0, 0, 3, 0, 0, 0, "...\n..#\n.#.\n#..\n"},
        {"shallow slope", 0, 0, 4, 2, 0, 0, 0, "#...\n.##.\n...#\n"},
        {"thick diagonal", 0, 0, 4, 4, 2, -2, -2,
         "####....\n"
         "#####...\n"
         "######..\n"
         "#######.\n"
         ".#######\n"
         "..######\n"
         "...#####\n"
         "....####\n"
         "........\n"},
        {"thick horizontal", 1, 1, 3, 1, 1, 0, 0, "####\n####\n....\n"},
    };
    for (const Case& c : cases) {
        // The colour only matters through its alpha, which must be 255 for MaskText to print '#'.
        auto line = NewThickLine(c.x1, c.y1, c.x2, c.y2, kWhite, c.thickness);
        EXPECT_DOUBLE_EQ(line->GetX(), c.x) << c.name;
        EXPECT_DOUBLE_EQ(line->GetY(), c.y) << c.name;
        EXPECT_EQ(MaskText(*line->GetRGBA()), c.want) << c.name;
    }
}

TEST(RenderLine, NewLineIsThicknessZero) {
    // The endpoints are given far end first, yet the image is still 4 wide and 9 high.
    auto line = NewLine(4, 8, 0, 0, kWhite);
    EXPECT_EQ(line->GetDims(), (Dims{4, 9}));
    EXPECT_EQ(line->GetRGBA()->At(0, 0), kWhite);
    EXPECT_EQ(line->GetRGBA()->At(4, 8), Color{});  // outside: x = 4 is not in a 4-wide image
}

TEST(RenderLine, RunawayCoordinatesGiveAnEmptyImage) {
    // A NaN coordinate and a huge one must still give a non-nil line, only with nothing in its
    // image.
    auto line = NewLine(0, 0, 1e12, std::nan(""), kWhite);
    ASSERT_FALSE(line->IsNil());
    EXPECT_TRUE(line->GetRGBA()->Empty());
}

}  // namespace
}  // namespace zarn::render
