#pragma once

#include <vector>

#include "structure/grid.h"
#include "structure/level.h"
#include "structure/point.h"
#include "structure/room.h"

// Where the player can get in a level once its corridors are laid, holding
// one keycard at a time: a door with a lock lets through only its keycard,
// and using an encoder swaps the keycard held for the encoder's.
//
//   const Grid reach = keycardReach(level, start, playerKeycard);
//   if (!roomReached(reach, room)) ...
namespace structure {

// 1 on every cell the player can stand on, holding some keycard, setting
// out from start with playerKeycard (0: none). The cells stood on are the
// layer-0 tiles other than walls; doodads do not block (crates can be shot
// away). An encoder, hanging on the wall over the cell above, is used from
// the floor cell two rows below it.
Grid keycardReach(const Level& level, Point start, int playerKeycard);

// Whether the player gets into the room: one of its own cells reached.
bool roomReached(const Grid& reach, const Room& room);

// Unlocks, one room at a time, the locked rooms the player never gets into
// with one keycard at a time (say, their keycard's encoders lie behind
// another lock, or inside them), until no more helps: a room other than the
// exit whose door the player walks up to loses its own lock. The exit keeps
// its lock as long as some other locked room, once opened, lets the player
// reach it (that room is unlocked instead), and loses it only when none
// does. Each unlock is logged at INFO.
void unlockUnreachableRooms(Level& level, std::vector<Room>& rooms, Point start, int playerKeycard);

}  // namespace structure
