/*
 * Each burst first builds a hit map. It puts the empty Stop handler on LabelSolid when walls
 * should end the burst, and adds SendTo entries for the labels that receive an event. It then
 * builds a colour generator from a preset option list and hands both to Fragile. Fragile wraps
 * that generator in a collision generator with the fragile flag and the map as options, so a
 * particle ends at the first space whose label has an entry. Labels without an entry are passed
 * through, which is why Flash, with no LabelSolid entry, crosses walls.
 */
#include "effects/fragile_bursts.h"

#include <any>
#include <initializer_list>
#include <string>
#include <utility>

#include "class/labels.h"
#include "effects/preset_options.h"
#include "effects/stain.h"
#include "zarn/render/particle/collision.h"
#include "zarn/render/particle/color.h"
#include "zarn/render/particle/kind_options.h"
#include "zarn/shape/stock.h"

namespace effects {

namespace {

using namespace presets;
namespace particle = zarn::render::particle;
using zarn::collision::Label;
using zarn::collision::Space;

// Touching a wall needs a handler of its own only so that the fragile
// particle dies there.
void Stop(const Space&, const Space&) {}

// Sends `name` (with the payload, when there is one) to whatever was
// touched, for each of the labels.
void SendTo(particle::OnHitMap& hits, std::initializer_list<Label> labels, std::string name, std::any payload) {
    // Each label gets its own lambda holding copies of name and payload, so the handlers do not
    // depend on the arguments after this returns.
    for (Label l : labels) {
        hits[l] = [name, payload](const Space&, const Space& touched) { touched.GetCID().Trigger(name, payload); };
    }
}

// Takes g and the map by value and moves both into the collision generator, which then owns them.
GeneratorPtr Fragile(GeneratorPtr g, particle::OnHitMap hits) {
    return particle::NewCollisionGenerator(std::move(g), {particle::Fragile(true), particle::HitMap(std::move(hits))});
}

}  // namespace

GeneratorPtr FireExplosion(double x, double y) {
    particle::OnHitMap hits{{class_::LabelSolid, Stop}};
    // The payload is the int 10, so "FireHit" handlers find an int in the std::any.
    SendTo(hits, {class_::LabelPlayer, class_::LabelGoon, class_::LabelTrashcan, class_::LabelRoomba, class_::LabelOrb},
           "FireHit", 10);
    // Each frame spawns 3 to 9 particles at (x, y) in any direction for 500 ms, and End passes
    // each particle's end to PlaceChemical with LabelFire and 8.
    return Fragile(
        particle::NewColorGenerator({
            particle::NewPerFrame(Between(3, 9)),
            particle::Pos(x, y),
            particle::LifeSpan(Between(10, 30)),
            particle::Angle(Between(-360, 360)),
            particle::Speed(Between(1.5, 2.5)),
            particle::Spread(30, 30),
            particle::Duration(Millis(500)),
            particle::Size(Sizes(4, 22)),
            particle::Shape(zarn::shape::Square()),
            particle::Color(Rgba(200, 10, 10, 200), Rgba(5, 5, 5, 0), Rgba(140, 10, 10, 100), Rgba(5, 5, 5, 0)),
            particle::End(PlaceChemical(class_::LabelFire, 8)),
            ParticleLayer(),
        }),
        std::move(hits));
}

GeneratorPtr Flash(double x, double y) {
    particle::OnHitMap hits;
    // The payload is an empty std::any, so "FlashHit" handlers receive no value.
    SendTo(hits, {class_::LabelPlayer, class_::LabelGoon}, "FlashHit", {});
    return Fragile(particle::NewColorGenerator({
                       particle::NewPerFrame(Between(3, 9)),
                       particle::Pos(x, y),
                       particle::LifeSpan(Between(3, 9)),
                       particle::Angle(Between(-360, 360)),
                       particle::Speed(Between(2.5, 3.5)),
                       particle::Spread(50, 50),
                       particle::Duration(Millis(300)),
                       particle::Size(Sizes(41, 59)),
                       particle::Shape(zarn::shape::Square()),
                       particle::Color(Rgba(255, 255, 255, 255), Exact, Rgba(255, 255, 255, 200), Exact),
                       ParticleLayer(),
                   }),
                   std::move(hits));
}

GeneratorPtr Electricity(double x, double y) {
    particle::OnHitMap hits{{class_::LabelSolid, Stop}};
    // LabelGoon has no entry here, so a particle touching a guard is neither stopped nor does it
    // send anything, unlike FireExplosion.
    SendTo(hits, {class_::LabelPlayer, class_::LabelTrashcan, class_::LabelRoomba, class_::LabelOrb}, "EMPHit", 10);
    // Fixed(90) gives every particle the same angle, so only the 50 x 50 spread scatters them; the
    // 15000 ms duration keeps it emitting far longer than the other two bursts.
    return Fragile(particle::NewColorGenerator({
                       particle::NewPerFrame(Between(9, 11)),
                       particle::Pos(x, y),
                       particle::LifeSpan(Between(5, 15)),
                       particle::Angle(Fixed(90)),
                       particle::Speed(Between(0.4, 0.6)),
                       particle::Spread(50, 50),
                       particle::Duration(Millis(15000)),
                       particle::Size(Sizes(1, 7)),
                       particle::Shape(zarn::shape::Diamond()),
                       particle::Color(Rgba(0, 200, 200, 255), Exact, Rgba(0, 150, 150, 255), Exact),
                       ParticleLayer(),
                   }),
                   std::move(hits));
}

}  // namespace effects
