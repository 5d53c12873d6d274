#pragma once

#include <memory>

#include "zarn/render/particle/base_particle.h"

namespace zarn::render::particle {

// The colliding particle with identifier pID, for hit rules that reach the
// particle behind a collision space (the space's owner index is the
// identifier). Nothing when the block has no owner, the owner is gone or is
// no source, or the slot holds no colliding particle. A rule then stops the
// particle with GetBaseParticle().Life = 0 or erases it with Erased.
std::shared_ptr<Particle> ParticleByID(int pID);

}  // namespace zarn::render::particle
