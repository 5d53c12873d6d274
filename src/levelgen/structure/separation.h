#pragma once

#include <vector>

#include "structure/room.h"
#include "structure/room_block.h"
#include "zarn/rng/rng.h"

namespace structure {

// The rooms of a level with their cells' offsets in the level, and the
// level's size in cells.
struct SeparatedRooms {
    std::vector<Room> rooms;
    int width = 0;
    int height = 0;
};

// Spreads the blocks of a level apart, all starting at (0, 0): bottom-up
// through the chunks, then the blocks themselves, in one row on the first
// level of a run (difficulty 0) and by random pushes otherwise. The rooms
// come in block order, each chunk's rooms in chunk order; the level keeps
// at least 6 free cells left of and above the rooms and 24 right of and
// below them.
SeparatedRooms SeparateRoomBlocks(std::vector<RoomBlock> roomChunks, int difficulty, zarn::rng::Source& source);

}  // namespace structure
