#pragma once

#include "tools/firearms/firearm.h"

// The three ways a weapon fires; each is a FireFn.
namespace tools::firearms {

// Pistols and rifles: a ray jittered by a draw from aim (the shooter's own
// generator, so that a replayed run shoots the same shots) up to 640 px
// that passes pickups, liquids, clean floor and the shooter's own spaces; a
// short shot line; a burst, "onHit" and "push" at what it strikes; recoil,
// sound and "Noise".
zarn::collision::Point GunFire(Firearm& f, double x, double y, double angle, zarn::event::CID owner,
                               zarn::rng::Source& aim);

// Sprayers: the current kind's chemical spray and a sound; no line, no
// recoil, no noise.
zarn::collision::Point SprayFire(Firearm& f, double x, double y, double angle, zarn::event::CID owner,
                                 zarn::rng::Source& aim);

// The knife: strikes every space within 20 px along the angle but the
// player's body, feet, doors and clean floor.
zarn::collision::Point Stab(Firearm& f, double x, double y, double angle, zarn::event::CID owner, zarn::rng::Source& aim);

}  // namespace tools::firearms
