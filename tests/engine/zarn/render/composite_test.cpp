/*
 * Checks Composite, which draws its members at offsets from its own position in list order, so
 * later members paint over earlier ones. Each member's position holds its offset. UnDraw marks
 * every member, and a copy shares its source's position but not its undraw layer.
 */
#include "zarn/render/composite.h"

#include <gtest/gtest.h>

#include "zarn/render/boxes.h"
#include "zarn/render/layered.h"

namespace zarn::render {
namespace {

const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};

TEST(Composite, MembersAreDrawnAtTheirOffsetsFromTheCompositeInListOrder) {
    auto c = NewComposite(2, 1);
    c->AppendOffset(NewColorBox(2, 1, kRed), physics::NewVector(0, 0));
    c->AppendOffset(NewColorBox(1, 1, kGreen), physics::NewVector(1, 1));
    // Appended last, so this green pixel paints over the red one at the same offset.
    c->AppendOffset(NewColorBox(1, 1, kGreen), physics::NewVector(0, 0));  // over the red
    RGBA buffer(6, 6);
    // The composite at (2, 1) plus the draw offset (1, 0) puts offset (0, 0) at (3, 1). Red covers
    // (3, 1) and (4, 1), green covers (3, 1) over it, and the green at offset (1, 1) lands on (4,
    // 2).
    c->DrawOffset(buffer, 1, 0);
    EXPECT_EQ(buffer.At(3, 1), kGreen);
    EXPECT_EQ(buffer.At(4, 1), kRed);
    EXPECT_EQ(buffer.At(4, 2), kGreen);
    EXPECT_EQ(buffer.At(2, 1), Color{});

    // Only one offset is given, so only the first member moves. Its own Y becomes the offset 3,
    // while the second member keeps its offset of 1.
    c->SetOffsets({physics::NewVector(0, 3)});
    EXPECT_EQ(c->Members()[0]->GetY(), 3);
    EXPECT_EQ(c->Members()[1]->GetY(), 1);
}

TEST(Composite, UnDrawMarksEveryMemberAndCopyMovesWithItsSource) {
    auto c = NewComposite(0, 0, {NewColorBox(1, 1, kRed)});
    auto copy = c->Copy();
    c->SetPos(7, 8);
    EXPECT_EQ(copy->GetX(), 7);
    c->UnDraw();
    EXPECT_EQ(c->GetLayer(), UndrawLayer);
    EXPECT_EQ(c->Members()[0]->GetLayer(), UndrawLayer);
    // The copy moves with its source but is not marked by the source's UnDraw.
    EXPECT_NE(copy->GetLayer(), UndrawLayer);
    EXPECT_EQ(c->String(), "Composite{X(): 0.00, Y(): 0.00, L: -1000\n}");
}

}  // namespace
}  // namespace zarn::render
