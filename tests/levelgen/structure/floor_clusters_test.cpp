// Floor clusters: shares of the floor kinds, reproducibility, and the
// climates and shares that give nothing to do.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "structure/floor_clusters.h"
#include "structure/grid_rows.h"
#include "structure/level_paint.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"
#include "tile/tile_fixture.h"

namespace structure {
namespace {

using testing::LayerIds;

class FloorClustersTest : public tile::testing::TileTest {
protected:
    // A w x h level of plain floor.
    static Level Floor(int w, int h, int climate) {
        Level level = NewLevel(w, h);
        for (auto& column : level[0]) {
            for (auto& cell : column) cell->AssignRenderable(climate, 6);
        }
        return level;
    }
};

std::map<int, int> Counts(const Level& level) {
    std::map<int, int> counts;
    for (const auto& column : level[0]) {
        for (const auto& cell : column) ++counts[cell->Id()];
    }
    return counts;
}

// Climates 0 and 2 have four kinds: three squares a round, and the rounds
// go on until every kind has its quarter. Climate 1 has three kinds, so a
// round is two squares, and two squares that both land on floor already
// recoloured end the clustering early (the rule's stop): its kinds are all
// there, but the plain floor may keep far more than its third.
TEST_F(FloorClustersTest, SixtyBySixtyFloorSplitsIntoItsKinds) {
    struct Case {
        int climate;
        std::vector<int> ids;
        bool equalShares;
    };
    for (const Case& c : std::vector<Case>{{0, {6, 8, 9, 10}, true}, {2, {6, 8, 9, 10}, true}, {1, {6, 8, 9}, false}}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("climate " + std::to_string(c.climate) + " seed " + std::to_string(seed));
            Level level = Floor(60, 60, c.climate);
            zarn::rng::Generator g(seed);
            ClusterFloors(level, c.climate, EqualFloorShares(c.climate), g);
            const auto counts = Counts(level);
            std::vector<int> ids;
            for (const auto& [id, count] : counts) ids.push_back(id);
            EXPECT_EQ(ids, c.ids);
            if (c.equalShares) {
                for (const auto& [id, count] : counts) {
                    EXPECT_GE(count, 0.15 * 3600) << "floor " << id;
                    EXPECT_LE(count, 0.40 * 3600) << "floor " << id;
                }
            }
            Level again = Floor(60, 60, c.climate);
            zarn::rng::Generator same(seed);
            ClusterFloors(again, c.climate, EqualFloorShares(c.climate), same);
            EXPECT_EQ(LayerIds(again, 0), LayerIds(level, 0)) << "the same seed gives the same floor";
        }
    }
}

// A round whose square finds no plain floor ends the clustering, though the
// kind has half of its share.
TEST_F(FloorClustersTest, ARoundThatRecoloursNothingEndsTheClustering) {
    Level level = Floor(8, 8, 0);
    // Each round: half-width 2 + 0, centre floor cell 18, which is (2, 2).
    zarn::testsupport::ScriptedSource script({}, {0, 18});
    ClusterFloors(level, 0, {0.5, 0.5}, script);
    EXPECT_EQ(testing::Rows(LayerIds(level, 0)),
              "8 8 8 8 6 6 6 6\n"
              "8 8 8 8 6 6 6 6\n"
              "8 8 8 8 6 6 6 6\n"
              "8 8 8 8 6 6 6 6\n"
              "6 6 6 6 6 6 6 6\n"
              "6 6 6 6 6 6 6 6\n"
              "6 6 6 6 6 6 6 6\n"
              "6 6 6 6 6 6 6 6\n");
    EXPECT_EQ(script.integersDrawn(), 4u) << "two rounds";
}

TEST_F(FloorClustersTest, AKindWithoutShareGetsNoSquares) {
    Level level = Floor(30, 30, 0);
    zarn::rng::Generator g(3);
    ClusterFloors(level, 0, {0.5, 0.0, 0.5}, g);
    const auto counts = Counts(level);
    EXPECT_FALSE(counts.contains(8));
    EXPECT_GE(counts.at(9), 450);
}

TEST_F(FloorClustersTest, NothingToRecolourLeavesTheLevelAsItWas) {
    struct Case {
        std::string name;
        std::vector<double> shares;
        bool plainFloor;
    };
    for (const Case& c : std::vector<Case>{{"no plain floor", {0.25, 0.25, 0.25, 0.25}, false},
                                           {"no shares", {}, true}}) {
        SCOPED_TRACE(c.name);
        Level level = c.plainFloor ? Floor(10, 10, 0) : NewLevel(10, 10);
        if (!c.plainFloor) level[0][3][3]->AssignRenderable(0, 12);
        const Grid before = LayerIds(level, 0);
        zarn::testsupport::LogCapture log;
        zarn::rng::Generator source(2);
        ClusterFloors(level, 0, c.shares, source);
        EXPECT_EQ(LayerIds(level, 0), before);
        EXPECT_EQ(log.Contains("No floor shares"), c.shares.empty()) << log.Text();
        EXPECT_FALSE(log.Contains("bound")) << log.Text();
    }
}

TEST(FloorShares, EveryClimateHasItsKinds) {
    EXPECT_EQ(EqualFloorShares(0), (std::vector<double>(4, 0.25)));
    EXPECT_EQ(EqualFloorShares(1), (std::vector<double>(3, 1.0 / 3)));
    EXPECT_EQ(EqualFloorShares(2), EqualFloorShares(0)) << "climate 2 shares climate 0's tiles";
    zarn::testsupport::LogCapture log;
    EXPECT_EQ(EqualFloorShares(7), EqualFloorShares(0));
    EXPECT_TRUE(log.Contains("No floor kinds for climate 7")) << log.Text();
}

}  // namespace
}  // namespace structure
