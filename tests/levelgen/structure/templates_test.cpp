/*
 * Checks the room templates: the tile layers they draw, their exits, patrol nodes, doodad
 * rectangles and patrol weight. Layer 0 holds the floor and layer 1 marks exit cells; rows print y
 * downwards with x across. The supply-closet tests script every draw so the layout is fixed, while
 * the doodaded random room is checked for repeatability by seed and for the rules it keeps rather
 * than exact cells.
 */
#include "structure/templates.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "grid_rows.h"
#include "structure/exits.h"
#include "structure/floors.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using testing::Rows;
using zarn::testsupport::LogCapture;
using zarn::testsupport::ScriptedSource;

TEST(Templates, RectangleRoomHasItsNodeInTheMiddle) {
    const RectangleRoom plain = defaultRectangleRoom(6, 5, {{0, 1, 0, 2}});
    // The exit on the left edge turns border cells (0, 1) and (0, 2) into floor; the rest of the
    // border stays 0.
    EXPECT_EQ(Rows(plain.tiles[0]),
              "0 0 0 0 0 0\n"
              "6 6 6 6 6 0\n"
              "6 6 6 6 6 0\n"
              "0 6 6 6 6 0\n"
              "0 0 0 0 0 0\n");
    EXPECT_EQ(Rows(plain.tiles[1]),
              "0 0 0 0 0 0\n"
              "4 0 0 0 0 0\n"
              "4 0 0 0 0 0\n"
              "0 0 0 0 0 0\n"
              "0 0 0 0 0 0\n");
    // The node is the middle, (6 / 2, 5 / 2) = (3, 2).
    EXPECT_EQ(plain.nodes, (std::vector<Point>{{3, 2}}));

    const Room single = singlePatrolRoom(6, 5, {{0, 1, 0, 2}});
    EXPECT_EQ(single.Tiles, plain.tiles);
    EXPECT_EQ(single.PathNodes, plain.nodes);
    EXPECT_EQ(single.Exit, (std::vector<Rect>{{0, 1, 0, 2}}));
    EXPECT_EQ(single.PatrolWeight, 1);

    Room base = baseTiledRoom(6, 5, {{0, 1, 0, 2}});
    EXPECT_TRUE(base.PathNodes.empty());
    base.PathNodes = single.PathNodes;
    // With the nodes copied over the rooms compare equal, so the nodes are the only difference
    // from the single-patrol room.
    EXPECT_EQ(base, single);
}

TEST(Templates, TopOpenCutsAfterTheBorderPass) {
    // The bottom exit falls into the cut: it loses its floor, keeps its door.
    const Room room = topOpenRoom(8, 8, {{4, 7, 4, 7}});
    // The cut clears both upper corners and columns 3 to 5 of the two lowest inner rows; since it
    // runs after the border pass, exit cell (4, 7) ends up 0 on layer 0.
    EXPECT_EQ(Rows(room.Tiles[0]),
              "0 0 0 0 0 0 0 0\n"
              "0 0 0 6 6 0 0 0\n"
              "0 0 0 6 6 0 0 0\n"
              "0 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 0\n"
              "0 6 6 0 0 0 6 0\n"
              "0 6 6 0 0 0 6 0\n"
              "0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(room.Tiles[1][4][7], 2);
    // The node is the middle, (8 / 2, 8 / 2).
    EXPECT_EQ(room.PathNodes, (std::vector<Point>{{4, 4}}));
    EXPECT_EQ(room.PatrolWeight, 1);
}

TEST(Templates, ConstrainedCenterIsAnI) {
    const Room room = constrainedCenterRoom(9, 8, {});
    EXPECT_EQ(Rows(room.Tiles[0]),
              "0 0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 0 0 6 6 6 0 0 0\n"
              "0 0 0 6 6 6 0 0 0\n"
              "0 0 0 6 6 6 0 0 0\n"
              "0 0 0 6 6 6 0 0 0\n"
              "0 6 6 6 6 6 6 6 0\n"
              "0 0 0 0 0 0 0 0 0\n");
    EXPECT_TRUE(room.PathNodes.empty());
    EXPECT_EQ(room.PatrolWeight, 1);
}

TEST(Templates, BottomWideIsATrapezoid) {
    const Room room = bottomWideRoom(10, {});
    // The room is 10 x 8; each floor row widens by one cell on each side, from 2 cells in row 2 to
    // 8 in rows 5 and 6.
    EXPECT_EQ(Rows(room.Tiles[0]),
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 6 6 0 0 0 0\n"
              "0 0 0 6 6 6 6 0 0 0\n"
              "0 0 6 6 6 6 6 6 0 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(room.PathNodes, (std::vector<Point>{{5, 4}}));
}

TEST(Templates, ElementRoomHasAWallWithAnOpeningAndASinkColumn) {
    const Room room = elementRoom(12, 8, {});
    // Columns 6 and 7 form a wall with an opening in rows 3 and 4; column 8 holds 54 in rows 2 to
    // 5, the value setToSink writes, as the next test shows.
    EXPECT_EQ(Rows(room.Tiles[0]),
              " 0  0  0  0  0  0  0  0  0  0  0  0\n"
              " 0  6  6  6  6  6  0  0  6  6  6  0\n"
              " 0  6  6  6  6  6  0  0 54  6  6  0\n"
              " 0  6  6  6  6  6  6  6 54  6  6  0\n"
              " 0  6  6  6  6  6  6  6 54  6  6  0\n"
              " 0  6  6  6  6  6  0  0 54  6  6  0\n"
              " 0  6  6  6  6  6  0  0  6  6  6  0\n"
              " 0  0  0  0  0  0  0  0  0  0  0  0\n");
    EXPECT_TRUE(room.PathNodes.empty());
}

TEST(Templates, SinkOutsideTheRoomIsLeftOut) {
    LogCapture log;
    Room room = baseTiledRoom(4, 4, {});
    // The cells written lie in columns and rows 2 to 3, border cells included; the log shows part
    // of the asked area fell outside the 4 x 4 grid.
    room.setToSink(2, 2, 3, 3);
    EXPECT_EQ(Rows(room.Tiles[0]),
              " 0  0  0  0\n"
              " 0  6  6  0\n"
              " 0  6 54 54\n"
              " 0  0 54 54\n");
    EXPECT_TRUE(log.Contains("Sink cells outside the room left out")) << log.Text();
}

TEST(Templates, WideSupplyCloset) {
    // 0.95 asks for one optional exit; the shuffle swaps the two, so the
    // bottom one stays; side 1 puts the doodads below and the nodes above.
    ScriptedSource draws({0.95}, {0, 1});
    const Room room = supplyCloset(10, 6, 2, draws);
    EXPECT_EQ(Rows(room.Tiles[0]),
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "6 6 6 6 6 6 6 6 6 6\n"
              "6 6 6 6 6 6 6 6 6 6\n"
              "0 6 6 6 6 6 6 6 6 0\n"
              "0 0 0 0 0 6 0 0 0 0\n");
    EXPECT_EQ(Rows(room.Tiles[1]),
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0\n"
              "4 0 0 0 0 0 0 0 0 3\n"
              "4 0 0 0 0 0 0 0 0 3\n"
              "0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 2 0 0 0 0\n");
    EXPECT_EQ(room.Exit, (std::vector<Rect>{{5, 5, 5, 5}, {0, 2, 0, 3}, {9, 2, 9, 3}}));
    // The first node is the middle (10 / 2, 6 / 2) = (5, 2); the others sit in row 2 near the left
    // and right exits.
    EXPECT_EQ(room.PathNodes, (std::vector<Point>{{5, 2}, {2, 2}, {8, 2}}));
    // The rectangle spans columns 1 to 9 and rows 3 to 5 and asks for 12 doodads of type 2, the
    // type passed in.
    EXPECT_EQ(room.DoodadRects, (std::vector<DoodadRectangle>{{{1, 3, 9, 5}, 12, 2, false}}));
    EXPECT_EQ(room.PatrolWeight, 30);
    // Exactly one float and two integers are drawn, matching the script.
    EXPECT_EQ(draws.drawn(), 1u);
    EXPECT_EQ(draws.integersDrawn(), 2u);
}

TEST(Templates, TallSupplyCloset) {
    // 0.5 asks for no optional exit (the shuffle still draws); side 0 puts
    // the doodads left and the nodes right.
    ScriptedSource draws({0.5}, {1, 0});
    const Room room = supplyCloset(6, 10, 1, draws);
    EXPECT_EQ(room.Exit, (std::vector<Rect>{{2, 0, 3, 0}, {2, 9, 3, 9}}));
    // With only the two mandatory exits the closet's tiles are exactly the plain rectangle's.
    EXPECT_EQ(room.Tiles, defaultRectangleRoom(6, 10, room.Exit).tiles);
    EXPECT_EQ(room.PathNodes, (std::vector<Point>{{4, 5}, {3, 7}, {3, 3}}));
    // This time the rectangle spans columns 1 to 3 and rows 1 to 9, with type 1 and again 12
    // doodads.
    EXPECT_EQ(room.DoodadRects, (std::vector<DoodadRectangle>{{{1, 1, 3, 9}, 12, 1, false}}));
    EXPECT_EQ(draws.integersDrawn(), 2u);
}

TEST(Templates, DoodadedRandomRoomRepeatsForASeed) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    const std::map<int, int> exitSizes = {{1, 5}, {2, 3}};
    zarn::rng::Generator first(17);
    zarn::rng::Generator second(17);
    const Room room = doodadedRandRoom(20, 16, exitSizes, {0, 4}, first);
    // Two generators seeded alike must yield equal rooms.
    EXPECT_EQ(room, doodadedRandRoom(20, 16, exitSizes, {0, 4}, second));

    // Three exits of two cells each; every exit cell is floor on layer 0 and marked on layer 1.
    ASSERT_EQ(room.Exit.size(), 3u);
    for (const Rect& e : room.Exit) {
        EXPECT_EQ((e.maxX - e.minX + 1) * (e.maxY - e.minY + 1), 2) << e;
        for (int x = e.minX; x <= e.maxX; ++x) {
            for (int y = e.minY; y <= e.maxY; ++y) {
                EXPECT_EQ(room.Tiles[0][x][y], 6) << x << "," << y;
                EXPECT_NE(room.Tiles[1][x][y], 0) << x << "," << y;
            }
        }
    }
    ASSERT_GE(room.PathNodes.size(), 1u);
    // The first node is the middle, (20 / 2, 16 / 2); every later node needs floor on itself and
    // its four neighbours.
    EXPECT_EQ(room.PathNodes[0], (Point{10, 8}));
    for (std::size_t i = 1; i < room.PathNodes.size(); ++i) {
        const Point p = room.PathNodes[i];
        for (const Point q : {p, Point{p.X - 1, p.Y}, Point{p.X + 1, p.Y}, Point{p.X, p.Y - 1}, Point{p.X, p.Y + 1}}) {
            EXPECT_EQ(room.Tiles[0][q.X][q.Y], 6) << "node " << p << " beside " << q;
        }
    }
    ASSERT_EQ(room.DoodadRects.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // One rectangle over the whole room per requested doodad type, in the order given, each
        // asking for 1 or 2.
        EXPECT_EQ(static_cast<Rect>(room.DoodadRects[i]), (Rect{0, 0, 20, 16}));
        EXPECT_GE(room.DoodadRects[i].count, 1);
        EXPECT_LE(room.DoodadRects[i].count, 2);
        EXPECT_FALSE(room.DoodadRects[i].upperWall);
    }
    EXPECT_EQ(room.DoodadRects[0].doodadType, 0);
    EXPECT_EQ(room.DoodadRects[1].doodadType, 4);
    EXPECT_EQ(room.PatrolWeight, 15);
}

TEST(Templates, DoodadedRandomRoomWithoutTwoCellExitsHasNone) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(4);
    // Only an entry for size 3 is given, and the room gets no exits at all.
    EXPECT_TRUE(doodadedRandRoom(14, 12, {{3, 2}}, {}, source).Exit.empty());
}

}  // namespace
}  // namespace structure
