#include "scenes/game_over_scene.h"

#include <memory>
#include <string>

#include "class/registries.h"
#include "scenes/run_state.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/element.h"
#include "zarn/render/rgba.h"
#include "zarn/render/text.h"

namespace scenes {

namespace {

constexpr double ContinueX = 300;
constexpr double ContinueY = 300;

// The pixels "Continue" covers, as a click target: a text element has no
// mouse space of its own, and a screen whose only way out cannot be clicked
// would hold the player for good.
zarn::render::Rect ContinueArea(const std::shared_ptr<zarn::render::Font>& font) {
    zarn::render::Rect area{{0, -20}, {100, 4}};
    if (font) {
        if (auto bound = font->BoundString("Continue"); !bound.Empty()) area = bound;
    }
    return area;
}

void Start(const std::string&, const std::any&) {
    toMenu.store(false);
    auto font = class_::Font("menu");
    if (font) ui::Draw(font->NewStrText("Game Over", 50, 50), 60000);

    ui::NewText(font, "Continue", ContinueX, ContinueY, 0);
    const zarn::render::Rect area = ContinueArea(font);
    auto target = ui::NewBox({}, ContinueX + area.min.x, ContinueY + area.min.y, area.Dx(), area.Dy(), nullptr, 0);
    target->CID.Bind(
        [](zarn::event::CID, const std::any&) {
            toMenu.store(true);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

bool Loop() { return !toMenu.exchange(false); }

}  // namespace

zarn::Scene GameOverScene() {
    return {
        .Start = Start,
        .Loop = Loop,
        .End = [] { return zarn::NextScene{"menu", std::nullopt}; },
    };
}

}  // namespace scenes
