#pragma once

#include "tools/firearms/firearm.h"
#include "zarn/rng/rng.h"

// The weapons' constructors. Pistols, rifles and sprayers draw their
// numbers and usable kinds from the source they are given, in a fixed
// order, so one seed gives one arsenal. What a run meets takes its scene's
// generator (zarn/run_random.h).
namespace tools::firearms {

Firearm NewKnife();
Firearm NewPistol(zarn::rng::Source& source);
Firearm NewRifle(zarn::rng::Source& source);
Firearm NewSpray(zarn::rng::Source& source);
// A sprayer that fires sorvik only (trash cans carry it).
Firearm NewSorvikSpray(zarn::rng::Source& source);

}  // namespace tools::firearms
