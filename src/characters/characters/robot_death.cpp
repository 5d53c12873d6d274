/*
 * Ends an orb or a trash can through the Character interface alone, in the same steps as
 * Robot::Die but without taking any lock.
 */
#include "characters/robot_death.h"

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

void DestroyRobot(Character& robot) {
    const double x = robot.X();
    const double y = robot.Y();
    effects::ExplodeRobot(x, y);
    // A missing sound leaves the explosion silent; the death goes on.
    (void)zarn::audio::PlayWav("Explosion_2.wav");
    zarn::event::Trigger("Noise", class_::NoisePayload{x, y, kDeathVolume});
    // The position was read above, before this move off the map, so the blast and the noise mark
    // where the robot died.
    robot.Vec().SetPos(kOffMap, kOffMap);
    robot.CID.UnbindAll();
    if (robot.R) robot.R->UnDraw();
    robot.RemoveSpaces();
    zarn::event::ForgetEntity(robot.CID);
    stat_::Inc("EnemyKilled");
}

}  // namespace characters
