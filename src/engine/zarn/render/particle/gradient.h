#pragma once

#include <memory>
#include <vector>

#include "zarn/render/boxes.h"
#include "zarn/render/particle/color.h"

// Gradient particles: two colour pairs, each fading over the particle's
// life, blended across the square by a progress function (the sprays'
// glowing blobs).
namespace zarn::render::particle {

class GradientGenerator : public ColorGenerator, public Colorable2, public Progresses {
public:
    // A colour generator's defaults, a transparent second pair and
    // HorizontalProgress.
    GradientGenerator();

    std::shared_ptr<Particle> GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) override;

    void SetEndColor2(render::Color c, render::Color spread) override;
    void SetStartColor2(render::Color c, render::Color spread) override;
    void SetProgress(render::ProgressFunction fn) override;

    render::ProgressFunction GetProgress() const;

private:
    render::Color startColor2_;
    render::Color startColor2Rand_;
    render::Color endColor2_;
    render::Color endColor2Rand_;
    render::ProgressFunction progress_ = HorizontalProgress;
};

class GradientParticle : public ColorParticle {
public:
    GradientParticle(std::shared_ptr<BaseParticle> base, render::Color16 start, render::Color16 end, int size,
                     render::Color16 start2, render::Color16 end2);

    // With P the first pair's colour now and Q the second's, each pixel the
    // shape keeps is P * z + Q * (1 - z), z the progress at that pixel. g
    // must be a gradient generator.
    void DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) override;

    render::Color16 StartColor2() const { return startColor2_; }
    render::Color16 EndColor2() const { return endColor2_; }

private:
    const render::Color16 startColor2_;
    const render::Color16 endColor2_;
};

std::shared_ptr<GradientGenerator> NewGradientGenerator(const std::vector<Option>& options = {});

}  // namespace zarn::render::particle
