#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/collision/label.h"
#include "zarn/collision/reactive.h"
#include "zarn/render/particle/generator.h"
#include "zarn/render/particle/wrapped.h"

// Colliding particles: any kind's particles, each given a small collision
// space that runs label handlers against what it overlaps every frame. The
// spaces never enter the collision tree, so particles never hit each other
// and nothing else ever hits them; they only ask what they meet.
namespace zarn::render::particle {

// What a particle does to spaces of each label it touches.
using OnHitMap = std::map<collision::Label, collision::OnHit>;

class CollisionGenerator final : public Generator {
public:
    // Not fragile, and no handlers.
    explicit CollisionGenerator(std::shared_ptr<Generator> wrapped);

    // The wrapped kind's particle with a space at its top-left corner and of
    // its size, owned by the identifier CID(pID). A space needs a size of at
    // least 1 each way: a zero size ends the process, as for every space.
    std::shared_ptr<Particle> GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) override;
    // The wrapped generator's: position and base parameters are shared.
    BaseGenerator& GetBaseGenerator() override { return wrapped_->GetBaseGenerator(); }
    ParticleSize GetParticleSize() const override { return ParticleSize{0, 0, true}; }

    // A fragile particle stops (life 0) in the frame its space runs any
    // handler.
    void SetFragile(bool fragile) { fragile_.store(fragile); }
    bool IsFragile() const { return fragile_.load(); }
    // Particles made from now on run these handlers, all sharing one map.
    void SetHitMap(const OnHitMap& hits);

    const std::shared_ptr<Generator>& Wrapped() const { return wrapped_; }

private:
    const std::shared_ptr<Generator> wrapped_;
    std::atomic<bool> fragile_{false};
    mutable std::mutex mutex_;
    // A space-less carrier of the handler map, put on each particle's space.
    collision::ReactiveSpace handlers_;
};

class CollisionParticle final : public Particle {
public:
    CollisionParticle(std::shared_ptr<Particle> wrapped, collision::ReactiveSpace space);

    // Moves the space to the particle, runs the handlers of everything it
    // overlaps and waits for them; a fragile particle that ran any stops.
    // g must be a collision generator.
    void Cycle(Generator& g) override;
    void Draw(RGBA& buffer) override { DrawOffset(buffer, 0, 0); }
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    // Draws the wrapped particle with the wrapped generator; g must be a
    // collision generator.
    void DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) override;
    // The space's size, truncated.
    Dims GetDims() const override;
    std::string String() const override { return "CollisionParticle"; }

    int GetLayer() const override { return wrapped_->GetLayer(); }
    double GetX() const override { return wrapped_->GetX(); }
    double GetY() const override { return wrapped_->GetY(); }
    void SetLayer(int layer) override { wrapped_->SetLayer(layer); }
    void SetPos(double x, double y) override { wrapped_->SetPos(x, y); }
    void ShiftX(double d) override { wrapped_->ShiftX(d); }
    void ShiftY(double d) override { wrapped_->ShiftY(d); }
    void UnDraw() override { wrapped_->UnDraw(); }
    physics::Vector Vec() const override { return wrapped_->Vec(); }
    void SetVec(physics::Vector v) override { wrapped_->SetVec(std::move(v)); }
    BaseParticle& GetBaseParticle() override { return wrapped_->GetBaseParticle(); }
    physics::Vector GetPos() const override { return wrapped_->GetPos(); }
    std::pair<double, double> Corner() const override { return wrapped_->Corner(); }

    const collision::ReactiveSpace& Space() const { return space_; }
    const std::shared_ptr<Particle>& Wrapped() const { return wrapped_; }

private:
    const std::shared_ptr<Particle> wrapped_;
    const collision::ReactiveSpace space_;
};

// Wraps g, then applies the options (Fragile, HitMap) in order.
std::shared_ptr<CollisionGenerator> NewCollisionGenerator(std::shared_ptr<Generator> g,
                                                          const std::vector<Option>& options = {});

}  // namespace zarn::render::particle
