// Wall pieces, caps, corner points and the merged wall collision, each
// compared as whole grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "structure/corridor_layouts.h"
#include "structure/corridors.h"
#include "structure/grid_rows.h"
#include "structure/level_paint.h"
#include "structure/wall_collision.h"
#include "structure/walls.h"
#include "support/pixel_checksum.h"
#include "tile/renderables.h"
#include "tile/tile_fixture.h"
#include "zarn/collision/tree.h"

namespace structure {
namespace {

using testing::FloorFromRows;
using testing::LayerIds;
using testing::Rows;

class WallsTest : public tile::testing::TileTest {};

// One case for the shapes test: the floor as character rows, plus the layer 0 and layer 2 ids that
// AssignWalls must leave. The ids are written as Rows prints them, one line per grid row, each
// ending in a newline. As the strings show, a grid is padded to its widest id, so an all-zero
// layer uses single spaces.
struct Shape {
    std::string name;
    std::vector<std::string> floor;
    std::string pieces;  // layer 0 as rows
    std::string caps;    // layer 2 as rows
};

// Built once on the first call and handed out by reference. In each shape the walls form a ring
// one cell outside the floor. In the 3x3 room, floor at columns and rows 2 to 4 gives wall rows 1
// and 5 and wall columns 1 and 5, and layer 2 holds ids only in row 0, above the top wall. Where
// the top wall sits in row 0, or its pieces are 50 over '=' floor, layer 2 stays all zero.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"3x3 room",
         {".......",
          ".......",
          "..###..",
          "..###..",
          "..###..",
          ".......",
          "......."},
         " 0  0  0  0  0  0  0\n"
         " 0 39 31 31 31 38  0\n"
         " 0 39  6  6  6 38  0\n"
         " 0 39  6  6  6 38  0\n"
         " 0 39  6  6  6 38  0\n"
         " 0 46 41 41 41 45  0\n"
         " 0  0  0  0  0  0  0\n",
         " 0 37 32 32 32 36  0\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"},
        {"plus",
         {".........",
          ".........",
          "....#....",
          "....#....",
          "..#####..",
          "....#....",
          "....#....",
          "........."},
         " 0  0  0  0  0  0  0  0  0\n"
         " 0  0  0 39 31 38  0  0  0\n"
         " 0  0  0 39  6 38  0  0  0\n"
         " 0 39 31 31  6 31 31 38  0\n"
         " 0 39  6  6  6  6  6 38  0\n"
         " 0 46 41 43  6 42 41 45  0\n"
         " 0  0  0 39  6 38  0  0  0\n"
         " 0  0  0 46 41 45  0  0  0\n",
         " 0  0  0 37 32 36  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0\n"
         " 0 37 32 33  0 34 32 36  0\n"
         " 0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0\n"},
        {"L",
         {"..........",
          "..........",
          "..##......",
          "..##......",
          "..##......",
          "..######..",
          "..######..",
          ".........."},
         " 0  0  0  0  0  0  0  0  0  0\n"
         " 0 39 31 31 38  0  0  0  0  0\n"
         " 0 39  6  6 38  0  0  0  0  0\n"
         " 0 39  6  6 38  0  0  0  0  0\n"
         " 0 39  6  6 31 31 31 31 38  0\n"
         " 0 39  6  6  6  6  6  6 38  0\n"
         " 0 39  6  6  6  6  6  6 38  0\n"
         " 0 46 41 41 41 41 41 41 45  0\n",
         " 0 37 32 32 36  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0 34 32 32 32 36  0\n"
         " 0  0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0  0  0  0\n"},
        {"one-cell corridor",
         {".......",
          ".......",
          ".#####.",
          "......."},
         " 0  0  0  0  0  0  0\n"
         "39 31 31 31 31 31 38\n"
         "39  6  6  6  6  6 38\n"
         "46 41 41 41 41 41 45\n",
         "37 32 32 32 32 32 36\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"
         " 0  0  0  0  0  0  0\n"},
        {"upright one-cell corridor",
         {".....",
          "..#..",
          "..#..",
          "..#..",
          "....."},
         " 0 39 31 38  0\n"
         " 0 39  6 38  0\n"
         " 0 39  6 38  0\n"
         " 0 39  6 38  0\n"
         " 0 46 41 45  0\n",
         "0 0 0 0 0\n"
         "0 0 0 0 0\n"
         "0 0 0 0 0\n"
         "0 0 0 0 0\n"
         "0 0 0 0 0\n"},
        {"crawl floor under walls",
         {"........",
          "........",
          "..====..",
          "..####..",
          "........"},
         " 0  0  0  0  0  0  0  0\n"
         " 0 39 50 50 50 50 38  0\n"
         " 0 39 12 12 12 12 38  0\n"
         " 0 39  6  6  6  6 38  0\n"
         " 0 46 41 41 41 41 45  0\n",
         "0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0\n"},
        {"crawl walls beside floor",
         {".........",
          ".#..#.#..",
          ".=======.",
          "........."},
         "39 31 38 39 31 31 31 38  0\n"
         "39  6 51 52  6 53  6 51 38\n"
         "39 12 12 12 12 12 12 12 38\n"
         "46 41 41 41 41 41 41 41 45\n",
         "0 0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n"},
    };
    return shapes;
}

// The wall pieces of layer 0 (31 to 53).
std::set<std::pair<int, int>> WallCells(const Level& level) {
    std::set<std::pair<int, int>> cells;
    for (int x = 0; x < level.Width(); ++x) {
        for (int y = 0; y < level.Height(); ++y) {
            const int id = level[0][x][y]->Id();
            if (id >= 31 && id <= 53) cells.insert({x, y});
        }
    }
    return cells;
}

// The cells, as " x,y" each, that a box covers though they hold no wall,
// and the wall cells that no box covers.
struct Coverage {
    std::string stray;
    std::string missed;
};
// Both strings are empty only when the boxes cover exactly the wall cells. They are kept as text
// so that a failure names the cells: a box reaching floor cell (3,2) adds " 3,2" to stray, and an
// unboxed wall at (7,4) adds " 7,4" to missed.
Coverage CoverageOf(const Level& level, const std::vector<zarn::collision::Space>& boxes) {
    const auto boxed = testing::BoxedCells(boxes);
    const auto walls = WallCells(level);
    const auto cell = [](const std::pair<int, int>& c) {
        return " " + std::to_string(c.first) + "," + std::to_string(c.second);
    };
    Coverage c;
    for (const auto& b : boxed) {
        if (!walls.contains(b)) c.stray += cell(b);
    }
    for (const auto& w : walls) {
        if (!boxed.contains(w)) c.missed += cell(w);
    }
    return c;
}

TEST_F(WallsTest, ShapesGetTheirPiecesCapsAndBoxes) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        auto [level, walls] = FloorFromRows(s.floor);
        AssignWalls(level, 0, walls);
        const std::string pieces = Rows(LayerIds(level, 0));
        const std::string caps = Rows(LayerIds(level, 2));
        // Streaming the actual text prints the whole grid, so a failing shape can be compared row
        // by row with its expected string.
        EXPECT_EQ(pieces, s.pieces) << pieces;
        EXPECT_EQ(caps, s.caps) << caps;

        // Clearing first keeps boxes from earlier shapes out of the tree, which the size check
        // below would otherwise count.
        zarn::collision::Clear();
        const auto boxes = AddWallCollision(level);
        // Set equality checks both directions at once: no box over a non-wall cell, and no wall
        // cell left without a box.
        EXPECT_EQ(testing::BoxedCells(boxes), WallCells(level));
        EXPECT_EQ(zarn::collision::Tree().Size(), static_cast<int>(boxes.size())) << "every box is in the tree";
        for (const auto& b : boxes) EXPECT_EQ(b.GetLabel(), 0);
    }
}

TEST_F(WallsTest, ARoomHasAPlainCornerAtEachOuterCornerAndOneBoxPerWall) {
    auto [level, walls] = FloorFromRows(Shapes().front().floor);
    const auto corners = AssignWalls(level, 0, walls);
    // The four corners of the wall ring, one cell outside the floor at columns and rows 2 to 4.
    EXPECT_EQ(corners, (std::vector<CornerPoint>{{1, 1}, {1, 5}, {5, 1}, {5, 5}}));
    std::vector<std::string> boxes;
    // Each string reads as x, y, width and height at 16 pixels a cell. The top wall spans cells 1
    // to 5, giving x 16 and width 80; a side wall spans rows 2 to 4, giving y 32 and height 48.
    for (const auto& b : AddWallCollision(level)) boxes.push_back(b.String());
    // The top and bottom walls run from corner to corner; each side wall,
    // one cell wide, is stacked into one box between them.
    EXPECT_EQ(boxes, (std::vector<std::string>{"16.00,16.00,80.00,16.00", "16.00,32.00,16.00,48.00",
                                               "80.00,32.00,16.00,48.00", "16.00,80.00,80.00,16.00"}));
}

TEST_F(WallsTest, FloorOnFourSidesMakesACornerOfBothWalksTwice) {
    // Floor cells (2,1), (1,2), (3,2) and (2,3) surround the non-floor cell (2,2), so it has floor
    // on every side.
    auto [level, walls] = FloorFromRows({".....", "..#..", ".#.#.", "..#..", "....."});
    const auto corners = AssignWalls(level, 0, walls);
    EXPECT_EQ(level[0][2][2]->Id(), 31);
    EXPECT_EQ(level[2][2][1]->Id(), 32) << "its cap stands over the floor above it";
    // Counting exactly two pins that the repeat is kept in the returned list, not merged.
    EXPECT_EQ(std::ranges::count(corners, CornerPoint{2, 2, true, true}), 2)
        << "one from the corner pass, one from the piece pass";
}

// A forest room's top wall: every cell is a face (31) as in any climate,
// and shows the picture of its own cell, so the row is not one tree
// repeated.
TEST_F(WallsTest, ForestFacesShowTheirCellsPictures) {
    // Climate 1 is passed both here and to AssignWalls. The floor fills columns 2 to 11 of rows 2
    // and 3, so the top wall's faces lie in row 1 from x 2 to 11.
    auto [level, walls] = FloorFromRows(
        {"..............", "..............", "..##########..", "..##########..", ".............."}, 1);
    AssignWalls(level, 1, walls);
    // Pictures are compared by a checksum of their pixels, read through Modifiable. Two separate
    // renderables with the same image therefore count as one.
    const auto pixels = [](const std::shared_ptr<zarn::render::Renderable>& r) {
        const auto img = std::dynamic_pointer_cast<zarn::render::Modifiable>(r)->GetRGBA();
        return zarn::testsupport::PixelChecksum(*img);
    };
    std::set<std::uint64_t> shown;
    for (int x = 2; x < 12; ++x) {
        ASSERT_EQ(level[0][x][1]->Id(), 31) << x;
        const std::uint64_t cell = pixels(level[0][x][1]->GetR());
        // Each face must equal the picture parsed for its own cell, (x, 1) in climate 1 with id
        // 31.
        EXPECT_EQ(cell, pixels(tile::ParseCellRenderable(1, 31, x, 1))) << x;
        shown.insert(cell);
    }
    // At least three distinct checksums among the ten faces shows that the picture changes along
    // the row.
    EXPECT_GE(shown.size(), 3u) << "ten faces side by side";
}

// Rooms, corridors and grates of seeded layouts: the boxes cover the wall
// cells and nothing else, so no floor.
TEST_F(WallsTest, SeededLayoutsBoxEveryWallCellAndNoFloor) {
    // Sixty layouts, two climates by thirty seeds, each on a fresh 64 by 48 level. Rooms are
    // painted before the corridors that connect them, and walls are assigned last, from the floor
    // that both leave.
    for (const int climate : {0, 1}) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("climate " + std::to_string(climate) + " seed " + std::to_string(seed));
            zarn::rng::Generator g(seed);
            const auto rooms = testing::SeededLayout(g);
            testing::Painted p{NewLevel(64, 48), {}};
            p.walls = NewWallGrid(p.level);
            testing::PaintRooms(p, climate, rooms);
            testing::PaintCorridors(p, climate, ConnectRooms(p.level, climate, rooms));
            AssignWalls(p.level, climate, p.walls);
            // Each layout's collision starts from an empty tree.
            zarn::collision::Clear();
            const Coverage c = CoverageOf(p.level, AddWallCollision(p.level));
            EXPECT_EQ(c.stray, "") << "boxed cells that are no wall";
            EXPECT_EQ(c.missed, "") << "wall cells without a box";
        }
    }
}

// Floor around islands of wall, as stepped corridors crossing a room leave
// them: rows where the walls have an odd number of corners. Pairing corners
// along such a row boxed the floor up to the next corner, or left a wall
// cell without a box.
TEST_F(WallsTest, JaggedWallsAreBoxedExactly) {
    // Each case is a room with non-floor cells inside it, and only coverage is checked here. In
    // the first case, row 2 is non-floor at columns 7 and 8, row 3 at columns 5 to 9 and 16, and
    // row 4 at column 8. The wall rows there therefore have corners at uneven places.
    struct Case {
        const char* name;
        std::vector<std::string> floor;
    };
    const std::vector<Case> cases = {
        {"wall island left of a pillar",
         {"....................",
          ".##################.",
          ".######..##########.",
          ".####.....######.##.",
          ".#######.##########.",
          ".##################.",
          "...................."}},
        {"stepped wall island",
         {"..........",
          ".########.",
          ".##...###.",
          ".##.....#.",
          ".####.###.",
          ".########.",
          ".........."}},
        {"island against the side wall",
         {"...........",
          ".#########.",
          ".#..######.",
          ".#....####.",
          ".##.######.",
          ".#########.",
          "..........."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto [level, walls] = FloorFromRows(k.floor);
        AssignWalls(level, 0, walls);
        zarn::collision::Clear();
        const Coverage c = CoverageOf(level, AddWallCollision(level));
        EXPECT_EQ(c.stray, "") << "boxed cells that are no wall";
        EXPECT_EQ(c.missed, "") << "wall cells without a box";
    }
}

}  // namespace
}  // namespace structure
