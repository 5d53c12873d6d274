/*
 * Builds rooms whose floor is made from rectangles, quadrants, a cut hole or a prepared layout.
 * Each builder then picks exits from fixed candidate spans, walls the room through walledRoom or
 * singlePatrolRoom, and sets patrol nodes and weight. All sizes and counts are drawn from the
 * shared source, so the order of draws in a builder decides which layout a given seed gives.
 */
#include "structure/shaped_rooms.h"

#include <utility>
#include <vector>

#include "structure/exits.h"
#include "structure/floors.h"
#include "structure/room_making.h"
#include "structure/room_patrol.h"
#include "structure/templates.h"
#include "zarn/dlog/dlog.h"

namespace structure {

Room getTRoom(zarn::rng::Source& source) {
    const int a = rnd(source, 2);
    const int c = rnd(source, 3);
    // a is 0 or 1 and c is 0 to 2, so the room is 14 or 18 wide and 12 to 14 high.
    const int w = 14 + 4 * a;
    const int h = 12 + c;
    Tiles tiles = emptyTiles(w, h);
    const int d = rnd(source, 2);
    addFloorRectangle(tiles, 2, 0, w, 4);
    // The side-exit columns x0 - 1 and x0 + 4 + 2d fall just outside a stem 4 + 2d wide; with a =
    // 0 and d = 1, x0 = 4 and the side exits are at columns 3 and 10.
    const int x0 = (10 + 4 * a - 2 * d) / 2;
    addFloorRectangle(tiles, x0, 3, 4 + 2 * d, 11 + c);

    std::vector<Rect> ends = {{w - 2, 1, w - 2, 2}, {1, 1, 1, 2}, {w / 2 - 1, h - 2, w / 2, h - 2}};
    // All three end spans are passed with a count of 3, while the stem sides get a count of 0 or
    // 1.
    ends = shuffleExits(ends, 3, source);
    std::vector<Rect> sides = {{x0 - 1, 5, x0 - 1, 5}, {x0 + 4 + 2 * d, 5, x0 + 4 + 2 * d, 5}};
    const int sideCount = rnd(source, 2);
    std::vector<Rect> exits = shuffleExits(sides, sideCount, source);
    // Side exits come first in the list, end exits after them.
    exits.insert(exits.end(), ends.begin(), ends.end());

    Room room = walledRoom(std::move(tiles), std::move(exits));
    room.PathNodes = {{w / 2, h / 2}};
    appendNodes(room.PathNodes, getPatrolNodes(room.Tiles, 0.07, source));
    // Weight grows with width: 21 for w = 14 and 27 for w = 18.
    room.PatrolWeight = 3 * w / 2;
    return room;
}

Room getLRoom(zarn::rng::Source& source) {
    // size is 10, 12, 14 or 16, always even, so c = size / 2 splits the square into equal
    // quadrants.
    const int size = 10 + 2 * rnd(source, 4);
    Tiles tiles = emptyTiles(size, size);
    const int missSide = rnd(source, 4);
    zarn::dlog::Info("MissSide = ", missSide);
    const int c = size / 2;
    for (int q = 0; q < 4; ++q) {
        if (q == missSide) continue;
        // Quadrant q starts at (q % 2 * c, q / 2 * c): q = 0 at (0, 0), 1 at (c, 0), 2 at (0, c)
        // and 3 at (c, c).
        addFloorRectangle(tiles, (q % 2) * c, (q / 2) * c, (q % 2 + 1) * c, (q / 2 + 1) * c);
        zarn::dlog::Info("sizes", q % 2, "and", q / 2);
    }

    const int ms = missSide;
    // Worked case, missSide 0 and size 10: x0 = 0, y0 = 5, f = 5, g = 0. That gives exits on
    // column 0 at rows 6-7 and on row 0 at columns 6-7, the outer ends of the two arms.
    const int x0 = (ms % 2) * (size - 2);
    const int y0 = (size - 5) * ((3 - ms) / 2);
    const int f = (size - 5) * (1 - ms % 2);
    const int g = (size - 2) * (ms / 2);
    std::vector<Rect> exits = {{x0, y0 + 1, x0, y0 + 2}, {f + 1, g, f + 2, g}};
    // A third exit with odds 1/2; for missSide 0 and size 10 it is the single cell at column 6,
    // row 8.
    if (source.Intn(2) > 0) {
        const int y = (size - 2) * (1 - ms / 2);
        exits.push_back({f + 1, y, f + 1, y});
    }

    Room room = walledRoom(std::move(tiles), std::move(exits));
    room.PathNodes = getPatrolNotWall(room.Tiles, 0.07, source);
    // 15, 18, 21 or 24 for the four sizes.
    room.PatrolWeight = 3 * size / 2;
    return room;
}

Room getCenterless(zarn::rng::Source& source) {
    const int a = rnd(source, 3);
    const int w = 20 + a;
    // w is 20 to 22; the candidates are the two middle cells of each edge, and 2 to 4 of them are
    // kept.
    std::vector<Rect> sides = {{w / 2 - 1, 0, w / 2, 0},
                               {w / 2 - 1, w - 1, w / 2, w - 1},
                               {0, w / 2 - 1, 0, w / 2},
                               {w - 1, w / 2 - 1, w - 1, w / 2}};
    const int keep = rnd(source, 3) + 2;
    Room room = singlePatrolRoom(w, w, shuffleExits(sides, keep, source));
    // The hole is cut after the walls and exits are set.
    removeFloorShaped(room.Tiles, 4, 4, 12 + a, source);
    // The middle is the hole, so the nodes keep to the floor around it.
    room.PathNodes = getPatrolNotWall(room.Tiles, 0.05, source);
    return room;
}

Room getOpenRoom(zarn::rng::Source& source) {
    std::vector<Rect> sides = {{7, 15, 8, 15}, {0, 7, 0, 8}, {15, 7, 15, 8}, {7, 0, 8, 0}};
    // Keeps 3 or 4 of the four edge-middle spans.
    const int keep = rnd(source, 2) + 3;
    Room room = walledRoom(approxCircle(16, 16), shuffleExits(sides, keep, source));
    room.PathNodes = {{8, 8}};
    appendNodes(room.PathNodes, getPatrolNotWall(room.Tiles, 0.05, source));
    // 16 doodads of kind 1 over the inside of the circle.
    room.DoodadRects = {{{1, 1, 15, 15}, 16, 1, false}};
    return room;
}

Room getWindingRoom(zarn::rng::Source& source) {
    std::vector<Rect> exits = {{1, 0, 2, 0}, {13, 0, 14, 0}};
    std::vector<Rect> extra = {{3, 15, 3, 15}, {10, 0, 10, 0}};
    // One more exit with odds 2/6.
    const int keep = (rnd(source, 6) - 1) / 3;
    const std::vector<Rect> kept = shuffleExits(extra, keep, source);
    exits.insert(exits.end(), kept.begin(), kept.end());
    Room room = walledRoom(winding(16, 16), std::move(exits));
    // Fixed nodes and no draws, since the winding layout is the same every time.
    room.PathNodes = {{2, 2}, {13, 13}, {10, 2}, {5, 13}};
    return room;
}

Room getParallelRoom(zarn::rng::Source& source) {
    const bool horizontal = source.Intn(2) == 1;
    Room room = horizontal
                    ? walledRoom(horizontalParallel(16, 16), {{0, 2, 0, 3}, {15, 2, 15, 3}, {0, 13, 0, 14}, {15, 13, 15, 14}})
                    : walledRoom(verticalParallel(16, 16), {{2, 0, 3, 0}, {2, 15, 3, 15}, {13, 0, 14, 0}, {13, 15, 14, 15}});
    room.PathNodes = {{2, 2}, {2, 13}, {13, 13}, {13, 2}, {5, 5}, {10, 10}};
    // 0 to 9 doodads of kind 1.
    room.DoodadRects = {{{1, 1, 15, 15}, rnd(source, 10), 1, false}};
    return room;
}

Room getProvingFloor(zarn::rng::Source& source) {
    Tiles tiles = emptyTiles(20, 20);
    addFloorRectangle(tiles, 1, 1, 20, 2);
    addFloorRectangle(tiles, 1, 16, 20, 2);
    addFloorRectangle(tiles, 1, 1, 2, 20);
    addFloorRectangle(tiles, 16, 1, 2, 20);
    addFloorRectangle(tiles, 8, 1, 2, 20);
    addFloorRectangle(tiles, 1, 8, 20, 2);
    addFloorRectangle(tiles, 6, 6, 7, 7);
    Room room = walledRoom(std::move(tiles), {{2, 0, 3, 0}, {16, 0, 17, 0}, {2, 18, 3, 18}, {16, 18, 17, 18}});
    room.PathNodes = {{10, 10}};
    appendNodes(room.PathNodes, getPatrolNodes(room.Tiles, 0.07, source));
    // A fixed weight, with no dependence on size.
    room.PatrolWeight = 30;
    return room;
}

}  // namespace structure
