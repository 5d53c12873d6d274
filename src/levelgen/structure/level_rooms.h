#pragma once

#include "structure/room.h"
#include "zarn/rng/rng.h"

// The rooms where a level begins and ends, and the level-select hub.
namespace structure {

// Where the player starts: 9 to 12 by 7 to 10 cells, two exits on the top
// and bottom walls, kept free of the level's doodads.
Room getEntranceRoom(zarn::rng::Source& source);
// The start of a boss level: 14 x 30 with six side exits and a wall screen,
// over 12 rows of blocked cells that keep corridors from passing below.
Room getBossScreenRoom(zarn::rng::Source& source);
// The level's exit: 9 to 13 by 8 to 11 cells, two exits on the bottom wall,
// a required and an optional item spot.
Room getExitRoom(zarn::rng::Source& source);
// The level-select hub: 24 x 15 without exits.
Room GetLevelSelect();

}  // namespace structure
