/*
 * Puts all blocks under one root block, lets the root separate them, and returns its rooms with a
 * level size that adds a fixed margin.
 */
#include "structure/separation.h"

#include <utility>

#include "structure/mechanics.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Free cells right of and below the rooms.
constexpr int levelMargin = 24;

}  // namespace

SeparatedRooms SeparateRoomBlocks(std::vector<RoomBlock> roomChunks, int difficulty, zarn::rng::Source& source) {
    zarn::dlog::Info("--------- Exploding RoomBlocks Outwards ---------");
    if (roomChunks.empty()) {
        zarn::dlog::Warn("No room blocks to separate");
        // With no blocks the level is only the margin, 24 by 24.
        return {{}, levelMargin, levelMargin};
    }
    RoomBlock root;
    root.chunks = std::move(roomChunks);
    // Difficulty 0 sets a fixed directional explosion; any other difficulty keeps the root's
    // default mechanic.
    if (difficulty == 0) {
        zarn::dlog::Info("Tutorial exploding");
        root.explosionMechanic = explodeRoomsDirection(1, 0, 3);
    }
    root.separateRoomBlock(source);
    // The margin is added to the root's final width and height only.
    SeparatedRooms result{root.getRooms(), root.Width + levelMargin, root.Height + levelMargin};
    zarn::dlog::Info("Size rooms ", result.rooms.size(), root.NumberRooms);
    return result;
}

}  // namespace structure
