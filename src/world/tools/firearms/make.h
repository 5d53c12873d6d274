#pragma once

#include "tools/firearms/firearm.h"

// The weapons' constructors. Pistols, rifles and sprayers draw their
// numbers and usable kinds from the process-wide random source, in a fixed
// order, so one seed gives one arsenal.
namespace tools::firearms {

Firearm NewKnife();
Firearm NewPistol();
Firearm NewRifle();
Firearm NewSpray();
// A sprayer that fires sorvik only (trash cans carry it).
Firearm NewSorvikSpray();

}  // namespace tools::firearms
