#pragma once

#include "structure/room_block.h"

// The fixed ways in which a chunk lays out its rooms, instead of pushing
// them apart at random.
namespace structure {

// A line of chunks, each placed beside the one before: xdir 1 to its right,
// -1 to its left, 0 in the same column; ydir -1 below it, 1 above it, 0 in
// the same row; `padding` free cells between them. The first chunk is moved
// by (xOff, yOff).
ExplosionMechanic explodeRoomDirectOffset(int xdir, int ydir, int padding, int xOff, int yOff);
// The same without the offset.
ExplosionMechanic explodeRoomsDirection(int xdir, int ydir, int padding);

// A hallway of pairs: every odd chunk goes above the one before it with
// `ypadding` free rows between them; every even chunk starts `xpadding`
// cells right of the farther right edge of the pair before.
ExplosionMechanic hallwayExplosion(int xpadding, int ypadding);

}  // namespace structure
