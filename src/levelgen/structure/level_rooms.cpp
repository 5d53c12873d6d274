/*
 * Builds the special rooms by hand: the entrance, the boss-level start, the exit and the hub. Each
 * room picks its size from the source (the boss room and hub are fixed), lists its candidate exits
 * and sets the flags later steps read, such as LevelStart and LevelEnd. Crate placeholders fill
 * the first three rooms.
 */
#include "structure/level_rooms.h"

#include <utility>
#include <vector>

#include "structure/exits.h"
#include "structure/floors.h"
#include "structure/reserve.h"
#include "structure/room_making.h"
#include "structure/templates.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Doodad kinds.
constexpr int crate = 0;
constexpr int wallScreen = 4;

}  // namespace

Room getEntranceRoom(zarn::rng::Source& source) {
    const int w = 9 + rnd(source, 4);
    const int h = 7 + rnd(source, 4);
    // Four two-cell door spans: one near each end of the top wall and one near each end of the
    // bottom wall. shuffleExits with 2 works on these spans, and its result is what the room is
    // built with. For example, w 9 puts the top spans at columns 2-3 and 5-6.
    std::vector<Rect> doors = {{2, 0, 3, 0}, {w - 4, 0, w - 3, 0}, {2, h - 1, 3, h - 1}, {w - 4, h - 1, w - 3, h - 1}};
    Room room = singlePatrolRoom(w, h, shuffleExits(doors, 2, source));
    room.PatrolWeight = 0;
    room.LevelStart = true;
    fillWithPlaceholders(room, crate, false);
    zarn::dlog::Info("Entrance Length", w);
    return room;
}

Room getBossScreenRoom(zarn::rng::Source&) {
    // Six two-row side exits, paired left (column 0) and right (column 13) at rows 1-2, 5-6 and
    // 9-10.
    std::vector<Rect> exits = {{0, 1, 0, 2}, {13, 1, 13, 2}, {0, 5, 0, 6}, {13, 5, 13, 6}, {0, 9, 0, 10}, {13, 9, 13, 10}};
    RectangleRoom plain = defaultRectangleRoom(14, 30, exits);
    removeFloorRectangle(plain.tiles, 4, 1, 6, 1);
    addBoundaryWeights(plain.tiles, 1, 4);
    addBoundaryWeights(plain.tiles, 6, 8);

    Room room;
    room.Tiles = std::move(plain.tiles);
    room.Exit = std::move(exits);
    room.PathNodes = std::move(plain.nodes);
    room.LevelStart = true;
    room.DoodadRects = {{{5, 1, 6, 2}, 1, wallScreen, true}};
    // Over the blocked rows too: the room's whole grid is kept free.
    fillWithPlaceholders(room, crate, false);
    return room;
}

Room getExitRoom(zarn::rng::Source& source) {
    const int w = 9 + rnd(source, 5);
    const int h = 8 + rnd(source, 4);
    // Both candidate exits lie on the bottom wall, near its two ends.
    std::vector<Rect> doors = {{2, h - 1, 3, h - 1}, {w - 4, h - 1, w - 3, h - 1}};
    shuffleExits(doors, 2, source);
    Room room = singlePatrolRoom(w, h, doors);
    room.LevelEnd = true;
    fillWithPlaceholders(room, crate, false);
    reserveUpperWalls(room);
    // Spot kinds 3 and 4 are the required and optional item spots, a quarter and three quarters
    // across, four rows above the bottom. For example, w 9 puts them at columns 2 and 6.
    room.DoodadPoints = {{3, {{w / 4, h - 4}}}, {4, {{3 * w / 4, h - 4}}}};
    return room;
}

Room GetLevelSelect() {
    Room room = baseTiledRoom(24, 15, {});
    // The hub's only path node, since it has no exits to connect.
    room.PathNodes = {{8, 8}};
    return room;
}

}  // namespace structure
