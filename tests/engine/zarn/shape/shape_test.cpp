/*
 * Checks the stock shapes and the composition helpers: single-cell membership through In, whole
 * grids rendered by Picture, empty grids for sizes of zero or less, and how XRange, AndIn, OrIn
 * and Eq curves decide a cell. The size-8 diamond and circle cells in the table can be read off
 * the pictures, so a change to a shape's edge shows up in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zarn/shape/compose.h"
#include "zarn/shape/shape.h"
#include "zarn/shape/stock.h"

namespace zarn::shape {
namespace {

// Renders a shape's grid as rows of '#' and '.', y downward.
std::string Picture(const Shape& s, int size) {
    const Grid grid = s.Rect(size);
    std::string out;
    for (int y = 0; y < size; ++y) {
        // The grid is indexed [x][y], so x is the inner index here; swapping the two would
        // transpose every picture.
        for (int x = 0; x < size; ++x) out += grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(Shape, PointTable) {
    struct Case {
        const char* name;
        const JustIn& shape;
        int x, y, size;
        bool in;
    };
    const std::vector<Case> cases = {
        {"diamond centre", Diamond(), 4, 4, 8, true},
        {"diamond border is outside", Diamond(), 4, 0, 8, false},
        {"diamond inside", Diamond(), 2, 3, 8, true},
        {"circle within diamond", Circle(), 4, 1, 8, true},
        {"circle corner", Circle(), 1, 1, 8, false},
        {"circle on diamond border", Circle(), 0, 4, 8, true},
        {"circle by radius only", Circle(), 2, 1, 8, true},  // 4 + 9 < 16
        {"square size 1", Square(), 0, 0, 1, true},
        {"heart left lobe", Heart(), 2, 3, 8, true},
        {"heart right lobe", Heart(), 6, 3, 8, true},
        {"heart notch", Heart(), 4, 1, 8, false},
        {"heart size 1 has no inside", Heart(), 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape.In(c.x, c.y, c.size), c.in) << c.name;
    }
}

TEST(Shape, WholeGrids) {
    // Row 0 is empty and row 4 runs from x = 1 to 7, which is why the table has (4, 0) outside and
    // (4, 4) and (2, 3) inside.
    EXPECT_EQ(Picture(Diamond(), 8),
              "........\n"
              "....#...\n"
              "...###..\n"
              "..#####.\n"
              ".#######\n"
              "..#####.\n"
              "...###..\n"
              "....#...\n");
    // Only row 4 is full, so (0, 4) is in while (1, 1) is not.
    EXPECT_EQ(Picture(Circle(), 8),
              "....#...\n"
              "..#####.\n"
              ".#######\n"
              ".#######\n"
              "########\n"
              ".#######\n"
              ".#######\n"
              "..#####.\n");
    // The notch is the gap at x = 7 to 9 in row 1 and at x = 8 in row 2; the first and last rows
    // stay empty.
    EXPECT_EQ(Picture(Heart(), 16),
              "................\n"
              "...####...####..\n"
              "...#####.#####..\n"
              "..#############.\n"
              ".###############\n"
              ".###############\n"
              ".###############\n"
              ".###############\n"
              ".###############\n"
              ".###############\n"
              "..#############.\n"
              "...###########..\n"
              "....#########...\n"
              "......#####.....\n"
              "........#.......\n"
              "................\n");
    EXPECT_EQ(Picture(Square(), 2), "##\n##\n");
}

TEST(Shape, GridOfSizeZeroIsEmpty) {
    for (const JustIn* s : {&Square(), &Diamond(), &Circle(), &Heart()}) {
        // A negative size gives the same empty grid as zero instead of failing.
        EXPECT_TRUE(s->Rect(0).empty());
        EXPECT_TRUE(s->Rect(-3).empty());
    }
}

TEST(Compose, XRangeIsInclusiveInReals) {
    const In left = XRange(0, 0.5);
    // The upper end 0.5 is kept: at size 16, x = 8 is in and the next cell is out.
    EXPECT_TRUE(left(0, 0, 16));
    EXPECT_TRUE(left(8, 0, 16));
    EXPECT_FALSE(left(9, 0, 16));
}

TEST(Compose, AndAndOrStopAtTheFirstDecidingTest) {
    int asked = 0;
    const In yes = [&](int, int, int) { ++asked; return true; };
    const In no = [&](int, int, int) { ++asked; return false; };

    // With no tests, And yields true and Or yields false, their neutral values.
    EXPECT_TRUE(AndIn({})(0, 0, 1));
    EXPECT_FALSE(OrIn({})(0, 0, 1));

    // asked counts the tests evaluated: And stops at the first no and Or at the first yes, so the
    // third test is never asked.
    asked = 0;
    EXPECT_FALSE(AndIn({yes, no, yes})(0, 0, 1));
    EXPECT_EQ(asked, 2);
    asked = 0;
    EXPECT_TRUE(OrIn({no, yes, no})(0, 0, 1));
    EXPECT_EQ(asked, 2);
}

TEST(Compose, CurvesCompareInNormalisedUpwardCoordinates) {
    // The line Y = 0 through the middle of a size 8 square (c = 4).
    const Eq flat([](double) { return 0.0; });
    EXPECT_TRUE(flat.Below()(0, 6, 8));   // lower half: Y = -0.5
    // Both comparisons are strict, so a cell exactly on the curve is neither below nor above.
    EXPECT_FALSE(flat.Below()(0, 4, 8));  // on the line: strict
    EXPECT_FALSE(flat.Above()(0, 4, 8));
    EXPECT_TRUE(flat.Above()(0, 0, 8));   // Y = 1
}

}  // namespace
}  // namespace zarn::shape
