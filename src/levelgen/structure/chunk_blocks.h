#pragma once

#include "structure/room_block.h"
#include "zarn/rng/rng.h"

// Groups of rooms that stay together when rooms are spread apart, each with
// its own layout.
namespace structure {

// Chunk 37: six goody rooms as a hallway of pairs, exits facing each other.
RoomBlock getGoodyBlock(int climate, zarn::rng::Source& source);
// Chunk 38: a goody closet above an oiled trough.
RoomBlock getTroughGoody(int climate, zarn::rng::Source& source);
// Chunk 39: a goody closet above a parallel room.
RoomBlock getStorageBlock(int climate, zarn::rng::Source& source);
// Chunk 40: an encoder square beside a locked double link.
RoomBlock encodedBlock(int climate, zarn::rng::Source& source);

}  // namespace structure
