/*
 * Gives a robot actor its own frame step next to the shared status step, so that each frame the
 * world is not held it heals 1 while its status record shows the sorvik chemical.
 */
#include "characters/droid.h"

#include <utility>

#include "characters/effected_frame.h"
#include "class/world_hold.h"
#include "zarn/event/entity.h"

namespace characters {

int droidEnter(zarn::event::CID id, const std::any&) {
    if (class_::WorldHeld()) return zarn::event::KeepBinding;
    const std::shared_ptr<Effectoid> robot = id.E<Effectoid>();
    const std::shared_ptr<Damageable> health = id.E<Damageable>();
    // If either interface is missing, the heal is skipped. Sorviked takes the record's lock only
    // for the read.
    if (robot && health && robot->GetEffected().Sorviked()) health->Heal(1);
    return zarn::event::KeepBinding;
}

void NewDroid(Droid& d, std::shared_ptr<zarn::render::Compound> anim, zarn::event::CID id,
              zarn::rng::Source& random, const Healthy& life) {
    id.Bind(droidEnter, "EnterFrame");
    NewEffected(d.GetEffected(), std::move(anim), id, random, life);
}

}  // namespace characters
