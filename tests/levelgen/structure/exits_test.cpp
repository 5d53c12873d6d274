#include "structure/exits.h"

#include <gtest/gtest.h>

#include <vector>

#include "grid_rows.h"
#include "structure/floors.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"

namespace structure {
namespace {

using testing::Rows;
using zarn::testsupport::LogCapture;
using zarn::testsupport::ScriptedSource;

// Floor over columns 1 to w-3 and rows 1 to h-3, as the floor makers leave it.
Tiles PlainFloor(int w, int h) {
    Tiles tiles = emptyTiles(w, h);
    addFloorRectangle(tiles, 1, 1, w, h);
    return tiles;
}

TEST(Exits, RunsOnEachSideKeepTwoRowsBetween) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    const Tiles tiles = PlainFloor(8, 14);
    EXPECT_EQ(getPossibleVerticalExits(tiles, 2), (std::vector<Rect>{{0, 1, 0, 2},
                                                                     {6, 1, 6, 2},
                                                                     {0, 5, 0, 6},
                                                                     {6, 5, 6, 6},
                                                                     {0, 9, 0, 10},
                                                                     {6, 9, 6, 10}}));
    EXPECT_EQ(getPossibleHorizontalExits(tiles, 2), (std::vector<Rect>{{1, 0, 2, 0}, {1, 12, 2, 12}}));
    EXPECT_EQ(getPossibleVerticalExits(tiles, 3),
              (std::vector<Rect>{{0, 1, 0, 3}, {6, 1, 6, 3}, {0, 6, 0, 8}, {6, 6, 6, 8}}));
}

TEST(Exits, ARowReachingFurtherOutStopsARun) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    // Row 3 reaches one column further right than its neighbours, so on the
    // right neither rows 1-2 nor rows 3-4 make an exit; the left keeps 1-2.
    Tiles tiles = PlainFloor(8, 7);
    tiles[0][6][3] = 6;
    EXPECT_EQ(Rows(tiles[0]),
              "0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 0 0\n"
              "0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(getPossibleVerticalExits(tiles, 2), (std::vector<Rect>{{0, 1, 0, 2}}));
}

TEST(Exits, TooNarrowARoomHasNone) {
    LogCapture log;
    EXPECT_TRUE(getPossibleVerticalExits(emptyTiles(1, 5), 2).empty());
    EXPECT_TRUE(getPossibleHorizontalExits(emptyTiles(0, 0), 2).empty());
    EXPECT_TRUE(log.Contains("Exits need a room of two columns at least")) << log.Text();
}

TEST(Exits, BorderPassOpensExitsWithTheirDoors) {
    Tiles tiles = setAllFloors(8, 7);
    const std::vector<Rect> exits = {
        {0, 1, 0, 1},  // one cell on the left wall
        {7, 2, 7, 3},  // two cells on the right wall
        {0, 4, 0, 5},  // two cells on the left wall
        {2, 0, 3, 0},  // two cells on the top wall
        {5, 4, 5, 4},  // one cell inside the room
    };
    surroundWithWalls(tiles, exits);
    EXPECT_EQ(Rows(tiles[0]),
              "0 0 6 6 0 0 0 0\n"
              "6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6\n"
              "0 6 6 6 6 6 6 6\n"
              "6 6 6 6 6 6 6 0\n"
              "6 6 6 6 6 6 6 0\n"
              "0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(Rows(tiles[1]),
              "0 0 2 2 0 0 0 0\n"
              "2 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 3\n"
              "0 0 0 0 0 0 0 3\n"
              "4 0 0 0 0 2 0 0\n"
              "4 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0\n");
}

TEST(Exits, ShuffleKeepsTheFirstOfTheShuffledList) {
    const Rect a{0, 1, 0, 1};
    const Rect b{0, 2, 0, 2};
    const Rect c{0, 3, 0, 3};
    std::vector<Rect> exits = {a, b, c};
    // n = 3 swaps entries 2 and 0, n = 2 swaps entries 1 and 0.
    ScriptedSource draws({0.5}, {0, 0});
    EXPECT_EQ(shuffleExits(exits, 5, draws), (std::vector<Rect>{b, c, a}));
    EXPECT_EQ(exits, (std::vector<Rect>{b, c, a}));

    ScriptedSource again({0.5}, {2, 1});
    EXPECT_EQ(shuffleExits(exits, 2, again), (std::vector<Rect>{b, c}));
    EXPECT_TRUE(shuffleExits(exits, 0, again).empty());
    EXPECT_TRUE(shuffleExits(exits, -1, again).empty());
    std::vector<Rect> none;
    EXPECT_TRUE(shuffleExits(none, 3, again).empty());
}

TEST(Exits, IsExitIncludesBothBounds) {
    const std::vector<Rect> exits = {{2, 3, 4, 3}};
    EXPECT_TRUE(isExit(exits, 2, 3));
    EXPECT_TRUE(isExit(exits, 4, 3));
    EXPECT_FALSE(isExit(exits, 5, 3));
    EXPECT_FALSE(isExit(exits, 3, 4));
    EXPECT_FALSE(isExit({}, 0, 0));
}

}  // namespace
}  // namespace structure
