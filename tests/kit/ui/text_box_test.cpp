/*
 * Checks that a text box puts its text at a fixed offset from its face and keeps both in step as
 * it moves. It also checks that the text is drawn one layer above the face and that the box's
 * collision space stays findable through the mouse index at each position. On Destroy the text
 * must be undrawn and the index left empty.
 */
#include "ui/text_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/ui_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/event/event.h"
#include "zarn/mouse/index.h"
#include "zarn/render/boxes.h"
#include "zarn/render/layered.h"

namespace ui {
namespace {

using testing::UiTest;
using zarn::collision::Space;

using TextBoxes = UiTest;

struct Placed {
    double x, y;
    bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Placed& p) { return os << "(" << p.x << ", " << p.y << ")"; }

Placed At(const zarn::render::Renderable& r) { return {r.GetX(), r.GetY()}; }

TEST_F(TextBoxes, TheTextsBaselineSitsAboveTheBottomEdgeAndFollowsTheBox) {
    auto face = zarn::render::NewColorBox(200, 40, {0, 190, 70, 255});
    // The text sits 20 right of the box and 12 above its bottom edge: 100 + 20 = 120 and 100 + 40
    // − 12 = 128, as the first move expects.
    auto box = NewTextBox({}, 100, 100, 200, 40, 20, 12, font, face, 5);
    EXPECT_EQ(box->CID.E(), box);
    EXPECT_EQ(box->Text->Current(), "Init");
    EXPECT_EQ(face->GetLayer(), 5);
    EXPECT_EQ(box->Text->GetLayer(), 6);
    EXPECT_EQ(EntriesOf(face), std::vector<int>{3});
    EXPECT_EQ(EntriesOf(box->Text), std::vector<int>{3});

    struct Move {
        const char* name;
        double x, y;
        Placed text;
    };
    const Move moves[] = {
        {"as made", 100, 100, {120, 128}},
        {"to the origin", 0, 0, {20, 28}},
        {"off the left of the screen", -65, 439, {-45, 467}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        box->SetPos(m.x, m.y);
        EXPECT_EQ(At(*box->Text), m.text);
        EXPECT_EQ(At(*face), (Placed{m.x, m.y}));
        // A tiny space just inside the top-left corner hits only the box's own space, so the index
        // follows every SetPos.
        EXPECT_EQ(zarn::mouse::Hits(zarn::collision::NewUnassignedSpace(m.x + 1, m.y + 1, 0.01, 0.01)),
                  std::vector<Space>{box->Space});
    }
}

TEST_F(TextBoxes, TheTextShowsWhatTheCallerSetsAndLeavesWithTheBox) {
    auto box = NewTextBox({}, 256, 300, 128, 32, 10, 10, font, nullptr, 0);
    box->SetString("Start Game");
    EXPECT_EQ(box->Text->Current(), "Start Game");
    // Without a face the text still takes the layer above the one given, 0 + 1.
    EXPECT_EQ(box->Text->GetLayer(), 1);
    box->Destroy();
    EXPECT_EQ(box->Text->GetLayer(), zarn::render::UndrawLayer);
    EXPECT_EQ(zarn::mouse::Index().Size(), 0);
}

}  // namespace
}  // namespace ui
