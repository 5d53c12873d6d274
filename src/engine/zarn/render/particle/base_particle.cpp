/*
 * Builds a particle at layer 0, keeping its starting life in totalLife and its source only weakly.
 */
#include "zarn/render/particle/base_particle.h"

#include <utility>

namespace zarn::render::particle {

BaseParticle::BaseParticle(std::weak_ptr<Source> src, int id, physics::Vector pos, physics::Vector vel, double life)
    : LayeredPoint(std::move(pos), 0), Vel(std::move(vel)), Life(life), totalLife(life), pID(id), src_(std::move(src)) {}

}  // namespace zarn::render::particle
