#pragma once

#include <any>
#include <memory>

#include "characters/effected.h"
#include "characters/effectoid.h"
#include "characters/healthy.h"
#include "zarn/collision/label.h"
#include "zarn/event/cid.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"

namespace characters {

// The status record of a robot. A robot heals while sorviked: the sorvik
// chemical that eats people repairs machines.
class Droid : public Effectoid {};

// The robot's frame step: 1 health back while sorviked (up to the maximum).
// The entity must be an Effectoid and Damageable; any other is left alone.
// Keeps its binding.
int droidEnter(zarn::event::CID id, const std::any& payload);

// Binds droidEnter on id, then prepares d's status record over anim (whose
// statuses tint it) with a source derived from random and the dead latch of
// life, binding the status step too.
void NewDroid(Droid& d, std::shared_ptr<zarn::render::Compound> anim, zarn::event::CID id,
              zarn::rng::Source& random, const Healthy& life);

}  // namespace characters
