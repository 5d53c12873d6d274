/*
 * Routes "onHit" to the target's own rules. ApplyResistance turns the hit into damage, Hurt
 * applies that damage, and Die runs only when Hurt returns true.
 */
#include "characters/on_hit.h"

#include <memory>

#include "characters/healthy.h"
#include "class/payloads.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"

namespace characters {

int onHitHealthy(zarn::event::CID id, const std::any& payload) {
    const auto* hit = zarn::event::Payload<class_::HitPayload>(payload);
    const std::shared_ptr<Damageable> target = id.E<Damageable>();
    if (!hit || !target) return zarn::event::KeepBinding;
    if (target->Hurt(target->ApplyResistance(*hit))) target->Die();
    return zarn::event::KeepBinding;
}

}  // namespace characters
