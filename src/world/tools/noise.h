#pragma once

#include <array>

namespace tools {

// "Noise", raised for everyone by gun fire and grenades: x and y in world
// pixels, then how far it carries.
using NoisePayload = std::array<double, 3>;

}  // namespace tools
