#pragma once

#include <vector>

#include "structure/grid.h"
#include "structure/level.h"
#include "structure/room.h"

// The walls that will close each room once the wall pass runs: the cells a
// corridor must never open, or the room could be walked into past its doors.
//
//   const Grid closed = roomWalls(level, rooms);
//   if (closed[x][y]) ...   // no corridor floor here
namespace structure {

// A grid in the level's shape, 1 on every cell of a room's rectangle that
// is neither an exit nor laid by its template, and that touches (of its
// eight neighbours) a cell the template lays other than an exit: the room's
// walls. The cell straight out from an exit (the room on the exit's far
// side) is left out when no such cell lies beside it: an exit inside its
// room's rectangle is reached only through it.
Grid roomWalls(const Level& level, const std::vector<Room>& rooms);

}  // namespace structure
