/*
 * Fires a pistol or rifle shot. The shooter's generator jitters the angle, a ray finds the first
 * body in range, and a brief line is drawn to it or to full length. A struck body gets a burst, a
 * hit and a push. The shooter then gets the opposite push, and a sound and a noise event go out.
 */
#include <array>
#include <chrono>
#include <cmath>

#include "class/payloads.h"
#include "effects/bursts.h"
#include "tools/firearms/ammo_kinds.h"
#include "tools/firearms/effect_maps.h"
#include "tools/firearms/fire.h"
#include "ui/draw.h"
#include "zarn/audio/channel.h"
#include "zarn/event/bus.h"
#include "zarn/physics/force.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/line.h"
#include "zarn/rng/rng.h"

namespace tools::firearms {

namespace {

constexpr double kShotLength = 640;
constexpr int kTracerDepth = 48;
constexpr auto kTracerLife = std::chrono::milliseconds(50);

// Shots fly over these: pickups, the four liquids, clean floor, and the
// area in front of a level terminal, which is no body (it covers the half
// of the truck beside it that faces the yard, so it would stop every shot
// at that truck from the yard).
constexpr std::array<class_::Label, 7> kPassedThrough{class_::LabelPickup, class_::LabelSorvik, class_::LabelWater,
                                                      class_::LabelFire,   class_::LabelOil,    class_::LabelFloor,
                                                      class_::LabelTerminalTrigger};

bool IsFlesh(class_::Label l) {
    return l == class_::LabelPlayer || l == class_::LabelGoon || l == class_::LabelBleeding;
}

// Flesh takes the ammunition kind's own burst, or blood when the kind has none in the map.
// Anything else throws debris.
effects::GeneratorPtr BurstAt(class_::Label struck, class_::Label kind, double x, double y, double angle) {
    if (!IsFlesh(struck)) return effects::Debris(x, y, angle);
    const auto burst = shotEffectMap().find(kind);
    return burst != shotEffectMap().end() ? burst->second(x, y, angle) : effects::Blood(x, y, angle);
}

void DrawTracer(double x1, double y1, double x2, double y2, class_::Label kind) {
    // A kind missing from the colour map draws with a default Color.
    const auto color = shotColorMap().find(kind);
    auto line = zarn::render::NewLine(x1, y1, x2, y2, color != shotColorMap().end() ? color->second
                                                                                    : zarn::render::Color{});
    ui::Draw(line, static_cast<int>(y1) + kTracerDepth);
    zarn::render::UndrawAfter(line, kTracerLife);
}

}  // namespace

zarn::collision::Point GunFire(Firearm& f, double x, double y, double angle, zarn::event::CID owner,
                               zarn::rng::Source& aim) {
    // A draw d becomes d·2·Spread − Spread degrees. With Spread 5 and d 0.25, the shot flies at
    // angle − 2.5.
    const double jittered = aim.Float64() * (2.0 * f.Spread) - f.Spread + angle;
    const zarn::physics::ForceVector shot(zarn::physics::AngleVector(jittered), f.force);

    const std::array<zarn::event::CID, 1> own{owner};
    // The shooter's own spaces are skipped, so the muzzle never strikes the shooter.
    zarn::collision::Point hit = zarn::collision::RayCastSingleIgnore(x, y, jittered, kShotLength, own, kPassedThrough);

    if (hit.IsNil()) {
        // A miss still draws the full 640 px line, to the point the jittered angle reaches once
        // converted from degrees.
        const double rad = jittered * std::numbers::pi / 180.0;
        DrawTracer(x, y, x + kShotLength * std::cos(rad), y + kShotLength * std::sin(rad), f.AmmoType);
    } else {
        DrawTracer(x, y, hit.X(), hit.Y(), f.AmmoType);
        // The burst follows the aim, the push the bullet.
        BurstAt(hit.Zone.GetLabel(), f.AmmoType, hit.X(), hit.Y(), angle)->Generate(ui::WorldEntry);
        const zarn::event::CID target = hit.Zone.GetCID();
        target.Trigger("onHit", class_::HitPayload{f.AmmoType, f.Damage});
        target.Trigger("push", shot);
    }

    // The recoil is the shot's direction turned around, with the same force cell.
    const zarn::physics::ForceVector recoil(shot.Copy(), f.force);
    recoil.Rotate(180);
    owner.Trigger("push", recoil);

    // The sound index is drawn from the package generator, not from aim.
    f.soundCh.Send(zarn::audio::PosSignal(static_cast<int>(zarn::rng::Intn(f.sounds)), x, y));
    zarn::event::Trigger("Noise", class_::NoisePayload{x, y, f.Volume});
    return hit;
}

}  // namespace tools::firearms
