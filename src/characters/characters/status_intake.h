#pragma once

#include "zarn/collision/label.h"
#include "zarn/collision/reactive.h"
#include "zarn/event/cid.h"

// Handlers that offer a status to an actor: one for hit events, one for
// the floor under a foot.
namespace characters {

// What one frame on a puddle offers, in the status record's units.
inline constexpr double tileEffectRate = 65;

// A handler for a hit event whose payload is one integer n: offers the
// status with factor x n to the caller's entity, when that is a status
// consumer. Keeps its binding.
zarn::event::Bindable effectFactorBindable(zarn::collision::Label effectType, double factor);

// A foot handler: offers the status with factor x tileEffectRate to the
// owner of the foot, and when the owner takes it, a status marker rises
// over the owner on the world heap.
zarn::collision::OnHit effectGroundBindable(zarn::collision::Label effectType, double factor);

}  // namespace characters
