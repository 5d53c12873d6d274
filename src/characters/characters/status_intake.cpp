/*
 * Turns hit events and floor contacts into status doses for whatever entity proves to be an effect
 * consumer.
 */
#include "characters/status_intake.h"

#include <memory>

#include "effects/bursts.h"
#include "effects/consumer.h"
#include "ui/draw.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"

namespace characters {

zarn::event::Bindable effectFactorBindable(zarn::collision::Label effectType, double factor) {
    return [effectType, factor](zarn::event::CID id, const std::any& payload) {
        const int* amount = zarn::event::Payload<int>(payload);
        const std::shared_ptr<effects::EffectConsumer> actor = id.E<effects::EffectConsumer>();
        // A payload that is not an int, or an entity that consumes no effects, is ignored; with
        // factor 0.25 and payload 40 the offer is 10.
        if (amount && actor) actor->ConsumeStatus(effectType, factor * *amount);
        return zarn::event::KeepBinding;
    };
}

zarn::collision::OnHit effectGroundBindable(zarn::collision::Label effectType, double factor) {
    return zarn::collision::OnIDs([effectType, factor](zarn::event::CID own, zarn::event::CID) {
        const std::shared_ptr<effects::EffectConsumer> actor = own.E<effects::EffectConsumer>();
        // With factor 0.25 one frame on a puddle offers 16.25; an offer the actor refuses shows no
        // marker.
        if (!actor || !actor->ConsumeStatus(effectType, factor * tileEffectRate)) return;
        effects::StatusParticle(actor->GetX(), actor->GetY(), effectType)->Generate(ui::WorldEntry);
    });
}

}  // namespace characters
