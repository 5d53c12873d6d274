#include "zarn/render/particle/collision.h"

#include <typeinfo>
#include <utility>

#include "zarn/collision/space.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/particle/base_particle.h"
#include "zarn/render/pixelpos.h"

namespace zarn::render::particle {

namespace {

// g as a collision generator, or nothing. The kind is final, so comparing
// types answers what a cast would, without the cast's walk of the classes:
// every colliding particle asks this every frame.
const CollisionGenerator* AsCollisionGenerator(const Generator& g) {
    return typeid(g) == typeid(CollisionGenerator) ? static_cast<const CollisionGenerator*>(&g) : nullptr;
}

}  // namespace

CollisionGenerator::CollisionGenerator(std::shared_ptr<Generator> wrapped) : wrapped_(std::move(wrapped)) {}

std::shared_ptr<Particle> CollisionGenerator::GenerateParticle(std::shared_ptr<BaseParticle> base,
                                                               rng::Source& random) {
    const int pID = base->pID;
    std::shared_ptr<Particle> p = wrapped_->GenerateParticle(std::move(base), random);
    if (!p) return nullptr;
    const ParticleSize size = wrapped_->GetParticleSize();
    const Dims dims = size.perParticle ? p->GetDims() : Dims{size.w, size.h};
    const auto [x, y] = p->Corner();
    collision::Space space = collision::NewFullSpace(x, y, dims.w, dims.h, 0, event::CID::Current(pID));
    // Made under the lock, not assigned from it: a default reactive space
    // would make a handler map of its own for every particle, only to drop it.
    collision::ReactiveSpace reactive = [&] {
        std::lock_guard lock(mutex_);
        return handlers_.OnSpace(std::move(space));
    }();
    return std::make_shared<CollisionParticle>(std::move(p), std::move(reactive));
}

void CollisionGenerator::SetHitMap(const OnHitMap& hits) {
    collision::ReactiveSpace handlers;
    for (const auto& [label, fn] : hits) handlers.AddOnHit(label, fn);
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
}

CollisionParticle::CollisionParticle(std::shared_ptr<Particle> wrapped, collision::ReactiveSpace space)
    : wrapped_(std::move(wrapped)), space_(std::move(space)) {}

void CollisionParticle::Cycle(Generator& g) {
    const CollisionGenerator* cg = AsCollisionGenerator(g);
    if (!cg) {
        dlog::Error("colliding particle aged by a generator of another kind");
        return;
    }
    // The space is in no tree, so its box is moved directly.
    const auto [x, y] = wrapped_->Corner();
    const bool ran = space_.MoveToAndCallOnHits(x, y);
    if (ran && cg->IsFragile()) GetBaseParticle().Life.store(0);
}

void CollisionParticle::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    DrawWithSource(*this, buffer, xOff, yOff);
}

void CollisionParticle::DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) {
    const CollisionGenerator* cg = AsCollisionGenerator(g);
    if (!cg) {
        dlog::Error("colliding particle drawn with a generator of another kind");
        return;
    }
    wrapped_->DrawOffsetGen(*cg->Wrapped(), buffer, x, y);
}

Dims CollisionParticle::GetDims() const {
    return Dims{ToPixel(space_.GetW()), ToPixel(space_.GetH())};
}

std::shared_ptr<CollisionGenerator> NewCollisionGenerator(std::shared_ptr<Generator> g,
                                                          const std::vector<Option>& options) {
    if (!g) {
        dlog::Error("colliding particles need a generator to wrap");
        return nullptr;
    }
    auto c = std::make_shared<CollisionGenerator>(std::move(g));
    for (const Option& option : options) option(*c);
    return c;
}

}  // namespace zarn::render::particle
