#pragma once

#include <cstdint>

#include "zarn/render/rgba.h"
#include "zarn/rng/rng.h"

// The random jitter that particles are made with.
namespace zarn::render::particle {

// u * 2f - f for u uniform in [0, 1): a value in [-f, f).
double floatFromSpread(double f, rng::Source& random);

// Rounds half away from zero.
int roundFloat(double f);

// c moved by a rounded random amount within s, kept within 0 to 65535.
std::uint32_t uint16Spread(std::uint32_t c, std::uint32_t s, rng::Source& random);

// Each 16-bit channel of base (red, green, blue, alpha, in that order)
// moved by up to the same channel of spread.
render::Color16 randColor(render::Color base, render::Color spread, rng::Source& random);

}  // namespace zarn::render::particle
