#pragma once

#include "structure/room.h"
#include "zarn/rng/rng.h"

// Rooms that are mostly about what stands in them.
namespace structure {

// A supply closet, tall (8 x 14) or wide (14 x 8), with crates in one half.
Room getSupplyCloset(zarn::rng::Source& source);
// A 20 x 12 hall with one block of crates or four shelves.
Room getWarehouse(zarn::rng::Source& source);
// An 8 x 8 room holding a terminal.
Room getTerminalRoom(zarn::rng::Source& source);
// Random floor of 7 to 15 cells a side with two to four exits and crates.
Room getRandNormalRoom(zarn::rng::Source& source);
// Random floor of 6 to 18 by 5 to 17 cells with two to five exits and both
// kinds of crates.
Room getRandLargeRoom(zarn::rng::Source& source);

}  // namespace structure
