#pragma once

#include "structure/room.h"
#include "zarn/rng/rng.h"

// Rooms whose character is the shape of their floor.
namespace structure {

// A bar across the top on a stem down the middle: three end exits, up to
// two more beside the stem.
Room getTRoom(zarn::rng::Source& source);
// Three quadrants of a square, with exits at the outer ends of the L.
Room getLRoom(zarn::rng::Source& source);
// A square with a hole in the middle (a square or a plus).
Room getCenterless(zarn::rng::Source& source);
// A square with its corners cut on diagonals, scattered with crates.
Room getOpenRoom(zarn::rng::Source& source);
// A serpentine through double walls.
Room getWindingRoom(zarn::rng::Source& source);
// Double walls every four columns, or every four rows.
Room getParallelRoom(zarn::rng::Source& source);
// A ring, a cross and a centre block of floor.
Room getProvingFloor(zarn::rng::Source& source);

}  // namespace structure
