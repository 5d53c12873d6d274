#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "characters/effected.h"
#include "characters/healthy.h"
#include "zarn/event/cid.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"

namespace characters {

// The status step of an actor, once per logic frame: the record's Step,
// then, outside its lock, each switched status tints the animation (a start
// adds its tint; a stop takes every tint off) and raises its start or stop
// event on the actor, and burning or the sorvik chemical hurts the actor,
// whose death runs when the hurt finds it dying. The entity must be an
// Effectoid and Damageable; any other is left alone. Keeps its binding.
int effectedEnterFrame(zarn::event::CID id, const std::any& payload);

// "EnterFrame" to effectedEnterFrame: the frame table that people bind with
// their own handlers.
const std::map<std::string, zarn::event::Bindable>& effectedBindings();

// Prepares e for the actor id (its animation, a source derived from
// random, the dead latch of life) and binds effectedEnterFrame on id.
void NewEffected(Effected& e, std::shared_ptr<zarn::render::Compound> anim, zarn::event::CID id,
                 zarn::rng::Source& random, const Healthy& life);

}  // namespace characters
