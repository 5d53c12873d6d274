/*
 * Checks that PlaceDoodads fills a room-local rectangle with doodads from the climate tables,
 * using only free plain floor, or the wall cells above it when the last flag is set. It also
 * checks the weight grid each placed cell leaves behind and the log lines for shortfalls and
 * missing table entries. Letter turns placed tiles into characters so that LayerRows can draw a
 * layer as a picture to compare. The last test checks that the id-to-index tables invert the
 * description tables and which ids have spawn functions.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "structure/doodad_tables.h"
#include "structure/doodads.h"
#include "structure/level.h"
#include "support/log_capture.h"
#include "tile/tile_fixture.h"
#include "level_rows.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using testing::At;
using testing::LayerRows;
using testing::LevelOf;
using testing::ZeroWeights;
using testing::Placed;

// Adds nothing to the tile fixture; the TEST_F cases below share it under this suite name.
class DoodadsTest : public tile::testing::TileTest {};

// Identifiers as letters: crates 'c' (25) and 'C' (26), distiller 'd' (18)
// and its part 'x' (74), terminal 't' (22) and its part 'y' (78), wall
// screen 's' (19), flag 'f' (20), health 'h' (23), ammunition 'a' (24).
char Letter(const tile::TilePtr& t) {
    // Id 2 also maps to 'D', beyond the doodads listed above.
    static const std::map<int, char> letters{{25, 'c'}, {26, 'C'}, {18, 'd'}, {74, 'x'}, {22, 't'}, {78, 'y'},
                                             {19, 's'}, {20, 'f'}, {23, 'h'}, {24, 'a'}, {2, 'D'}};
    const auto it = letters.find(t->Id());
    // An id not in the map prints as '?', so an unexpected tile still shows up in the picture
    // instead of vanishing.
    return it == letters.end() ? '?' : it->second;
}

// Of the eight cells only '#', 'p', 'o' and 'D' are refused; '.', ',' and '=' all pass.
TEST_F(DoodadsTest, CellTestWantsAPlainFloorWithNothingOnIt) {
    const testing::Painted painted = LevelOf({
        "#.,=",
        "po.D",
    });
    const Level& l = painted.level;
    const std::string expected =
        "X..."
        "XX.X";
    // Rows are read with y outer and x inner, so seen lines up with expected written row by row.
    std::string seen;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) seen += InvalidCollisionTile(l, x, y) ? 'X' : '.';
    }
    EXPECT_EQ(seen, expected);
    // Coordinates one step off the grid on the left, right and bottom are reported invalid, not
    // read.
    EXPECT_TRUE(InvalidCollisionTile(l, -1, 0));
    EXPECT_TRUE(InvalidCollisionTile(l, 4, 0));
    EXPECT_TRUE(InvalidCollisionTile(l, 0, 2));
}

// The 3 x 3 inside holds only 9 cells, so a request for 12 crates places 9 and logs both counts.
TEST_F(DoodadsTest, TooFewCellsPlaceWhatFitsAndWarn) {
    testing::Painted painted = LevelOf({
        "#####",
        "#...#",
        "#...#",
        "#...#",
        "#####",
    });
    Level& l = painted.level;
    Grid weights = ZeroWeights(l);
    zarn::testsupport::LogCapture log;
    zarn::rng::Generator g(1);
    // Arguments: rectangle {1, 1, 4, 4}, count 12, index 0, upper-wall flag off, room origin (0,
    // 0), room size 5 x 5, climate 0, weight 1000.
    PlaceDoodads(l, {{1, 1, 4, 4}, 12, 0, false}, 0, 0, 5, 5, 0, weights, 1000, painted.walls, g);
    EXPECT_EQ(LayerRows(l, 1, Letter),
              "-----\n"
              "-ccc-\n"
              "-ccc-\n"
              "-ccc-\n"
              "-----\n");
    EXPECT_TRUE(log.Contains("[Rect count not totalweighted 12 9]")) << log.Text();
    // A crate cell takes the full weight 1000, while the wall corner outside the rectangle keeps
    // 0.
    EXPECT_EQ(weights[2][2], 1000);
    EXPECT_EQ(weights[0][0], 0);
}

// Twenty seeds, so that no single lucky draw hides a crate placed on a patrol node.
TEST_F(DoodadsTest, PatrolNodesAndCellsOutsideTheRectangleStayFree) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        testing::Painted painted = LevelOf({
            "......",
            ".p.p..",
            "..p...",
            "......",
        });
        Level& l = painted.level;
        Grid weights = ZeroWeights(l);
        zarn::rng::Generator g(seed);
        // The room stands at (1, 0); the rectangle covers its cells 0..3 x 0..2.
        PlaceDoodads(l, {{0, 0, 4, 3}, 4, 6, false}, 1, 0, 5, 4, 1, weights, 50, painted.walls, g);
        const auto placed = Placed(l, 1);
        for (const auto& [x, y, t] : placed) {
            EXPECT_EQ(t->Id(), 23);
            EXPECT_FALSE(At(l, 0, x, y)->IsPatrolNode());
            // The rectangle's local x 0..3 lands on level x 1..4 because the room starts at x = 1.
            EXPECT_TRUE(x >= 1 && x <= 4 && y <= 2) << x << " " << y;
            // The health pickup is not solid in climate 1.
            EXPECT_EQ(weights[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)], 0);
        }
        // The rectangle holds 12 cells; the patrol nodes at (1, 1), (3, 1) and (2, 2) leave 9
        // free, so all 4 pickups fit every time.
        EXPECT_EQ(placed.size(), 4u);
    }
}

// Index 2 in climate 0 is the distiller, id 18, whose footprint adds its part, id 74, one cell to
// the right.
TEST_F(DoodadsTest, ADistillerStandsOnItsAnchorWithAnInvisibleSecondCell) {
    testing::Painted painted = LevelOf({
        "######",
        "#....#",
        "#....#",
        "#....#",
        "#....#",
        "######",
    });
    Level& l = painted.level;
    Grid weights = ZeroWeights(l);
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Verbose);
    zarn::rng::Generator g(3);
    // Only (1, 4) can anchor it: the rectangle is that one cell.
    PlaceDoodads(l, {{1, 4, 2, 5}, 1, 2, false}, 0, 0, 6, 6, 0, weights, 7, painted.walls, g);
    EXPECT_EQ(LayerRows(l, 1, Letter),
              "------\n"
              "------\n"
              "------\n"
              "------\n"
              "-dx---\n"
              "------\n");
    // The anchor's renderable is drawn with a y offset of -48.
    EXPECT_EQ(l[1][1][4]->GetR()->GetY(), -48);
    // The part cell holds id 74, shown as 'x' above, yet reports nil, so it fills the cell without
    // a picture of its own.
    EXPECT_TRUE(l[1][2][4]->IsNil());
    // The weight 7 passed in shows up as 28 on both footprint cells; the cell above, outside the
    // footprint, stays 0.
    EXPECT_EQ(weights[1][4], 28);
    EXPECT_EQ(weights[2][4], 28);
    EXPECT_EQ(weights[1][3], 0);
    // Verbose logging reports the chosen doodad, then a separate line when its fake parts are
    // placed.
    EXPECT_TRUE(log.Contains("[doodad of type  {18 false true false 2 4}]")) << log.Text();
    EXPECT_TRUE(log.Contains("[Placing fake parts of doodad for   {18 false true false 2 4}]"));
}

// Index 3 with weight 10 leaves 20 on every placed cell; each seed must still place at least one
// terminal.
TEST_F(DoodadsTest, FootprintsNeverOverlapOrLeaveTheFloor) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        testing::Painted painted = LevelOf({
            "#######",
            "#.....#",
            "#.....#",
            "#..p..#",
            "#.....#",
            "#######",
        });
        Level& l = painted.level;
        Grid weights = ZeroWeights(l);
        zarn::rng::Generator g(seed);
        PlaceDoodads(l, {{0, 0, 7, 6}, 6, 3, false}, 0, 0, 7, 6, 0, weights, 10, painted.walls, g);
        int terminals = 0;
        for (const auto& [x, y, t] : Placed(l, 1)) {
            EXPECT_FALSE(tile::IsNil(At(l, 0, x, y)));
            EXPECT_FALSE(At(l, 0, x, y)->IsPatrolNode());
            EXPECT_EQ(weights[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)], 20);
            // Only terminals have their footprint checked; any other placed tile is covered by the
            // three checks above.
            if (t->Id() != 22) continue;
            ++terminals;
            // The whole 2 x 2 footprint: the anchor and three parts.
            EXPECT_EQ(At(l, 1, x + 1, y)->Id(), 78);
            EXPECT_EQ(At(l, 1, x, y - 1)->Id(), 78);
            EXPECT_EQ(At(l, 1, x + 1, y - 1)->Id(), 78);
        }
        EXPECT_GE(terminals, 1);
    }
}

TEST_F(DoodadsTest, UpperWallDoodadsHangAboveWallCellsNotOverDoors) {
    // The room's top row is wall (empty) over floor; the door below (2, 1)
    // rules that column out.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        testing::Painted painted = LevelOf({
            "######",
            "######",
            "#.D..#",
            "#....#",
            "######",
        });
        Level& l = painted.level;
        Grid weights = ZeroWeights(l);
        zarn::rng::Generator g(seed);
        zarn::testsupport::LogCapture quiet(zarn::dlog::LogLevel::None);
        // Six screens are asked for, but only columns 1, 3 and 4 have wall over floor, so three
        // are placed and the shortfall is logged into the silenced capture.
        PlaceDoodads(l, {{0, 0, 6, 3}, 6, 4, true}, 0, 0, 6, 5, 0, weights, 1000, painted.walls, g);
        // The screens go on layer 3 in row 0; column 2 gets none because of the door under it.
        EXPECT_EQ(LayerRows(l, 3, Letter),
                  "-s-ss-\n"
                  "------\n"
                  "------\n"
                  "------\n"
                  "------\n");
        // Wall doodads add no weight, even with 1000 passed in.
        EXPECT_EQ(weights, ZeroWeights(l));
    }
}

TEST_F(DoodadsTest, ALaterEncoderNeverReplacesAnEarlierOne) {
    // One wall cell over floor, (2, 1): the only place for an encoder. The
    // encoder tiles have no picture, yet the first one takes the place.
    testing::Painted painted = LevelOf({
        "#####",
        "#####",
        "##.##",
        "#####",
    });
    Level& l = painted.level;
    Grid weights = ZeroWeights(l);
    zarn::rng::Generator g(1);
    zarn::testsupport::LogCapture quiet(zarn::dlog::LogLevel::None);
    // The second call, with index 9 and weight 0, finds the one spot taken and leaves the first
    // encoder, id 27, in place.
    PlaceDoodads(l, {{0, 0, 5, 4}, 1, 8, true}, 0, 0, 5, 4, 0, weights, 100, painted.walls, g);
    PlaceDoodads(l, {{0, 0, 5, 4}, 1, 9, true}, 0, 0, 5, 4, 0, weights, 0, painted.walls, g);
    const auto placed = Placed(l, 3);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].x, 2);
    EXPECT_EQ(placed[0].y, 0);
    EXPECT_EQ(placed[0].t->Id(), 27);
}

TEST_F(DoodadsTest, ClimateTwoFurnishesAsClimateZero) {
    // Climate 2 reads climate 0's table: index 6 is solid there but not in climate 1.
    EXPECT_EQ(DescriptionOf(2, 6), DescriptionOf(0, 6));
    EXPECT_TRUE(DescriptionOf(2, 6).solid);
    EXPECT_FALSE(DescriptionOf(1, 6).solid);
    testing::Painted painted = LevelOf({"...", "..."});
    Level& l = painted.level;
    Grid weights = ZeroWeights(l);
    zarn::rng::Generator g(2);
    PlaceDoodads(l, {{0, 0, 3, 2}, 2, 0, false}, 0, 0, 3, 2, 2, weights, 9, painted.walls, g);
    const auto placed = Placed(l, 1);
    EXPECT_EQ(placed.size(), 2u);
    // Both cells placed in climate 2 with index 0 are crates, id 25, as in climate 0.
    for (const auto& p : placed) EXPECT_EQ(p.t->Id(), 25);
    // No index 7 and no climate 3: nothing is placed.
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Error);
    // Index 7 is missing from climate 0's table, and climate 3 has no table; each call only logs
    // an error.
    PlaceDoodads(l, {{0, 0, 3, 2}, 2, 7, false}, 0, 0, 3, 2, 0, weights, 9, painted.walls, g);
    PlaceDoodads(l, {{0, 0, 3, 2}, 2, 0, false}, 0, 0, 3, 2, 3, weights, 9, painted.walls, g);
    EXPECT_TRUE(log.Contains("No doodad of index 7 in climate 0"));
    EXPECT_TRUE(log.Contains("No doodads for climate 3"));
}

// Every id in a climate's index must point back to a description carrying that id.
TEST(DoodadTables, IndexIsTheInverseOfTheDescriptions) {
    for (int climate : {0, 1}) {
        const auto& index = doodadIndex().at(climate);
        EXPECT_EQ(index.size(), 12u);
        for (const auto& [id, i] : index) EXPECT_EQ(doodadDescriptions().at(climate).at(i).id, id);
    }
    // Ammunition, id 24, sits at index 12, and index 7 is a gap, so the 12 entries are not
    // numbered 0 to 11.
    EXPECT_EQ(doodadIndex().at(0).at(24), 12);
    EXPECT_FALSE(doodadDescriptions().at(0).contains(7));
    std::set<int> spawned;
    for (const auto& [id, fn] : doodadFunctions()) spawned.insert(id);
    // Eleven ids have spawn functions, including encoder ids 27 to 30, which have no letter here.
    EXPECT_EQ(spawned, (std::set<int>{18, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
}

}  // namespace
}  // namespace structure
