/*
 * Runs an actor's status record once per logic frame and carries out what the step decided: tints,
 * start and stop events, and damage. Step releases the record's lock before returning, so the
 * animation, the event handlers and the health calls here can call back into the record without
 * blocking on it.
 */
#include "characters/effected_frame.h"

#include <utility>

#include "characters/effectoid.h"
#include "class/world_hold.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/entity.h"

namespace characters {

int effectedEnterFrame(zarn::event::CID id, const std::any&) {
    if (class_::WorldHeld()) return zarn::event::KeepBinding;
    const std::shared_ptr<Effectoid> actor = id.E<Effectoid>();
    const std::shared_ptr<Damageable> health = id.E<Damageable>();
    // Both interfaces are required; either one missing skips the whole step, including decay.
    if (!actor || !health) return zarn::event::KeepBinding;
    Effected& record = actor->GetEffected();
    const FrameStep step = record.Step();
    zarn::dlog::Verb("Players moisture is", step.gradients.moisture);
    zarn::dlog::Verb("Players oil is", step.gradients.oil);
    zarn::dlog::Verb("Players stun is", step.gradients.stun);
    const std::shared_ptr<zarn::render::Compound> animation = record.Animation();
    // Changes are handled in table order. Because a stop reverts every tint, a status that is
    // still on loses its tint when another one stops.
    for (const StatusChange& change : step.changes) {
        if (change.started) {
            if (animation) animation->Modify({StatusTint(change.status)});
            id.Trigger(StartEvent(change.status));
        } else {
            if (animation) animation->RevertAll();
            id.Trigger(StopEvent(change.status));
        }
    }
    // Hurt's result decides whether Die runs; a damage of 0 is still passed to Hurt.
    if (step.damage && health->Hurt(*step.damage)) health->Die();
    return zarn::event::KeepBinding;
}

const std::map<std::string, zarn::event::Bindable>& effectedBindings() {
    // Initialized once, on the first call.
    static const std::map<std::string, zarn::event::Bindable> table{{"EnterFrame", effectedEnterFrame}};
    return table;
}

void NewEffected(Effected& e, std::shared_ptr<zarn::render::Compound> anim, zarn::event::CID id,
                 zarn::rng::Source& random, const Healthy& life) {
    // The record is prepared before the step is bound, so the first frame finds it with its source
    // and dead latch.
    e.Prepare(std::move(anim), zarn::rng::Derive(random), life.GetVitals());
    id.Bind(effectedEnterFrame, "EnterFrame");
}

}  // namespace characters
