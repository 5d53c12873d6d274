/*
 * Shared room templates. The base is a full rectangle walled around its exits; the variants cut
 * floor out of it, mark part of it as a sink, or grow the floor at random before choosing exits.
 * Every builder that returns a Room fills Tiles, Exit and PatrolWeight, and singlePatrolRoom adds
 * one centre node. The cut-out variants lay walls before cutting, while the random room has to
 * grow its floor before its exits can be chosen and walled.
 */
#include "structure/templates.h"

#include <utility>

#include "structure/exits.h"
#include "structure/floors.h"
#include "structure/room_patrol.h"
#include "tile/ids.h"

namespace structure {

RectangleRoom defaultRectangleRoom(int w, int h, const std::vector<Rect>& exits) {
    Tiles tiles = setAllFloors(w, h);
    surroundWithWalls(tiles, exits);
    // The node is the integer centre, for example (5, 3) for a 10 x 7 room.
    return {std::move(tiles), {{w / 2, h / 2}}};
}

Room singlePatrolRoom(int w, int h, const std::vector<Rect>& exits) {
    Room room = baseTiledRoom(w, h, exits);
    room.PathNodes = {{w / 2, h / 2}};
    return room;
}

Room baseTiledRoom(int w, int h, const std::vector<Rect>& exits) {
    Room room;
    // Only the tiles are kept and the template's centre node is dropped, so callers that want a
    // node set PathNodes themselves.
    room.Tiles = defaultRectangleRoom(w, h, exits).tiles;
    room.Exit = exits;
    room.PatrolWeight = 1;
    return room;
}

Room topOpenRoom(int w, int h, const std::vector<Rect>& exits) {
    Room room = singlePatrolRoom(w, h, exits);
    removeFloorSquare(room.Tiles, w / 2 - 1, h - 3, 3);
    removeFloorSquare(room.Tiles, 1, 1, 2);
    removeFloorSquare(room.Tiles, w - 3, 1, 2);
    return room;
}

Room constrainedCenterRoom(int w, int h, const std::vector<Rect>& exits) {
    Room room = baseTiledRoom(w, h, exits);
    // Cuts a band w/3 wide and h/2 high on each side, starting a quarter of the way down. The
    // right band starts at 2w/3 computed in floating point and truncated: w = 10 gives column 6.
    removeFloorRectangle(room.Tiles, 0, h / 4, w / 3, h / 2);
    removeFloorRectangle(room.Tiles, static_cast<int>(2.0 * w / 3.0), h / 4, w / 3, h / 2);
    return room;
}

Room bottomWideRoom(int size, const std::vector<Rect>& exits) {
    // The height is size / 2 + 3, so size 10 gives 10 x 8.
    Room room = singlePatrolRoom(size, size / 2 + 3, exits);
    const int n = size / 2;
    Grid& floor = room.Tiles[0];
    for (int x = 0; x < width(floor); ++x) {
        for (int y = 0; y < static_cast<int>(floor[x].size()); ++y) {
            // Worked case, size 10 (n = 5): rows 0 and 1 are cleared completely, row 2 keeps
            // columns 4-5, row 3 keeps 3-6, and each later row is two cells wider, until row 6
            // keeps the full width.
            if (x + y < n + 1 || x - y > n - 2) floor[x][y] = tile::Empty;
        }
    }
    return room;
}

Room elementRoom(int w, int h, const std::vector<Rect>& exits) {
    Room room = baseTiledRoom(w, h, exits);
    // With h = 12 the two cuts at column w - 6 cover rows 0-4 and 7-11, leaving rows 5 and 6 open
    // as a passage.
    removeFloorRectangle(room.Tiles, w - 6, 0, 2, h / 2 - 1);
    removeFloorRectangle(room.Tiles, w - 6, h / 2 + 1, 2, h / 2 - 1);
    room.setToSink(w - 4, 2, 1, h - 4);
    return room;
}

Room doodadedRandRoom(int w, int h, const std::map<int, int>& exitSizes, const std::vector<int>& dTypes,
                      zarn::rng::Source& source) {
    Room room;
    // The centre node is set before the floor is grown, and nothing checks that it lands on floor.
    room.PathNodes = {{w / 2, h / 2}};
    room.Tiles = setFloorsOutwards(10, w, h, source);
    // The width-2 candidates come from the grown floor, horizontal ones first.
    std::vector<Rect> places = getPossibleHorizontalExits(room.Tiles, 2);
    const std::vector<Rect> vertical = getPossibleVerticalExits(room.Tiles, 2);
    places.insert(places.end(), vertical.begin(), vertical.end());
    // Only the entry for width 2 is read; if it is missing, no exits are kept.
    const auto wanted = exitSizes.find(2);
    room.Exit = shuffleExits(places, wanted == exitSizes.end() ? 0 : wanted->second, source);
    surroundWithWalls(room.Tiles, room.Exit);
    const std::vector<Point> inner = getPatrolNotWall(room.Tiles, 0.05, source);
    room.PathNodes.insert(room.PathNodes.end(), inner.begin(), inner.end());
    for (int kind : dTypes) {
        // 1 or 2 doodads of each listed kind across the whole room.
        room.DoodadRects.push_back({{0, 0, w, h}, static_cast<int>(source.Intn(2)) + 1, kind, false});
    }
    room.PatrolWeight = 15;
    return room;
}

namespace {

// The parts of a closet that depend on whether it is wide or tall.
struct ClosetPlan {
    std::vector<Rect> fixedExits;
    std::vector<Rect> optionalExits;
    Rect halves[2];
    std::vector<Point> nodes[2];
};

// Worked case, wide 14 x 8 (hw = 7, hh = 4): the fixed exits are columns 0 and 13 at rows 3-4, the
// optional exit is column 7 at the top or bottom, and the halves are rows 1-4 and 4-7.
ClosetPlan closetPlan(int w, int h) {
    const int hw = w / 2;
    const int hh = h / 2;
    if (w > h) {
        return {{{0, hh - 1, 0, hh}, {w - 1, hh - 1, w - 1, hh}},
                {{hw, 0, hw, 0}, {hw, h - 1, hw, h - 1}},
                {{1, 1, w - 1, hh}, {1, hh, w - 1, h - 1}},
                {{{hw, hh + 1}, {2, h - 3}, {w - 2, h - 3}}, {{hw, hh - 1}, {2, 2}, {w - 2, 2}}}};
    }
    return {{{hw - 1, 0, hw, 0}, {hw - 1, h - 1, hw, h - 1}},
            {{0, hh, 0, hh}, {w - 1, hh, w - 1, hh}},
            {{1, 1, hw, h - 1}, {hw, 1, w - 1, h - 1}},
            {{{hw + 1, hh}, {w - 3, h - 3}, {w - 3, 3}}, {{hw - 1, hh}, {2, h - 3}, {2, 3}}}};
}

}  // namespace

Room supplyCloset(int w, int h, int dNum, zarn::rng::Source& source) {
    ClosetPlan plan = closetPlan(w, h);
    // One optional exit with odds of about 1 in 10.
    const int optional = source.Float64() > 0.9 ? 1 : 0;
    std::vector<Rect> exits = shuffleExits(plan.optionalExits, optional, source);
    exits.insert(exits.end(), plan.fixedExits.begin(), plan.fixedExits.end());

    Room room;
    room.Tiles = defaultRectangleRoom(w, h, exits).tiles;
    room.Exit = exits;
    // The doodads fill one half and the patrols walk the other.
    const auto side = static_cast<std::size_t>(source.Intn(2));
    room.PathNodes = plan.nodes[side];
    // For 14 x 8 or 8 x 14 this is (12 * 6 / 5) * 2 = 28 doodads.
    room.DoodadRects.push_back({plan.halves[side], ((w - 2) * (h - 2) / 5) * 2, dNum, false});
    room.PatrolWeight = 30;
    return room;
}

}  // namespace structure
