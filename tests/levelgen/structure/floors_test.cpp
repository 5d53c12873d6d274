/*
 * Checks the floor makers that draw floor cells, value 6, onto layer 0 of an empty Tiles grid,
 * where 0 means empty. It also checks the helpers that add or cut rectangles, crosses and squares.
 * Each expected picture is compared through Rows, which prints one line per row. Tiles is indexed
 * as tiles[layer][x][y]. Random choices come from a ScriptedSource, whose scripted values fix the
 * shape that is cut or grown.
 */
#include "structure/floors.h"

#include <gtest/gtest.h>

#include <string>

#include "grid_rows.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"

namespace structure {
namespace {

using testing::Rows;
using zarn::testsupport::ScriptedSource;

// The outer ring of cells stays 0 on every side, and layers 1 to 3 stay as empty as a fresh grid.
TEST(Floors, FullRectangleKeepsTheBorderFree) {
    EXPECT_EQ(Rows(setAllFloors(5, 4)[0]),
              "0 0 0 0 0\n"
              "0 6 6 6 0\n"
              "0 6 6 6 0\n"
              "0 0 0 0 0\n");
    const Tiles tiles = setAllFloors(5, 4);
    for (int layer = 1; layer < 4; ++layer) EXPECT_EQ(tiles[layer], emptyTiles(5, 4)[layer]);
}

TEST(Floors, WindingIsASerpentine) {
    // Strips two columns wide are joined alternately at the bottom and the top; the last strip,
    // columns 15 and 16, reaches down only through rows 1 and 2.
    EXPECT_EQ(Rows(winding(18, 8)[0]),
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 6 6 0 0 6 6 6 6 6 6 0 0 6 6 6 6 0\n"
              "0 6 6 0 0 6 6 6 6 6 6 0 0 6 6 6 6 0\n"
              "0 6 6 0 0 6 6 0 0 6 6 0 0 6 6 0 0 0\n"
              "0 6 6 0 0 6 6 0 0 6 6 0 0 6 6 0 0 0\n"
              "0 6 6 6 6 6 6 0 0 6 6 6 6 6 6 0 0 0\n"
              "0 6 6 6 6 6 6 0 0 6 6 6 6 6 6 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(Floors, ParallelWallsLeaveThreeCellsAtBothEnds) {
    // The vertical version cuts columns 3, 4 and 7 in rows 3 to 5, keeping two floor rows above
    // and below. The horizontal version cuts columns 3 to 5 in rows 3 and 4.
    EXPECT_EQ(Rows(verticalParallel(9, 9)[0]),
              "0 0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 6 6 0 0 6 6 0 0\n"
              "0 6 6 0 0 6 6 0 0\n"
              "0 6 6 0 0 6 6 0 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(Rows(horizontalParallel(9, 6)[0]),
              "0 0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 6 6 0 0 0 6 6 0\n"
              "0 6 6 0 0 0 6 6 0\n"
              "0 0 0 0 0 0 0 0 0\n");
}

TEST(Floors, ApproxCircleCutsTheCornersOnDiagonals) {
    // Each corner loses a three-step stair of cells, while the middle rows and columns reach the
    // border ring.
    EXPECT_EQ(Rows(approxCircle(10, 10)[0]),
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 6 6 6 6 0 0 0\n"
              "0 0 6 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 0 6 6 6 6 6 6 0 0\n"
              "0 0 0 6 6 6 6 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n");
    const Tiles circle = approxCircle(16, 16);
    // On a 16 x 16 circle, the middle column and middle row run unbroken from 1 to 14.
    for (int i = 1; i < 15; ++i) {
        EXPECT_EQ(circle[0][8][i], 6) << "middle column, row " << i;
        EXPECT_EQ(circle[0][i][8], 6) << "middle row, column " << i;
    }
}

TEST(Floors, AddedRectangleIsClampedAwayFromTheLastTwoColumns) {
    Tiles tiles = emptyTiles(20, 20);
    // Asked for width 20, the rectangle stops at column 17 and leaves columns 18 and 19 empty; the
    // floor covers rows 1 and 2.
    addFloorRectangle(tiles, 1, 1, 20, 2);
    std::string zeros;
    // zeros is one all-empty row, and floorRow is 0 at column 0, 6 for columns 1 to 17, then 0.
    for (int x = 0; x < 20; ++x) zeros += x == 0 ? "0" : " 0";
    std::string floorRow = "0";
    for (int x = 1; x < 20; ++x) floorRow += x <= 17 ? " 6" : " 0";
    std::string expected = zeros + "\n" + floorRow + "\n" + floorRow + "\n";
    for (int y = 3; y < 20; ++y) expected += zeros + "\n";
    EXPECT_EQ(Rows(tiles[0]), expected);
}

// The cut bands are columns 5 to 8 and rows 5 to 8, four cells wide, which fits size / 3 in
// integer division for 12, 13 and 14.
TEST(Floors, CrossArmsAreAThirdOfTheSize) {
    const std::string cross =
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 6 6 6 6 0 0 0 0 6 6 6 6 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    for (int size : {12, 13, 14}) {
        Tiles tiles = setAllFloors(14, 14);
        removeFloorCross(tiles, 1, 1, size);
        EXPECT_EQ(Rows(tiles[0]), cross) << "size " << size;
    }
    // For sizes 0 to 2 that third is 0, so nothing is removed.
    for (int size : {0, 1, 2}) {
        Tiles tiles = setAllFloors(14, 14);
        removeFloorCross(tiles, 1, 1, size);
        EXPECT_EQ(tiles, setAllFloors(14, 14)) << "size " << size;
    }
}

// A draw of 0.4 cuts a cross: with size 6 at (1, 1), the bands are columns and rows 3 and 4.
TEST(Floors, ShapedCutIsACrossOrASquare) {
    Tiles cross = setAllFloors(8, 8);
    ScriptedSource below({0.4});
    removeFloorShaped(cross, 1, 1, 6, below);
    EXPECT_EQ(Rows(cross[0]),
              "0 0 0 0 0 0 0 0\n"
              "0 6 6 0 0 6 6 0\n"
              "0 6 6 0 0 6 6 0\n"
              "0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0\n"
              "0 6 6 0 0 6 6 0\n"
              "0 6 6 0 0 6 6 0\n"
              "0 0 0 0 0 0 0 0\n");
    Tiles square = setAllFloors(8, 8);
    ScriptedSource above({0.5});
    // A draw of 0.5 cuts a solid square instead: size 3 at (2, 2) clears x and y 2 to 4.
    removeFloorShaped(square, 2, 2, 3, above);
    EXPECT_EQ(Rows(square[0]),
              "0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 6 0\n"
              "0 6 0 0 0 6 6 0\n"
              "0 6 0 0 0 6 6 0\n"
              "0 6 0 0 0 6 6 0\n"
              "0 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 0\n"
              "0 0 0 0 0 0 0 0\n");
}

TEST(Floors, OutwardsGrowsRectanglesFromTheCentralBlock) {
    zarn::testsupport::LogCapture quiet(zarn::dlog::LogLevel::Error);
    // sX = 0 + 1 and sY = 2 + 1; dx = 0 reaches from column 1 to the middle,
    // dy = 1 from the middle row down by sY.
    ScriptedSource draws({0.5}, {0, 2, 0, 1});
    EXPECT_EQ(Rows(setFloorsOutwards(1, 10, 10, draws)[0]),
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 6 6 6 6 6 0 0\n"
              "0 0 0 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 6 6 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n");
    // Exactly the four scripted integers are used, so the growth takes no draw beyond those shown.
    EXPECT_EQ(draws.integersDrawn(), 4u);
}

}  // namespace
}  // namespace structure
