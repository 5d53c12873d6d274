/*
 * Tests UI elements. An element holds a renderable, draws it on the HUD entry at a layer, and
 * keeps it at the element's position as the element moves. SetRenderable undraws the old one and
 * draws the new one at ElementLayer. Text elements show a string or a shared atomic int, read at
 * the time they are shown. DefR is a single shared red box.
 */
#include "ui/element.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "ui/def_r.h"
#include "ui/ui_fixture.h"
#include "zarn/event/event.h"
#include "zarn/render/boxes.h"
#include "zarn/render/layered.h"
#include "zarn/render/text.h"

namespace ui {
namespace {

using testing::UiTest;

using Elements = UiTest;

std::shared_ptr<zarn::render::Sprite> Icon() { return zarn::render::NewColorBox(32, 32, {0, 200, 0, 255}); }

TEST_F(Elements, TheRenderableIsPlacedDrawnAtTheLayerAndFollowsTheElement) {
    auto icon = Icon();
    // NewUI places and draws the icon at once, on entry 3 at the layer given, 7.
    auto element = NewUI({}, 591, 389, icon, 7);
    EXPECT_EQ(icon->GetLayer(), 7);
    EXPECT_EQ(EntriesOf(icon), std::vector<int>{3});
    element->SetPos(676, 389);
    EXPECT_EQ(icon->GetX(), 676);
    EXPECT_EQ(icon->GetY(), 389);
    EXPECT_EQ(element->GetRenderable(), icon);
}

TEST_F(Elements, AnElementWithoutARenderableDrawsNothing) {
    // With no renderable, neither Draw nor SetPos may add anything to any entry.
    auto element = NewUI({}, 269, 440, nullptr, 0);
    element->Draw();
    element->SetPos(0, 0);
    for (const auto& entry : entries) EXPECT_EQ(entry->Count(), 0u);
}

TEST_F(Elements, SetRenderableUndrawsTheOldAndDrawsTheNewAtLayer50000) {
    auto old = Icon();
    auto element = NewUI({}, 20, 439, old, 7);
    // The element is moved first, so the new renderable must take (-65, 439) and not keep its own
    // (3, 3).
    element->SetPos(-65, 439);
    auto fresh = Icon();
    fresh->SetPos(3, 3);
    element->SetRenderable(fresh);
    EXPECT_EQ(old->GetLayer(), zarn::render::UndrawLayer);
    EXPECT_EQ(fresh->GetLayer(), ElementLayer);
    EXPECT_EQ(ElementLayer, 50000);
    EXPECT_EQ(fresh->GetX(), -65);
    EXPECT_EQ(fresh->GetY(), 439);
    EXPECT_EQ(EntriesOf(fresh), std::vector<int>{3});
    EXPECT_EQ(element->GetRenderable(), fresh);

    // The caller may lower it at once, as the HUD bars do.
    fresh->SetLayer(0);
    // Draw puts the renderable back to ElementLayer and adds a second entry-3 record, which is why
    // the entries read {3, 3}.
    element->Draw();
    EXPECT_EQ(fresh->GetLayer(), 50000);
    EXPECT_EQ(EntriesOf(fresh), (std::vector<int>{3, 3}));

    // Setting null undraws the current renderable and leaves the element with none.
    element->SetRenderable(nullptr);
    EXPECT_EQ(fresh->GetLayer(), zarn::render::UndrawLayer);
    EXPECT_EQ(element->GetRenderable(), nullptr);
}

TEST_F(Elements, TextsSitOnTheirBaselineAndAnIntTextFollowsItsVariable) {
    auto title = NewText(font, "Game Over", 50, 60, 4);
    auto shownTitle = std::dynamic_pointer_cast<zarn::render::Text>(title->GetRenderable());
    ASSERT_NE(shownTitle, nullptr);
    EXPECT_EQ(shownTitle->Current(), "Game Over");
    EXPECT_EQ(shownTitle->GetX(), 50);
    EXPECT_EQ(shownTitle->GetY(), 60);
    EXPECT_EQ(shownTitle->GetLayer(), 4);
    EXPECT_EQ(EntriesOf(shownTitle), std::vector<int>{3});
    // The element's CID resolves back to the element itself.
    EXPECT_EQ(title->CID.E(), title);

    // Shared with NewIntText. Current() reads the variable each time it is called, so storing -1
    // changes the text with no call on the element.
    auto levelTime = std::make_shared<std::atomic<int>>(6000);
    auto timer = NewIntText(font, levelTime, 400, 50, 0);
    auto shownTimer = std::dynamic_pointer_cast<zarn::render::Text>(timer->GetRenderable());
    ASSERT_NE(shownTimer, nullptr);
    EXPECT_EQ(shownTimer->Current(), "6000");
    levelTime->store(-1);
    EXPECT_EQ(shownTimer->Current(), "-1");
    EXPECT_EQ(EntriesOf(shownTimer), std::vector<int>{3});
}

TEST_F(Elements, DefRIsOneRed32By32Box) {
    // DefR returns the same pointer on every call, here 32 by 32 with each pixel (200, 0, 0, 255).
    const auto& r = DefR();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, DefR());
    const auto img = r->GetRGBA();
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->Width(), 32);
    ASSERT_EQ(img->Height(), 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) ASSERT_EQ(img->At(x, y), (zarn::render::Color{200, 0, 0, 255})) << x << "," << y;
    }
}

}  // namespace
}  // namespace ui
