#pragma once

#include "characters/orb.h"
#include "zarn/physics/vector.h"

// The orb's search beam: at a patrol point it waits facing right, then
// turns a red beam once around itself, 3 degrees a frame, and the beam
// that meets the player raises the alarm.
namespace characters {

// How far the beam reaches, in pixels.
inline constexpr double OrbBeamRange = 300;

// Where the beam at angle a (degrees) leaves an orb at (x, y) of width w:
// from a small ring around its eye.
zarn::physics::Vector OrbBeamOrigin(double x, double y, double w, double a);

// One frame of the sweep: a frame of the pause (facing right), the frame
// that ends a full turn (back to patrolling, the pause ready again), or a
// beam at the sweep angle, shown for 150 ms on the floor list, after which
// the angle moves on by 3 degrees. A beam that meets nothing ends at its
// range. A beam that meets the player takes its box's centre as the
// player's position, raises "Alert" there and engages. The "still" facing
// changes on the frames on which the angle becomes 45, 135, 225 or 315.
// Returns 0.
int orbSweep(Orb& orb);

}  // namespace characters
