/*
 * Checks the single steps of level assembly. These steps copy a room's tiles into the level with
 * path weights and lock, place the exit room, lay corridors, note which encoders locks need, hand
 * out spots, weigh empty cells and draw tiles. Tests on LevelStepsTest build a level with
 * NewLevel, run one step, then compare its layers printed through Ids and Rows, and read the
 * sprites recorded by the fixture's entry. The other tests call plain functions on encoders and
 * spots, with ScriptedSource giving the integers a step draws and counting how many it took.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "class/labels.h"
#include "structure/grid_rows.h"
#include "structure/level_corridors.h"
#include "structure/level_drawing.h"
#include "structure/level_exit.h"
#include "structure/level_spots.h"
#include "structure/room_copy.h"
#include "support/scripted_source.h"
#include "tile/basic_tile.h"
#include "tile/collision_tile.h"
#include "tile/door_tile.h"
#include "tile/ids.h"
#include "tile/tile_fixture.h"
#include "zarn/collision/tree.h"

namespace structure {
namespace {

using testing::FromRows;
using testing::Rows;

// Fixture for steps that build tile types or add sprites; entry keeps the sprites added to the
// world and their layers, read against a count taken before the step.
class LevelStepsTest : public tile::testing::TileTest {};

// The identifiers of a layer as rows, 0 where no tile or no picture.
Grid Ids(const Level& level, std::size_t layer) {
    // Indexed [x][y] like the level itself, Width columns of Height cells, so Rows prints rows
    // given to FromRows back in the same shape.
    Grid ids(static_cast<std::size_t>(level.Width()), std::vector<int>(static_cast<std::size_t>(level.Height())));
    for (int x = 0; x < level.Width(); ++x) {
        for (int y = 0; y < level.Height(); ++y) {
            const auto& t = level[layer][x][y];
            // IsNil takes both the null cells of upper layers and the pictureless empty cells
            // NewLevel puts on layer 0, so both print as 0.
            ids[x][y] = tile::IsNil(t) ? 0 : t->Id();
        }
    }
    return ids;
}

// A 3x3 room: layer 0 floors (6) around a door (3) at the top middle and a 13 at the centre, with
// an empty corner bottom left; layer 1 holds 20, which has no tile type; layer 3 marks the bottom
// middle cell.
Room SmallRoom() {
    Room r;
    r.Tiles[0] = FromRows({{6, 3, 6}, {6, 13, 6}, {0, 6, 6}});
    r.Tiles[1] = FromRows({{0, 0, 20}, {0, 0, 0}, {0, 0, 0}});
    r.Tiles[3] = FromRows({{0, 0, 0}, {0, 0, 0}, {0, 1, 0}});
    // Lock 3 ends up on the door tile the copy makes from id 3.
    r.Lock = 3;
    return r;
}

TEST_F(LevelStepsTest, ARoomIsCopiedWithItsPicturesWeightsAndLock) {
    Level level = NewLevel(5, 5);
    Grid weights(5, std::vector<int>(5));
    std::vector<Point> drawn;
    const bool inBounds =
        copyRoomTiles(level, SmallRoom(), 1, 1, 0, &weights, [&](int x, int y) { drawn.push_back({x, y}); });
    EXPECT_TRUE(inBounds);
    EXPECT_EQ(Rows(Ids(level, 0)),
              " 0  0  0  0  0\n"
              " 0  6  3  6  0\n"
              " 0  6 13  6  0\n"
              " 0  0  6  6  0\n"
              " 0  0  0  0  0\n");
    // Identifiers without a tile type draw nothing outside layer 0; the
    // blocked mark of layer 3 is a tile type, with its weight.
    EXPECT_EQ(Rows(Ids(level, 1)), Rows(Grid(5, std::vector<int>(5))));
    // Weights come from the copied cells: the door 5, the 13 tile 10 and the layer 3 mark 100000,
    // while plain floors add nothing.
    EXPECT_EQ(Rows(weights),
              "     0      0      0      0      0\n"
              "     0      0      5      0      0\n"
              "     0      0     10      0      0\n"
              "     0      0 100000      0      0\n"
              "     0      0      0      0      0\n");
    const auto door = std::dynamic_pointer_cast<tile::DoorTile>(level[0][2][1]);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Lock(), 3);
    // Every pictured floor cell is reported at once, layer 0 only.
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn.front(), (Point{1, 1}));
}

TEST_F(LevelStepsTest, CellsBeyondTheLevelAreSkippedAndReported) {
    Level level = NewLevel(4, 4);
    // At offset (2, 2) only the room's top-left 2x2 fits the 4x4 level; those cells are still
    // copied, the rest dropped, and the false result tells of the loss. Null weights and a null
    // callback are both accepted.
    EXPECT_FALSE(copyRoomTiles(level, SmallRoom(), 2, 2, 1, nullptr, nullptr));
    EXPECT_EQ(Rows(Ids(level, 0)),
              " 0  0  0  0\n"
              " 0  0  0  0\n"
              " 0  0  6  3\n"
              " 0  0  6 13\n");
}

// One exit room: w is its width in cells, columns the cell x of each door sprite expected and
// frameWidth that sprite's width.
struct ExitCase {
    int w;
    std::vector<int> columns;     // door sprites, in cells
    std::vector<int> frameWidth;  // their widths in pixels
};

TEST_F(LevelStepsTest, TheExitGetsItsBoxDoorRowAndLock) {
    const std::vector<ExitCase> cases = {
        {8, {3, 5, 7}, {32, 32, 32}},
        // An odd width: the last door is cut to its left half.
        {7, {3, 5, 7}, {32, 32, 16}},
        {4, {3}, {32}},
    };
    for (const auto& c : cases) {
        Fresh();
        const auto before = entry->Count();
        Room r;
        // An exit room w columns wide and 6 cells tall, all floor.
        r.Tiles[0] = Grid(static_cast<std::size_t>(c.w), std::vector<int>(6, 6));
        EncodersNeeded encoders{{9, EncoderForRoom}};
        // With the one scripted integer, 2, the exit gets lock 3 below.
        zarn::testsupport::ScriptedSource source({}, {2});
        placeExitRoom(r, 2, 4, encoders, source);
        EXPECT_EQ(r.Lock, 3);
        // The exit's own need, {10, EncoderForExit}, joins the room need already listed.
        EXPECT_EQ(encoders, (EncodersNeeded{{9, EncoderForRoom}, {10, EncoderForExit}}));
        // Probes a point inside the box, which starts at cell (2, 4), pixel (32, 64), and is w
        // cells wide and one cell tall.
        const auto box = zarn::collision::NewLabeledSpace(40, 70, 1, 1, 0);
        const auto end = zarn::collision::HitLabel(box, class_::LabelLevelEnd);
        ASSERT_TRUE(end) << "width " << c.w;
        EXPECT_EQ(end.Bounds().p[0], 32);
        EXPECT_EQ(end.Bounds().p[1], 64);
        EXPECT_EQ(end.GetW(), 16 * c.w);
        EXPECT_EQ(end.GetH(), 16);
        const auto added = entry->Added();
        const auto layers = entry->Layers();
        // Only the door sprites added since the count taken before are checked, one per expected
        // column.
        ASSERT_EQ(added.size() - before, c.columns.size()) << "width " << c.w;
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const auto& door = added[before + i];
            EXPECT_EQ(door->GetX(), 16 * c.columns[i]) << "width " << c.w;
            EXPECT_EQ(door->GetY(), 32);
            // All doors share one draw layer whatever their column.
            EXPECT_EQ(layers[before + i], 32 + 80 + 48);
            EXPECT_EQ(door->GetDims().w, c.frameWidth[i]) << "width " << c.w << ", door " << i;
        }
    }
}

// Corridor 1 has one lane, corridor 2 two; corridor 1 crosses the room's
// floor at (1, 1).
TEST_F(LevelStepsTest, CorridorsBecomeGratesOrFloorAndKeepRoomCells) {
    Level level = NewLevel(6, 4);
    Room r;
    r.Tiles[0] = FromRows({{6, 6}, {6, 6}});
    copyRoomTiles(level, r, 0, 0, 0, nullptr, nullptr);
    Corridors corridors;
    corridors.connectionStage = FromRows({
        {0, 0, 0, 0, 0, 0},
        {0, 1, 1, 1, 0, 0},
        {0, 0, 0, 2, 2, 0},
        {0, 0, 0, 2, 2, 0},
    });
    // pathSizes is indexed by the corridor number in connectionStage: corridor 1 has 1 lane and
    // becomes grates (12) weighing 10000, corridor 2 has 2 and becomes floor (6) with no weight.
    // Entry 0 matches the cells of no corridor.
    corridors.pathSizes = {0, 1, 2};
    Grid weights(6, std::vector<int>(4));
    WallGrid walls = NewWallGrid(level);
    layCorridors(level, corridors, 0, weights, walls);
    EXPECT_EQ(Rows(Ids(level, 0)),
              " 6  6  0  0  0  0\n"
              " 6  6 12 12  0  0\n"
              " 0  0  0  6  6  0\n"
              " 0  0  0  6  6  0\n");
    // Id 12 is made a GrateTile, not a plain tile.
    EXPECT_NE(std::dynamic_pointer_cast<tile::GrateTile>(level[0][2][1]), nullptr);
    // The room cell (1, 1) that corridor 1 crosses keeps its floor and its weight of 0.
    EXPECT_EQ(Rows(weights),
              "    0     0     0     0     0     0\n"
              "    0     0 10000 10000     0     0\n"
              "    0     0     0     0     0     0\n"
              "    0     0     0     0     0     0\n");
    // Empty cells beside a corridor know where it lies (flag d: corridor at
    // the cell minus offset d): (2, 0) has it below-right, below and
    // below-left, the crossed room cell included; (5, 3) to its left and
    // up-left.
    const auto flags = [&](int x, int y) {
        std::string out;
        for (bool f : walls[x][y]) out += f ? '1' : '0';
        return out;
    };
    EXPECT_EQ(flags(2, 0), "11100000");
    EXPECT_EQ(flags(5, 3), "00001001");
    // No corridor cell is among the eight neighbours of (0, 3), so no flag is set.
    EXPECT_EQ(flags(0, 3), "00000000");
}

// With keycard 2 held, locks 0, 2, 1, 1 and 4 leave one new entry, {8, EncoderForRoom}: 0, the
// held 2 and 4 add none, and the repeated 1 is noted once. The exit entry already there stays.
TEST(RoomLocks, ALockNeedsEncodersUnlessThePlayerHoldsItsKeycard) {
    EncodersNeeded encoders{{11, EncoderForExit}};
    Room r;
    for (int lock : {0, 2, 1, 1, 4}) {
        r.Lock = lock;
        noteRoomLock(r, 2, encoders);
    }
    EXPECT_EQ(encoders, (EncodersNeeded{{8, EncoderForRoom}, {11, EncoderForExit}}));
}

TEST(EncoderList, TwoPerLockedKeycardAndAtLeastTwoForTheExit) {
    const EncodersNeeded needed{{8, EncoderForRoom}, {10, EncoderForExit}};
    // The second argument changes only the exit's share: 7 gives two exit encoders, 13 three,
    // while the room lock keeps two. No needs give an empty list.
    EXPECT_EQ(encoderList(needed, 7), (std::vector<int>{8, 8, 10, 10}));
    EXPECT_EQ(encoderList(needed, 13), (std::vector<int>{8, 8, 10, 10, 10}));
    EXPECT_EQ(encoderList({}, 13), (std::vector<int>{}));
}

// Spot kinds: encoder spots, one spot of kind 1, a health spot, a required item spot and two
// optional ones.
TEST(UseSpots, SpotsTakeEncodersFromTheEndAndTheRestGoAnywhere) {
    const std::map<int, std::vector<Point>> spots{
        {EncoderSpot, {{1, 2}, {3, 4}}}, {1, {{9, 9}}}, {HealthSpot, {{5, 6}}}, {RequiredItemSpot, {{7, 8}}},
        {OptionalItemSpot, {{2, 2}, {3, 3}}}};
    {
        zarn::testsupport::ScriptedSource source({}, {});
        // Encoders {8, 10, 11} are taken from the end: 11 to the first encoder spot, 10 to the
        // second. The spare 8 gets the whole 40x30 level as its rectangle. Each spot becomes a
        // one-cell rectangle, the spot of kind 1 gives nothing, and no integer is drawn.
        const auto use = useSpots(spots, {8, 10, 11}, 40, 30, source);
        EXPECT_EQ(use.roomOverlays, (std::vector<DoodadRectangle>{{{1, 2, 2, 3}, 1, 11, true},
                                                                  {{3, 4, 4, 5}, 1, 10, true},
                                                                  {{5, 6, 6, 7}, 1, HealthPickupDoodad, false},
                                                                  {{0, 0, 40, 30}, 1, 8, true}}));
        EXPECT_EQ(use.neededGoodyPoints, (std::vector<Point>{{7, 8}}));
        EXPECT_EQ(use.wantedGoodyPoints, (std::vector<Point>{{2, 2}, {3, 3}}));
        EXPECT_EQ(source.integersDrawn(), 0u);
    }
    // More encoder spots than encoders: the others are random keycards.
    zarn::testsupport::ScriptedSource source({}, {3});
    // One encoder and two encoder spots: 9 goes to the first, and the scripted 3 decides the
    // keycard of the second.
    const auto use = useSpots({{EncoderSpot, {{1, 2}, {3, 4}}}}, {9}, 40, 30, source);
    EXPECT_EQ(use.roomOverlays,
              (std::vector<DoodadRectangle>{{{1, 2, 2, 3}, 1, 9, true}, {{3, 4, 4, 5}, 1, 11, true}}));
}

TEST(ItemSpots, WithOptionalSpotsOnlyTheFirstBecomesRequired) {
    // The third field holds the optional (wanted) points.
    SpotUse use{{}, {}, {{1, 1}, {2, 2}}};
    requireAnItem(use);
    EXPECT_EQ(use.neededGoodyPoints, (std::vector<Point>{{1, 1}}));
    EXPECT_EQ(use.wantedGoodyPoints, (std::vector<Point>{{2, 2}}));
    // A required spot already there, or no spot at all: nothing moves.
    requireAnItem(use);
    EXPECT_EQ(use.wantedGoodyPoints, (std::vector<Point>{{2, 2}}));
    SpotUse none;
    requireAnItem(none);
    EXPECT_TRUE(none.neededGoodyPoints.empty());
}

TEST(ItemSpots, SpotIChangesPlacesWithOneOfTheFirstCountMinusI) {
    std::vector<Point> spots{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // i = 0 draws below 4, i = 1 below 3, i = 2 below 2, i = 3 below 1.
    zarn::testsupport::ScriptedSource source({}, {3, 2, 0, 0});
    shuffleSpots(spots, source);
    // 0 1 2 3 -> 3 1 2 0 -> 3 2 1 0 -> 1 2 3 0 -> 0 2 3 1.
    EXPECT_EQ(spots, (std::vector<Point>{{0, 0}, {2, 2}, {3, 3}, {1, 1}}));
    EXPECT_EQ(source.integersDrawn(), 4u);
}

TEST_F(LevelStepsTest, EmptyCellsWeighAndTilesAreDrawnAtTheirCells) {
    Level level = NewLevel(5, 5);
    copyRoomTiles(level, SmallRoom(), 1, 1, 0, nullptr, nullptr);
    Grid weights(5, std::vector<int>(5, 1));
    // Every layer 0 cell without a picture gains 100000, the room's empty corner at (1, 3)
    // included; pictured cells keep their 1.
    addVoidWeights(level, weights);
    EXPECT_EQ(Rows(weights),
              "100001 100001 100001 100001 100001\n"
              "100001      1      1      1 100001\n"
              "100001      1      1      1 100001\n"
              "100001 100001      1      1 100001\n"
              "100001 100001 100001 100001 100001\n");
    // A pictured tile with id 20 on layer 2 at (1, 1), beside the layer 3 mark copied from the
    // room.
    level[2][1][1] = std::make_shared<tile::BasicTile>(zarn::render::NewSprite(0, 0, zarn::render::RGBA(16, 16)), 20);
    const auto before = entry->Count();
    drawLevel(level);
    const auto floor = level[0][3][2]->GetR();
    // A cell's pixel position is 16 times its cell: (3, 2) draws at (48, 32).
    EXPECT_EQ(floor->GetX(), 48);
    EXPECT_EQ(floor->GetY(), 32);
    EXPECT_EQ(floor->GetLayer(), 32 + 16);
    // Tiles above layer 0 go to the world heap; the blocked mark has no
    // picture and is not drawn.
    ASSERT_EQ(entry->Count() - before, 1u);
    EXPECT_EQ(entry->Added().back()->GetX(), 16);
    EXPECT_EQ(entry->Layers().back(), 16 * 1 + 16 * 3);
}

}  // namespace
}  // namespace structure
