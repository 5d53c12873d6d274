#pragma once

#include "zarn/render/particle/base_particle.h"
#include "zarn/render/rgba.h"

// How colour particles move from their start to their end colour.
namespace zarn::render::particle {

// 1 - Life / totalLife, with the ratio taken as 0 when below 0: 0 at birth,
// 1 at the end of life and after.
double LifeFraction(const BaseParticle& b);

// a * (1 - t) + b * t per 16-bit channel, truncated and kept in range.
render::Color16 Mix(render::Color16 a, render::Color16 b, double t);

}  // namespace zarn::render::particle
