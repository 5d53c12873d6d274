#pragma once

#include <any>

#include "zarn/event/cid.h"

namespace characters {

// The "onHit" handler of actors that take hits as the health record has
// them: the entity's resistance turns the hit (class_::HitPayload, kind and
// amount) into damage, and the hit that finds it dying runs its Die, once.
// An entity that is not Damageable, or another payload, is left alone.
// Keeps its binding.
int onHitHealthy(zarn::event::CID id, const std::any& payload);

}  // namespace characters
