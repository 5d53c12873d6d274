#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "structure/generators.h"
#include "structure/room.h"
#include "tile/ids.h"
#include "tile/particle_tile.h"
#include "tile/rotator_tile.h"
#include "tile/tile_fixture.h"
#include "level_rows.h"

namespace structure {
namespace {

using testing::LayerRows;
using testing::LevelOf;
using testing::ZeroWeights;

class GeneratorsTest : public tile::testing::TileTest {};

// Layer 1: 'E' an emitter, a rotator by the way it points (numpad
// arrows: '6' right, '3' down-right, '2' down, '1', '4', '7', '8', '9'),
// 'D' a door; layer 0 shows 'S' for a sink, '#' for an empty cell and
// '.' for other tiles.
char Stream(const tile::TilePtr& t) {
    if (tile::IsNil(t)) return '#';
    if (std::dynamic_pointer_cast<tile::ParticleTile>(t)) return 'E';
    if (const auto r = std::dynamic_pointer_cast<tile::RotatorTile>(t)) {
        static const char arrows[] = {'6', '3', '2', '1', '4', '7', '8', '9'};
        return arrows[static_cast<int>(r->GetAngle()) / 45 % 8];
    }
    return t->Id() == tile::Sink ? 'S' : t->Id() == tile::TallDoor ? 'D' : '.';
}

// A room of 6 x 5 floor cells inside walls at (1, 1) of an 8 x 7 level.
Level Room65() {
    return LevelOf({
        "########",
        "#......#",
        "#......#",
        "#......#",
        "#......#",
        "#......#",
        "########",
    }).level;
}

Room WithStream(int style, double angle, Point start, std::vector<Point> ends) {
    Room r;
    r.Generators = {{tile::Water, style, angle, start, std::move(ends)}};
    return r;
}

TEST_F(GeneratorsTest, AStraightStreamGetsNoRotatorInBetween) {
    Level l = Room65();
    Grid weights = ZeroWeights(l);
    // Room cells (0, 1) to (3, 1): the level's (1, 2) to (4, 2). The route
    // from the cell in front of the emitter has three cells, so its first
    // cell points the stream on, to the right.
    AddGenerators(l, WithStream(0, 0, {0, 1}, {{3, 1}}), 1, 1, weights);
    EXPECT_EQ(LayerRows(l, 1, Stream),
              "--------\n"
              "--------\n"
              "-E6-----\n"
              "--------\n"
              "--------\n"
              "--------\n"
              "--------\n");
    EXPECT_EQ(LayerRows(l, 0, Stream),
              "########\n"
              "#......#\n"
              "#...S..#\n"
              "#......#\n"
              "#......#\n"
              "#......#\n"
              "########\n");
    EXPECT_EQ(weights[1][2], 5000);
    EXPECT_EQ(weights[4][2], 10);
    const auto emitter = std::dynamic_pointer_cast<tile::ParticleTile>(l[1][1][2]);
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->Angle(), 0);
    EXPECT_EQ(emitter->Id(), tile::Water);
}

TEST_F(GeneratorsTest, AStreamAroundACornerTurnsThereAndInFrontOfTheEmitter) {
    Level l = Room65();
    Grid weights = ZeroWeights(l);
    // Heavy cells leave one way: right along row 1, then down column 6.
    for (int x = 1; x <= 6; ++x) {
        for (int y = 2; y <= 5; ++y) weights[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 100000;
    }
    for (int y = 1; y <= 5; ++y) weights[6][static_cast<std::size_t>(y)] = 0;
    AddGenerators(l, WithStream(0, 0, {0, 0}, {{5, 4}}), 1, 1, weights);
    EXPECT_EQ(LayerRows(l, 1, Stream),
              "--------\n"
              "-E6---2-\n"
              "--------\n"
              "--------\n"
              "--------\n"
              "--------\n"
              "--------\n");
    EXPECT_EQ(LayerRows(l, 0, Stream),
              "########\n"
              "#......#\n"
              "#......#\n"
              "#......#\n"
              "#......#\n"
              "#.....S#\n"
              "########\n");
    const auto corner = std::dynamic_pointer_cast<tile::RotatorTile>(l[1][6][1]);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->GetRotationStrength(), 1);
    EXPECT_EQ(corner->Id(), tile::Rotator);
}

TEST_F(GeneratorsTest, StyleTwoBendsGentlyAndStyleOneNotAtAll) {
    for (int style : {1, 2}) {
        Level l = Room65();
        Grid weights = ZeroWeights(l);
        for (int x = 1; x <= 5; ++x) {
            for (int y = 1; y <= 4; ++y) weights[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 100000;
        }
        for (int x = 1; x <= 6; ++x) weights[static_cast<std::size_t>(x)][5] = 0;
        // Down from (1, 1): along column 1... the heavy block leaves the
        // bottom row and the right column.
        for (int y = 1; y <= 5; ++y) weights[1][static_cast<std::size_t>(y)] = 0;
        AddGenerators(l, WithStream(style, 90, {0, 0}, {{5, 4}, {5, 3}}), 1, 1, weights);
        EXPECT_EQ(LayerRows(l, 1, Stream),
                  style == 1 ? "--------\n"
                               "-E------\n"
                               "--------\n"
                               "--------\n"
                               "--------\n"
                               "--------\n"
                               "--------\n"
                             : "--------\n"
                               "-E------\n"
                               "-2------\n"
                               "--------\n"
                               "--------\n"
                               "-6------\n"
                               "--------\n")
            << "style " << style;
        // Both ends get sinks.
        EXPECT_EQ(l[0][6][5]->Id(), tile::Sink);
        EXPECT_EQ(l[0][6][4]->Id(), tile::Sink);
        if (style == 2) {
            EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<tile::RotatorTile>(l[1][1][5])->GetRotationStrength(), 0.2);
        }
    }
}

TEST(GeneratorTables, AnglesAndSteps) {
    EXPECT_EQ(posToAngle(-1, -1), 225);
    EXPECT_EQ(posToAngle(-1, 0), 180);
    EXPECT_EQ(posToAngle(-1, 1), 135);
    EXPECT_EQ(posToAngle(0, -1), 270);
    EXPECT_EQ(posToAngle(0, 0), 0);
    EXPECT_EQ(posToAngle(0, 1), 90);
    EXPECT_EQ(posToAngle(1, -1), 315);
    EXPECT_EQ(posToAngle(1, 0), 0);
    EXPECT_EQ(posToAngle(1, 1), 45);
    // Each step points the way its angle says.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(posToAngle(angleMods[k].X, angleMods[k].Y), 45 * k);
}

}  // namespace
}  // namespace structure
