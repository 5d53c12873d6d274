/*
 * Draws the inventory's two rows of ammunition counters. RenderAmmo calls DrawRow once for the
 * bullet kinds and once, 70 pixels lower, for the spray kinds. Each counter pushes its background,
 * icon and count into the same Rendering in that order. Icons are copied from the shared lists
 * before they are moved.
 */
#include "tools/firearms/ammo_counters.h"

#include <string>

#include "tools/firearms/ammo_kinds.h"
#include "tools/firearms/icons.h"
#include "tools/panel.h"
#include "ui/draw.h"
#include "zarn/dlog/dlog.h"

namespace tools::firearms {

namespace {

constexpr double kStep = 69;
constexpr double kRowHeight = 70;
constexpr double kCountX = 20;
constexpr double kCountY = 71;
// Above the rest of the HUD, as the inventory's other counters.
constexpr int kBackgroundLayer = 50001;
constexpr int kIconLayer = 50002;

void DrawRow(const std::shared_ptr<zarn::render::Font>& font, const AmmoSlots& ammo, const IconList& icons,
             const std::array<int, 5>& slots, double x, double y, Rendering& out) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Each counter sits kStep pixels right of the one before: the fourth (i = 3) is at x +
        // 207.
        const double cx = x + kStep * static_cast<double>(i);
        auto background = IconCopy(bkgd());
        background->SetPos(cx, y);
        out.first.push_back(ui::StaticDraw(background, kBackgroundLayer));
        auto icon = IconCopy(icons[i]);
        icon->SetPos(cx, y);
        out.first.push_back(ui::StaticDraw(icon, kIconLayer));
        // Without a font the background and icon are still drawn; only the count is skipped.
        if (!font) continue;
        // slots turns the position into the ammunition slot, so the third bullet kind reads slot 5
        // (playerAmmoMap[2]); its text goes at (cx + 20, y + 71).
        const int count = ammo[static_cast<std::size_t>(slots[i])];
        out.first.push_back(DrawText(font, std::to_string(count), cx + kCountX, y + kCountY, kIconLayer));
    }
}

}  // namespace

Rendering RenderAmmo(const std::shared_ptr<zarn::render::Font>& font, const AmmoSlots& ammo, double x, double y) {
    // Logged once per call, not once per counter.
    if (!font) zarn::dlog::Error("Ammunition counters without a font show no counts");
    Rendering out;
    DrawRow(font, ammo, lAmmoRenderables(), playerAmmoMap, x, y, out);
    DrawRow(font, ammo, lSprayRenderables(), sprayAmmoMap, x, y + kRowHeight, out);
    return out;
}

}  // namespace tools::firearms
