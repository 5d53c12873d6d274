#pragma once

#include <memory>

#include "effects/pickup.h"
#include "tools/firearms/firearm.h"

// Weapons and upgrades lying in the level for the player to collect.
namespace tools::firearms {

// Bonus code 11: a dark 16 x 16 box shining with f's rarity; the payload
// is a copy of f (a Firearm).
std::shared_ptr<effects::Pickup> NewPickup(double x, double y, const Firearm& f);

// Bonus code 17, no shine: its own copy of the upgrade's pickup icon; the
// payload is Upgrades()[typ] (a std::shared_ptr<Upgrade>). typ is 0 to 4:
// anything else is logged and makes nothing.
std::shared_ptr<effects::Pickup> NewUpgrade(double x, double y, int typ);

}  // namespace tools::firearms
