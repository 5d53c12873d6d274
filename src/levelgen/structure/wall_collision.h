#pragma once

#include <vector>

#include "structure/level.h"
#include "zarn/collision/space.h"

namespace structure {

// A solid box in pixels, not yet in the collision tree.
zarn::collision::Space NewDebugSpace(double x, double y, double w, double h);

// Adds solid boxes over exactly the wall pieces of layer 0 to the collision
// tree and returns them: one box per run of wall cells along a row, with the
// same run in consecutive rows stacked into one box.
std::vector<zarn::collision::Space> AddWallCollision(const Level& level);

}  // namespace structure
