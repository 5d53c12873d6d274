/*
 * Builds the endless emitter-tile streams. Each public generator passes its liquid label and its
 * own particle options to Stream. Stream puts the shared options first: position offset by 8 on
 * each axis, an angle around angle - 180, speed 3.5 to 4.5, a life of 195 to 205, and an end that
 * stains with the liquid at volume 1. It appends the generator's options and hands the list to
 * Chemical with StreamHits for the same liquid. The last int parameter of each generator is never
 * read.
 */
#include "effects/streams.h"

#include <utility>
#include <vector>

#include "class/labels.h"
#include "effects/chemical.h"
#include "effects/hit_rules.h"
#include "effects/preset_options.h"
#include "effects/stain.h"
#include "zarn/render/particle/kind_options.h"
#include "zarn/shape/stock.h"

namespace effects {

namespace {

using namespace presets;
namespace particle = zarn::render::particle;
using zarn::collision::Label;

// Each emitter tile's stream turns 45 degrees a frame at a rotator of
// strength 1.
constexpr double kStreamRotation = 45;

// One label drives both the stain a particle leaves and the status offered to the player, so the
// two always agree with the stream's liquid. The rotator rule receives kStreamRotation as the base
// turn.
particle::OnHitMap StreamHits(Label status) {
    return {
        {class_::LabelSolid, stopOnHit},
        {class_::LabelDoor, stopOnHit},
        {class_::LabelSink, eraseOnHit},
        {class_::LabelRotator, rotateOnHit(kStreamRotation)},
        {class_::LabelPlayer, humanStatusOnHit(status)},
    };
}

// A stream of the liquid `status`, its own options after the shared ones.
GeneratorPtr Stream(double x, double y, double angle, int spread, Label status, std::vector<particle::Option> own) {
    // With angle 90 and spread 5, the angle is drawn from Between(-95, -85).
    std::vector<particle::Option> options{
        particle::Pos(x + 8, y + 8),
        particle::Angle(Between(angle - 180 - spread, angle - 180 + spread)),
        particle::Speed(Between(3.5, 4.5)),
        particle::LifeSpan(Between(195, 205)),
        particle::End(PlaceChemical(status, 1)),
    };
    // The generator's own options come after the shared ones. They set the particle count, spread,
    // size, shape and colours, which the shared list leaves out.
    options.insert(options.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return Chemical(std::move(options), StreamHits(status));
}

}  // namespace

// Water uses the same colours, square shape and sizes 1 to 3 as ExtinguisherSpray.
GeneratorPtr WaterGen(double x, double y, double angle, int spread, int) {
    return Stream(x, y, angle, spread, class_::LabelWater,
                  {
                      particle::NewPerFrame(Between(5, 15)),
                      particle::Spread(3, 3),
                      particle::Size(Sizes(1, 3)),
                      particle::Shape(zarn::shape::Square()),
                      particle::Color(Rgba(100, 150, 240, 255), Exact, Rgba(255, 255, 255, 255), Exact),
                      particle::Color2(Rgba(0, 0, 255, 255), Exact, Rgba(0, 0, 255, 255), Exact),
                  });
}

// Fire emits the fewest particles, 3 to 9 a frame against 5 to 15 for the others, but with the
// largest sizes (5 to 15) and Spread(6, 6).
GeneratorPtr FireGen(double x, double y, double angle, int spread, int) {
    return Stream(
        x, y, angle, spread, class_::LabelFire,
        {
            particle::NewPerFrame(Between(3, 9)),
            particle::Spread(6, 6),
            particle::Size(Sizes(5, 15)),
            particle::Shape(zarn::shape::Circle()),
            particle::Color(Rgba(255, 255, 255, 255), Rgba(10, 50, 50, 0), Rgba(255, 220, 80, 255), Rgba(0, 10, 10, 0)),
            particle::Color2(Rgba(255, 230, 220, 255), Rgba(10, 50, 50, 0), Rgba(120, 50, 40, 140),
                             Rgba(20, 20, 20, 0)),
        });
}

// Oil uses the same inner, outer and jitter colours as OilSpray, with Spread(6, 6).
GeneratorPtr OilGen(double x, double y, double angle, int spread, int) {
    const zarn::render::Color inner = Rgba(5, 5, 5, 255);
    const zarn::render::Color outer = Rgba(10, 20, 10, 255);
    const zarn::render::Color jitter = Rgba(5, 5, 5, 0);
    return Stream(x, y, angle, spread, class_::LabelOil,
                  {
                      particle::NewPerFrame(Between(5, 15)),
                      particle::Spread(6, 6),
                      particle::Size(Sizes(1, 3)),
                      particle::Shape(zarn::shape::Square()),
                      particle::Color(inner, jitter, inner, jitter),
                      particle::Color2(outer, jitter, outer, jitter),
                  });
}

// Sorvik sizes range widest, 1 to 9. The inner colour has Exact variation, and only the outer
// colour has the jitter.
GeneratorPtr SorvikGen(double x, double y, double angle, int spread, int) {
    const zarn::render::Color inner = Rgba(0, 255, 255, 255);
    const zarn::render::Color outer = Rgba(30, 100, 150, 255);
    return Stream(x, y, angle, spread, class_::LabelSorvik,
                  {
                      particle::NewPerFrame(Between(5, 15)),
                      particle::Spread(3, 3),
                      particle::Size(Sizes(1, 9)),
                      particle::Shape(zarn::shape::Square()),
                      particle::Color(inner, Exact, inner, Exact),
                      particle::Color2(outer, Rgba(30, 50, 100, 0), outer, Rgba(30, 50, 100, 0)),
                  });
}

}  // namespace effects
