/*
 * Builds the end callback that turns an ending chemical particle into a stain raised through
 * RaiseStain.
 */
#include "effects/stain.h"

#include "class/payloads.h"
#include "effects/stain_post.h"
#include "zarn/render/particle/base_particle.h"
#include "zarn/render/particle/spread.h"

namespace effects {

zarn::render::particle::EndFn PlaceChemical(zarn::collision::Label t, int vol) {
    return [t, vol](const std::shared_ptr<zarn::render::particle::Particle>& p) {
        // A null particle raises nothing. The label and volume are captured by value.
        if (!p) return;
        using zarn::render::particle::roundFloat;
        RaiseStain(p->GetBaseParticle().pID, class_::StainPayload{roundFloat(p->GetX()), roundFloat(p->GetY()), vol, t});
    };
}

}  // namespace effects
