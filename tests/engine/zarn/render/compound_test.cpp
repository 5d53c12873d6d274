/*
 * Checks Compound, which holds named states, each a renderable, and draws the current one offset
 * from its own position. Set and CopyReplacing refuse names it does not hold, and the refusal
 * leaves the state unchanged. Building needs the first state to be among the states. Copies keep
 * their own state and position, and playing questions and pause go to the current state.
 */
#include "zarn/render/compound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/virtual_clock.h"
#include "zarn/render/animation.h"
#include "zarn/render/boxes.h"
#include "zarn/render/reverting.h"

namespace zarn::render {
namespace {

const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};

// A door-like compound at (2, 2): "closed" red at its position, "open"
// green one pixel to the right of it.
std::shared_ptr<Compound> Door() {
    // A state's position is its offset from the compound, so "open" draws one pixel right of the
    // compound.
    auto open = NewColorBox(1, 1, kGreen);
    open->SetPos(1, 0);
    // NewCompound returns a result that may hold an error, so it is checked before being
    // dereferenced.
    auto door = NewCompound(2, 2, {{"closed", NewColorBox(1, 1, kRed)}, {"open", open}}, "closed");
    EXPECT_TRUE(door);
    return *door;
}

TEST(Compound, SetOfAnUnknownNameIsRefusedAndKeepsTheCurrentState) {
    auto door = Door();
    auto st = door->Set("ajar");
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error().Message(), "Unknown renderable for string ajar on compound");
    EXPECT_EQ(door->Get(), "closed");
    RGBA buffer(4, 4);
    door->Draw(buffer);
    // Still closed after the refusal: red at the compound's (2, 2), nothing at the open pixel.
    EXPECT_EQ(buffer.At(2, 2), kRed);
    EXPECT_EQ(buffer.At(3, 2), Color{});
}

TEST(Compound, SetSwitchesWhatIsDrawnAtTheNextDraw) {
    auto door = Door();
    ASSERT_TRUE(door->Set("open"));
    EXPECT_EQ(door->Get(), "open");
    RGBA buffer(6, 6);
    // The compound at (2, 2) plus the draw offset (1, 1) puts the open state's extra pixel at (4,
    // 3), and nothing at (3, 3).
    door->DrawOffset(buffer, 1, 1);
    EXPECT_EQ(buffer.At(4, 3), kGreen);
    EXPECT_EQ(buffer.At(3, 3), Color{});
}

TEST(Compound, CopyHasItsOwnStateAndPosition) {
    auto door = Door();
    auto copy = std::dynamic_pointer_cast<Compound>(door->Copy());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->Set("open"));
    copy->SetPos(0, 0);
    // Changing the copy's state and position leaves the source closed at x = 2.
    EXPECT_EQ(door->Get(), "closed");
    EXPECT_EQ(door->GetX(), 2);
}

// A side door is a door with its own closed state: list the states, then
// copy the door with that one replaced.
TEST(Compound, StatesAreListedAndReplacedInACopy) {
    auto door = Door();
    std::vector<std::string> names;
    for (const auto& [name, state] : door->GetStates()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"closed", "open"}));

    auto blue = NewColorBox(1, 1, Color{0, 0, 255, 255});
    // The replacing renderable is used as given, while the states not named are copied. The
    // current state stays "closed".
    auto side = door->CopyReplacing({{"closed", blue}});
    ASSERT_TRUE(side);
    EXPECT_EQ((*side)->Sub("closed"), blue);
    EXPECT_NE((*side)->Sub("open"), door->Sub("open")) << "the other states are copies";
    EXPECT_EQ((*side)->Get(), "closed");
    RGBA buffer(4, 4);
    (*side)->Draw(buffer);
    EXPECT_EQ(buffer.At(2, 2), (Color{0, 0, 255, 255}));
    RGBA source(4, 4);
    door->Draw(source);
    EXPECT_EQ(source.At(2, 2), kRed) << "the source keeps its state";

    // A replacement name must already be a state, with the same message Set gives.
    auto refused = door->CopyReplacing({{"ajar", blue}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Message(), "Unknown renderable for string ajar on compound");
}

TEST(Compound, MakingWithAnUnknownFirstStateIsAnError) {
    // The first state must name one of the given states.
    auto door = NewCompound(0, 0, {{"closed", NewColorBox(1, 1, kRed)}}, "open");
    ASSERT_FALSE(door);
    EXPECT_EQ(door.error().Message(), "Unknown renderable for string open on compound");
}

TEST(Compound, ShiftsFoldTheVectorsOffsetsIntoItsCells) {
    auto door = Door();
    auto v = door->Vec();
    door->SetVec(physics::Vector(v.XCell(), v.YCell(), 10, 20));
    door->ShiftX(1);
    // The expected x of 13 is the cell 2 plus the offset 10 plus the shift 1, and y is 2 plus 20.
    EXPECT_EQ(door->Vec().GetPos(), (std::pair<double, double>{13, 22}));
    EXPECT_EQ(door->GetX(), 23);
}

TEST(Compound, PlayingQuestionsAndPausingGoToTheCurrentState) {
    testsupport::VirtualClock clock;
    RGBA cell(1, 1);
    auto anim = NewAnimation(Sheet{{cell}, {cell}}, 10, {0, 0, 1, 0});
    ASSERT_TRUE(anim);
    (*anim)->SetInterruptable(false);
    auto door = NewCompound(0, 0, {{"still", NewColorBox(1, 1, kRed)}, {"moving", NewReverting(*anim)}}, "still");
    ASSERT_TRUE(door);
    // While the still box is current, the compound answers as that box does, static and
    // interruptable.
    EXPECT_TRUE((*door)->IsStatic());
    EXPECT_TRUE((*door)->IsInterruptable());
    (*door)->Pause();  // a sprite ignores it

    ASSERT_TRUE((*door)->Set("moving"));
    EXPECT_FALSE((*door)->IsStatic());
    // After the switch, the questions are answered by the moving state, which wraps the
    // non-interruptable animation.
    EXPECT_FALSE((*door)->IsInterruptable());
    (*door)->Pause();
    // Pause and Unpause reach the animation inside the current state.
    EXPECT_FALSE((*anim)->Playing());
    (*door)->Unpause();
    EXPECT_TRUE((*anim)->Playing());
}

}  // namespace
}  // namespace zarn::render
