#pragma once

#include <functional>
#include <map>

#include "class/labels.h"
#include "effects/bursts.h"
#include "zarn/event/cid.h"

// What each ammunition kind starts: the burst a bullet throws from a body
// it strikes, and the spray a sprayer fires.
namespace tools::firearms {

using BurstFn = std::function<effects::GeneratorPtr(double x, double y, double angle)>;
using SprayFn = std::function<effects::GeneratorPtr(double x, double y, double angle, int spread, int length,
                                                    int damage, zarn::event::CID user)>;

// Kinds 21 to 25.
const std::map<class_::Label, BurstFn>& shotEffectMap();
// The five spray kinds.
const std::map<class_::Label, SprayFn>& sprayEffectMap();

}  // namespace tools::firearms
