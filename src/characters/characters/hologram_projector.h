#pragma once

#include <memory>

#include "zarn/entities/doodad.h"

// The decoy the hologram projector puts up: a translucent cyan figure the
// size of a person that the guards take for the player. It has no space,
// no handler and no timer, and stays until the scene ends.
namespace characters {

class HologramProjector : public zarn::entities::Doodad {};

// A decoy at (x, y), registered and on the world heap at layer int(y) + 32.
std::shared_ptr<HologramProjector> NewHologramProjector(double x, double y);

}  // namespace characters
