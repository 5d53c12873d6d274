#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "floatrange/floatrange.h"
#include "intrange/intrange.h"
#include "zarn/physics/vector.h"
#include "zarn/rng/rng.h"

// Generators: records of emission parameters. A kind's constructor makes one
// and applies option functions to it; Generate then starts a source that
// emits particles of that kind every logic frame.
//
//   auto g = NewColorGenerator({Pos(x, y), NewPerFrame(floatrange::NewLinear(2, 4)),
//                               Color(white, none, clear, none)});
//   auto source = g->Generate(2);   // onto the world heap
namespace zarn::render::particle {

class Particle;
class BaseParticle;
class Source;

// Run for a particle that dies, unless it was erased.
using EndFn = std::function<void(const std::shared_ptr<Particle>&)>;
// The draw layer of a particle at a position.
using LayerFn = std::function<int(const physics::Vector&)>;

// The package's unbounded integer range: a Duration equal to it means
// "until stopped".
const intrange::RangePtr& Inf();
bool IsInf(const intrange::RangePtr& r);

// The parameters every generator kind has, with their defaults.
struct BaseParams {
    // Particles per frame, truncated toward zero after each poll.
    floatrange::RangePtr NewPerFrame = floatrange::NewConstant(1);
    // Frames a particle lives.
    floatrange::RangePtr LifeSpan = floatrange::NewConstant(60);
    // Degrees; a particle of angle a moves along (-cos a, -sin a), so 0
    // moves left and 90 moves up the screen.
    floatrange::RangePtr Angle = floatrange::NewConstant(0);
    // Pixels per frame.
    floatrange::RangePtr Speed = floatrange::NewConstant(1);
    // Half-widths of the random start offset.
    physics::Vector Spread = physics::NewVector(0, 0);
    // Milliseconds the source emits; Inf() for no limit.
    intrange::RangePtr Duration = Inf();
    // When set, every particle's velocity turns each frame by a value of
    // this range times pi / 180, in degrees.
    floatrange::RangePtr Rotation;
    // Added to every velocity each frame.
    physics::Vector Gravity = physics::NewVector(0, 0);
    // Per-axis multiplier of the velocity each frame; 0 means no decay there.
    physics::Vector SpeedDecay = physics::NewVector(0, 0);
    EndFn EndFunc;
    LayerFn LayerFunc = [](const physics::Vector&) { return 1; };
    // When set, each source draws its random numbers from a generator of
    // its own seeded with this, instead of the process-wide source.
    std::optional<std::uint64_t> Seed;
};

// The base parameters and the emitter position. Sources read them every
// frame while game code may change them (an emitter follows its owner, a
// switch changes the layer rule), so they sit behind a small lock.
class BaseGenerator {
public:
    BaseGenerator() = default;
    BaseGenerator(const BaseGenerator&) = delete;
    BaseGenerator& operator=(const BaseGenerator&) = delete;

    // The raw position cells, without offsets.
    std::pair<double, double> GetPos() const;
    // These write the position cells in place, so whatever shares them
    // (the entity the emitter is attached to) moves too.
    void SetPos(double x, double y) const;
    void ShiftX(double dx) const;
    void ShiftY(double dy) const;
    // The emitter position; particles start at its X() and Y().
    physics::Vector Vec() const;
    // Makes the emitter follow v's cells, e.g. an entity's position.
    void SetVec(physics::Vector v);

    BaseParams Params() const;
    void Edit(const std::function<void(BaseParams&)>& change);

private:
    mutable std::mutex mutex_;
    physics::Vector pos_ = physics::NewVector(0, 0);
    BaseParams params_;
};

struct ParticleSize {
    int w = 0;
    int h = 0;
    // Each particle's own dimensions apply instead of w x h.
    bool perParticle = false;
};

class Generator : public std::enable_shared_from_this<Generator> {
public:
    virtual ~Generator() = default;

    // Starts a source of this generator's particles that draws on
    // draw-stack entry stackLevel.
    virtual std::shared_ptr<Source> Generate(int stackLevel);
    // Wraps a new base record into a particle of this kind, drawing any
    // random choices from `random`.
    virtual std::shared_ptr<Particle> GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) = 0;
    virtual BaseGenerator& GetBaseGenerator() = 0;
    virtual ParticleSize GetParticleSize() const = 0;

    std::pair<double, double> GetPos() { return GetBaseGenerator().GetPos(); }
    void SetPos(double x, double y) { GetBaseGenerator().SetPos(x, y); }
    void ShiftX(double dx) { GetBaseGenerator().ShiftX(dx); }
    void ShiftY(double dy) { GetBaseGenerator().ShiftY(dy); }
};

// Changes a generator; constructors apply them in the order given.
using Option = std::function<void(Generator&)>;

}  // namespace zarn::render::particle
