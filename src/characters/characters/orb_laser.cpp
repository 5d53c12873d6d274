/*
 * Aims and fires the orb's laser. OrbLaserAim picks an angle toward the player, and FireLaser
 * casts a cone of rays along it. A ray that reaches the player records its position, raises the
 * alarm, draws a short-lived beam, sprays blood and sends an onHit. A cone that finds no player
 * sends the orb back to sweeping. Either way, the still picture turns to the aim.
 */
#include "characters/orb_laser.h"

#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/bursts.h"
#include "ui/draw.h"
#include "zarn/collision/ray.h"
#include "zarn/event/bus.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/line.h"

namespace characters {
namespace {

constexpr double kConeWidth = 40;
constexpr int kConeRays = 10;
constexpr double kRange = 300;
constexpr int kLaserDamage = 1;
constexpr auto kLaserLife = std::chrono::milliseconds(150);
constexpr zarn::render::Color kLaserColor{150, 20, 20, 150};
constexpr std::array<class_::Label, 4> kLaserStops{class_::LabelSolid, class_::LabelPlayer, class_::LabelFire,
                                                   class_::LabelSmoke};

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

double OrbLaserAim(double x, double y, double w, double playerX, double playerY) {
    // Measured from the orb's middle column, where the cone starts: measured
    // from its left edge turned back by half a body, the aim swung away from
    // a player standing right beside the orb on its left and the whole cone
    // missed it.
    const double dx = playerX - (x + w / 2);
    // Together with the line above, the angle is measured from (x + w / 2, y + 8).
    const double dy = playerY - y - 8;
    double l = Degrees(std::atan2(dy, dx));
    if (l < 0) l += 360;
    // After normalising to 0 to 360, angles past 135 turn back 20 degrees, so a player straight to
    // the left, at 180, is aimed at 160.
    if (l > 135) l -= 20;
    return l;
}

void FireLaser(Orb& orb) {
    const double x = orb.X();
    const double y = orb.Y();
    const auto [aimX, aimY] = orb.PlayerPos();
    const double l = OrbLaserAim(x, y, orb.W, aimX, aimY);
    // Each of the 10 rays stops at the first solid, player, fire or smoke label within 300 pixels,
    // so walls, fire and smoke shield the player.
    const std::vector<zarn::collision::Point> rays = zarn::collision::ConeCastSingleLabels(
        x + orb.W / 2, y - 9, l, kConeWidth, kConeRays, kRange, std::span<const class_::Label>(kLaserStops));
    const zarn::collision::Point* player = nullptr;
    // The first ray that reaches the player is used.
    for (const zarn::collision::Point& p : rays) {
        if (p.Zone.GetLabel() == class_::LabelPlayer) {
            player = &p;
            break;
        }
    }
    if (player) {
        // The middle of the player's box becomes both the last known position and the alarm's
        // point.
        const double px = player->Zone.GetX() + player->Zone.GetW() / 2;
        const double py = player->Zone.GetY() + player->Zone.GetH() / 2;
        orb.SetPlayerPos(px, py);
        zarn::event::Trigger("Alert", class_::AlertPayload{px, py});
        const double ly = y - 5;
        const double lx = x + orb.W / 2;
        const double theta = std::atan2(py - ly, px - lx);
        auto laser = zarn::render::NewLine(lx + 6 * std::cos(theta), ly, px, py, kLaserColor);
        laser->SetLayer(static_cast<int>(y - 1) + 48);
        (void)zarn::render::DrawForTime(laser, ui::FloorEntry, kLaserLife);
        effects::Blood(px, py, l)->Generate(ui::WorldEntry);
        player->Zone.GetCID().Trigger("onHit", class_::HitPayload{class_::LabelLaser, kLaserDamage});
    } else {
        // Starting at 0 skips the negative pause that a sweep otherwise counts through.
        orb.sweepAngle = 0;
        orb.State = StateSweep;
    }
    orb.UpdateDirection(l);
}

}  // namespace characters
