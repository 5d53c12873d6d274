// The level grid: its shape, its fresh empty cells, the bounds test and the
// cell of a pixel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "structure/level.h"
#include "support/log_capture.h"
#include "tile/basic_tile.h"

namespace structure {
namespace {

// Layer 0 starts with a separate empty BasicTile in each cell, and the layers above with null
// cells.
TEST(Level, NewLevelGivesFourLayersAndSixDistinctEmptyFloorCells) {
    const Level level = NewLevel(3, 2);
    EXPECT_EQ(level.Width(), 3);
    EXPECT_EQ(level.Height(), 2);
    std::set<const tile::Tile*> cells;
    for (std::size_t l = 0; l < LevelLayers; ++l) {
        ASSERT_EQ(level[l].size(), 3u) << "layer " << l;
        for (const auto& column : level[l]) {
            ASSERT_EQ(column.size(), 2u);
            for (const auto& cell : column) {
                if (l > 0) {
                    EXPECT_EQ(cell, nullptr) << "layer " << l << " holds nothing";
                    continue;
                }
                ASSERT_NE(cell, nullptr);
                EXPECT_TRUE(tile::IsNil(cell));
                EXPECT_EQ(cell->Id(), 0);
                EXPECT_FALSE(cell->IsPatrolNode());
                EXPECT_NE(dynamic_cast<const tile::BasicTile*>(cell.get()), nullptr);
                cells.insert(cell.get());
            }
        }
    }
    // Six distinct addresses for six cells shows no two cells share one tile; setting one cell's
    // patrol flag below shows the same.
    EXPECT_EQ(cells.size(), 6u);
    level[0][1][1]->SetPatrolNode(true);
    int patrols = 0;
    for (const auto& column : level[0]) {
        for (const auto& cell : column) patrols += cell->IsPatrolNode();
    }
    EXPECT_EQ(patrols, 1) << "changing one cell leaves the others as they were";
}

TEST(Level, InBoundsTable) {
    const Level level = NewLevel(3, 2);
    struct Case {
        int x, y;
        bool in;
    };
    // Inside means 0 <= x < 3 and 0 <= y < 2; each side is tried one past its edge and at -1.
    for (const auto& c : std::vector<Case>{{-1, 0, false}, {3, 0, false}, {0, 2, false}, {0, -1, false},
                                           {2, 1, true}, {0, 0, true}, {2, 0, true}, {3, 2, false}}) {
        EXPECT_EQ(level.InBounds(c.x, c.y), c.in) << c.x << "," << c.y;
    }
}

TEST(Level, InBoundsReadsTheLengthOfTheColumnAsked) {
    Level level = NewLevel(2, 3);
    // Column 1 now holds one cell: (1, 1) falls outside while column 0 still reaches y 2, so the
    // height is read per column.
    level[0][1].resize(1);
    EXPECT_TRUE(level.InBounds(0, 2));
    EXPECT_FALSE(level.InBounds(1, 1));
}

TEST(Level, EmptyAndNegativeSizes) {
    // Catches the error that NewLevel logs when a side is negative.
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Error);
    const Level empty = NewLevel(0, 0);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
    EXPECT_FALSE(empty.InBounds(0, 0));
    // A negative width counts as 0, giving a level with no cells.
    const Level negative = NewLevel(-2, 4);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_TRUE(log.Contains("negative sides count as 0")) << log.Text();
}

TEST(Level, APixelLiesInItsCell) {
    // A pixel's cell is its coordinate divided by 16, so pixel 31 lies in cell 1 and pixel 32 in
    // cell 2.
    EXPECT_EQ(31 / TileWidth, 1);
    EXPECT_EQ(32 / TileWidth, 2);
    EXPECT_EQ(TileHeight, 16);
    EXPECT_EQ(TileWidthf64, 16.0);
    EXPECT_EQ(TileHeightf64, 16.0);
}

TEST(Level, FourTerminalsAreLeftAtProgramStart) { EXPECT_EQ(Terminals.load(), 4); }

}  // namespace
}  // namespace structure
