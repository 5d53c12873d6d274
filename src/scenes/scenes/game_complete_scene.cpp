/*
 * Builds the end-of-run screen. Start resets the run's progress, then for each entry in tabList
 * draws a page at layer 0 and a tab button at x = 20 + 120·i, and raises the first page to
 * gameCompleteLayer. Each tab click puts its page one layer above the page raised last. "Main
 * Menu" sets toMenu, Loop consumes that flag to stop, and End resets the layer counter and leads
 * to "menu".
 */
#include "scenes/game_complete_scene.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "class/registries.h"
#include "scenes/run_state.h"
#include "scenes/stat_pages.h"
#include "ui/draw.h"
#include "ui/text_box.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/boxes.h"
#include "zarn/render/composite_r.h"
#include "zarn/scene.h"

namespace scenes {

namespace {

constexpr int TabWidth = 120;
constexpr int TabHeight = 32;
constexpr int MainMenuWidth = 160;

// The width of s in whole pixels, rounded to nearest; 0 without a font.
int TextWidth(const std::shared_ptr<zarn::render::Font>& font, const std::string& s) {
    // Converts the 26.6 fixed-point advance to whole pixels, rounding to nearest: adding 32 before
    // the shift of 6 rounds up halves.
    return font ? static_cast<int>((font->MeasureString(s) + 32) >> 6) : 0;
}

void AddMainMenuButton(const std::shared_ptr<zarn::render::Font>& black) {
    const std::string label = "Main Menu";
    auto face = zarn::render::NewColorBox(MainMenuWidth, 32, {255, 90, 90, 255});
    // The label's x offset centres it in the 160-pixel button.
    auto button = ui::NewTextBox({}, 460, 430, MainMenuWidth, 32, (MainMenuWidth - TextWidth(black, label)) / 2, 8,
                                 black, face, 1);
    button->SetString(label);
    button->CID.Bind(
        [](zarn::event::CID, const std::any&) {
            toMenu.store(true);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

// The tab's coloured page with its lines, stacked with the other pages
// where they all lie, at layer 0.
std::shared_ptr<zarn::render::CompositeR> AddPage(const tabDisplay& tab) {
    auto background = zarn::render::NewColorBox(600, 360, tab.c);
    // Every page sits at the same spot, 600 by 360 at (20, 52), so only the layer decides which
    // page shows.
    background->SetPos(20, 52);
    std::vector<std::shared_ptr<zarn::render::Renderable>> members{background};
    for (auto& line : tab.f()) members.push_back(std::move(line));
    auto page = std::make_shared<zarn::render::CompositeR>(0, 0, 0, std::move(members));
    return ui::StaticDraw(std::move(page), 0);
}

// The tab's button, which brings its page in front of every other.
void AddTabButton(const tabDisplay& tab, int x, const std::shared_ptr<zarn::render::Font>& black,
                  std::shared_ptr<zarn::render::CompositeR> page) {
    auto button = ui::NewTextBox({}, x, 20, TabWidth, TabHeight, 8, 8, black,
                                 zarn::render::NewColorBox(TabWidth, TabHeight, tab.c), 0);
    button->SetString(tab.name);
    button->CID.Bind(
        [page = std::move(page)](zarn::event::CID, const std::any&) {
            // fetch_add returns the old value, so the page takes the new one. Starting from 1, the
            // first click gives layer 2, which is above the first page's 1.
            page->SetLayer(gameCompleteLayer.fetch_add(1) + 1);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

void Start(const std::string&, const std::any&) {
    // Marking the next run's first zone makes the hub hand out a starter kit again, and the zone
    // count starts from 0.
    firstZone.store(true);
    zonesCleared.store(0);
    // A click that reached the last such screen as it ended must not end
    // this one.
    toMenu.store(false);

    const auto black = class_::Font("black");
    AddMainMenuButton(black);
    std::shared_ptr<zarn::render::CompositeR> front;
    const auto& tabs = tabList();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto page = AddPage(tabs[i]);
        AddTabButton(tabs[i], 20 + TabWidth * static_cast<int>(i), black, page);
        std::cout << "Tab displays " << *page << '\n' << std::flush;
        // Only the first tab's page is kept, to be raised above layer 0 once the loop is done.
        if (!front) front = std::move(page);
    }
    if (front) front->SetLayer(gameCompleteLayer.load());
}

// The exchange clears the flag as it reads it, so one click ends the loop exactly once.
bool Loop() { return !toMenu.exchange(false); }

zarn::NextScene End() {
    // The next visit starts counting layers from 1 again.
    gameCompleteLayer.store(1);
    return {"menu", std::nullopt};
}

}  // namespace

void addGameCompleteScreen() {
    // A refused registration is only logged; the scene stays as it was.
    if (auto added = zarn::AddScene("gameComplete", Start, Loop, End); !added) {
        zarn::dlog::Error(added.error().Message());
    }
}

}  // namespace scenes
