#pragma once

#include <memory>
#include <string>

#include "zarn/render/boxes.h"
#include "zarn/render/compound.h"
#include "zarn/zarnerr/zarnerr.h"

// The darkness around the player: a picture a little larger than the screen,
// centred on the player, clear near it and opaque beyond its sight. Its
// states are "empty", "flash", "basic", "extended" and "ir".
namespace characters {

// The falloff of a sight of this range over a w x h picture: 0 at the
// centre, growing with the square of the distance, 1 from range / 2 on.
zarn::render::ProgressFunction GetSightProgressFunc(double range);

// The overlay's size: the screen's plus 4 each way, so that rounding at
// the edges never shows the world uncovered.
int SightWidth(int screenWidth);
int SightHeight(int screenHeight);

// The sight without goggles: "basic" in a level, "empty" elsewhere.
std::string PlainSight();

// The five states over a screen of this size, "basic" current, at (0, 0).
zarn::Result<std::shared_ptr<zarn::render::Compound>> NewSight(int screenWidth, int screenHeight);

}  // namespace characters
