/*
 * Builds the small room templates that hold items, keycard encoder spots or locked doors. Each
 * starts from singlePatrolRoom or topOpenRoom with fixed sizes and exits, then sets its path node
 * and doodad spots; the locked kinds then draw Lock from source and, last, fill with wall
 * placeholders.
 */
#include "structure/keyed_rooms.h"

#include <array>
#include <vector>

#include "structure/exits.h"
#include "structure/reserve.h"
#include "structure/room_making.h"
#include "structure/templates.h"
#include "zarn/dlog/dlog.h"

namespace structure {

Room goodyBase(int exitSide, zarn::rng::Source& source) {
    // The exit rectangle for each side of the 7 x 7 room, indexed 0 top (y 0), 1 bottom (y 6), 2
    // left (x 0), 3 right (x 6).
    static constexpr std::array<Rect, 4> sides = {{{2, 0, 3, 0}, {2, 6, 3, 6}, {0, 2, 0, 3}, {6, 2, 6, 3}}};
    if (exitSide < 0 || exitSide >= static_cast<int>(sides.size())) {
        zarn::dlog::Warn("Goody room exit side out of range, using the top:", exitSide);
        exitSide = 0;
    }
    const Rect e = sides[static_cast<std::size_t>(exitSide)];
    Room room = singlePatrolRoom(7, 7, {e});
    // The node shifts toward the exit: top gives ((2+7)/4, (0+7)/4) = (2, 1), bottom (2, 3), left
    // (1, 2), right (3, 2).
    room.PathNodes = {{(e.minX + 7) / 4, (e.minY + 7) / 4}};
    room.DoodadPoints = {{3, {{1, 3}}}, {4, {{5, 3}}}};
    // A Lock of 0 leaves the room open; unlockUnreachableRooms treats Lock <= 0 as no lock.
    room.Lock = rnd(source, 5);
    fillWithPlaceholders(room, WallPlaceholder, true);
    return room;
}

Room getGoodyRoom(zarn::rng::Source& source) {
    const int side = rnd(source, 4);
    return goodyBase(side, source);
}

Room getGoodyClosetRoom(zarn::rng::Source& source) {
    Room room = singlePatrolRoom(5, 5, {{2, 4, 3, 4}});
    room.PathNodes = {{2, 3}};
    room.DoodadRects = {{{2, 2, 3, 3}, 12, 0, false}};
    room.DoodadPoints = {{4, {{2, 1}}}};
    room.Lock = rnd(source, 5);
    fillWithPlaceholders(room, WallPlaceholder, true);
    return room;
}

Room getEncoderRoom(zarn::rng::Source& source) {
    std::vector<Rect> exits = {{9, 5, 10, 5}, {2, 5, 3, 5}};
    shuffleExits(exits, 2, source);
    std::vector<Rect> sides = {{1, 3, 1, 3}, {12, 3, 12, 3}};
    const int keep = rnd(source, 3);
    const std::vector<Rect> kept = shuffleExits(sides, keep, source);
    // The drawn side exits go after the row-5 exits; with {9, 5, 10, 5} first, the node below is
    // ((9+13)/4, (5+7)/4) = (5, 3).
    exits.insert(exits.end(), kept.begin(), kept.end());

    Room room = topOpenRoom(13, 7, exits);
    const Rect& e = exits.front();
    room.PathNodes = {{(e.minX + 13) / 4, (e.minY + 7) / 4}};
    room.DoodadPoints = {{0, {{6, 0}}}};
    return room;
}

Room getEncoderSquare(zarn::rng::Source&) {
    Room room = singlePatrolRoom(9, 7, {{0, 3, 0, 4}, {8, 3, 8, 4}});
    // (2, 2), the same formula applied to the left exit's corner (0, 3).
    room.PathNodes = {{(0 + 9) / 4, (3 + 7) / 4}};
    room.DoodadPoints = {{0, {{3, 0}, {4, 0}, {5, 0}}}};
    return room;
}

Room getLockedDoubleLink(zarn::rng::Source& source) {
    Room room = singlePatrolRoom(9, 7, {{0, 3, 0, 4}, {8, 3, 8, 4}});
    room.PathNodes = {{2, 5}};
    room.DoodadPoints = {{4, {{4, 1}}}};
    room.DoodadRects = {{{2, 2, 7, 5}, 31, 0, false}};
    room.Lock = rnd(source, 5);
    fillWithPlaceholders(room, WallPlaceholder, true);
    return room;
}

Room getPlacementRoom(zarn::rng::Source&) { return singlePatrolRoom(9, 9, {{3, 8, 4, 8}, {0, 3, 0, 4}}); }

}  // namespace structure
