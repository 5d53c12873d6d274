#pragma once

#include <functional>
#include <memory>

#include "zarn/physics/vector.h"
#include "zarn/render/renderable.h"

namespace tools::firearms {

struct Firearm;

// Applies an upgrade to a firearm; false when it was applied before (or the
// firearm takes no upgrades), and then nothing changed.
using UpgradeFn = std::function<bool(Firearm&)>;

// A change a weapon takes once. The vector is the icon's offset from the
// weapon panel's origin.
struct Upgrade : zarn::physics::Vector {
    // 32 x 32: the upgrade's picture over the upgrade background.
    std::shared_ptr<zarn::render::Modifiable> R;
    UpgradeFn fn;

    // Its own offset cells and icon copy, the same effect: the copy that a
    // weapon keeps, or that a finished level hands out.
    Upgrade Copy() const;
};

// Indices of the five upgrades; the index keys Firearm::Upgraded, picks the
// pickup icon and is an upgrade pickup's identity.
enum UpgradeIndex : int { Scope = 0, Stock = 1, SorvikMagazine = 2, Cylinder = 3, Silencer = 4 };
inline constexpr int UpgradeCount = 5;

// The effects: Damage + 5; Spread halved; kind 29 usable; Delay halved;
// Volume - 1.5. Halving is integer division.
bool AddScope(Firearm& f);
bool AddStock(Firearm& f);
bool AddSorvik(Firearm& f);
bool EnhanceCylinder(Firearm& f);
bool AddSilencer(Firearm& f);

}  // namespace tools::firearms
