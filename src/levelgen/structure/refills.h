#pragma once

#include <memory>
#include <string>

#include "effects/pickup.h"

// The ammunition refills that lie in a level, by a uniform draw in [0, 1):
// the same table serves the pickups that stand in rooms and the item
// chooser's refills.
namespace structure {

struct Refill {
    std::string image;
    int bonus = 0;
};

// Normal (below 0.35), piercing (below 0.6), smoke (below 0.7),
// extinguisher (below 0.8) or fire ammunition.
Refill AmmoRefill(double r);
// Oil (below 0.2), laser (below 0.35), binding (below 0.6), sleep (below
// 0.7), sorvik (below 0.8) or the special normal kind.
Refill SpecialAmmoRefill(double r);

// A pickup of the refill at (x, y) without shine.
std::shared_ptr<effects::Pickup> NewRefillPickup(double x, double y, const Refill& refill);

}  // namespace structure
