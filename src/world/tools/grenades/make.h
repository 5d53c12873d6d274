#pragma once

#include "tools/grenades/grenade.h"

// The four grenades, each new with two uses. Their pictures come from the
// image cache, so make them once the loading scene has read every image.
namespace tools::grenades {

// A grey cloud with a 60 x 60 smoke space that blocks sight while it lasts.
Grenade NewSmokeGrenade();
// A fire explosion that stains and burns.
Grenade NewIncendiaryGrenade();
// A flash that blinds the player and guards.
Grenade NewFlashGrenade();
// An EMP ring and an electric field that stun the player and robots.
Grenade NewEMPGrenade();

}  // namespace tools::grenades
