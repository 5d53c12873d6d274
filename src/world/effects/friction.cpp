/*
 * Builds ground handlers that store a friction value on the entity of the first identifier through
 * its hasFriction contract.
 */
#include "effects/friction.h"

#include <memory>

#include "zarn/event/entity.h"

namespace effects {

std::function<void(zarn::event::CID, zarn::event::CID)> CollideFriction(double f) {
    return [f](zarn::event::CID own, zarn::event::CID) {
        if (const std::shared_ptr<hasFriction> h = own.E<hasFriction>()) h->SetEnvFriction(f);
    };
}

}  // namespace effects
