/*
 * Turns a "push" event into a physics push. It reads the payload with the pointer form of
 * any_cast, which yields null instead of throwing on another type.
 */
#include "effects/push.h"

#include <memory>

#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/physics/force.h"
#include "zarn/physics/push.h"

namespace effects {

int PushBinding(zarn::event::CID cid, const std::any& payload) {
    const auto* force = std::any_cast<zarn::physics::ForceVector>(&payload);
    const std::shared_ptr<zarn::physics::Pushable> target = cid.E<zarn::physics::Pushable>();
    if (force && target) zarn::physics::Push(*force, *target);
    // The binding is kept whether or not the push happened.
    return zarn::event::KeepBinding;
}

}  // namespace effects
