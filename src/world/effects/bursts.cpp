/*
 * Builds the colour particle generators used for impacts, clouds and status markers, each a fixed
 * option list handed to NewColorGenerator and layered by ParticleLayer. Generators are returned
 * unstarted. Shine and Sparks have no Duration option and keep emitting; the others stop after
 * their duration. StatusColor picks a marker colour from a collision label.
 */
#include "effects/bursts.h"

#include "class/labels.h"
#include "effects/preset_options.h"
#include "zarn/render/particle/color.h"
#include "zarn/render/particle/kind_options.h"
#include "zarn/shape/stock.h"

namespace effects {

namespace {

using namespace presets;
namespace particle = zarn::render::particle;
using zarn::render::Color;

// The marker colour of each status.
Color StatusColor(zarn::collision::Label effectType) {
    // Each status colour uses alpha 160; a label outside the six cases gets alpha 0.
    switch (effectType) {
        case class_::LabelBind:
            return Rgba(160, 160, 0, 160);
        case class_::LabelSleep:
            return Rgba(160, 0, 160, 160);
        case class_::LabelWater:
            return Rgba(0, 0, 160, 160);
        case class_::LabelOil:
            return Rgba(1, 1, 1, 160);
        case class_::LabelFire:
            return Rgba(160, 0, 0, 160);
        case class_::LabelSorvik:
            return Rgba(0, 160, 160, 160);
        default:
            return Rgba(0, 0, 0, 0);
    }
}

}  // namespace

GeneratorPtr Shine(double x, double y, Color c) {
    // One diamond per frame, rising at particle angle 90 with speed 0.1 to 0.3 and no duration;
    // the colour option gets c with Exact for both pairs.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Fixed(1)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(3, 9)),
        particle::Angle(Fixed(90)),
        particle::Speed(Between(0.1, 0.3)),
        particle::Spread(8, 8),
        particle::Size(Sizes(1, 5)),
        particle::Shape(zarn::shape::Diamond()),
        particle::Color(c, Exact, c, Exact),
        ParticleLayer(),
    });
}

GeneratorPtr RarityShine(double x, double y, double rarity) {
    // t is how far rarity falls short of 1: rarity 1 gives red 250 and green 200, rarity 0.5 gives
    // 150 and 125, rarity 0 gives 50 and 50; blue stays 50.
    const double t = 1 - rarity;
    const int r = 50 + static_cast<int>(200 - 200 * t);
    const int g = 50 + static_cast<int>(150 - 150 * t);
    return Shine(x, y, Rgba(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), 50, 255));
}

GeneratorPtr Debris(double x, double y, double angle) {
    // Two to four chips per frame for 100 ms, spread over the half circle 90 either side of angle.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Between(2, 4)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(3, 9)),
        particle::Angle(Between(angle - 90, angle + 90)),
        particle::Speed(Between(1.9, 2.1)),
        particle::Spread(2, 2),
        particle::Duration(Millis(100)),
        particle::Size(Sizes(1, 5)),
        particle::Shape(zarn::shape::Diamond()),
        particle::Color(Rgba(100, 100, 100, 200), Rgba(10, 10, 10, 0), Rgba(50, 50, 50, 200), Rgba(10, 10, 10, 30)),
        ParticleLayer(),
    });
}

GeneratorPtr Blood(double x, double y, double angle) {
    // Blood uses the same half-circle spread but fewer, slower, longer-lived round drops.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Between(1, 3)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(5, 15)),
        particle::Angle(Between(angle - 90, angle + 90)),
        particle::Speed(Between(0.9, 1.1)),
        particle::Spread(2, 2),
        particle::Duration(Millis(100)),
        particle::Size(Sizes(2, 4)),
        particle::Shape(zarn::shape::Circle()),
        particle::Color(Rgba(150, 0, 0, 255), Rgba(40, 0, 0, 0), Rgba(150, 30, 30, 255), Rgba(40, 0, 0, 0)),
        ParticleLayer(),
    });
}

GeneratorPtr Explosion(double x, double y) {
    // The densest of the bursts: 21 to 27 squares per frame for 200 ms in every direction at speed
    // 1 to 5.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Between(21, 27)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(5, 15)),
        particle::Angle(Between(-360, 360)),
        particle::Speed(Between(1, 5)),
        particle::Spread(3, 3),
        particle::Duration(Millis(200)),
        particle::Size(Sizes(0, 2)),
        particle::Shape(zarn::shape::Square()),
        particle::Color(Rgba(0, 0, 0, 200), Rgba(0, 0, 0, 50), Rgba(0, 0, 0, 200), Rgba(0, 0, 0, 50)),
        ParticleLayer(),
    });
}

GeneratorPtr Smoke(double x, double y) {
    // Emits for 7000 ms with a 30-by-30 spread and large squares of size 4 to 22, each living 20
    // to 60.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Between(3, 9)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(20, 60)),
        particle::Angle(Between(-360, 360)),
        particle::Speed(Between(0.8, 1.2)),
        particle::Spread(30, 30),
        particle::Duration(Millis(7000)),
        particle::Size(Sizes(4, 22)),
        particle::Shape(zarn::shape::Square()),
        particle::Color(Rgba(20, 20, 20, 200), Rgba(5, 5, 5, 50), Rgba(30, 30, 30, 150), Rgba(5, 5, 5, 50)),
        ParticleLayer(),
    });
}

GeneratorPtr EMP(double x, double y) {
    // A wide 50-by-50 spread of squares 6 to 24 for 200 ms, in two colours that differ only in
    // alpha, 255 and 200.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Between(8, 14)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(3, 9)),
        particle::Angle(Between(-360, 360)),
        particle::Speed(Between(2.5, 3.5)),
        particle::Spread(50, 50),
        particle::Duration(Millis(200)),
        particle::Size(Sizes(6, 24)),
        particle::Shape(zarn::shape::Square()),
        particle::Color(Rgba(100, 200, 200, 255), Exact, Rgba(100, 200, 200, 200), Exact),
        ParticleLayer(),
    });
}

GeneratorPtr Sparks(double x, double y) {
    // The only generator with gravity, (0, -0.02); slow diamonds at speed 0.05 to 0.15 with no
    // duration.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Between(3, 5)),
        particle::Pos(x, y),
        particle::LifeSpan(Between(4, 12)),
        particle::Angle(Between(-360, 360)),
        particle::Speed(Between(0.05, 0.15)),
        particle::Spread(1, 1),
        particle::Gravity(0, -0.02),
        particle::Size(Sizes(2, 4)),
        particle::Shape(zarn::shape::Diamond()),
        particle::Color(Rgba(200, 200, 0, 200), Exact, Rgba(100, 100, 0, 150), Exact),
        ParticleLayer(),
    });
}

GeneratorPtr StatusParticle(double x, double y, zarn::collision::Label effectType) {
    const Color s = StatusColor(effectType);
    // The marker starts 8 to the right of x and rises at angle 90, one diamond per frame for 25
    // ms.
    return particle::NewColorGenerator({
        particle::NewPerFrame(Fixed(1)),
        particle::Pos(x + 8, y),
        particle::LifeSpan(Between(37, 43)),
        particle::Angle(Fixed(90)),
        particle::Speed(Between(0.4, 0.6)),
        particle::Spread(8, 8),
        particle::Duration(Millis(25)),
        particle::Size(Sizes(1, 5)),
        particle::Shape(zarn::shape::Diamond()),
        particle::Color(s, Exact, s, Exact),
        ParticleLayer(),
    });
}

}  // namespace effects
