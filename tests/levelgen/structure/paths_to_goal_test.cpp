#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "structure/astar.h"
#include "structure/generated_level_fixture.h"
#include "structure/level_drawing.h"
#include "support/log_capture.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using zarn::dlog::LogLevel;
using zarn::testsupport::LogCapture;

// The cost of walking a path from its last cell to its first; fails the test
// when a step is not to a neighbour.
std::int64_t WalkCost(const std::vector<Point>& path, const Grid& weights) {
    std::int64_t cost = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_EQ(std::abs(path[i].X - path[i + 1].X) + std::abs(path[i].Y - path[i + 1].Y), 1)
            << path[i] << " to " << path[i + 1];
        cost += weights[path[i].X][path[i].Y] + 1;
    }
    return cost;
}

Point AnyCell(const Grid& weights, zarn::rng::Generator& rng) {
    while (true) {
        const int x = static_cast<int>(rng.Intn(static_cast<std::int64_t>(weights.size())));
        if (!weights[x].empty()) return {x, static_cast<int>(rng.Intn(static_cast<std::int64_t>(weights[x].size())))};
    }
}

// Each start's path from the shared search against its own A* search: both
// or neither found, and then from the start to the goal at the same cost.
// Returns how many starts had a path.
int ExpectSameCostsAsAStar(const std::vector<Point>& starts, Point goal, const Grid& weights) {
    const std::vector<std::vector<Point>> paths = PathsToGoal(starts, goal, weights);
    EXPECT_EQ(paths.size(), starts.size());
    int found = 0;
    for (std::size_t i = 0; i < starts.size() && i < paths.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "start " << starts[i] << ", goal " << goal);
        const std::vector<Point> own = AStar(starts[i], goal, weights);
        EXPECT_EQ(paths[i].empty(), own.empty());
        if (paths[i].empty() || own.empty()) continue;
        ++found;
        EXPECT_EQ(paths[i].front(), goal);
        EXPECT_EQ(paths[i].back(), starts[i]);
        EXPECT_EQ(WalkCost(paths[i], weights), WalkCost(own, weights));
    }
    return found;
}

// Grids up to 48 x 48, a quarter of them with columns of their own lengths
// (an empty column cuts the grid in two), weights from 0 to 9 with one cell
// in five a wall of 100000; up to 30 starts, some on one cell, the goal's
// own cell among them now and then. The forward searches between the shared
// ones reuse the same storage.
TEST(PathsToGoal, EveryPathCostsWhatItsOwnAStarCosts) {
    LogCapture quiet(LogLevel::None);
    zarn::rng::Generator rng(20261215);
    int found = 0;
    int unreachable = 0;
    for (int trial = 0; trial < 150; ++trial) {
        Grid weights;
        const int w = 1 + static_cast<int>(rng.Intn(48));
        const int h = 1 + static_cast<int>(rng.Intn(48));
        const bool ragged = rng.Intn(4) == 0;
        for (int x = 0; x < w; ++x) {
            const int length = ragged ? static_cast<int>(rng.Intn(h + 1)) : h;
            auto& column = weights.emplace_back();
            for (int y = 0; y < length; ++y) column.push_back(rng.Intn(5) == 0 ? 100000 : static_cast<int>(rng.Intn(10)));
        }
        if (weights[0].empty()) weights[0].push_back(0);
        const Point goal = AnyCell(weights, rng);
        std::vector<Point> starts;
        for (int k = 1 + static_cast<int>(rng.Intn(30)); k > 0; --k) {
            starts.push_back(rng.Intn(10) == 0 ? goal : AnyCell(weights, rng));
            if (rng.Intn(8) == 0) starts.push_back(starts.back());
        }
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << w << " columns");
        const int reached = ExpectSameCostsAsAStar(starts, goal, weights);
        found += reached;
        unreachable += static_cast<int>(starts.size()) - reached;
    }
    // The trials reach both kinds of outcome.
    EXPECT_GT(found, 1000);
    EXPECT_GT(unreachable, 20);
}

struct EdgeCase {
    const char* name;
    std::vector<Point> starts;
    Point goal;
    std::vector<std::vector<Point>> paths;
    bool noPathLogged;
};

// On three columns of three cells, the middle one a heavy wall.
TEST(PathsToGoal, EndsOutsideTheGridOrOutOfReach) {
    const Grid weights = {{0, 0, 0}, {100000, 100000, 100000}, {0, 0, 0}};
    const EdgeCase cases[] = {
        {"the goal as a start", {{0, 1}}, {0, 1}, {{{0, 1}}}, false},
        {"a start outside, quietly", {{-1, 0}, {0, 3}, {0, 0}}, {0, 2}, {{}, {}, {{0, 2}, {0, 1}, {0, 0}}}, false},
        {"a goal outside", {{0, 0}, {2, 2}}, {3, 0}, {{}, {}}, true},
        {"through the wall when nothing else goes", {{0, 0}}, {2, 0}, {{{2, 0}, {1, 0}, {0, 0}}}, false},
        {"no starts", {}, {1, 1}, {}, false},
    };
    for (const EdgeCase& c : cases) {
        LogCapture log(LogLevel::Error);
        EXPECT_EQ(PathsToGoal(c.starts, c.goal, weights), c.paths) << c.name;
        EXPECT_EQ(log.Contains("No path!"), c.noPathLogged) << c.name << ": " << log.Text();
    }
    // A start that cannot reach the goal: the grid's second column is empty.
    const Grid cut = {{0, 0}, {}, {0, 0}};
    LogCapture log(LogLevel::Error);
    EXPECT_EQ(PathsToGoal({{0, 0}, {2, 1}}, {2, 0}, cut), (std::vector<std::vector<Point>>{{}, {{2, 0}, {2, 1}}}));
    EXPECT_TRUE(log.Contains("No path!"));
}

using PathsToGoalOnLevels = testing::GeneratedLevelTest;

// On levels the game generates, with the weights its enemies walk on: a
// noise on a random cell heard from sixty random cells.
TEST_F(PathsToGoalOnLevels, EveryPathCostsWhatItsOwnAStarCosts) {
    struct Offer {
        std::uint64_t seed;
        int climate;
        int levelType;
        int difficulty;
    };
    const Offer offers[] = {{3, 0, 1, 1}, {5, 1, 4, 2}, {8, 0, 9, 0}};
    zarn::rng::Generator rng(39);
    for (const Offer& o : offers) {
        const LevelInfo info = Offered(o.seed, o.climate, o.levelType, o.difficulty);
        const Grid& weights = info.made.pathWeights;
        ASSERT_FALSE(weights.empty());
        LogCapture quiet(LogLevel::None);
        for (int noise = 0; noise < 3; ++noise) {
            SCOPED_TRACE(::testing::Message() << "seed " << o.seed << ", type " << o.levelType << ", noise " << noise);
            // Noises are made where someone walks; listeners stand anywhere.
            Point goal = AnyCell(weights, rng);
            while (weights[goal.X][goal.Y] >= VoidWeight) goal = AnyCell(weights, rng);
            std::vector<Point> starts;
            for (int k = 0; k < 60; ++k) starts.push_back(AnyCell(weights, rng));
            EXPECT_EQ(ExpectSameCostsAsAStar(starts, goal, weights), 60);
        }
    }
}

}  // namespace
}  // namespace structure
