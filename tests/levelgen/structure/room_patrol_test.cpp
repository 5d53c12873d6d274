/*
 * Checks how patrol candidates come from a room's floor and how many nodes are drawn from them.
 * The floor helpers return flat weight lists, one entry per cell in column order, with 1 marking a
 * candidate and total counting them. The node pickers take a share of the candidates, rounded up,
 * and give nothing when there are none.
 */
#include "structure/room_patrol.h"

#include <gtest/gtest.h>

#include <vector>

#include "structure/floors.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using zarn::testsupport::LogCapture;

// The cells of a weight list that are 1, as points.
std::vector<Point> Candidates(const FloorWeights& floor, int h) {
    std::vector<Point> out;
    for (int d = 0; d < static_cast<int>(floor.weights.size()); ++d) {
        // Flat index d is x * h + y, so with h = 3 index 4 is cell (1, 1).
        if (floor.weights[d] == 1) out.push_back({d / h, d % h});
    }
    return out;
}

TEST(RoomPatrol, EmptyFloorLeavesOutTallDoors) {
    Tiles tiles = setAllFloors(4, 3);
    tiles[1][2][1] = 2;
    const FloorWeights floor = getEmptyFloor(tiles);
    // Of the two floor cells (1, 1) and (2, 1), the door on layer 1 removes (2, 1), leaving index
    // 4 alone.
    EXPECT_EQ(floor.weights, (std::vector<double>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(floor.total, 1);
}

TEST(RoomPatrol, InteriorFloorNeedsFloorOnAllFourSides) {
    Tiles tiles = setAllFloors(6, 5);
    tiles[1][3][1] = 2;  // a tall door takes (3, 1) and so (3, 2) beside it
    const FloorWeights floor = getEmptyFloorInterior(tiles);
    EXPECT_EQ(Candidates(floor, 5), (std::vector<Point>{{2, 2}}));
    EXPECT_EQ(floor.total, 1);
}

TEST(RoomPatrol, NodesAreAShareOfTheCandidates) {
    zarn::rng::Generator source(2);
    const Tiles tiles = setAllFloors(6, 6);  // 16 floor cells
    const std::vector<Point> nodes = getPatrolNodes(tiles, 0.1, source);
    ASSERT_EQ(nodes.size(), 2u);  // ceil(1.6)
    for (const Point& p : nodes) EXPECT_EQ(tiles[0][p.X][p.Y], 6) << p;

    // 0.05 of 9 is 0.45, which still rounds up to one node; the generator is shared, so this call
    // draws after the first.
    const std::vector<Point> inner = getPatrolNotWall(setAllFloors(7, 7), 0.05, source);  // 9 inner cells
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_TRUE(inner[0].X >= 2 && inner[0].X <= 4 && inner[0].Y >= 2 && inner[0].Y <= 4) << inner[0];
}

TEST(RoomPatrol, NoCandidatesGiveNoNodes) {
    LogCapture log;
    zarn::rng::Generator source(1);
    EXPECT_TRUE(getPatrolNodes(emptyTiles(5, 5), 0.5, source).empty());
    // A 4 x 4 room has only a 2 x 2 floor, where no cell has floor on all four sides.
    EXPECT_TRUE(getPatrolNotWall(setAllFloors(4, 4), 0.5, source).empty());
    EXPECT_TRUE(getWPatrolNodes(emptyTiles(2, 2), 0.5, std::vector<double>(4), 3, source).empty());
}

}  // namespace
}  // namespace structure
