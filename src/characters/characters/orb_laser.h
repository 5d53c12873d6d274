#pragma once

#include "characters/orb.h"

// The orb's laser: while engaged it casts a cone of 10 rays over 40
// degrees toward the player's last known position every frame, and burns
// the player where a ray meets it.
namespace characters {

// The cone's first ray, in degrees, for an orb at (x, y) of width w and a
// player last known at (playerX, playerY): the direction from the orb's
// middle column to the player, in [0, 360), turned back by 20 degrees above
// 135 so that the cone lies around it there and opens clockwise from it
// below.
double OrbLaserAim(double x, double y, double w, double playerX, double playerY);

// One frame of the laser. The first ray, in ray order, that meets the
// player: the player's box centre becomes its position, "Alert" is raised
// there, a red laser shows for 150 ms, blood flies and the player takes
// "onHit" (LabelLaser, 1). No ray on the player: the orb sweeps again from
// 0 degrees at once. Either way its still facing follows the aim. Walls,
// fire and smoke stop the rays.
void FireLaser(Orb& orb);

}  // namespace characters
