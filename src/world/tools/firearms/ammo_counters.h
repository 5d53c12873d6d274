#pragma once

#include <array>
#include <memory>

#include "tools/pickup.h"
#include "zarn/render/font.h"

// The inventory's row of ammunition counters.
namespace tools::firearms {

// The player's ammunition by slot (kind - 19); -1 is unlimited.
using AmmoSlots = std::array<int, 11>;

// Ten counters from (x, y), 69 pixels apart: the bullet kinds in ammoTypes
// order, and below them the spray kinds in sprayTypes order, each a
// background, the kind's large icon and the count in its slot written in
// the font. The knife's slot is never shown. Returns the 30 renderables,
// counter by counter, and no boxes.
Rendering RenderAmmo(const std::shared_ptr<zarn::render::Font>& font, const AmmoSlots& ammo, double x, double y);

}  // namespace tools::firearms
