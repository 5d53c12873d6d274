/*
 * Checks NewPolygon. Fewer than three points come back as an error with a message. Three or more
 * give a sprite whose position and size are the bounding box of the points, offsets included, and
 * whose picture is blank. The outline is a group of line sprites, one per edge, each placed at the
 * group's origin.
 */
#include "zarn/render/polygon.h"

#include <gtest/gtest.h>

namespace zarn::render {
namespace {

using physics::NewVector;

TEST(Polygon, FewerThanThreePointsAreRefused) {
    auto p = NewPolygon({NewVector(0, 0), NewVector(1, 1)});
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().Message(), "Please give at least three points to NewPolygon calls");
}

TEST(Polygon, TheSpriteIsABlankImageOverTheBoundingBoxOfThePointsWithOffsets) {
    auto moved = NewVector(0, 0).Attach(NewVector(20, 4), 1.5, 0);  // at (21.5, 4)
    auto p = NewPolygon({NewVector(3, 2), moved, NewVector(10, 12)});
    ASSERT_TRUE(p);
    // The rectangle runs from 3 to 21.5 in x and from 2 to 12 in y, so the width of 18.5 is
    // truncated to 18 and the height is 10.
    EXPECT_EQ((*p)->Rect(), (RealRect{3, 21.5, 2, 12}));
    EXPECT_EQ((*p)->Rect().W(), 18);
    EXPECT_EQ((*p)->Rect().H(), 10);
    EXPECT_EQ((*p)->GetX(), 3);
    EXPECT_EQ((*p)->GetY(), 2);
    EXPECT_EQ((*p)->GetDims(), (Dims{18, 10}));
    EXPECT_EQ((*p)->GetRGBA()->At(5, 5), Color{});
    EXPECT_EQ((*p)->Points().size(), 3u);
}

TEST(Polygon, TheOutlineHasOneLinePerEdgeClosingEdgeFirst) {
    const Color c{0, 255, 0, 255};
    auto p = NewPolygon({NewVector(0, 0), NewVector(10, 0), NewVector(0, 10)});
    ASSERT_TRUE(p);
    auto outline = (*p)->GetOutline(c);
    EXPECT_EQ(outline->GetX(), 0);
    EXPECT_EQ(outline->GetY(), 0);
    auto lines = outline->Members();
    ASSERT_EQ(lines.size(), 3u);
    // (0, 10) -> (0, 0): vertical; (0, 0) -> (10, 0): flat, its far end not
    // drawn; (10, 0) -> (0, 10): slanted, one row taller than it is wide.
    const Dims dims[] = {{1, 10}, {10, 1}, {10, 11}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]->GetX(), 0) << i;
        EXPECT_EQ(lines[i]->GetY(), 0) << i;
        EXPECT_EQ(lines[i]->GetDims(), dims[i]) << i;
    }
    RGBA buffer(12, 12);
    outline->Draw(buffer);
    EXPECT_EQ(buffer.At(0, 5), c);
    EXPECT_EQ(buffer.At(5, 0), c);
    EXPECT_EQ(buffer.At(5, 5), c);
    // (3, 3) lies inside the triangle but on no edge, so this shows the outline is not filled.
    EXPECT_EQ(buffer.At(3, 3), Color{});
}

}  // namespace
}  // namespace zarn::render
