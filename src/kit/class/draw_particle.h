#pragma once

#include "zarn/physics/vector.h"

namespace class_ {

// The world-heap layer of a particle at v: its whole-pixel y (offset
// included, truncated toward zero) plus 48, so particles sort with the
// characters and props around them and cover what stands at the same y.
// Matches the particle generators' layer function.
int DrawParticle(const zarn::physics::Vector& v);

}  // namespace class_
