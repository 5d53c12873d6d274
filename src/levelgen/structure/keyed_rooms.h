#pragma once

#include "structure/room.h"
#include "zarn/rng/rng.h"

// Small rooms that hold items, keycard encoders or locked doors.
namespace structure {

// A 7 x 7 goody room with its one exit on a side: 0 top, 1 bottom, 2 left,
// 3 right (another side warns and takes the top). It holds a required and
// an optional item, is locked with a random keycard (or none) and is kept
// free of the level's doodads.
Room goodyBase(int exitSide, zarn::rng::Source& source);
// A goody room with its exit on a random side.
Room getGoodyRoom(zarn::rng::Source& source);
// A 5 x 5 locked closet packed with crates around an optional item.
Room getGoodyClosetRoom(zarn::rng::Source& source);
// A room with a keycard-encoder spot on its top wall.
Room getEncoderRoom(zarn::rng::Source& source);
// A 9 x 7 room with three encoder spots on its top wall.
Room getEncoderSquare(zarn::rng::Source& source);
// A 9 x 7 locked room between two side exits, with an optional item.
Room getLockedDoubleLink(zarn::rng::Source& source);
// A plain 9 x 9 room with two exits.
Room getPlacementRoom(zarn::rng::Source& source);

}  // namespace structure
