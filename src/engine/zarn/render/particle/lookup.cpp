#include "zarn/render/particle/lookup.h"

#include "zarn/render/particle/blocks.h"
#include "zarn/render/particle/collision.h"
#include "zarn/render/particle/source.h"

namespace zarn::render::particle {

std::shared_ptr<Particle> ParticleByID(int pID) {
    if (pID < 0) return nullptr;
    const std::shared_ptr<Source> owner = BlockOwner(pID).E<Source>();
    if (!owner) return nullptr;
    std::shared_ptr<Particle> p = owner->Slot(pID % BlockSize);
    if (!std::dynamic_pointer_cast<CollisionParticle>(p)) return nullptr;
    return p;
}

}  // namespace zarn::render::particle
