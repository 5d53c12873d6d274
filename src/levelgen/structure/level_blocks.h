#pragma once

#include <vector>

#include "structure/level_requests.h"
#include "structure/room_block.h"
#include "zarn/rng/rng.h"

// The first steps of generating a level: the request's rooms as blocks, in
// the order separation lays them out.
namespace structure {

// A block per requested room: the entrance first (when the request has type
// 1), the exit second (type 2 with a count), then the other types in
// ascending order. It consumes the request: the counts of 1 and 2 become 0.
// A sizeR of 0 stands for 5; a sum of counts that differs is logged and the
// counts win. A block of types 4 to 9 may group several rooms and counts as
// that many (at least one); blocks left over by such groups are dropped.
std::vector<RoomBlock> requestedBlocks(RoomRequest& desiredRooms, int sizeR, int climate, zarn::rng::Source& source);

// Shuffles every block from the third on among themselves, then puts the
// exit (block 1) last and the block that was last in its place.
void shuffleBlocks(std::vector<RoomBlock>& blocks, zarn::rng::Source& source);

}  // namespace structure
