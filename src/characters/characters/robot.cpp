/*
 * Gives hovering robots their frame move and their death, both taken under one mutex, so a death
 * found on one task cannot interleave with the move on another.
 */
#include "characters/robot.h"

#include "class/payloads.h"
#include "effects/breakups.h"
#include "stat/trigger.h"
#include "zarn/audio/font.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"

namespace characters {
namespace {

constexpr double kDeathVolume = 5;
constexpr double kOffMap = -1000;

}  // namespace

void Robot::ShiftDelta() {
    std::lock_guard lock(moveMutex_);
    if (!Dead()) {
        EnemyKind::ShiftDelta();
    } else if (R) {
        R->UnDraw();
    }
}

void Robot::Die() {
    std::lock_guard lock(moveMutex_);
    // The position is read before it is moved off the map, so the blast and the noise land where
    // the robot was.
    const double x = X();
    const double y = Y();
    effects::ExplodeRobot(x, y);
    // A missing sound leaves the explosion silent; the death goes on.
    (void)zarn::audio::PlayWav("Explosion_2.wav");
    zarn::event::Trigger("Noise", class_::NoisePayload{x, y, kDeathVolume});
    Vec().SetPos(kOffMap, kOffMap);
    CID.UnbindAll();
    if (R) R->UnDraw();
    RemoveSpaces();
    zarn::event::ForgetEntity(CID);
    stat_::Inc("EnemyKilled");
}

}  // namespace characters
