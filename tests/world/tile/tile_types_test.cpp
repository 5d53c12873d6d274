// Each identifier of the tile table makes its kind of tile, with the label
// of its box and the path weight that level generation adds.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "class/labels.h"
#include "tile/basic_tile.h"
#include "tile/collision_tile.h"
#include "tile/door_tile.h"
#include "tile/ids.h"
#include "tile/renderables.h"
#include "tile/rotator_tile.h"
#include "tile/tile_fixture.h"
#include "tile/tile_types.h"
#include "zarn/collision/tree.h"
#include "zarn/render/layered.h"

namespace tile {
namespace {

using testing::TileTest;
using zarn::collision::Label;

// One expected entry of the tile table: the copy's dynamic type, the path weight, the box label,
// whether the box names the tile itself, and whether the tile is transient.
struct Row {
    int id;
    std::type_index kind;
    int weight;
    std::optional<Label> label;  // none: no box
    bool carriesEntity;
    bool transient;
};

const std::vector<Row>& Table() {
    // The order must match the order in which TileTypes is iterated, because the first test
    // compares the two sequences as they are.
    static const std::vector<Row> rows = {
        {Blocked, typeid(BasicTile), 100000, std::nullopt, false, false},
        {TallDoor, typeid(DoorTile), 5, class_::LabelDoor, true, false},
        {SideDoor, typeid(DoorTile), 5, class_::LabelDoor, true, false},
        {SideDoorMirrored, typeid(DoorTile), 5, class_::LabelDoor, true, false},
        {Water, typeid(WaterTile), 10, class_::LabelWater, false, true},
        {Oil, typeid(OilTile), 50, class_::LabelOil, false, true},
        {Sorvik, typeid(SorvikTile), 100, class_::LabelSorvik, false, true},
        {Fire, typeid(FireTile), 100, class_::LabelFire, false, true},
        {Sink, typeid(SinkTile), 0, class_::LabelSink, false, false},
        {Rotator, typeid(RotatorTile), 0, class_::LabelRotator, true, false},
    };
    return rows;
}

TEST(TileTypes, HoldExactlyTheTableSinksIncluded) {
    std::vector<int> ids;
    // Only the identifiers are taken, so both what the table holds and its iteration order are
    // checked.
    for (const auto& [id, type] : TileTypes()) ids.push_back(id);
    std::vector<int> expected;
    for (const auto& row : Table()) expected.push_back(row.id);
    EXPECT_EQ(ids, expected);
}

TEST_F(TileTest, EachIdentifierMakesItsKindWithItsLabelAndWeight) {
    for (const auto& row : Table()) {
        SCOPED_TRACE("identifier " + std::to_string(row.id));
        const auto& type = TileTypes().at(row.id);
        EXPECT_EQ(type.W, row.weight);
        // The prototype is never handed out; generation works on copies, so a copy must be a
        // distinct object of the same kind.
        const auto t = type.T->Copy();
        ASSERT_NE(t, type.T) << "a copy, not the prototype";
        EXPECT_EQ(std::type_index(typeid(*t)), row.kind);
        EXPECT_TRUE(IsNil(t)) << "empty until it gets its picture";

        t->AssignRenderable(0, row.id);
        EXPECT_EQ(t->Id(), row.id);
        EXPECT_EQ(t->IsTransient(), row.transient);
        // The blocked cell is invisible: no picture is prepared for it.
        EXPECT_EQ(IsNil(t), row.id == Blocked);
        // A kind carries a box exactly when it is a CollisionTile, and the table's label is
        // present for exactly those rows.
        const auto* collides = dynamic_cast<const CollisionTile*>(t.get());
        ASSERT_EQ(collides != nullptr, row.label.has_value());
        if (!collides) continue;
        const auto& space = collides->GetSpace();
        ASSERT_TRUE(space);
        EXPECT_EQ(space.GetLabel(), *row.label);
        // Every box covers one 16 x 16 cell, whichever kind of tile owns it.
        EXPECT_EQ(space.GetW(), 16);
        EXPECT_EQ(space.GetH(), 16);
        // Doors and rotators name the tile itself in their box, while the other kinds use a global
        // identifier.
        EXPECT_EQ(space.GetCID().IsGlobal(), !row.carriesEntity);
        if (row.carriesEntity) {
            EXPECT_EQ(space.GetCID().E().get(), dynamic_cast<zarn::event::Entity*>(t.get()))
                << "the box names the tile itself";
        }
        // Neither copying nor assigning a picture puts the box into the tree; ShiftPos on a tile
        // that has a picture does that.
        EXPECT_FALSE(effects::testing::InTree(space)) << "placed only when positioned";
    }
}

TEST_F(TileTest, FloorsAreTheFloorIdentifiersOnly) {
    std::vector<int> floors;
    // AssignRenderable returns the tile itself, so a fresh BasicTile can be set up and queried in
    // one expression for each identifier from 0 to 60.
    for (int id = 0; id <= 60; ++id) {
        if (BasicTile().AssignRenderable(0, id).IsFloor()) floors.push_back(id);
    }
    EXPECT_EQ(floors, (std::vector<int>{6, 8, 9, 10, 12}));
    // The grating is checked on its own, since the crawl floor is made as a GrateTile rather than
    // as a BasicTile.
    GrateTile grate;
    EXPECT_TRUE(grate.AssignRenderable(0, CrawlFloor).IsFloor());
}

TEST_F(TileTest, EncodersHaveNoPlainCellPicture) {
    // Encoders have a tile picture but no plain-cell one, so a BasicTile given an encoder
    // identifier stays nil.
    for (int id = EncoderGreen; id <= EncoderPurple; ++id) {
        EXPECT_EQ(ParseBasicTileRenderable(0, id), nullptr) << id;
        EXPECT_NE(ParseTileRenderable(0, id), nullptr) << id;
        EXPECT_TRUE(BasicTile().AssignRenderable(0, id).IsNil()) << id;
    }
}

TEST_F(TileTest, CopiesKeepTheirKindAndFields) {
    auto rotator = std::make_shared<RotatorTile>();
    rotator->SetAngle(90);
    rotator->AssignRenderable(0, Rotator);
    rotator->SetRotationStrength(0.2);
    rotator->SetPatrolNode(true);
    const auto copy = std::dynamic_pointer_cast<RotatorTile>(rotator->Copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAngle(), 90);
    EXPECT_EQ(copy->GetRotationStrength(), 0.2);
    EXPECT_TRUE(copy->IsPatrolNode());
    // The copy is shallow in its box and picture: both are the same objects as the original's,
    // while the angle, strength and patrol flag carry over as values.
    EXPECT_EQ(copy->GetSpace(), rotator->GetSpace()) << "the box is shared";
    EXPECT_EQ(copy->GetR(), rotator->GetR());

    auto door = Made<DoorTile>(TileTypes().at(SideDoor).T, 0, SideDoor);
    door->LockWith(3);
    const auto doorCopy = std::dynamic_pointer_cast<DoorTile>(door->Copy());
    ASSERT_NE(doorCopy, nullptr);
    // A copied door keeps its identifier and its lock number.
    EXPECT_EQ(doorCopy->GetCID(), door->GetCID());
    EXPECT_EQ(doorCopy->Lock(), 3);
}

TEST_F(TileTest, ARotatorTurnsStreamsThroughTheEffectsContract) {
    auto rotator = std::make_shared<RotatorTile>();
    rotator->SetAngle(-90);
    rotator->AssignRenderable(0, Rotator);
    EXPECT_EQ(rotator->GetRotationStrength(), 1) << "made with strength 1";
    // The box's identifier resolves to the effects-side rotator, so streams hitting the box read
    // the tile's angle through that interface.
    const auto seen = rotator->GetSpace().GetCID().E<effects::Rotator>();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->GetAngle(), -90);
}

TEST_F(TileTest, APlacedCollisionTileDrawsAndCollidesOnItsCellUntilDeleted) {
    GrateTile grate;
    // The calls are chained in the order placement needs: a picture first, then position, then
    // layer, then Draw.
    grate.AssignRenderable(1, CrawlFloor).ShiftPos(32, 48).SetLayer(5).Draw();
    EXPECT_EQ(grate.GetPos(), (std::pair<double, double>{32, 48}));
    ASSERT_TRUE(effects::testing::InTree(grate.GetSpace()));
    EXPECT_EQ(grate.GetSpace().GetX(), 32);
    EXPECT_EQ(grate.GetSpace().GetY(), 48);
    // The fixture's draw stack records each added picture; exactly one addition, the tile's own
    // picture, is expected.
    ASSERT_EQ(entry->Count(), 1u);
    EXPECT_EQ(entry->Added()[0], grate.GetR());
    EXPECT_EQ(grate.GetR()->GetLayer(), 5);
    // Delete takes the box out of the tree and moves the picture to the undraw layer instead of
    // discarding it.
    grate.Delete();
    EXPECT_FALSE(effects::testing::InTree(grate.GetSpace()));
    EXPECT_EQ(grate.GetR()->GetLayer(), zarn::render::UndrawLayer);
}

TEST_F(TileTest, WithoutAPictureATileNeitherMovesNorDraws) {
    BasicTile blocked;
    // The blocked identifier has no picture, so the whole chain leaves the draw stack untouched.
    blocked.AssignRenderable(0, Blocked).ShiftPos(16, 16).SetLayer(1).Draw();
    EXPECT_EQ(entry->Count(), 0u);

    // A collision tile made before the pictures exist keeps its box out of
    // the tree, and Delete still takes out a box that was put in by hand.
    auto sink = std::make_shared<SinkTile>(nullptr, Sink, zarn::collision::NewLabeledSpace(0, 0, 16, 16, class_::LabelSink));
    sink->ShiftPos(16, 16);
    EXPECT_FALSE(effects::testing::InTree(sink->GetSpace()));
    zarn::collision::Add(sink->GetSpace());
    sink->Delete();
    EXPECT_FALSE(effects::testing::InTree(sink->GetSpace()));
}

}  // namespace
}  // namespace tile
