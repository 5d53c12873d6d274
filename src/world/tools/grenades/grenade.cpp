/*
 * Counts a grenade's uses in one atomic counter that every copy shares, and draws the grenade's
 * inventory box.
 */
#include "tools/grenades/grenade.h"

#include <string>

#include "tools/panel.h"
#include "ui/box.h"
#include "zarn/dlog/dlog.h"

namespace tools::grenades {

int Grenade::Uses() const { return Ammo ? Ammo->load() : 0; }

bool Grenade::TakeOne() {
    if (!Ammo) return false;
    int left = Ammo->load();
    while (left > 0) {
        // On failure, left is reloaded with the current count and the loop retries. When two
        // throws race over the last use, only one of them succeeds.
        if (Ammo->compare_exchange_weak(left, left - 1)) return true;
    }
    return false;
}

void Grenade::AddUses(int n) {
    // A grenade with no counter gets a new one here. Copies made before this do not share it.
    if (!Ammo) Ammo = std::make_shared<std::atomic<int>>(0);
    Ammo->fetch_add(n);
}

Rendering Grenade::InactiveRender(const std::shared_ptr<zarn::render::Font>& font, double x, double y,
                                  int layer) const {
    Rendering out;
    // The icon itself, under everything else of the inventory: grenade boxes
    // sit on the screen's floor.
    out.second.push_back(ui::NewBox({}, x, y, 32, 32, Icon, 0));
    // The icon box is still returned, so the slot stays clickable.
    if (!font) {
        zarn::dlog::Error("Grenade box without a font shows no count");
        return out;
    }
    out.first.push_back(DrawText(font, std::to_string(Uses()), x + 13, y + 42, layer));
    return out;
}

}  // namespace tools::grenades
