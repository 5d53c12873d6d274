#pragma once

#include <any>

#include "zarn/event/cid.h"

namespace effects {

// The "push" handler of every character and pushable prop: when the bound
// entity is a physics::Pushable and the payload a physics::ForceVector, the
// entity's velocity gains the force's direction x force / mass. Anything
// else is left alone. Keeps its binding.
int PushBinding(zarn::event::CID cid, const std::any& payload);

}  // namespace effects
