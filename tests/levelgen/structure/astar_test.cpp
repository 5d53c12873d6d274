/*
 * Checks the A* path search and the patrol-node getters that share its header. A search returns
 * its path from the goal back to the start, as every expected vector here lists it, or an empty
 * vector when there is no path. The edge-case table runs each case under its own log capture and
 * checks both the result and what was logged at WARN or above. The patrol cases first install
 * global node tables through UseTables, and the fixture's TearDown empties them again. The other
 * tests check that searches give one answer from many threads, do not keep a grid per thread, and
 * survive a filter that searches too.
 */
#include "structure/astar.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "structure/patrol.h"
#include "support/log_capture.h"
#include "support/sanitized_heap.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using zarn::testsupport::LogCapture;

// Grids are indexed [x][y]: w columns of h cells each, every cell holding weight, so Uniform(3, 2)
// is {{0, 0}, {0, 0}, {0, 0}}.
Grid Uniform(int w, int h, int weight = 0) { return Grid(w, std::vector<int>(h, weight)); }

// Takes the grid by value and returns the changed copy, so a shared base grid stays as it was.
Grid With(Grid grid, Point p, int weight) {
    grid[p.X][p.Y] = weight;
    return grid;
}

// Replaces the patrol tables for one case.
void UseTables(std::vector<Point> nodes, std::vector<PathNodeIndex> indexes) {
    levelPNodes = std::move(nodes);
    pathNodeIndexes = std::move(indexes);
    // Runs only after both tables are set, so it sees the pair installed for this case and not a
    // mix of old and new.
    SetCumulativeWeights();
}

// A 3 x 2000 grid: the goal lies two columns right of the start behind a
// column of cells that cost 2000000000 each; the columns beside it cost
// 100000 a cell. Going straight through the gate is cheapest; a detour that
// crosses the column further down costs more, by more than 32 bits can hold.
Grid GateAndDetour() {
    Grid grid = Uniform(3, 2000, 100000);
    // Column 1 is the wall, and every path from (0, 0) to (2, 0) must cross it once. Crossing at
    // row 1000 instead of row 0 adds 2000 cells of 100000 in columns 0 and 2, for a total of about
    // 2200100000. That is already above 2147483647 and would wrap negative in a 32-bit sum.
    grid[1] = std::vector<int>(2000, 2000000000);
    return grid;
}

struct EdgeCase {
    std::string name;
    std::function<std::vector<Point>()> run;
    std::vector<Point> path;
    // What the case logs at WARN or above; empty when it logs nothing there.
    std::string logged = {};
};

class EdgeCases : public ::testing::Test {
protected:
    // The patrol tables are global; emptying them after each test keeps one test's tables out of
    // later tests.
    void TearDown() override { UseTables({}, {}); }
};

TEST_F(EdgeCases, SearchAndGetters) {
    const Grid open3 = Uniform(3, 3);
    const Grid open4 = Uniform(4, 4);
    // Column 1 holds no cell, so nothing crosses from column 0 to column 2.
    const Grid split = {{0, 0, 0}, {}, {0, 0, 0}};
    // Column 1 has a single cell, so (1, 1) lies outside the grid even though y is below the other
    // columns' length.
    const Grid ragged = {{0, 0, 0}, {0}, {0, 0, 0}};
    // The getters' draws; each case below has one possible answer.
    zarn::rng::Generator random(1);
    // Cases run in order and share random, so each getter case sees the generator where the
    // previous case left it.
    const std::vector<EdgeCase> cases = {
        {"start equal to goal", [&] { return AStar({1, 1}, {1, 1}, open3); }, {{1, 1}}},
        {"two neighbouring cells", [&] { return AStar({1, 1}, {2, 1}, open3); }, {{2, 1}, {1, 1}}},
        {"goal outside the grid", [&] { return AStar({0, 0}, {5, 5}, open3); }, {}, "No path!"},
        {"goal walled off by the filter",
         [&] {
             // Blocks (1, 2) and (2, 1), the only neighbours of (2, 2) in a 3 x 3 grid, so the
             // goal cannot be entered and the search must log No path!.
             const validPosFn walls = [](const std::vector<Point>&, int x, int y) {
                 return !((x == 1 && y == 2) || (x == 2 && y == 1));
             };
             return AStarIncremental({0, 0}, {2, 2}, open3, 0, walls, {});
         },
         {},
         "No path!"},
        {"goal beyond a column without cells", [&] { return AStar({0, 1}, {2, 1}, split); }, {}, "No path!"},
        {"start with a negative x", [&] { return AStar({-1, 0}, {1, 1}, open3); }, {}},
        {"start with a negative y", [&] { return AStar({0, -1}, {1, 1}, open3); }, {}},
        {"start x equal to the column count", [&] { return AStar({3, 0}, {1, 1}, open3); }, {}},
        {"start y equal to the column length", [&] { return AStar({0, 3}, {1, 1}, open3); }, {}},
        {"start beyond its own short column", [&] { return AStar({1, 1}, {0, 0}, ragged); }, {}},
        {"4 x 4, turn penalty 5: up first, one turn",
         [&] { return AStarStraight({1, 3}, {3, 1}, open4, 5); },
         {{3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}}},
        {"4 x 4, no penalty: the heap's tie rules pick the path",
         [&] { return AStar({1, 3}, {3, 1}, open4); },
         {{3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 3}}},
        // Up then left costs 4 + 1 + 5 = 10, left then up 1 + 5 + 1 + 5 = 12:
        // only a free first step up and a paid first step left give this.
        {"first step up is free, a first step left pays",
         [&] { return AStarStraight({1, 1}, {0, 0}, With(Uniform(2, 2), {1, 0}, 3), 5); },
         {{0, 0}, {1, 0}, {1, 1}}},
        {"a path through (0, 0) comes back whole",
         [&] { return AStar({1, 0}, {0, 1}, With(Uniform(2, 2), {1, 1}, 100)); },
         {{0, 1}, {0, 0}, {1, 0}}},
        {"a path from (0, 0) keeps its start", [&] { return AStar({0, 0}, {0, 2}, Uniform(1, 3)); },
         {{0, 2}, {0, 1}, {0, 0}}},
        {"costs beyond 32 bits do not wrap", [&] { return AStar({0, 0}, {2, 0}, GateAndDetour()); },
         {{2, 0}, {1, 0}, {0, 0}}},
        {"the filter is handed the previous path",
         [&] {
             // The lane fills (0, 1) and (1, 1). Passed as the previous path, it forces the search
             // out to column 2 and back: seven cells instead of three.
             const std::vector<Point> lane = {{0, 1}, {1, 1}};
             // Rejects any cell already on the previous path, so the expected route appears only
             // if the search hands its last argument to the filter.
             const validPosFn besideLane = [](const std::vector<Point>& prev, int x, int y) {
                 for (const Point& p : prev) {
                     if (p.X == x && p.Y == y) return false;
                 }
                 return true;
             };
             return AStarIncremental({0, 0}, {0, 2}, open3, 0, besideLane, lane);
         },
         {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {"first patrol of two rooms: always swapped",
         [&] {
             UseTables({{1, 1}, {5, 5}}, {{0, 1}, {1, 1}});
             return GetFirstPatrolForRooms(random);
         },
         {{5, 5}, {1, 1}}},
        {"first patrol of one room: unchanged",
         [&] {
             UseTables({{1, 1}}, {{0, 1}});
             return GetFirstPatrolForRooms(random);
         },
         {{1, 1}}},
        {"unshuffled patrol: each room's last node",
         [] {
             UseTables({{1, 1}, {2, 2}, {3, 3}}, {{1, 1}, {2, 1}});
             return GetUnshuffledRoomPatrol();
         },
         {{2, 2}, {3, 3}}},
        {"rooms without nodes are skipped",
         [] {
             // The -1 entry gives no node, and the other three entries yield just two nodes, (1,
             // 1) and (3, 3).
             UseTables({{1, 1}, {3, 3}}, {{-1, 1}, {0, 1}, {0, 1}, {1, 1}});
             return GetUnshuffledRoomPatrol();
         },
         {{1, 1}, {3, 3}}},
        {"more patrol nodes asked than rooms: one per room",
         [&] {
             // Five nodes are asked for but only two come back, both (1, 1), and a line containing
             // outNodes must be logged at WARN or above.
             UseTables({{1, 1}, {2, 2}}, {{0, 1}, {1, 0}});
             return GetPatrolNodes(5, random);
         },
         {{1, 1}, {1, 1}},
         "outNodes"},
        {"patrol nodes of one room",
         [&] {
             UseTables({{1, 1}}, {{0, 4}});
             return GetPatrolNodes(3, random);
         },
         {{1, 1}},
         "outNodes"},
        {"patrol nodes skip rooms without nodes",
         [&] {
             UseTables({{1, 1}}, {{-1, 5}, {0, 1}, {0, 5}});
             return GetPatrolNodes(3, random);
         },
         {{1, 1}},
         "outNodes"},
        {"random node of two: never the last",
         [&] {
             UseTables({{1, 1}, {2, 2}}, {{0, 1}, {1, 1}});
             return GetRandomPatrolNode(random);
         },
         {{1, 1}}},
        {"random node of one: that node",
         [&] {
             UseTables({{4, 4}}, {{0, 1}});
             return GetRandomPatrolNode(random);
         },
         {{4, 4}}},
        {"random node of none: nothing, with a warning",
         [&] {
             // With both tables empty, the getter must return an empty vector and warn instead of
             // picking from nothing.
             UseTables({}, {});
             return GetRandomPatrolNode(random);
         },
         {},
         "No patrol node to choose from"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a message from one case cannot satisfy or break the
        // next.
        LogCapture log;
        EXPECT_EQ(c.run(), c.path);
        if (c.logged.empty()) {
            // An empty logged field means the case may log nothing at WARN or above. This is how
            // the out-of-grid start cases differ from the unreachable-goal cases, which log No
            // path!.
            EXPECT_EQ(log.Text(), "");
        } else {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        }
    }
}

TEST(AStar, SearchesFromManyTasksAtOnce) {
    Grid grid = Uniform(48, 48, 1);
    // Puts a cost-100000 cell at (i, 7i mod 48) in every third column, for example (9, 15) and
    // (27, 45), so the route has to bend around obstacles.
    for (int i = 0; i < 48; i += 3) grid[i][(i * 7) % 48] = 100000;
    // The single-threaded answer is the reference every thread must match.
    const std::vector<Point> alone = AStarStraight({1, 1}, {46, 40}, grid, 3);
    ASSERT_FALSE(alone.empty());

    std::vector<std::vector<Point>> found(8);
    std::vector<std::thread> tasks;
    for (auto& path : found) {
        tasks.emplace_back([&grid, &path] {
            // Each thread writes only its own element of found and only reads grid, so no two
            // threads write the same data.
            for (int k = 0; k < 5; ++k) path = AStarStraight({1, 1}, {46, 40}, grid, 3);
        });
    }
    for (auto& t : tasks) t.join();
    for (const auto& path : found) EXPECT_EQ(path, alone);
}

// The bytes the allocator has handed out and not had back.
std::size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    // uordblks counts bytes in use in ordinary heap chunks and hblkhd counts bytes in separately
    // mapped large blocks; the sum covers allocations of both sizes.
    return heap.uordblks + heap.hblkhd;
}

// Thirty-two threads search a large grid one after another and stay alive
// after, as the engine's idle tasks do: the grids they searched with are
// not kept one a thread.
TEST(AStar, SearchesOnManyThreadsKeepNoGridsOfTheirOwn) {
    if (::testsupport::kHeapIsSanitizers) GTEST_SKIP() << "the sanitizer's allocator counts its heap its own way";
    const Grid grid = Uniform(250, 250, 1);
    const std::size_t before = HeapInUse();
    ASSERT_FALSE(AStar({0, 0}, {249, 249}, grid).empty());
    const std::size_t afterOne = HeapInUse();
    // The growth left behind by one search. Requiring over 1 MiB (1048576 bytes) shows that the
    // search holds its working grids after it returns, so the bound at the end measures something.
    const std::size_t oneGrid = afterOne - before;
    ASSERT_GT(oneGrid, std::size_t{1} << 20) << "one search of the grid keeps its grids for the next";

    constexpr int kThreads = 32;
    // turn makes the 32 searches run one after another. searched lets the main thread measure only
    // after every search has finished, and done keeps every thread alive while it does.
    std::mutex turn;
    std::latch searched(kThreads);
    std::latch done(1);
    std::vector<std::thread> threads;
    // char rather than bool, so each thread writes its own byte.
    std::vector<char> found(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            {
                std::lock_guard lock(turn);
                found[static_cast<std::size_t>(t)] = !AStar({0, 0}, {249, 249}, grid).empty();
            }
            searched.count_down();
            done.wait();
        });
    }
    searched.wait();
    const std::size_t during = HeapInUse();
    done.count_down();
    for (auto& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(found[static_cast<std::size_t>(t)]) << "thread " << t;
    // If each of the 32 threads kept its own grids, growth would be near 32 times oneGrid; the
    // test allows less than two.
    EXPECT_LT(during, afterOne + 2 * oneGrid) << "one search's grids take " << oneGrid << " bytes";
}

TEST(AStar, AFilterMaySearchToo) {
    const Grid open = Uniform(5, 5);
    std::vector<Point> inner;
    // The filter's own search must leave the outer one's state alone.
    const validPosFn searching = [&](const std::vector<Point>&, int x, int y) {
        inner = AStar({0, 0}, {x, y}, open);
        return true;
    };
    const std::vector<Point> path = AStarIncremental({0, 0}, {0, 4}, open, 0, searching, {});
    // The filter always returns true, so the outer result must equal a plain search of the same
    // grid.
    EXPECT_EQ(path, AStar({0, 0}, {0, 4}, open));
    EXPECT_FALSE(inner.empty());
}

}  // namespace
}  // namespace structure
