#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "floatrange/floatrange.h"
#include "zarn/render/particle/generator.h"
#include "zarn/render/particle/setters.h"
#include "zarn/render/particle/wrapped.h"
#include "zarn/render/sprite.h"

// Sprite particles: copies of one sprite that turn faster with every draw
// (the junk and splinters of a break-up).
namespace zarn::render::particle {

class SpriteGenerator : public Generator, public Sprited {
public:
    // No sprite yet (one must be set before particles are made) and a
    // sprite rotation of 0.
    SpriteGenerator();

    // Logs an error when no sprite is set; the source still starts and its
    // particles draw nothing.
    std::shared_ptr<Source> Generate(int stackLevel) override;
    std::shared_ptr<Particle> GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) override;
    BaseGenerator& GetBaseGenerator() override { return base_; }
    // The sprite's size, the same for every particle.
    ParticleSize GetParticleSize() const override;

    void SetSprite(std::shared_ptr<render::Sprite> s) override;
    void SetSpriteRotation(floatrange::RangePtr rotation) override;

    std::shared_ptr<render::Sprite> GetSprite() const;

private:
    BaseGenerator base_;
    mutable std::mutex mutex_;
    floatrange::RangePtr spriteRotation_;
    std::shared_ptr<render::Sprite> sprite_;
};

class SpriteParticle : public WrappedParticle {
public:
    SpriteParticle(std::shared_ptr<BaseParticle> base, double rotation);

    // Doubles the rotation, then draws the generator's sprite turned by it
    // in whole degrees with its top-left corner at the particle's position
    // plus (x, y). g must be a sprite generator.
    void DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) override;

    // Degrees, kept within (-360, 360): only the turn modulo a full circle
    // is ever drawn, and keeping it there stops the doubling from running
    // out of range.
    double Rotation() const { return rotation_.load(); }

private:
    std::atomic<double> rotation_;
};

std::shared_ptr<SpriteGenerator> NewSpriteGenerator(const std::vector<Option>& options = {});

}  // namespace zarn::render::particle
