/*
 * Builds the particle generators of the spray weapons. Each public function passes a position, a
 * centre angle, the caller's spread and length, its own particle options and a hit map to Spray.
 * Spray puts the options that all sprays share first, appends the spray's own, and hands the list
 * and the hit map to Chemical. Fire and smoke centre on angle + 180, while the extinguisher, oil
 * and sorvik sprays centre on angle - 180, which points the same way modulo 360. Every spray but
 * smoke ends its particles with PlaceChemical of its liquid at volume 8 and gets its hits from
 * effectOnHits with a hit name, the damage and the user.
 */
#include "effects/sprays.h"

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

// A spray around the particle angle `centre`: the options every spray
// shares, then its own.
GeneratorPtr Spray(double x, double y, double centre, int spread, int length, std::vector<particle::Option> own,
                   particle::OnHitMap hits) {
    // The angle is drawn from centre - spread to centre + spread: centre 270 and spread 10 give
    // Between(260, 280), and spread 0 gives a single angle. length is taken as milliseconds.
    std::vector<particle::Option> options{
        particle::Pos(x, y),
        particle::Angle(Between(centre - spread, centre + spread)),
        particle::Spread(3, 3),
        particle::Duration(Millis(length)),
    };
    // The own options are moved in after the shared ones, so the list handed to Chemical always
    // starts with position, angle, spread and duration.
    options.insert(options.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    // The hit map is moved through unchanged, so an empty map such as smoke's reaches Chemical
    // empty.
    return Chemical(std::move(options), std::move(hits));
}

}  // namespace

// With angle 90 the spray centres on 270. The particles end by placing fire at volume 8, and hits
// raise "FireHit" with damage and user.
GeneratorPtr FireSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user) {
    return Spray(
        x, y, angle + 180, spread, length,
        {
            particle::NewPerFrame(Between(9, 15)),
            particle::LifeSpan(Between(5, 15)),
            particle::Speed(Between(2, 6)),
            particle::End(PlaceChemical(class_::LabelFire, 8)),
            particle::Color(Rgba(255, 255, 255, 255), Rgba(10, 50, 50, 0), Rgba(255, 220, 80, 255), Exact),
            particle::Color2(Rgba(255, 230, 220, 255), Rgba(10, 50, 50, 0), Rgba(120, 0, 0, 0), Rgba(20, 20, 20, 0)),
            particle::Size(Sizes(5, 15)),
            particle::Shape(zarn::shape::Circle()),
        },
        effectOnHits("FireHit", damage, user));
}

// damage and user are unnamed and never read. There is no End option, so smoke particles place no
// chemical when they end, and the empty hit map gives them no hit rules.
GeneratorPtr SmokeSpray(double x, double y, double angle, int spread, int length, int, zarn::event::CID) {
    return Spray(
        x, y, angle + 180, spread, length,
        {
            particle::NewPerFrame(Fixed(1)),
            particle::LifeSpan(Between(300, 500)),
            particle::Speed(Between(2, 8)),
            particle::Gravity(0, -0.0005),
            particle::SpeedDecay(0.9, 0.9),
            particle::Color(Rgba(50, 50, 50, 150), Rgba(10, 10, 10, 20), Rgba(40, 40, 40, 100), Rgba(10, 10, 10, 10)),
            particle::Color2(Rgba(90, 90, 90, 150), Rgba(10, 10, 10, 20), Rgba(60, 60, 60, 100), Rgba(10, 10, 10, 10)),
            particle::Size(Sizes(17, 23)),
            particle::Shape(zarn::shape::Circle()),
        },
        {});
}

GeneratorPtr ExtinguisherSpray(double x, double y, double angle, int spread, int length, int damage,
                               zarn::event::CID user) {
    // With angle 90 the centre is -90, the same direction as 270 for fire, so both conventions aim
    // the same way.
    return Spray(x, y, angle - 180, spread, length,
                 {
                     particle::NewPerFrame(Between(20, 40)),
                     particle::LifeSpan(Between(15, 25)),
                     particle::Speed(Between(3.5, 4.5)),
                     particle::End(PlaceChemical(class_::LabelWater, 8)),
                     particle::Color(Rgba(100, 150, 240, 255), Exact, Rgba(255, 255, 255, 255), Exact),
                     particle::Color2(Rgba(0, 0, 255, 255), Exact, Rgba(0, 0, 255, 255), Exact),
                     particle::Size(Sizes(1, 3)),
                     particle::Shape(zarn::shape::Square()),
                 },
                 effectOnHits("WaterHit", damage, user));
}

// Oil is the only spray that changes the spread it is given.
GeneratorPtr OilSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user) {
    const zarn::render::Color inner = Rgba(5, 5, 5, 255);
    const zarn::render::Color outer = Rgba(10, 20, 10, 255);
    const zarn::render::Color jitter = Rgba(5, 5, 5, 0);
    // Integer division truncates: spread 7 becomes 3, giving Between(c - 3, c + 3), and spread 1
    // becomes 0, giving a single angle.
    return Spray(x, y, angle - 180, spread / 2, length,
                 {
                     particle::NewPerFrame(Between(20, 40)),
                     particle::LifeSpan(Between(3, 9)),
                     particle::Speed(Between(7.5, 8.5)),
                     particle::End(PlaceChemical(class_::LabelOil, 8)),
                     particle::Color(inner, jitter, inner, jitter),
                     particle::Color2(outer, jitter, outer, jitter),
                     particle::Size(Sizes(1, 3)),
                     particle::Shape(zarn::shape::Square()),
                 },
                 effectOnHits("OilHit", damage, user));
}

// NewPerFrame draws from 0 to 10, so some frames add no particle. SpeedDecay 0.95 slows each
// particle as it flies.
GeneratorPtr SorvikSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user) {
    const zarn::render::Color inner = Rgba(0, 255, 255, 255);
    const zarn::render::Color outer = Rgba(30, 100, 150, 255);
    const zarn::render::Color jitter = Rgba(30, 50, 100, 0);
    return Spray(x, y, angle - 180, spread, length,
                 {
                     particle::NewPerFrame(Between(0, 10)),
                     particle::LifeSpan(Between(17, 23)),
                     particle::Speed(Between(5.5, 6.5)),
                     particle::SpeedDecay(0.95, 0.95),
                     particle::End(PlaceChemical(class_::LabelSorvik, 8)),
                     particle::Color(inner, Exact, inner, Exact),
                     particle::Color2(outer, jitter, outer, jitter),
                     particle::Size(Sizes(5, 13)),
                     particle::Shape(zarn::shape::Diamond()),
                 },
                 effectOnHits("SorvikHit", damage, user));
}

}  // namespace effects
