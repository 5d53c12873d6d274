#pragma once

#include "zarn/render/rgba.h"

namespace effects {

// The colour of a keycard number: 1 green, 2 blue, 3 yellow, 4 purple, any
// other number white. Doors tint their locks with it.
zarn::render::Color ParseKeycardColor(int lockType);

}  // namespace effects
