// Exit pairing and corridors: pairs, lanes, numbering, and what the
// corridors of seeded layouts join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "structure/connection_graph.h"
#include "structure/corridors.h"
#include "structure/exits.h"
#include "structure/corridor_layouts.h"
#include "structure/grid_rows.h"
#include "structure/level_paint.h"
#include "support/log_capture.h"
#include "tile/tile_fixture.h"

namespace structure {
namespace {

using testing::Cell;
using testing::ExitCells;
using testing::Painted;
using testing::Reach;
using testing::RoomAt;
using testing::Rows;

// Fixture for tests that lay corridors between hand-placed rooms on a small empty level.
class CorridorTest : public tile::testing::TileTest {
protected:
    // The rooms painted into an empty level of w x h cells, as level
    // assembly has them when corridors are laid.
    static Painted WithRooms(int w, int h, const std::vector<Room>& rooms, int climate = 0) {
        // Walls come from the new level before PaintRooms paints the rooms into both. Callers pass
        // ConnectRooms the same climate they give here.
        Painted p{NewLevel(w, h), {}};
        p.walls = NewWallGrid(p.level);
        testing::PaintRooms(p, climate, rooms);
        return p;
    }
};

// Cells off the grid read as 0, the same as cells with no corridor.
int At(const Grid& g, Cell c) { return inGrid(g, c.first, c.second) ? g[c.first][c.second] : 0; }

// Every cell of the grid with a corridor number.
std::set<Cell> CorridorCells(const Grid& stage) {
    std::set<Cell> cells;
    // The grid is indexed [x][y], and each column's own length bounds y.
    for (int x = 0; x < width(stage); ++x) {
        for (int y = 0; y < static_cast<int>(stage[x].size()); ++y) {
            if (stage[x][y] != 0) cells.insert({x, y});
        }
    }
    return cells;
}

TEST_F(CorridorTest, ExitsOfSizesOneAndThreeGetOneLaneOfCrawlway) {
    const std::vector<Room> rooms = {RoomAt(4, 4, 6, 6, {{5, 2, 5, 2}}), RoomAt(20, 4, 6, 6, {{0, 1, 0, 3}})};
    const auto nodes = findConnectionGraph(rooms);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].partner, 1);
    EXPECT_EQ(nodes[1].partner, 0);
    // The node's point is the exit's top-left cell in level coordinates: room at (20, 4) plus exit
    // corner (0, 1). Its size counts the exit's three cells.
    EXPECT_EQ((Point)nodes[1], (Point{20, 5}));
    EXPECT_EQ(nodes[1].size, 3);

    auto p = WithRooms(32, 14, rooms);
    const auto c = ConnectRooms(p.level, 0, rooms);
    // Index 0 is unused, and index i + 1 holds the lanes laid from exit i. Exit 0 lays one lane,
    // the narrower of sizes 1 and 3, and exit 1 lays none.
    EXPECT_EQ(c.pathSizes, (std::vector<int>{0, 1, 0}));
    // Each printed row is one y, read left to right in x. The lane leaves A's exit at (9, 6) and
    // ends at (20, 7), the bottom cell of B's exit.
    EXPECT_EQ(Rows(c.connectionStage),
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

// The first lane runs from the top of the first exit to the bottom of the
// second and the last one the other way, so where they cross one cell stays
// free.
TEST_F(CorridorTest, FacingExitsFourWideGetFourLanes) {
    const std::vector<Room> rooms = {RoomAt(3, 3, 6, 6, {{5, 1, 5, 4}}), RoomAt(16, 3, 6, 6, {{0, 1, 0, 4}})};
    auto p = WithRooms(26, 12, rooms);
    const auto c = ConnectRooms(p.level, 0, rooms);
    // Both exits are four cells tall, so exit 0 lays four lanes and exit 1 lays none.
    EXPECT_EQ(c.pathSizes, (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(Rows(c.connectionStage),
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 1 1 1 1 0 1 1 1 1 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(CorridorTest, InClimateOneTwoWideExitsGetFourLanesAndKeepTheirCount) {
    const std::vector<Room> rooms = {RoomAt(3, 3, 6, 6, {{5, 2, 5, 3}}), RoomAt(16, 3, 6, 6, {{0, 2, 0, 3}})};
    auto p = WithRooms(26, 12, rooms, 1);
    const auto c = ConnectRooms(p.level, 1, rooms);
    // pathSizes keeps the exits' width of 2, although the stage also marks cells above and below
    // the exit rows y = 5 and 6.
    EXPECT_EQ(c.pathSizes, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Rows(c.connectionStage),
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(CorridorTest, SpareExitsPairBySizeThenDistanceThenGreedily) {
    struct Case {
        std::string name;
        std::vector<Room> rooms;
        std::vector<int> partners;
        std::vector<std::string> lines;
    };
    // Exits are numbered room by room, then in each room's exit order, so A holds 0 to 2, B 3 to 5
    // and C 6 to 9. Both 7 and 9 belong to C.
    const std::vector<Case> cases = {
        // B's lower and upper exits lie 80 cells from C's lower and upper
        // ones; on that tie the link made first, from B's lower exit, wins.
        {"similar size, then greedily, even within one room",
         {RoomAt(5, 5, 8, 8, {{7, 2, 7, 2}, {2, 7, 3, 7}, {2, 0, 4, 0}}),
          RoomAt(20, 5, 8, 8, {{0, 2, 0, 2}, {2, 7, 3, 7}, {2, 0, 3, 0}}),
          RoomAt(100, 5, 8, 8, {{0, 3, 0, 3}, {2, 0, 3, 0}, {2, 7, 3, 7}, {7, 3, 7, 3}})},
         {3, 5, 6, 0, 8, 1, 2, 9, 4, 7},
         {"connected to similar size 5 1", "failed and greedily connected 6 2", "failed and greedily connected 9 7"}},
        {"close enough",
         {RoomAt(5, 5, 8, 8, {{7, 2, 7, 2}, {2, 7, 4, 7}}), RoomAt(20, 5, 8, 8, {{0, 2, 0, 2}, {2, 7, 3, 7}})},
         {2, 3, 0, 1},
         {"connected to close enough 3 1"}},
    };
    // The second case pairs A's three-cell exit 1 with B's two-cell exit 3 as close enough. The
    // one-cell exits 0 and 2 pair with each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Info-level lines logged while this capture is alive are kept for Contains and Text.
        zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Info);
        const auto nodes = findConnectionGraph(c.rooms);
        std::vector<int> partners;
        for (const auto& n : nodes) partners.push_back(n.partner);
        EXPECT_EQ(partners, c.partners);
        for (const auto& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
        // Both cases have an even exit count, ten and four, so no exit is left over.
        EXPECT_FALSE(log.Contains("Failed to find a pairing")) << "an even count pairs every exit";
    }
}

// Two groups: two rooms joined by a corridor three lanes wide, two more by
// a crawlway. The corridor that joins the groups has a number of its own.
TEST_F(CorridorTest, TheCorridorJoiningGroupsLeavesTheFirstCorridorItsWidth) {
    const std::vector<Room> rooms = {RoomAt(4, 4, 6, 6, {{5, 1, 5, 3}}), RoomAt(18, 4, 6, 6, {{0, 1, 0, 3}}),
                                     RoomAt(4, 20, 6, 6, {{5, 2, 5, 2}}), RoomAt(18, 20, 6, 6, {{0, 2, 0, 2}})};
    auto p = WithRooms(30, 32, rooms);
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Info);
    const auto c = ConnectRooms(p.level, 0, rooms);
    // The expected text has two spaces on each side of the count and must match exactly.
    EXPECT_TRUE(log.Contains("We broke and have  2  Clusters")) << log.Text();
    // Exit 0 lays the three-lane corridor and exit 2 the crawlway. Index 5 lies past the four
    // exits' indices 1 to 4 and holds the one-lane corridor that joins the two groups.
    EXPECT_EQ(c.pathSizes, (std::vector<int>{0, 3, 0, 1, 0, 1}));
    const auto cells = CorridorCells(c.connectionStage);
    std::set<int> numbers;
    for (const Cell& cell : cells) numbers.insert(At(c.connectionStage, cell));
    // Stage cells carry their corridor's index into pathSizes, so exits 1 and 3, which lay
    // nothing, leave no 2 or 4.
    EXPECT_EQ(numbers, (std::set<int>{1, 3, 5}));
    // (9, 22) is C's exit cell. It must still read 3, the crawlway's number, where the joining
    // corridor passes.
    EXPECT_EQ(At(c.connectionStage, {9, 22}), 3) << "the joining corridor crosses the crawlway's cells";
    // The walk starts at A's top exit cell (9, 5) and goes over corridor cells only. (18, 22) is
    // D's exit cell.
    const auto reached = Reach({{9, 5}}, [&](int x, int y) { return cells.contains({x, y}); });
    EXPECT_TRUE(reached.contains({18, 22})) << "every room is reached from the first one";
}

TEST_F(CorridorTest, ALoneExitJoinsTheNearestExitOfItsSizeOnItsSideOnly) {
    // C and D pair, A and B pair; E is left over, nearest to A but of C's
    // and D's size.
    const std::vector<Room> rooms = {
        RoomAt(4, 4, 6, 6, {{5, 2, 5, 3}}),     RoomAt(18, 4, 6, 6, {{0, 2, 0, 3}}),
        RoomAt(4, 40, 6, 6, {{5, 2, 5, 2}}),    RoomAt(14, 40, 6, 6, {{0, 2, 0, 2}}),
        RoomAt(4, 12, 6, 6, {{2, 5, 2, 5}}),
    };
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Info);
    const auto nodes = findConnectionGraph(rooms);
    std::vector<int> partners;
    for (const auto& n : nodes) partners.push_back(n.partner);
    // E, exit 4, points at C's exit 2, while C keeps D, exit 3, as its partner. E's link is
    // one-sided.
    EXPECT_EQ(partners, (std::vector<int>{1, 0, 3, 2, 2}));
    // Five exits cannot all pair, so the pairing logs its failure.
    EXPECT_TRUE(log.Contains("Failed to find a pairing...")) << log.Text();
}

TEST_F(CorridorTest, ALoneExitWithoutOneOfItsSizeStillReachesTheOthers) {
    // A and B pair by size; C's room has no other way out.
    const std::vector<Room> rooms = {RoomAt(4, 4, 6, 6, {{5, 2, 5, 3}}), RoomAt(18, 4, 6, 6, {{0, 2, 0, 3}}),
                                     RoomAt(10, 16, 6, 6, {{2, 0, 2, 0}})};
    const auto nodes = findConnectionGraph(rooms);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].partner, 1);
    EXPECT_EQ(nodes[1].partner, 0) << "the partner keeps its own";
    // C's one-cell exit has no match among the two-cell exits, yet it still gets some partner.
    EXPECT_NE(nodes[2].partner, -1);

    auto p = WithRooms(30, 28, rooms);
    const auto c = ConnectRooms(p.level, 0, rooms);
    // pathSizes[3] belongs to exit 2, C's, which lays its own one-lane corridor.
    EXPECT_EQ(c.pathSizes[3], 1);
    const auto cells = CorridorCells(c.connectionStage);
    const auto reached = Reach({{12, 16}}, [&](int x, int y) { return cells.contains({x, y}); });
    // (12, 16) is C's exit cell. (9, 6) is A's top exit cell and (18, 7) B's bottom exit cell, and
    // reaching either is enough.
    EXPECT_TRUE(reached.contains({9, 6}) || reached.contains({18, 7})) << Rows(c.connectionStage);
}

TEST_F(CorridorTest, ACorridorMeetsARoomAtItsDoorNeverAlongItsWall) {
    // Two doors close together: A's on its right wall, (9, 7) and (9, 8);
    // B's on its bottom wall, (14, 7) and (15, 7). Each corridor lane comes
    // to a door from straight in front of it, never over the walls beside
    // it (climate 1's extra lanes used to spill over A's corner, (9, 9)).
    const std::vector<Room> rooms = {RoomAt(2, 2, 8, 8, {{7, 5, 7, 6}}), RoomAt(12, 2, 8, 6, {{2, 5, 3, 5}})};
    for (const int climate : {0, 1}) {
        SCOPED_TRACE("climate " + std::to_string(climate));
        auto p = WithRooms(26, 18, rooms, climate);
        const auto c = ConnectRooms(p.level, climate, rooms);
        for (const Room& r : rooms) {
            const int w = width(r.Tiles[0]);
            const int h = height(r.Tiles[0]);
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y) {
                    // Border cells of the room's first tile layer count as wall unless they lie in
                    // an exit. None of them may carry a corridor number.
                    const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    if (!border || isExit(r.Exit, x, y)) continue;
                    EXPECT_EQ(At(c.connectionStage, {r.X + x, r.Y + y}), 0)
                        << "corridor on a wall at " << r.X + x << "," << r.Y + y << "\n" << Rows(c.connectionStage);
                }
            }
        }
        // The corridor still joins the two doors.
        std::set<Cell> open = CorridorCells(c.connectionStage);
        for (const Room& r : rooms) {
            for (const Cell& cell : ExitCells(r, r.Exit[0])) open.insert(cell);
        }
        const auto reached =
            Reach(ExitCells(rooms[0], rooms[0].Exit[0]), [&](int x, int y) { return open.contains({x, y}); });
        EXPECT_TRUE(reached.contains({14, 7})) << Rows(c.connectionStage);
    }
}

// Seeded layouts of hand-made rooms: every pair is joined, no corridor
// runs through a room's floor off the exits, lanes follow the narrower
// exit, every room is reached, and the same rooms give the same corridors.
TEST_F(CorridorTest, SeededLayoutsJoinEveryPairAndEveryRoom) {
    // The counters gather results over all 60 seeds and are checked after the loop.
    int loneExits = 0, splitLayouts = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        zarn::rng::Generator g(seed);
        const std::vector<Room> rooms = testing::SeededLayout(g);
        auto p = WithRooms(64, 48, rooms);
        // The capture sits in an optional so that reset() ends it before the later
        // findConnectionGraph and ConnectRooms calls log anything.
        std::optional<zarn::testsupport::LogCapture> log(zarn::dlog::LogLevel::Info);
        const auto c = ConnectRooms(p.level, 0, rooms);
        // Contains gives a bool, which adds 0 or 1 per seed.
        loneExits += log->Contains("Failed to find a pairing");
        splitLayouts += log->Contains("We broke and have");
        log.reset();
        const auto nodes = findConnectionGraph(rooms);
        const auto cells = CorridorCells(c.connectionStage);
        auto corridor = [&](int x, int y) { return cells.contains({x, y}); };

        std::vector<std::vector<Cell>> exitCells;
        std::set<Cell> anyExit, roomCells;
        for (const Room& r : rooms) {
            for (const Rect& e : r.Exit) {
                exitCells.push_back(ExitCells(r, e));
                anyExit.insert(exitCells.back().begin(), exitCells.back().end());
            }
            // Room cells are those whose first tile layer is non-zero, shifted by the room's level
            // position.
            for (int x = 0; x < width(r.Tiles[0]); ++x) {
                for (int y = 0; y < height(r.Tiles[0]); ++y) {
                    if (r.Tiles[0][x][y] != 0) roomCells.insert({r.X + x, r.Y + y});
                }
            }
        }
        // Exits are gathered room by room in exit order. Their count must match the nodes, so
        // index i names the same exit in both lists.
        ASSERT_EQ(exitCells.size(), nodes.size());

        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int partner = nodes[i].partner;
            ASSERT_NE(partner, -1) << "exit " << i;
            // The walk keeps to corridor cells from the start, so exit i's own cells must carry a
            // corridor number for anything to be reached.
            const auto reached = Reach(exitCells[i], corridor);
            EXPECT_TRUE(std::ranges::any_of(exitCells[partner], [&](const Cell& e) { return reached.contains(e); }))
                << "exit " << i << " to " << partner << "\n" << Rows(c.connectionStage);
            // Each pair is laid once, from one of its exits, as wide as
            // the narrower one; an exit joined on its side only lays its own.
            const int lanes = c.pathSizes[i + 1];
            if (lanes != 0) {
                EXPECT_EQ(lanes, std::min(nodes[i].size, nodes[partner].size)) << "exit " << i;
            }
            const bool mutual = nodes[partner].partner == static_cast<int>(i);
            // A pair must be laid exactly once. For a one-sided link, such as E pointing at C
            // above, only the exit's own entry counts, so it must be non-zero. For a mutual pair,
            // exactly one of the two entries may be non-zero.
            const int laid = (lanes != 0) + (mutual && c.pathSizes[partner + 1] != 0);
            EXPECT_EQ(laid, 1) << "exit " << i << " to " << partner;
        }
        // A corridor cell may lie on a room cell only where that cell is part of some exit.
        for (const Cell& cell : cells) {
            if (roomCells.contains(cell)) {
                EXPECT_TRUE(anyExit.contains(cell)) << "corridor through a room at " << cell.first << ","
                                                    << cell.second << "\n" << Rows(c.connectionStage);
            }
        }
        // Rooms and corridors together must let a walk from exit 0 reach the first cell of every
        // exit, so the layout forms one connected whole.
        const auto walkable = Reach(exitCells[0], [&](int x, int y) {
            return corridor(x, y) || roomCells.contains({x, y});
        });
        for (std::size_t i = 0; i < exitCells.size(); ++i) {
            EXPECT_TRUE(walkable.contains(exitCells[i].front())) << "exit " << i << " cut off";
        }
        // Laying again with the same level and rooms must give an identical stage.
        EXPECT_EQ(ConnectRooms(p.level, 0, rooms).connectionStage, c.connectionStage);
    }
    // The 60 seeds must exercise both the leftover-exit path and the split-into-groups path at
    // least once.
    EXPECT_GT(loneExits, 0) << "some layouts leave an exit over";
    EXPECT_GT(splitLayouts, 0) << "some layouts pair into separate groups";
}

// The candidate lists are built on one task per room; whichever task ends
// first, and however many pairings run at once, the pairs are the same.
TEST(ConnectionGraph, SamePairsFromManyTasksAtOnce) {
    zarn::rng::Generator g(5);
    // Layouts are drawn from seed 5 until one has at least five rooms.
    std::vector<Room> rooms;
    while (rooms.size() < 5) rooms = testing::SeededLayout(g);
    // The None-level capture keeps the pairing's log lines out of the test output.
    zarn::testsupport::LogCapture quiet(zarn::dlog::LogLevel::None);
    std::vector<int> expected;
    for (const auto& n : findConnectionGraph(rooms)) expected.push_back(n.partner);
    constexpr int tasks = 4, runs = 5;
    // Each thread writes only its own slots t * runs + run, so no two threads push into the same
    // vector.
    std::vector<std::vector<int>> got(tasks * runs);
    std::vector<std::thread> threads;
    for (int t = 0; t < tasks; ++t) {
        // All threads read the same rooms by reference while pairing at the same time.
        threads.emplace_back([&rooms, &got, t] {
            for (int run = 0; run < runs; ++run) {
                for (const auto& n : findConnectionGraph(rooms)) got[t * runs + run].push_back(n.partner);
            }
        });
    }
    for (auto& t : threads) t.join();
    for (const auto& partners : got) EXPECT_EQ(partners, expected);
}

TEST(StayClose, Table) {
    // Judged by this table, a cell is close when it lies at most one step from some lane cell in x
    // and in y, diagonals included. (7, 6) passes, while (8, 5) and (5, 7) are two steps off.
    const std::vector<Point> previous = {{5, 5}, {6, 5}};
    struct Case {
        int x, y;
        bool close;
    };
    for (const Case& c : std::vector<Case>{
             {5, 5, true}, {4, 4, true}, {7, 6, true}, {8, 5, false}, {3, 5, false}, {5, 7, false}, {6, 3, false}}) {
        EXPECT_EQ(stayClose(previous, c.x, c.y), c.close) << c.x << "," << c.y;
    }
    // An empty lane makes every cell not close.
    EXPECT_FALSE(stayClose({}, 0, 0));
}

TEST_F(CorridorTest, WeightsKeepOffBorderAndRoomsAndFollowCorridorsOfTheirWidth) {
    // The single '#' lies at x = 3, y = 3, and all other cells are floor.
    auto [level, walls] = testing::FloorFromRows({".......", ".......", ".......", "...#...", ".......", ".......",
                                                  "......."});
    // The stage is indexed [x][y]: corridor 1 sits at (1, 5) and corridor 2 at (5, 5).
    Grid stage(7, std::vector<int>(7, 0));
    stage[1][5] = 1;
    stage[5][5] = 2;
    const std::vector<int> pathSizes = {0, 2, 1};
    // Corridor 1 is two lanes wide, corridor 2 one, as the new one.
    EXPECT_EQ(Rows(basicWeights(level, stage, 0, 1, pathSizes)),
              "200005 100005 100005 100005 100005 100005 200005\n"
              "100005     75      5     75      5     75 100005\n"
              "100005      5    505    505    505      5 100005\n"
              "100005     75    505   2005    505     75 100005\n"
              "100010     10    510    505    505      5 100005\n"
              "100010     77     10     75      5     70 100005\n"
              "200010 100010 100010 100005 100005 100005 200005\n");
    // In both climates, (5, 5) on corridor 2, whose width matches the new one-lane corridor, costs
    // 70 against 75 at similar cells. (1, 5) on two-lane corridor 1 costs 77. Border cells cost
    // 100000 and corners 200000, cells next to the wall about 500, and the wall itself 2000 or
    // more.
    EXPECT_EQ(Rows(basicWeights(level, stage, 1, 1, pathSizes)),
              "200000 100000 100000 100000 100000 100000 200000\n"
              "100000     70      0     70      0     70 100000\n"
              "100000      0    500    500    500      0 100000\n"
              "100000     70    500   2000    500     70 100000\n"
              "100005      5    505    500    500      0 100000\n"
              "100005     77      5     70      0     70 100000\n"
              "200005 100005 100005 100000 100000 100000 200000\n");
}

}  // namespace
}  // namespace structure
