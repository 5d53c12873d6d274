#pragma once

#include <vector>

#include "structure/walls.h"
#include "zarn/collision/space.h"

namespace structure {

// A solid box in pixels, not yet in the collision tree.
zarn::collision::Space NewDebugSpace(double x, double y, double w, double h);

// Sorts the corner points and adds one solid box per run of wall between
// two corners along each row, then along each column; returns the boxes.
std::vector<zarn::collision::Space> AddWallCollision(std::vector<CornerPoint>& cornerWalls);

}  // namespace structure
