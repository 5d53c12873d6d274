/*
 * Builds level pickups for weapons and upgrades, tagging each with its bonus code, its shine and
 * its payload.
 */
#include "tools/firearms/level_pickups.h"

#include "tools/firearms/icons.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/boxes.h"
#include "zarn/render/empty.h"

namespace tools::firearms {

namespace {
constexpr int kFirearmBonus = 11;
constexpr int kUpgradeBonus = 17;
constexpr double kNoShine = -1;
}  // namespace

std::shared_ptr<effects::Pickup> NewPickup(double x, double y, const Firearm& f) {
    auto p = effects::NewPickup(x, y, kFirearmBonus, f.ScaleRate(),
                                zarn::render::NewColorBox(16, 16, {10, 10, 10, 255}));
    // The payload is a copy of f, but it shares f's kind and upgrade maps through their shared
    // pointers.
    p->Payload = f;
    return p;
}

std::shared_ptr<effects::Pickup> NewUpgrade(double x, double y, int typ) {
    if (typ < 0 || typ >= UpgradeCount) {
        zarn::dlog::Error("No upgrade has index", typ);
        return nullptr;
    }
    const Icon& icon = upgradePickupRenderables()[static_cast<std::size_t>(typ)];
    // Each pickup gets its own icon copy. A missing icon falls back to an empty renderable.
    auto p = effects::NewPickup(x, y, kUpgradeBonus, kNoShine, icon ? icon->Copy() : zarn::render::EmptyRenderable());
    // Every pickup of one index carries the same shared Upgrade.
    p->Payload = Upgrades()[static_cast<std::size_t>(typ)];
    return p;
}

}  // namespace tools::firearms
