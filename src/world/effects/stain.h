#pragma once

#include "zarn/collision/label.h"
#include "zarn/render/particle/generator.h"

namespace effects {

// The end of a chemical particle: when it ends normally (its life ran out
// or a rule stopped it) the global event "ParticleStop" carries its
// position, rounded half away from zero, the volume and the liquid t
// (a StainPayload), and the floor overlay stains there (raised as
// stain_post.h tells, with the other stains of the frame). Erased particles
// leave no stain.
zarn::render::particle::EndFn PlaceChemical(zarn::collision::Label t, int vol);

}  // namespace effects
