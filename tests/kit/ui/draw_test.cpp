/*
 * Checks the three draw helpers. Draw, StaticDraw and FloorDraw each set the renderable's layer
 * and put it on one fixed render entry: 2, 3 or 0. They hand back the same pointer they were
 * given. A null renderable is logged and leaves every entry empty.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/log_capture.h"
#include "ui/ui_fixture.h"
#include "zarn/render/boxes.h"

namespace ui {
namespace {

using testing::UiTest;
using zarn::render::Renderable;

using DrawFunctions = UiTest;

// Case table: Draw goes to the world heap (entry 2), StaticDraw to the HUD heap (entry 3) and
// FloorDraw to the floor list (entry 0).
TEST_F(DrawFunctions, EachPutsTheRenderableOnItsEntryAtTheLayer) {
    using Fn = std::function<std::shared_ptr<Renderable>(std::shared_ptr<Renderable>, int)>;
    struct Case {
        const char* name;
        Fn draw;
        int entry;
    };
    const Case cases[] = {
        {"Draw: the world heap", [](std::shared_ptr<Renderable> r, int l) { return ui::Draw(r, l); }, 2},
        {"StaticDraw: the HUD heap", [](std::shared_ptr<Renderable> r, int l) { return ui::StaticDraw(r, l); }, 3},
        {"FloorDraw: the floor list", [](std::shared_ptr<Renderable> r, int l) { return ui::FloorDraw(r, l); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Renderable> r = zarn::render::NewColorBox(4, 4, {1, 2, 3, 255});
        // The renderable starts on layer 3, so reading 148 afterwards shows that the draw call set
        // the layer.
        r->SetLayer(3);
        EXPECT_EQ(c.draw(r, 148), r);
        EXPECT_EQ(r->GetLayer(), 148);
        EXPECT_EQ(EntriesOf(r), std::vector<int>{c.entry});
    }
}

TEST_F(DrawFunctions, DrawKeepsTheRenderablesOwnType) {
    auto box = zarn::render::NewColorBox(4, 4, {1, 2, 3, 255});
    // Draw's result converts back to shared_ptr<Sprite> without a cast and is the very box that
    // was passed in.
    std::shared_ptr<zarn::render::Sprite> drawn = ui::Draw(box, 7);
    EXPECT_EQ(drawn, box);
}

TEST_F(DrawFunctions, NothingToDrawIsLoggedAndDrawsNothing) {
    zarn::testsupport::LogCapture log;
    // The null case returns null, logs the entry it was meant for (3 for StaticDraw), and adds
    // nothing to any entry of the fixture.
    EXPECT_EQ(StaticDraw(std::shared_ptr<Renderable>(), 1), nullptr);
    EXPECT_TRUE(log.Contains("Tried to draw nil on entry 3"));
    for (const auto& entry : entries) EXPECT_EQ(entry->Count(), 0u);
}

}  // namespace
}  // namespace ui
