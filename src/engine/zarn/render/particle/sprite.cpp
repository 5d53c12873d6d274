/*
 * SpriteGenerator keeps one sprite and a rotation range behind a mutex; each particle it makes
 * polls that range once for its starting rotation. On every draw a SpriteParticle doubles its
 * rotation, reduces it modulo 360 and blits the generator's sprite turned by the whole degrees, so
 * its spin speeds up frame after frame. Drawing needs the particle's own source generator to be a
 * SpriteGenerator.
 */
#include "zarn/render/particle/sprite.h"

#include <cmath>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/blit.h"
#include "zarn/render/pixelpos.h"
#include "zarn/render/resample_mods.h"

namespace zarn::render::particle {

namespace {

// Non-finite values become 0; fmod keeps the sign, so -450 gives -90.
double Reduced(double degrees) { return std::isfinite(degrees) ? std::fmod(degrees, 360) : 0; }

}  // namespace

SpriteGenerator::SpriteGenerator() : spriteRotation_(floatrange::NewConstant(0)) {}

std::shared_ptr<Source> SpriteGenerator::Generate(int stackLevel) {
    if (!GetSprite()) dlog::Error("sprite particles started without a sprite; they draw nothing");
    return Generator::Generate(stackLevel);
}

std::shared_ptr<Particle> SpriteGenerator::GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) {
    floatrange::RangePtr rotation;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and polled outside it.
        rotation = spriteRotation_;
    }
    return std::make_shared<SpriteParticle>(std::move(base), rotation ? rotation->Poll(random) : 0);
}

ParticleSize SpriteGenerator::GetParticleSize() const {
    const std::shared_ptr<render::Sprite> s = GetSprite();
    // Without a sprite the size is the default one.
    if (!s) return ParticleSize{};
    const Dims d = s->GetDims();
    return ParticleSize{d.w, d.h, false};
}

void SpriteGenerator::SetSprite(std::shared_ptr<render::Sprite> s) {
    std::lock_guard lock(mutex_);
    sprite_ = std::move(s);
}

void SpriteGenerator::SetSpriteRotation(floatrange::RangePtr rotation) {
    // A null range is refused and the earlier range kept.
    if (!rotation) {
        dlog::Error("sprite particles given no rotation range; it stays");
        return;
    }
    std::lock_guard lock(mutex_);
    spriteRotation_ = std::move(rotation);
}

std::shared_ptr<render::Sprite> SpriteGenerator::GetSprite() const {
    std::lock_guard lock(mutex_);
    return sprite_;
}

SpriteParticle::SpriteParticle(std::shared_ptr<BaseParticle> base, double rotation)
    : WrappedParticle(std::move(base)), rotation_(Reduced(rotation)) {}

void SpriteParticle::DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) {
    const auto* sg = dynamic_cast<const SpriteGenerator*>(&g);
    if (!sg) {
        dlog::Error("sprite particle drawn with a generator of another kind");
        return;
    }
    // Doubling commutes with the reduction: (2r) mod 360 = (2 (r mod 360))
    // mod 360, so the stored value always draws as the full one would.
    const double rotation = Reduced(rotation_.load() * 2);
    rotation_.store(rotation);
    const std::shared_ptr<render::Sprite> s = sg->GetSprite();
    if (!s) return;
    const std::optional<RGBA> img = s->GetRGBA();
    if (!img) return;
    // Truncation toward zero, so any rotation strictly between -1 and 1 blits unturned.
    const int degrees = static_cast<int>(rotation);
    const int px = ToPixel(x + GetX());
    const int py = ToPixel(y + GetY());
    if (degrees == 0) {
        BlitDraw(buffer, *img, px, py);
    } else {
        BlitDraw(buffer, Rotate(degrees)(*img), px, py);
    }
}

std::shared_ptr<SpriteGenerator> NewSpriteGenerator(const std::vector<Option>& options) {
    auto g = std::make_shared<SpriteGenerator>();
    // Options run in order, so a later one overrides an earlier one.
    for (const Option& option : options) option(*g);
    return g;
}

}  // namespace zarn::render::particle
