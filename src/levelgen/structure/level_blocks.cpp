/*
 * Turns a room request into a list of room blocks, then shuffles it. requestedBlocks puts type 1
 * at slot 0 and type 2 at slot 1, fills the other slots in map order and drops slots left empty;
 * shuffleBlocks never moves slot 0.
 */
#include "structure/level_blocks.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "structure/catalogue.h"
#include "zarn/dlog/dlog.h"

namespace structure {

std::vector<RoomBlock> requestedBlocks(RoomRequest& desiredRooms, int sizeR, int climate,
                                       zarn::rng::Source& source) {
    if (sizeR == 0) sizeR = 5;
    int sum = 0;
    for (const auto& [type, count] : desiredRooms) sum += std::max(count, 0);
    if (sum != sizeR) zarn::dlog::Info("Mismatch in number of rooms requested and the number given.", sum, sizeR);

    // At least two slots, so positions 0 and 1 exist for the type-1 and type-2 rooms even when the
    // counts sum to less.
    std::vector<RoomBlock> blocks(static_cast<std::size_t>(std::max(sum, 2)));
    std::vector<bool> filled(blocks.size(), false);
    std::size_t next = 0;
    const auto place = [&](std::size_t at, RoomBlock block) {
        if (at >= blocks.size()) {
            blocks.resize(at + 1);
            filled.resize(at + 1, false);
        }
        blocks[at] = std::move(block);
        filled[at] = true;
    };
    const auto nextFree = [&] {
        while (next < filled.size() && filled[next]) ++next;
        return next;
    };

    if (const auto it = desiredRooms.find(1); it != desiredRooms.end()) {
        place(0, GetRoomOfType(1, climate, source));
        // Zeroing the count keeps the loop below from adding this type again; the caller's request
        // changes too.
        it->second = 0;
    }
    if (const auto it = desiredRooms.find(2); it != desiredRooms.end() && it->second != 0) {
        place(1, GetRoomOfType(2, climate, source));
        it->second = 0;
    }
    // The request is an ordered map, so one seed gives one level.
    for (const auto& [type, count] : desiredRooms) {
        for (int j = 0; j < count;) {
            RoomBlock block = GetLevelChunks(type, climate, source);
            // A group of rooms counts as its rooms; a block of one room of
            // these types has no chunks and still counts as one.
            const int rooms = type >= 4 && type <= 9 ? std::max<int>(1, static_cast<int>(block.chunks.size())) : 1;
            place(nextFree(), std::move(block));
            // j can pass count: a type-5 request of 3 met by two blocks of 2 chunks each yields 4
            // rooms.
            j += rooms;
        }
    }
    // Positions held for rooms that a group already brought.
    std::vector<RoomBlock> kept;
    kept.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (filled[i]) kept.push_back(std::move(blocks[i]));
    }
    return kept;
}

void shuffleBlocks(std::vector<RoomBlock>& blocks, zarn::rng::Source& source) {
    const std::size_t n = blocks.size();
    // Slots 0 and 1 stay put here: each slot k, from the last down to 3, swaps with a drawn j of
    // at least 2.
    for (std::size_t k = n > 0 ? n - 1 : 0; k >= 3 && k < n; --k) {
        const std::size_t j = 2 + static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(k) - 2));
        zarn::dlog::Verb("J is ", j);
        std::swap(blocks[k], blocks[j]);
    }
    // The block at slot 1 goes last and the last block takes slot 1; with three blocks, this swap
    // is the only change.
    if (n > 1) std::swap(blocks[1], blocks[n - 1]);
}

}  // namespace structure
