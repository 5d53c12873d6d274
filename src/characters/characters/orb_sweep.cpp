/*
 * Runs the orb's search sweep one frame per call, with the sweep angle stored on the orb carrying
 * the state between calls. A negative angle counts down a pause. An angle from 0 up to below 360
 * casts a ray from a ring around the eye and draws it. An angle of 360 or more hands the orb back
 * to patrol. After each cast the angle moves on 3 degrees, and a ray that meets the player's zone
 * switches the orb to engaging.
 */
#include "characters/orb_sweep.h"

#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

#include "class/labels.h"
#include "class/payloads.h"
#include "zarn/collision/ray.h"
#include "zarn/event/bus.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/line.h"
#include "ui/draw.h"

namespace characters {
namespace {

constexpr double kTurnStep = 3;
constexpr double kFullTurn = 360;
constexpr auto kBeamLife = std::chrono::milliseconds(150);
constexpr zarn::render::Color kBeamColor{150, 20, 20, 150};
// A ray stops at the first zone carrying any of these labels, so walls and fire hide a player
// behind them.
constexpr std::array<class_::Label, 3> kBeamStops{class_::LabelSolid, class_::LabelPlayer, class_::LabelFire};

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The still facing shown once the beam has turned onto the angle; none
// between the quarter marks.
const char* QuarterFacing(double angle) {
    // The angles are compared exactly, so a facing shows only on the frame the sweep lands on one:
    // stepping by 3 from 0, 42 + 3 gives 45 and "stillDN".
    if (angle == 45) return "stillDN";
    if (angle == 135) return "stillLT";
    if (angle == 225) return "stillUP";
    if (angle == 315) return "stillRT";
    return nullptr;
}

}  // namespace

// A ring 6 wide and 3 tall around (x + w/2, y - 5): at 0 degrees the beam starts at (x + w/2 + 6,
// y - 5), at 90 near (x + w/2, y - 2).
zarn::physics::Vector OrbBeamOrigin(double x, double y, double w, double a) {
    return zarn::physics::NewVector(x + w / 2 + 6 * std::cos(Radians(a)), y - 5 + 3 * std::sin(Radians(a)));
}

int orbSweep(Orb& orb) {
    const double a = orb.sweepAngle.load();
    // Pause frames: the negative angle climbs by 1 per frame toward 0 while the orb faces right.
    if (a < 0) {
        orb.sweepAngle = a + 1;
        orb.SetAnimation("stillRT");
        return 0;
    }
    // The turn is done; the pause value is restored for the next patrol point.
    if (a >= kFullTurn) {
        orb.sweepAngle = OrbSweepPause;
        orb.State = StatePatrol;
        return 0;
    }
    const double y = orb.Y();
    const zarn::physics::Vector from = OrbBeamOrigin(orb.X(), y, orb.W, a);
    const zarn::collision::Point hit = zarn::collision::RayCastSingleLabels(from.X(), from.Y(), a, OrbBeamRange,
                                                                           std::span<const class_::Label>(kBeamStops));
    // A miss has no end point of its own; the beam shows its full reach.
    const double toX = hit.IsNil() ? from.X() + OrbBeamRange * std::cos(Radians(a)) : hit.X();
    const double toY = hit.IsNil() ? from.Y() + OrbBeamRange * std::sin(Radians(a)) : hit.Y();
    auto beam = zarn::render::NewLine(from.X(), from.Y(), toX, toY, kBeamColor);
    // The layer comes from the orb's y: y 100.7 truncates to 99, giving layer 147.
    beam->SetLayer(static_cast<int>(y - 1) + 48);
    (void)zarn::render::DrawForTime(beam, ui::FloorEntry, kBeamLife);

    // The angle moves on before the player check, so an orb that engages keeps the next angle.
    const double next = a + kTurnStep;
    orb.sweepAngle = next;
    if (!hit.IsNil() && hit.Zone.GetLabel() == class_::LabelPlayer) {
        // The centre of the player's zone, not the ray's hit point, becomes the known position.
        const double px = hit.Zone.GetX() + hit.Zone.GetW() / 2;
        const double py = hit.Zone.GetY() + hit.Zone.GetH() / 2;
        orb.SetPlayerPos(px, py);
        zarn::event::Trigger("Alert", class_::AlertPayload{px, py});
        orb.State = StateEngage;
    }
    if (const char* facing = QuarterFacing(next)) orb.SetAnimation(facing);
    return 0;
}

}  // namespace characters
