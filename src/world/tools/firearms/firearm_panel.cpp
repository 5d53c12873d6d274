// The firearm's inventory panels.
#include <array>
#include <cstdint>
#include <string>

#include "tools/firearms/ammo_kinds.h"
#include "tools/firearms/firearm.h"
#include "tools/firearms/icons.h"
#include "tools/panel.h"
#include "ui/draw.h"
#include "zarn/collision/space.h"
#include "zarn/render/color_mods.h"

namespace tools::firearms {

namespace {

constexpr int kKindSize = 16;
constexpr int kUnusableFade = 128;
constexpr double kLineX = 72;
constexpr double kLineStep = 12;

// The kind grid beside the icon: three down, then two in a second column.
constexpr std::array<std::array<double, 2>, 5> kKindPlaces{{{34, -10}, {34, 7}, {34, 24}, {51, 0}, {51, 17}}};

struct KindList {
    const std::array<Label, 5>& kinds;
    const IconList& icons;
};

// A sprayer shows the five spray kinds, any other weapon the five bullets,
// whichever of them it can fire.
KindList KindsOf(const Firearm& f) {
    if (f.Range != 0) return {sprayTypes, sprayRenderables()};
    return {ammoTypes, ammoRenderables()};
}

// The kind's icon for this panel, faded when the weapon cannot fire it.
std::shared_ptr<zarn::render::Modifiable> KindIcon(const Firearm& f, const KindList& list, std::size_t i) {
    auto icon = IconCopy(list.icons[i]);
    if (!f.Usable(list.kinds[i])) icon->Modify({zarn::render::Fade(kUnusableFade)});
    return icon;
}

bool Applied(const Firearm& f, UpgradeIndex u) {
    if (!f.Upgraded) return false;
    const auto found = f.Upgraded->find(u);
    return found != f.Upgraded->end() && found->second;
}

// The weapon's own upgrade pictures at their places on the panel.
void DrawUpgrades(const Firearm& f, double x, double y, int layer, Rendering& out) {
    if (!f.Upgrades) return;
    for (const Upgrade& u : *f.Upgrades) {
        if (!u.R) continue;
        u.R->SetPos(x + u.X(), y + u.Y());
        out.first.push_back(ui::StaticDraw(u.R, layer));
    }
}

// Damage, ammunition use, spread and delay down the right of the panel, then
// the name above the icon; a statistic an upgrade raised is in the second
// font.
void DrawStatistics(const Firearm& f, double x, double y, int layer, const Fonts& fonts, Rendering& out) {
    const auto plain = FontAt(fonts, 0, "Firearm");
    const auto raised = FontAt(fonts, 1, "Firearm");
    if (!plain || !raised) return;
    const auto pick = [&](UpgradeIndex u) { return Applied(f, u) ? raised : plain; };
    const auto name = DrawText(plain, f.Name, x, y - 10, layer);
    const double lx = x + kLineX;
    out.first.push_back(DrawText(pick(Scope), std::to_string(f.Damage) + " Damage", lx, y, layer));
    out.first.push_back(DrawText(plain, std::to_string(f.AmmoPerShot) + " Ammo Use", lx, y + kLineStep, layer));
    out.first.push_back(DrawText(pick(Stock), std::to_string(f.Spread) + " Spread", lx, y + 2 * kLineStep, layer));
    out.first.push_back(DrawText(pick(Cylinder), std::to_string(f.Delay) + " Delay", lx, y + 3 * kLineStep, layer));
    out.first.push_back(name);
}

}  // namespace

zarn::render::Color RarityColor(double rarity) {
    const auto part = [rarity](double span) {
        return static_cast<std::uint8_t>(50 + static_cast<int>(span - span * (1 - rarity)));
    };
    return {part(200), part(150), 50, 255};
}

bool Firearm::Usable(Label kind) const {
    if (!AmmoTypes) return false;
    const auto found = AmmoTypes->find(kind);
    return found != AmmoTypes->end() && found->second;
}

Rendering Firearm::InactiveRender(double x, double y, int layer, const Fonts&) const {
    return CompactRender(Icon, RarityColor(ScaleRate()), x, y, layer);
}

Rendering Firearm::ActiveRender(double x, double y, int layer, const Fonts& fonts) const {
    Rendering out = InactiveRender(x, y, layer, fonts);
    WidenBackground(*out.second[1], RarityColor(ScaleRate()), x, y, layer);
    const KindList list = KindsOf(*this);
    for (std::size_t i = 0; i < kKindPlaces.size(); ++i) {
        auto icon = KindIcon(*this, list, i);
        icon->SetPos(x + kKindPlaces[i][0], y + kKindPlaces[i][1]);
        out.first.push_back(ui::StaticDraw(icon, layer + 1));
    }
    DrawUpgrades(*this, x, y, layer + 2, out);
    DrawStatistics(*this, x, y, layer + 1, fonts, out);
    return out;
}

Rendering Firearm::BindRender(double x, double y, int layer, const Fonts& fonts) const {
    Rendering out;
    const KindList list = KindsOf(*this);
    for (std::size_t i = 0; i < kKindPlaces.size(); ++i) {
        // Made as large as the weapon's icon, then narrowed to the 16 x 16
        // kind it shows, so neighbouring kinds never take each other's clicks.
        auto box = ui::NewBox({}, x, y, 32, 32, KindIcon(*this, list, i), layer + 1);
        const double kx = x + kKindPlaces[i][0];
        const double ky = y + kKindPlaces[i][1];
        box->SetPos(kx, ky);
        box->SetMouseSpace(zarn::collision::NewSpace(kx, ky, kKindSize, kKindSize, box->CID));
        out.second.push_back(box);
    }
    const auto icon = IconBox(Icon, x, y, layer + 1);
    out.second.push_back(icon);
    out.second.push_back(PanelBackground(RarityColor(ScaleRate()), x, y, layer));

    BindButtonClick(*icon, "PlayerDropFirearm", "PlayerSwapFirearm");
    for (std::size_t i = 0; i < kKindPlaces.size(); ++i) {
        if (Usable(list.kinds[i])) BindClick(*out.second[i], "PlayerSwapAmmo", list.kinds[i]);
    }
    DrawUpgrades(*this, x, y, layer + 2, out);
    DrawStatistics(*this, x, y, layer + 1, fonts, out);
    return out;
}

}  // namespace tools::firearms
