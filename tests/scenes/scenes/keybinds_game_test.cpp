/*
 * Drives the keybinds screen through the game fixture. Each hover case gives a point on a key or
 * mouse button, the two ends of the line that should join it to its description, and the line's
 * colour. PointAway parks the pointer at (600, 20) for one frame, and LineShown samples the line's
 * midpoint within 3 pixels of that colour. The first test hovers the cases in table order,
 * checking the line before, during and after each hover. The second test checks the outline below
 * the buttons for MouseCollisionStart events, then clicks the way back to the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/sorvik_game.h"
#include "zarn/render/rgba.h"

namespace scenes {
namespace {

using zarn::render::Color;

struct HoverCase {
    std::string label;
    // A point on the key or mouse button.
    double x, y;
    // The ends of its line: the box's right edge at half height, and its
    // description's row.
    double x1, y1, x2, y2;
    Color c;
};

// W, A, S and D share this colour and all end on the same description row, 94.
constexpr Color Direction{255, 100, 0, 255};

const HoverCase HoverCases[] = {
    {"W", 196, 116, 212, 116, 372, 94, Direction},
    {"A", 162, 150, 178, 150, 372, 94, Direction},
    {"S", 196, 150, 212, 150, 372, 94, Direction},
    {"D", 230, 150, 246, 150, 372, 94, Direction},
    {"Q", 162, 116, 178, 116, 372, 114, {100, 255, 0, 255}},
    {"E", 230, 116, 246, 116, 372, 134, {100, 0, 255, 255}},
    {"C", 230, 184, 246, 184, 372, 154, {255, 0, 100, 255}},
    {"I", 298, 116, 314, 116, 372, 174, {0, 255, 100, 255}},
    {"Shift", 110, 184, 142, 184, 372, 194, {0, 100, 255, 255}},
    {"Ctrl", 110, 218, 142, 218, 372, 214, {255, 100, 255, 255}},
    {"LeftClick", 298, 218, 314, 218, 372, 234, {100, 255, 255, 255}},
    {"RightClick", 332, 218, 348, 218, 372, 254, {255, 255, 100, 255}},
};

class KeybindsGame : public SorvikGame {
protected:
    // A pointer resting where nothing answers it.
    void PointAway() {
        MoveMouse(600, 20);
        StepFrames(1);
    }

    // Whether the line's middle shows in its colour.
    static bool LineShown(const zarn::render::RGBA& frame, const HoverCase& key) {
        // For W the midpoint is ((212 + 372) / 2, (116 + 94) / 2), which is (292, 105).
        return ColorNear(frame, static_cast<int>((key.x1 + key.x2) / 2), static_cast<int>((key.y1 + key.y2) / 2), 3,
                         key.c);
    }
};

TEST_F(KeybindsGame, ThePointerOnAKeyJoinsItToItsDescriptionUntilItLeaves) {
    StartAtMenu();
    LeaveMenuFor("keybinds");
    PointAway();
    SaveFrame("keybinds.png");

    for (const HoverCase& key : HoverCases) {
        SCOPED_TRACE(key.label);
        EXPECT_FALSE(LineShown(Frame(), key)) << "no line before the pointer comes";
        MoveMouse(key.x, key.y);
        StepFrames(1);
        const zarn::render::RGBA on = Frame();
        EXPECT_TRUE(LineShown(on, key));
        // The sample sits 4 pixels short of the line's far end, so for W it is (368, 94).
        EXPECT_TRUE(ColorNear(on, static_cast<int>(key.x2) - 4, static_cast<int>(key.y2), 3, key.c))
            << "the line reaches its description";
        if (key.label == "Shift") SaveFrame("keybinds_shift.png");
        PointAway();
        EXPECT_FALSE(LineShown(Frame(), key)) << "the line goes with the pointer";
    }

    // Index 8 is Shift in the table's order.
    const HoverCase& shift = HoverCases[8];
    MoveMouse(shift.x, shift.y);
    StepFrames(1);
    EXPECT_TRUE(LineShown(Frame(), shift)) << "back on the key, the line is drawn again";
}

TEST_F(KeybindsGame, TheMouseOutlineAnswersNothingAndMainMenuLeavesForTheMenu) {
    StartAtMenu();
    LeaveMenuFor("keybinds");
    Record("MouseCollisionStart");
    PointAway();
    MoveMouse(315, 280);
    // Two frames pass before the events are read.
    StepFrames(2);
    EXPECT_TRUE(Events("MouseCollisionStart").empty()) << "the pointer on the grey outline below the buttons";
    // This is the LeftClick case's point, which lies on top of the outline.
    MoveMouse(298, 218);
    StepFrames(1);
    EXPECT_EQ(Events("MouseCollisionStart").size(), 1u) << "the left button on top of the outline";

    Click(480, 416);
    StepFrames(2);
    ASSERT_TRUE(AwaitScene("menu"));
}

}  // namespace
}  // namespace scenes
