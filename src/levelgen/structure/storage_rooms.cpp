/*
 * Builds storage-style rooms. Each builder draws sizes, exit counts and layout choices from the
 * source, leaves floor shape and walls to the shared templates, and describes its contents as
 * doodad rectangles of crate or terminal kinds.
 */
#include "structure/storage_rooms.h"

#include <vector>

#include "structure/exits.h"
#include "structure/floors.h"
#include "structure/room_making.h"
#include "structure/templates.h"

namespace structure {

namespace {

// Doodad kinds.
constexpr int crate = 0;
constexpr int secondCrate = 1;
constexpr int terminal = 3;

}  // namespace

Room getSupplyCloset(zarn::rng::Source& source) {
    // A coin flip picks the tall or the wide closet.
    if (source.Intn(2) == 1) return supplyCloset(8, 14, crate, source);
    return supplyCloset(14, 8, crate, source);
}

Room getWarehouse(zarn::rng::Source& source) {
    std::vector<Rect> sides = {{9, 0, 10, 0}, {9, 11, 10, 11}, {0, 5, 0, 6}, {19, 5, 19, 6}};
    const int keep = rnd(source, 3) + 2;
    Room room = singlePatrolRoom(20, 12, shuffleExits(sides, keep, source));
    if (source.Intn(2) == 1) {
        // Either 240 crates in one block, or four shelf strips starting at x = 3, 7, 11 and 15
        // with 36 crates each.
        room.DoodadRects = {{{4, 4, 16, 8}, 240, crate, false}};
    } else {
        for (int i = 0; i <= 12; i += 4) room.DoodadRects.push_back({{i + 3, 2, i + 5, 10}, 36, crate, false});
    }
    return room;
}

Room getTerminalRoom(zarn::rng::Source& source) {
    std::vector<Rect> sides = {{5, 7, 6, 7}, {1, 0, 2, 0}, {5, 0, 6, 0}};
    // Keeps 2 of the 3 candidate spans.
    Room room = walledRoom(setAllFloors(8, 8), shuffleExits(sides, 2, source));
    room.PathNodes = {{5, 5}};
    room.PatrolWeight = 15;
    room.DoodadRects = {{{0, 0, 8, 8}, 1, terminal, false}};
    return room;
}

Room getRandNormalRoom(zarn::rng::Source& source) {
    // Each side is 7 to 15 cells; 2 to 4 exits of width 2 are taken from the grown floor.
    const int w = 7 + rnd(source, 9);
    const int h = 7 + rnd(source, 9);
    const int exits = rnd(source, 3) + 2;
    return doodadedRandRoom(w, h, {{2, exits}}, {crate}, source);
}

Room getRandLargeRoom(zarn::rng::Source& source) {
    // 6 to 18 wide, 5 to 17 high, and 2 to 5 exits.
    const int w = 6 + rnd(source, 13);
    const int h = 5 + rnd(source, 13);
    const int exits = rnd(source, 4) + 2;
    return doodadedRandRoom(w, h, {{2, exits}}, {crate, secondCrate}, source);
}

}  // namespace structure
