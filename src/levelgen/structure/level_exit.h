#pragma once

#include <map>

#include "structure/room.h"
#include "zarn/rng/rng.h"

// The exit room of a level: the box that ends the level when the player
// walks into it, the row of exit doors drawn along its top and its lock.
namespace structure {

// The sheet of exit doors (32 x 64 frames: 0 the middle pair, 1 the others).
inline constexpr const char* ExitDoorSheet = "32x64\\enddoors.png";

// Encoder doodad index (keycard + 7) to how it is needed: 1 by a locked
// room, 2 by the exit's lock.
using EncodersNeeded = std::map<int, int>;
inline constexpr int EncoderForRoom = 1;
inline constexpr int EncoderForExit = 2;

// For the exit room r at (rx, ry): adds the level-end box (label 1) over the
// top third of its upper half, draws the door row two cells above it, locks
// the room with a random keycard and records that the lock needs encoders.
void placeExitRoom(Room& r, int rx, int ry, EncodersNeeded& encoders, zarn::rng::Source& source);

// For any other room: a lock the player's keycard does not open needs its
// encoder, unless the exit already asks for it.
void noteRoomLock(const Room& r, int playerKeycard, EncodersNeeded& encoders);

}  // namespace structure
