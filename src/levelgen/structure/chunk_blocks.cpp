/*
 * Builds the multi-room chunks that GetLevelChunks dispatches for types 37 to 40. Each builder
 * makes its rooms in a fixed order, either wrapping room builders with blockOf or taking blocks
 * from GetRoomOfType. It then passes them, with an explosion mechanic, to chunk, which stores both
 * in one RoomBlock.
 */
#include "structure/chunk_blocks.h"

#include <utility>
#include <vector>

#include "structure/catalogue.h"
#include "structure/keyed_rooms.h"
#include "structure/mechanics.h"

namespace structure {

namespace {

// Only chunks and explosionMechanic are set; the block's other fields stay default.
RoomBlock chunk(std::vector<RoomBlock> blocks, ExplosionMechanic mechanic) {
    RoomBlock block;
    block.chunks = std::move(blocks);
    block.explosionMechanic = std::move(mechanic);
    return block;
}

}  // namespace

// Climate is unused; the six goody bases alternate side 0 and 1, starting with 0.
RoomBlock getGoodyBlock(int, zarn::rng::Source& source) {
    std::vector<RoomBlock> rooms;
    for (int side : {0, 1, 0, 1, 0, 1}) rooms.push_back(blockOf(goodyBase(side, source)));
    return chunk(std::move(rooms), hallwayExplosion(3, 4));
}

// Goes through GetRoomOfType, so each room takes an extra r from source; 16 and 24 are the goody
// closet and oiled trough builders.
RoomBlock getTroughGoody(int climate, zarn::rng::Source& source) {
    std::vector<RoomBlock> rooms;
    rooms.push_back(GetRoomOfType(16, climate, source));
    rooms.push_back(GetRoomOfType(24, climate, source));
    return chunk(std::move(rooms), explodeRoomsDirection(0, -1, 2));
}

// Same mechanic as getTroughGoody, with the parallel room (type 22) in place of the trough.
RoomBlock getStorageBlock(int climate, zarn::rng::Source& source) {
    std::vector<RoomBlock> rooms;
    rooms.push_back(GetRoomOfType(16, climate, source));
    rooms.push_back(GetRoomOfType(22, climate, source));
    return chunk(std::move(rooms), explodeRoomsDirection(0, -1, 2));
}

// Climate is unused; the builders are called directly, so no r is drawn for these rooms.
RoomBlock encodedBlock(int, zarn::rng::Source& source) {
    std::vector<RoomBlock> rooms;
    rooms.push_back(blockOf(getEncoderSquare(source)));
    rooms.push_back(blockOf(getLockedDoubleLink(source)));
    return chunk(std::move(rooms), explodeRoomsDirection(1, 0, 4));
}

}  // namespace structure
