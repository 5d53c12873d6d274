/*
 * Gradient particles extend colour particles with a second colour pair and a progress function.
 * The generator first polls the inherited start colour, end colour and size through makeColors. It
 * then takes the same mutex again to poll the second start and end colours. When drawn, each pair
 * is mixed by life fraction, and each pixel the shape keeps blends the two results by the progress
 * at that pixel.
 */
#include "zarn/render/particle/gradient.h"

#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/particle/fade.h"
#include "zarn/render/particle/spread.h"

namespace zarn::render::particle {

GradientGenerator::GradientGenerator() = default;

std::shared_ptr<Particle> GradientGenerator::GenerateParticle(std::shared_ptr<BaseParticle> base,
                                                              rng::Source& random) {
    // makeColors locks and releases mutex_ itself, so the second pair is polled in a separate
    // locked block and a setter can run between the two.
    const Made made = makeColors(random);
    render::Color16 start2;
    render::Color16 end2;
    {
        std::lock_guard lock(mutex_);
        start2 = randColor(startColor2_, startColor2Rand_, random);
        end2 = randColor(endColor2_, endColor2Rand_, random);
    }
    return std::make_shared<GradientParticle>(std::move(base), made.start, made.end, made.size, start2, end2);
}

void GradientGenerator::SetEndColor2(render::Color c, render::Color spread) {
    std::lock_guard lock(mutex_);
    endColor2_ = c;
    endColor2Rand_ = spread;
}

void GradientGenerator::SetStartColor2(render::Color c, render::Color spread) {
    std::lock_guard lock(mutex_);
    startColor2_ = c;
    startColor2Rand_ = spread;
}

void GradientGenerator::SetProgress(render::ProgressFunction fn) {
    // A null function is refused, keeping HorizontalProgress or the last function set.
    if (!fn) {
        dlog::Error("gradient particles given no progress function; it stays");
        return;
    }
    std::lock_guard lock(mutex_);
    progress_ = std::move(fn);
}

render::ProgressFunction GradientGenerator::GetProgress() const {
    std::lock_guard lock(mutex_);
    // Returned by copy so that a draw can call it without holding the lock.
    return progress_;
}

GradientParticle::GradientParticle(std::shared_ptr<BaseParticle> base, render::Color16 start, render::Color16 end,
                                   int size, render::Color16 start2, render::Color16 end2)
    : ColorParticle(std::move(base), start, end, size), startColor2_(start2), endColor2_(end2) {}

void GradientParticle::DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) {
    // This cast accepts only the gradient kind, so a plain colour generator is refused.
    const auto* gg = dynamic_cast<const GradientGenerator*>(&g);
    if (!gg) {
        dlog::Error("gradient particle drawn with a generator of another kind");
        return;
    }
    const double t = LifeFraction(*base_);
    const render::Color16 p = Mix(StartColor(), EndColor(), t);
    const render::Color16 q = Mix(startColor2_, endColor2_, t);
    // Fetched once per draw, so every pixel uses the same function even if another is set
    // meanwhile.
    const render::ProgressFunction progress = gg->GetProgress();
    // progress receives the pixel and the size twice, as width and height; a z of 1 gives the
    // first pair's colour P and a z of 0 gives the second pair's colour Q.
    const int size = Size();
    // Mix(q, p, z) is p * z + q * (1 - z).
    paint(*gg->GetShape(), buffer, x, y, [&](int i, int j) { return Mix(q, p, progress(i, j, size, size)); });
}

std::shared_ptr<GradientGenerator> NewGradientGenerator(const std::vector<Option>& options) {
    // Options run after the defaults and in order, so later ones override earlier ones.
    auto g = std::make_shared<GradientGenerator>();
    for (const Option& option : options) option(*g);
    return g;
}

}  // namespace zarn::render::particle
