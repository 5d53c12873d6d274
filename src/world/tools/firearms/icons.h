#pragma once

#include <array>
#include <memory>

#include "tools/firearms/upgrade.h"
#include "zarn/render/renderable.h"

// The pictures and upgrades that InitFirearms loads once the loading scene
// has read every image. Until then each entry is empty; read them after it.
namespace tools::firearms {

using Icon = std::shared_ptr<zarn::render::Modifiable>;
using IconList = std::array<Icon, 5>;

// Small (16 x 16) and large (64 x 64) icons of the bullet kinds, in the
// order of ammoTypes, and of the spray kinds, in the order of sprayTypes.
const IconList& ammoRenderables();
const IconList& lAmmoRenderables();
const IconList& sprayRenderables();
const IconList& lSprayRenderables();
// The 16 x 16 pickup icon of each upgrade, by upgrade index.
const IconList& upgradePickupRenderables();
// The ammunition counter's background.
const Icon& bkgd();

// The five upgrades by index.
const std::array<std::shared_ptr<Upgrade>, UpgradeCount>& Upgrades();

// True once InitFirearms has loaded everything.
bool firearmsInit();

// Loads the icons and builds the upgrades; later calls return at once.
void InitFirearms();

}  // namespace tools::firearms
