#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "intrange/intrange.h"
#include "zarn/render/particle/generator.h"
#include "zarn/render/particle/setters.h"
#include "zarn/render/particle/wrapped.h"
#include "zarn/shape/shape.h"

// Colour particles: squares of one colour, masked by a shape, fading from a
// start to an end colour over their life.
namespace zarn::render::particle {

class ColorGenerator : public Generator, public Colorable, public Sizeable, public Shapeable {
public:
    // Transparent black throughout, size 1, every pixel of the square.
    ColorGenerator();

    std::shared_ptr<Particle> GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) override;
    BaseGenerator& GetBaseGenerator() override { return base_; }
    // Each particle's own size applies.
    ParticleSize GetParticleSize() const override { return ParticleSize{0, 0, true}; }

    void SetEndColor(render::Color c, render::Color spread) override;
    void SetStartColor(render::Color c, render::Color spread) override;
    void SetSize(intrange::RangePtr size) override;
    void SetShape(std::shared_ptr<const shape::Shape> s) override;

    std::shared_ptr<const shape::Shape> GetShape() const;

protected:
    // What a new colour particle is made of, polled in this order.
    struct Made {
        render::Color16 start;
        render::Color16 end;
        int size = 0;
    };
    Made makeColors(rng::Source& random) const;

    // Guards the kind's settings here and in derived kinds.
    mutable std::mutex mutex_;

private:
    BaseGenerator base_;
    render::Color startColor_;
    render::Color startColorRand_;
    render::Color endColor_;
    render::Color endColorRand_;
    intrange::RangePtr size_;
    std::shared_ptr<const shape::Shape> shape_;
};

class ColorParticle : public WrappedParticle {
public:
    ColorParticle(std::shared_ptr<BaseParticle> base, render::Color16 start, render::Color16 end, int size);

    Dims GetDims() const override { return Dims{size_, size_}; }
    // The particle's position is the centre of its square; this is the
    // square's top-left corner, in reals.
    physics::Vector GetPos() const override;
    std::pair<double, double> Corner() const override;
    // g must be a colour generator (or a gradient one).
    void DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) override;

    render::Color16 StartColor() const { return startColor_; }
    render::Color16 EndColor() const { return endColor_; }
    int Size() const { return size_; }

protected:
    // Paints the size x size square, the shape's pixels coloured by
    // colorAt(i, j), with its top-left corner at the particle's centre
    // minus size / 2 (integer halving) plus (x, y).
    template <class ColorAt>
    void paint(const shape::Shape& s, RGBA& buffer, double x, double y, ColorAt&& colorAt) const {
        if (size_ <= 0) return;
        RGBA img(size_, size_);
        for (int j = 0; j < size_; ++j) {
            for (int i = 0; i < size_; ++i) {
                if (s.In(i, j, size_)) img.Set16(i, j, colorAt(i, j));
            }
        }
        blit(buffer, img, x, y);
    }

private:
    void blit(RGBA& buffer, const RGBA& img, double x, double y) const;

    const render::Color16 startColor_;
    const render::Color16 endColor_;
    const int size_;
};

// A colour generator with its defaults, then the options in order.
std::shared_ptr<ColorGenerator> NewColorGenerator(const std::vector<Option>& options = {});

}  // namespace zarn::render::particle
