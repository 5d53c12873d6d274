#include "zarn/render/particle/lookup.h"

#include <typeinfo>

#include "zarn/render/particle/blocks.h"
#include "zarn/render/particle/collision.h"
#include "zarn/render/particle/source.h"

namespace zarn::render::particle {

std::shared_ptr<Particle> ParticleByID(int pID) {
    if (pID < 0) return nullptr;
    // Both kinds are final, so comparing types answers what a cast would,
    // without the cast's walk: every hit rule asks this.
    const std::shared_ptr<event::Entity> owner = BlockOwner(pID).E();
    if (!owner) return nullptr;
    const event::Entity& entity = *owner;
    if (typeid(entity) != typeid(Source)) return nullptr;
    std::shared_ptr<Particle> p = static_cast<const Source&>(entity).Slot(pID % BlockSize);
    if (!p) return nullptr;
    const Particle& particle = *p;
    if (typeid(particle) != typeid(CollisionParticle)) return nullptr;
    return p;
}

}  // namespace zarn::render::particle
