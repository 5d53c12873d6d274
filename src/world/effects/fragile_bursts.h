#pragma once

#include "effects/bursts.h"

// Bursts whose particles die at the first thing they touch that their hit
// map names, raising an event on it: the grenades' fire, flash and EMP.
// Every event goes to the touched space's entity.
namespace effects {

// Red fire in every direction; stops at walls and burns characters
// ("FireHit", 10), staining fire where each particle ends.
GeneratorPtr FireExplosion(double x, double y);
// Large white squares that blind the player and guards ("FlashHit");
// walls do not stop them.
GeneratorPtr Flash(double x, double y);
// Rising cyan crackle that stops at walls and jams the player and robots
// ("EMPHit", 10); guards are not affected.
GeneratorPtr Electricity(double x, double y);

}  // namespace effects
