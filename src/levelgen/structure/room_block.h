#pragma once

#include <functional>
#include <vector>

#include "structure/room.h"
#include "zarn/rng/rng.h"

namespace structure {

struct RoomBlock;

// How the chunks of a block are spread apart; none means random pushes.
using ExplosionMechanic = std::function<void(RoomBlock&)>;

// A room, or a group of rooms that stay together, while rooms are spread
// apart. A single room travels as a block holding the room; a chunk holds one
// block per room and its own way of spreading them. Positions are in cells,
// relative to the parent block.
struct RoomBlock {
    int X = 0;
    int Y = 0;
    // Set by separation: the room's size, or the extent of the spread chunks.
    int Width = 0;
    int Height = 0;
    // Set by separation: 1 for a single room, else the sum over the chunks.
    int NumberRooms = 0;
    std::vector<RoomBlock> chunks;
    structure::Room room;
    ExplosionMechanic explosionMechanic;
    // Carried for later stages; separation does not read them.
    bool connect = false;
    int seperate = 0;

    // A block without chunks or cells: what a request for an unknown room
    // type gives.
    bool isEmpty() const;

    // Spreads this block's chunks, bottom-up, and sets its size and room
    // count.
    void separateRoomBlock(zarn::rng::Source& source);
    // The rooms of this block in chunk order, each moved by the offsets of
    // its blocks up to and including this one.
    std::vector<Room> getRooms() const;
    // The default mechanic: random pushes until no two chunks touch. When the
    // pushes have not settled after a generous number of passes, the chunks
    // are laid out in rows instead, which always ends.
    void explodeRoomBlockChunks(zarn::rng::Source& source);
    // Moves the chunks so that they keep at least 6 cells from the block's
    // left and top edges, and sets the block's size to their extent.
    void coalesceRoomBlockAsRect();
};

// The block in which a single room travels.
RoomBlock blockOf(Room room);

// Whether two blocks, each grown by pad cells to the right and below, meet
// or overlap; equal edges touch.
bool touchingBlocks(const RoomBlock& a, const RoomBlock& b, int pad);

}  // namespace structure
