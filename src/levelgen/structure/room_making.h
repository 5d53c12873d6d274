#pragma once

#include <vector>

#include "structure/grid.h"
#include "structure/point.h"
#include "structure/rect.h"
#include "structure/room.h"
#include "zarn/rng/rng.h"

// Small steps that the room builders share.
namespace structure {

// A uniform integer in 0 .. n-1, as the room sizes and counts want it.
int rnd(zarn::rng::Source& source, int n);

// A room of the given grid with its exits opened by the border pass and
// patrol weight 1.
Room walledRoom(Tiles tiles, std::vector<Rect> exits);

// Appends more nodes after the ones a room has.
void appendNodes(std::vector<Point>& nodes, const std::vector<Point>& more);

}  // namespace structure
