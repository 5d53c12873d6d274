/*
 * Item gives the firearm or device through their shared pickup base, which IsNil then checks.
 */
#include "characters/player_tool_pickup.h"

namespace characters {

bool ToolPickup::IsNil() const {
    const tools::Pickup* item = Item();
    return item == nullptr || item->IsNil();
}

const tools::Pickup* ToolPickup::Item() const {
    if (const auto* f = Firearm()) return f;
    if (const auto* d = Device()) return d;
    return nullptr;
}

}  // namespace characters
