#pragma once

#include <cstdint>

#include "floatrange/floatrange.h"
#include "intrange/intrange.h"
#include "zarn/render/particle/generator.h"

// The options every generator kind takes; they change its base parameters.
namespace zarn::render::particle {

Option NewPerFrame(floatrange::RangePtr r);
// Calls the generator's SetPos, writing its position cells.
Option Pos(double x, double y);
Option LifeSpan(floatrange::RangePtr r);
Option Angle(floatrange::RangePtr r);
Option Speed(floatrange::RangePtr r);
Option Spread(double x, double y);
Option Duration(intrange::RangePtr r);
Option Gravity(double x, double y);
Option SpeedDecay(double x, double y);
Option End(EndFn fn);
Option Layer(LayerFn fn);
// Sources made afterwards draw from their own generator seeded with seed,
// so a spray replays exactly (tests, replays).
Option Seed(std::uint64_t seed);

}  // namespace zarn::render::particle
