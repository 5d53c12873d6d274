#pragma once

#include <memory>

#include "zarn/physics/vector.h"
#include "zarn/render/particle/generator.h"

namespace effects {

// The layer of particles drawn above the infra-red goggles' darkness,
// wherever they are.
int overDrawLevel(const zarn::physics::Vector& v);

// Draws gen's particles (live ones from their next frame) above the
// darkness when b, by the ordinary particle depth rule otherwise.
void OverDrawTrigger(bool b, const std::shared_ptr<zarn::render::particle::Generator>& gen);

}  // namespace effects
