/*
 * Checks two reserving helpers on small all-floor rooms: boundary weights, which for directions 1
 * and 6 add rows of 1 below layer 0 and leave direction 2 alone, and placeholders, which replace a
 * room's doodad requests with one rectangle over the whole room.
 */
#include "structure/reserve.h"

#include <gtest/gtest.h>

#include <map>

#include "grid_rows.h"
#include "structure/floors.h"

namespace structure {
namespace {

using testing::Rows;

TEST(Reserve, BoundaryWeightsAddBlockedRowsBelow) {
    for (int dir : {1, 6}) {
        Tiles tiles = setAllFloors(4, 3);
        addBoundaryWeights(tiles, dir, 2);
        EXPECT_EQ(Rows(tiles[0]),
                  "0 0 0 0\n"
                  "0 6 6 0\n"
                  "0 0 0 0\n"
                  "1 1 1 1\n"
                  "1 1 1 1\n")
            << "direction " << dir;
        // The other layers grow too, to an empty 4 x 5 grid: the 3 rows plus the 2 added.
        for (int layer = 1; layer < 4; ++layer) EXPECT_EQ(tiles[layer], emptyTiles(4, 5)[0]);
    }
    Tiles other = setAllFloors(4, 3);
    addBoundaryWeights(other, 2, 2);
    EXPECT_EQ(other, setAllFloors(4, 3));
}

TEST(Reserve, PlaceholdersAskForMoreDoodadsThanCells) {
    Room room;
    room.Tiles = setAllFloors(6, 4);
    room.DoodadRemove = {{3, true}};
    fillWithPlaceholders(room, 5, true);
    ASSERT_EQ(room.DoodadRects.size(), 1u);
    // The rectangle spans all 6 x 4 cells yet asks for 28 doodads of type 5 with the upper-wall
    // flag set; the old removal entry for 3 is dropped and only 5 stays marked.
    EXPECT_EQ(room.DoodadRects[0], (DoodadRectangle{{0, 0, 6, 4}, 28, 5, true}));
    EXPECT_EQ(room.DoodadRemove, (std::map<int, bool>{{5, true}}));
}

}  // namespace
}  // namespace structure
