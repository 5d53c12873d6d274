#include "structure/room_walls.h"

#include <gtest/gtest.h>

#include "grid_rows.h"
#include "structure/level.h"

namespace structure {
namespace {

using testing::FromRows;
using testing::Rows;

TEST(RoomWalls, EverythingAroundTheFloorButTheDoorsAndTheCellsInFrontOfThem) {
    // A room at (1, 1) with a pillar hanging from its floor's bottom edge.
    // Exits: (4, 0) on the top wall, which the template leaves for the
    // corridor to floor; (6, 1) and (6, 2) on the right wall; and (2, 4) in
    // the floor's last row, whose way in is (2, 5) on the room's edge.
    Room r;
    r.Tiles[0] = FromRows({
        {0, 0, 0, 0, 0, 0, 0},
        {0, 6, 6, 6, 6, 6, 6},
        {0, 6, 6, 6, 6, 6, 6},
        {0, 6, 6, 0, 6, 6, 0},
        {0, 6, 6, 0, 6, 6, 0},
        {0, 0, 0, 0, 0, 0, 0},
    });
    r.Exit = {{4, 0, 4, 0}, {6, 1, 6, 2}, {2, 4, 2, 4}};
    r.X = 1;
    r.Y = 1;
    EXPECT_EQ(Rows(roomWalls(NewLevel(9, 7), {r})),
              "0 0 0 0 0 0 0 0 0\n"
              "0 1 1 1 1 0 1 1 0\n"
              "0 1 0 0 0 0 0 0 0\n"
              "0 1 0 0 0 0 0 0 0\n"
              "0 1 0 0 1 0 0 1 0\n"
              "0 1 0 0 1 0 0 1 0\n"
              "0 1 1 0 1 1 1 1 0\n");
}

TEST(RoomWalls, CellsBeyondTheLevelAreLeftOut) {
    Room r;
    r.Tiles[0] = FromRows({{0, 0, 0}, {0, 6, 0}, {0, 0, 0}});
    r.X = 1;
    r.Y = 1;
    EXPECT_EQ(Rows(roomWalls(NewLevel(3, 3), {r})),
              "0 0 0\n"
              "0 1 1\n"
              "0 1 0\n");
}

}  // namespace
}  // namespace structure
