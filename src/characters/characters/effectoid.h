#pragma once

#include "characters/effected.h"
#include "zarn/collision/label.h"
#include "effects/consumer.h"

namespace characters {

// An actor with a status record. Offers reach it through the effects'
// status contract, whose position half the actor's body gives (Character,
// or the kind itself when it has no Character); the record answers the
// offers.
class Effectoid : public virtual effects::EffectConsumer {
public:
    bool ConsumeStatus(zarn::collision::Label status, double amount) override {
        return effected_.ConsumeStatus(status, amount);
    }
    Effected& GetEffected() { return effected_; }

private:
    Effected effected_;
};

}  // namespace characters
