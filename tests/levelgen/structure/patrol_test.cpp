/*
 * Tests the patrol picker, whose functions share globals: the node list levelPNodes, the per-room
 * entries pathNodeIndexes, and the cumulativeWeights that SetCumulativeWeights derives from them.
 * Each test fills the first two and calls SetCumulativeWeights before drawing. The fixture empties
 * all three afterwards, so no test sees another's rooms. Draws come either from a seeded generator
 * or from a scripted source whose exact integer decides the outcome.
 */
#include "structure/patrol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "support/log_capture.h"
#include "support/scripted_source.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using zarn::dlog::LogLevel;
using zarn::testsupport::LogCapture;
using zarn::testsupport::ScriptedSource;

// n rooms of one node each, (i, i) in room i, with the given weights.
void RoomsOfOneNode(const std::vector<int>& weights) {
    levelPNodes.clear();
    pathNodeIndexes.clear();
    // Node i sits at (i, i), so a drawn point's X names its room in the counts below.
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        levelPNodes.push_back({i, i});
        pathNodeIndexes.push_back({i, weights[i]});
    }
    // Must come after the fills, because the draws read cumulativeWeights rather than the raw
    // weights.
    SetCumulativeWeights();
}

class Patrol : public ::testing::Test {
protected:
    void TearDown() override {
        levelPNodes.clear();
        pathNodeIndexes.clear();
        cumulativeWeights.clear();
    }
    LogCapture quiet_{LogLevel::Error};
};

TEST_F(Patrol, CumulativeWeightsAreSuffixSums) {
    RoomsOfOneNode({1, 2, 7, 0});
    // Each entry is its own weight plus all weights after it: 1+2+7+0 = 10, 2+7+0 = 9, 7+0 = 7,
    // then 0.
    EXPECT_EQ(cumulativeWeights, (std::vector<double>{10, 9, 7, 0}));
}

TEST_F(Patrol, FirstPatrolIsACycleThatMovesEveryNode) {
    RoomsOfOneNode(std::vector<int>(9, 1));
    zarn::rng::Generator source(5);
    std::vector<std::vector<Point>> seen;
    for (int k = 0; k < 50; ++k) {
        const std::vector<Point> order = GetFirstPatrolForRooms(source);
        ASSERT_TRUE(std::is_permutation(order.begin(), order.end(), levelPNodes.begin(), levelPNodes.end()));
        for (int i = 0; i < 9; ++i) EXPECT_NE(order[i], levelPNodes[i]) << "node " << i << " kept its place";
        seen.push_back(order);
    }
    std::sort(seen.begin(), seen.end());
    // More than 40 distinct orders in 50 draws shows that the cycle varies with the source.
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 40);
}

TEST_F(Patrol, PatrolNodesFollowTheRoomWeights) {
    RoomsOfOneNode({1, 2, 7});
    zarn::rng::Generator source(11);
    std::map<int, int> counts;
    for (int k = 0; k < 4000; ++k) {
        for (const Point& p : GetPatrolNodes(2, source)) ++counts[p.X];
    }
    // 4000 draws of 2 nodes give 8000 picks. With weights 1, 2 and 7 out of 10, rooms 0, 1 and 2
    // get about 10, 20 and 70 percent.
    EXPECT_NEAR(counts[0] / 8000.0, 0.1, 0.02);
    EXPECT_NEAR(counts[1] / 8000.0, 0.2, 0.02);
    EXPECT_NEAR(counts[2] / 8000.0, 0.7, 0.02);
}

TEST_F(Patrol, RoomsWithoutNodesTakeNoPartInTheDraw) {
    // Rooms 1 and 3 have no nodes of their own; their weights would win
    // nearly every draw if they took part.
    levelPNodes = {{0, 0}, {2, 2}};
    pathNodeIndexes = {{0, 1}, {0, 1000}, {1, 1}, {1, 1000}};
    SetCumulativeWeights();
    zarn::rng::Generator source(3);
    std::map<int, int> counts;
    for (int k = 0; k < 2000; ++k) {
        const std::vector<Point> nodes = GetPatrolNodes(9, source);
        ASSERT_EQ(nodes.size(), 2u);
        for (const Point& p : nodes) ++counts[p.X];
    }
    // Asked for 9 nodes, each draw still gives only the two nodes, and each node takes about half
    // of the 4000 picks.
    EXPECT_NEAR(counts[0] / 4000.0, 0.5, 0.05);
}

TEST_F(Patrol, RandomPatrolCountsFromTheMinimumUpToHalfTheRest) {
    RoomsOfOneNode(std::vector<int>(10, 1));
    struct Case {
        int minNodes;
        std::int64_t r;  // drawn below 10 - minNodes
        std::size_t count;
    };
    // The count is minNodes plus half of r, rounded down: 3 + 6/2 = 6, 0 + 9/2 = 4, -4 + 13/2 = 2.
    for (const Case& c : {Case{3, 0, 3}, Case{3, 1, 3}, Case{3, 6, 6}, Case{0, 9, 4}, Case{-4, 13, 2}}) {
        ScriptedSource source({0.5}, {c.r});
        EXPECT_EQ(GetPatrolNodesRandom(c.minNodes, source).size(), c.count) << c.minNodes << " " << c.r;
    }
    // From the node count up: every node's room, capped at the rooms.
    ScriptedSource none({0.5});
    // With a minimum of ten or more, no integer is drawn and the result stops at the ten rooms.
    EXPECT_EQ(GetPatrolNodesRandom(10, none).size(), 10u);
    EXPECT_EQ(GetPatrolNodesRandom(25, none).size(), 10u);
    EXPECT_EQ(none.integersDrawn(), 0u);
}

TEST_F(Patrol, LogsItsSteps) {
    RoomsOfOneNode({1, 1});
    LogCapture log(LogLevel::Verbose);
    GetUnshuffledRoomPatrol();
    zarn::rng::Generator source(1);
    GetPatrolNodes(1, source);
    // The verbose log prints pathNodeIndexes and then levelPNodes, as RoomsOfOneNode({1, 1}) set
    // them.
    EXPECT_TRUE(log.Contains("[[0 1] [1 1]] [{0 0} {1 1}]")) << log.Text();
    EXPECT_TRUE(log.Contains("Getting first patrol point for  1  of  2")) << log.Text();
    EXPECT_TRUE(log.Contains("[outNodes [{")) << log.Text();
}

}  // namespace
}  // namespace structure
