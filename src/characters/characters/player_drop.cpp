#include "characters/player_drop.h"

#include <any>
#include <mutex>

#include "characters/player.h"
#include "zarn/render/boxes.h"

namespace characters {
namespace {

constexpr int kDropSize = 16;
constexpr zarn::render::Color kDropColor{10, 10, 10, 255};
constexpr double kNoShine = -1;

}  // namespace

double DroppedToolRarity(const ToolPickup& tool) {
    const auto* f = tool.Firearm();
    return f && !f->IsNil() ? f->ScaleRate() : kNoShine;
}

std::shared_ptr<effects::Pickup> DropTool(Player& p, const ToolPickup& tool) {
    if (tool.IsNil()) return nullptr;
    std::any payload;
    if (const auto* f = tool.Firearm()) payload = *f;
    if (const auto* d = tool.Device()) payload = *d;
    // The player collects pickups under this lock: it cannot find the new one
    // before it carries its item.
    std::lock_guard lock(p.pickupLock);
    auto pickup = effects::NewPickup(p.X(), p.Y() + DropBelow, GivenToolBonus, DroppedToolRarity(tool),
                                     zarn::render::NewColorBox(kDropSize, kDropSize, kDropColor));
    pickup->Payload = std::move(payload);
    return pickup;
}

}  // namespace characters
