#include "structure/chemical_rooms.h"

#include <utility>
#include <vector>

#include "structure/exits.h"
#include "structure/room_making.h"
#include "structure/room_patrol.h"
#include "structure/templates.h"
#include "tile/ids.h"

namespace structure {

namespace {

// Doodad kinds.
constexpr int secondCrate = 1;
constexpr int distiller = 2;

// Stream styles: how strongly the rotators along the stream turn it
// (0 full strength, 2 a fifth of it).
constexpr int fullTurns = 0;
constexpr int softTurns = 2;

// The water font and the oil flow: a trapezoid `size` wide, two or three of
// its three exits, few patrol nodes away from the walls, crates in its upper
// part and streams running up from the bottom.
Room streamTrapezoid(int size, std::vector<Rect> sides, DoodadRectangle crates, std::vector<Generator> streams,
                     zarn::rng::Source& source) {
    const int keep = rnd(source, 3) + 2;
    Room room = bottomWideRoom(size, shuffleExits(sides, keep, source));
    room.PathNodes = getPatrolNotWall(room.Tiles, 0.005, source);
    room.DoodadRects = {crates};
    room.Generators = std::move(streams);
    return room;
}

}  // namespace

Room getDistillRoom(zarn::rng::Source& source) {
    std::vector<Rect> exits = {{0, 1, 0, 2}, {0, 15, 0, 16}, {33, 15, 33, 16}, {33, 1, 33, 2}};
    if (source.Intn(2) == 1) {
        exits.insert(exits.end(), {{30, 16, 31, 16}, {2, 16, 3, 16}, {2, 0, 3, 0}, {30, 0, 31, 0}});
    } else {
        // Rows 4 and 12 lie in the cut-outs: these exits keep only their
        // door marks.
        exits.insert(exits.end(), {{30, 12, 31, 12}, {2, 12, 3, 12}, {2, 4, 3, 4}, {30, 4, 31, 4}});
    }
    std::vector<Rect> middle = {{17, 0, 17, 0}, {17, 17, 17, 17}};
    const int keep = rnd(source, 2);
    const std::vector<Rect> kept = shuffleExits(middle, keep, source);
    exits.insert(exits.end(), kept.begin(), kept.end());

    Room room = constrainedCenterRoom(34, 18, exits);
    room.PathNodes = {{2, 2}, {17, 3}, {17, 15}, {31, 15}};
    room.Generators = {{tile::Water, softTurns, 0, {11, 9}, {{15, 9}}}, {tile::Sorvik, softTurns, 0, {17, 9}, {{20, 9}}}};
    room.DoodadRects = {{{15, 10, 16, 11}, 1, distiller, false},
                        {{20, 10, 21, 11}, 1, distiller, false},
                        {{1, 4, 33, 6}, 11, secondCrate, false},
                        {{1, 11, 33, 13}, 11, secondCrate, false}};
    return room;
}

Room getOiledTroughRoom(zarn::rng::Source&) {
    Room room = singlePatrolRoom(9, 9, {{2, 0, 3, 0}, {6, 8, 7, 8}, {0, 6, 0, 7}, {8, 4, 8, 4}});
    room.PathNodes = {{3, 4}, {7, 4}, {2, 7}};
    room.DoodadRects = {{{1, 1, 8, 5}, 13, secondCrate, false}};
    room.Generators = {{tile::Oil, softTurns, 180, {7, 2}, {{1, 1}}}};
    return room;
}

Room getWaterFontRoom(zarn::rng::Source& source) {
    return streamTrapezoid(20, {{9, 1, 10, 1}, {0, 10, 0, 11}, {19, 10, 19, 11}}, {{1, 1, 19, 6}, 6, secondCrate, false},
                           {{tile::Water, softTurns, 270, {10, 11}, {{12, 5}}}}, source);
}

Room getSmelterRoom(zarn::rng::Source& source) {
    std::vector<Rect> sides = {{9, 0, 10, 0}, {0, 13, 0, 14}, {0, 2, 0, 3}, {9, 15, 10, 15}};
    const int keep = rnd(source, 2) + 3;
    std::vector<Rect> exits = shuffleExits(sides, keep, source);
    exits.push_back({19, 4, 19, 4});

    Room room = elementRoom(20, 16, exits);
    room.PathNodes = {{2, 2}, {2, 14}};
    room.DoodadRects = {{{1, 9, 2, 10}, 1, distiller, false}, {{1, 4, 6, 12}, 6400, secondCrate, false}};
    room.Generators = {{tile::Fire, softTurns, 270, {17, 14}, {{19, 9}}},
                       {tile::Oil, fullTurns, 90, {17, 1}, {{16, 8}}},
                       {tile::Water, fullTurns, 0, {2, 8}, {{16, 8}}}};
    return room;
}

Room getOilFlowRoom(zarn::rng::Source& source) {
    return streamTrapezoid(16, {{7, 1, 8, 1}, {0, 8, 0, 9}, {15, 8, 15, 9}}, {{1, 1, 15, 5}, 5, secondCrate, false},
                           {{tile::Oil, softTurns, 270, {8, 9}, {{10, 5}}}, {tile::Oil, softTurns, 270, {7, 9}, {{6, 5}}}},
                           source);
}

}  // namespace structure
