/*
 * Makes and draws colour particles. The generator keeps its colours, spreads, size range and shape
 * behind one mutex. GenerateParticle polls the start colour, end colour and size together through
 * makeColors, and the particle keeps those values fixed for its whole life. Drawing fetches the
 * generator's current shape and mixes the two colours by how much of the particle's life has
 * passed. It then paints the masked square and blits it around the particle's centre.
 */
#include "zarn/render/particle/color.h"

#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/blit.h"
#include "zarn/render/particle/fade.h"
#include "zarn/render/pixelpos.h"
#include "zarn/render/particle/spread.h"
#include "zarn/shape/stock.h"

namespace zarn::render::particle {

namespace {

// The stock shapes live for the whole process: share them without owning.
std::shared_ptr<const shape::Shape> Stock(const shape::Shape& s) {
    // The aliasing constructor with an empty owner gives a pointer with no count that never
    // deletes the shape, so it may only be handed objects that outlive every particle.
    return std::shared_ptr<const shape::Shape>(std::shared_ptr<void>(), &s);
}

}  // namespace

ColorGenerator::ColorGenerator() : size_(intrange::NewConstant(1)), shape_(Stock(shape::Square())) {}

std::shared_ptr<Particle> ColorGenerator::GenerateParticle(std::shared_ptr<BaseParticle> base, rng::Source& random) {
    // makeColors takes and releases the lock, so the particle is built without holding it.
    const Made made = makeColors(random);
    return std::make_shared<ColorParticle>(std::move(base), made.start, made.end, made.size);
}

ColorGenerator::Made ColorGenerator::makeColors(rng::Source& random) const {
    // Polling everything in one locked block stops a setter on another thread from mixing old and
    // new settings into one particle.
    std::lock_guard lock(mutex_);
    Made made;
    made.start = randColor(startColor_, startColorRand_, random);
    made.end = randColor(endColor_, endColorRand_, random);
    // A missing size range falls back to size 1.
    made.size = size_ ? size_->Poll(random) : 1;
    return made;
}

void ColorGenerator::SetEndColor(render::Color c, render::Color spread) {
    std::lock_guard lock(mutex_);
    endColor_ = c;
    endColorRand_ = spread;
}

void ColorGenerator::SetStartColor(render::Color c, render::Color spread) {
    std::lock_guard lock(mutex_);
    startColor_ = c;
    startColorRand_ = spread;
}

void ColorGenerator::SetSize(intrange::RangePtr size) {
    // A null range is refused before the lock is taken, so the previous range stays in force.
    if (!size) {
        dlog::Error("colour particles given no size range; the size stays");
        return;
    }
    std::lock_guard lock(mutex_);
    size_ = std::move(size);
}

void ColorGenerator::SetShape(std::shared_ptr<const shape::Shape> s) {
    if (!s) {
        dlog::Error("colour particles given no shape; the shape stays");
        return;
    }
    std::lock_guard lock(mutex_);
    shape_ = std::move(s);
}

// The pointer is returned by value, so a shape replaced mid-draw stays alive for the draw that
// fetched it.
std::shared_ptr<const shape::Shape> ColorGenerator::GetShape() const {
    std::lock_guard lock(mutex_);
    return shape_;
}

ColorParticle::ColorParticle(std::shared_ptr<BaseParticle> base, render::Color16 start, render::Color16 end, int size)
    : WrappedParticle(std::move(base)), startColor_(start), endColor_(end), size_(size) {}

physics::Vector ColorParticle::GetPos() const {
    const auto [x, y] = Corner();
    return physics::NewVector(x, y);
}

std::pair<double, double> ColorParticle::Corner() const {
    const auto [x, y] = base_->XY();
    // Centre minus half the size, in reals: size 5 at (10, 10) gives the corner (7.5, 7.5).
    return {x - size_ / 2.0, y - size_ / 2.0};
}

void ColorParticle::DrawOffsetGen(Generator& g, RGBA& buffer, double x, double y) {
    // GradientGenerator derives from ColorGenerator, so this cast also accepts a gradient
    // generator.
    const auto* cg = dynamic_cast<const ColorGenerator*>(&g);
    if (!cg) {
        dlog::Error("colour particle drawn with a generator of another kind");
        return;
    }
    // LifeFraction runs from 0 at birth to 1 at death, so the colour moves from the start colour
    // toward the end colour.
    const render::Color16 c = Mix(startColor_, endColor_, LifeFraction(*base_));
    paint(*cg->GetShape(), buffer, x, y, [c](int, int) { return c; });
}

void ColorParticle::blit(RGBA& buffer, const RGBA& img, double x, double y) const {
    // size_ / 2 is integer halving here: size 5 at x 10 with no offset is blitted from ToPixel(8).
    BlitDraw(buffer, img, ToPixel(x + GetX() - size_ / 2), ToPixel(y + GetY() - size_ / 2));
}

// Options run after the defaults and in order, so a later option overrides an earlier one of the
// same kind.
std::shared_ptr<ColorGenerator> NewColorGenerator(const std::vector<Option>& options) {
    auto g = std::make_shared<ColorGenerator>();
    for (const Option& option : options) option(*g);
    return g;
}

}  // namespace zarn::render::particle
