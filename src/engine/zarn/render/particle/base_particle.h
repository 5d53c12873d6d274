#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "zarn/physics/vector.h"
#include "zarn/render/layered.h"
#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

namespace zarn::render::particle {

class BaseParticle;
class Generator;
class Source;

// Life values with a meaning beyond "frames left". Above 0 a particle lives;
// at 0 or below it dies at its source's next frame, with its generator's end
// function unless its life is Erased or lower.
inline constexpr double Erased = -500;
// Dead, and its slot free for a new particle.
inline constexpr double Dead = -1000;

// Every particle kind: a renderable that its source ages every frame and
// that draws with a generator of its own kind.
class Particle : public virtual Renderable {
public:
    // Runs after the particle moved in its source's frame.
    virtual void Cycle(Generator& g) = 0;
    // Draws at the particle's position plus (x, y) with the settings of g,
    // which must be of the particle's own kind.
    virtual void DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) = 0;
    virtual BaseParticle& GetBaseParticle() = 0;
    // The top-left corner of what the particle draws.
    virtual physics::Vector GetPos() const = 0;
    // GetPos's X and Y, without a vector made for them: read every frame.
    virtual std::pair<double, double> Corner() const {
        const physics::Vector corner = GetPos();
        return {corner.X(), corner.Y()};
    }
};

// What every particle has: a position (the centre of a colour particle, the
// corner of a sprite particle) and layer, a velocity and a life. A new
// particle in a reused slot gets a new record, so the dead one's removal
// mark stays on the old record until the draw stack has dropped it.
//
// Hit rules change Life, Vel and the position from other tasks, so all three
// live in atomics (the vectors' cells).
class BaseParticle final : public LayeredPoint, public Particle {
public:
    BaseParticle(std::weak_ptr<Source> src, int pID, physics::Vector pos, physics::Vector vel, double life);

    void Cycle(Generator&) override {}
    void DrawOffsetGen(Generator&, RGBA&, double, double) override {}
    BaseParticle& GetBaseParticle() override { return *this; }
    physics::Vector GetPos() const override { return Vec(); }
    std::pair<double, double> Corner() const override { return XY(); }
    Dims GetDims() const override { return Dims{0, 0}; }
    std::string String() const override { return "BaseParticle"; }

    // The owning source; nothing once it is gone.
    std::shared_ptr<Source> Src() const { return src_.lock(); }

    const physics::Vector Vel;
    std::atomic<double> Life;
    // The life it started with.
    const double totalLife;
    // Its block * BlockSize + its slot.
    const int pID;

private:
    const std::weak_ptr<Source> src_;
};

}  // namespace zarn::render::particle
