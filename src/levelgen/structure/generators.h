#pragma once

#include <array>

#include "structure/grid.h"
#include "structure/level.h"
#include "structure/point.h"
#include "structure/room.h"

// A room's chemical streams: the emitter, the sinks at the stream's ends
// and the rotators that bend the stream along its route.
namespace structure {

// The cell step of each 45-degree direction, by angle / 45 (0 right, 90 down).
inline constexpr std::array<Point, 8> angleMods{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// The angle in degrees from a cell toward the neighbour at (dx, dy), each
// of -1, 0, 1; 0 for (0, 0).
int posToAngle(int dx, int dy);

// Lays every generator of room r, placed with its top-left cell at (curX,
// curY): the emitter on layer 1 (path weight + 5000), a sink over every
// end cell with a floor picture, path weight + 10 at the first end, and for
// styles other than 1 the rotators of the route from the cell in front of
// the emitter to the first end (style 2 with strength 0.2, others 1).
void AddGenerators(Level& l, const Room& r, int curX, int curY, Grid& pathWeights);

// Rotators on layer 1 where the straightest cheap route from projectedStart
// to projectedEnd turns, each pointing to the route's next cell, and one on
// the route's first cell when the route has three cells or more.
Level& minimalRotations(Level& l, Point projectedStart, Point projectedEnd, const Grid& pathWeights, double strength);

}  // namespace structure
