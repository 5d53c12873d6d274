// Puddles laid during play: which liquids, walls and doors refuse which
// liquid, and what a placed or refused puddle leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/labels.h"
#include "tile/ids.h"
#include "tile/puddles.h"
#include "tile/renderables.h"
#include "tile/tile_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"

namespace tile {
namespace {

using zarn::collision::Label;
using Maker = std::function<std::shared_ptr<CollisionTile>(int, int, std::shared_ptr<zarn::render::Renderable>)>;

// One liquid as play lays it: the name for trace messages, the label its puddle's space must
// carry, the tile id its picture is parsed from, and the maker that takes cell x, cell y and that
// picture and returns null when the cell refuses the liquid.
struct Liquid {
    std::string name;
    Label label;
    int id;
    Maker make;
};

// Built once, on the first call, as a function-local static. The order water, oil, fire, sorvik is
// also the column order of `placed` in the table test.
const std::vector<Liquid>& Liquids() {
    static const std::vector<Liquid> liquids = {
        {"water", class_::LabelWater, Water, NewWaterTile},
        {"oil", class_::LabelOil, Oil, NewOilTile},
        {"fire", class_::LabelFire, Fire, NewFireTile},
        {"sorvik", class_::LabelSorvik, Sorvik, NewSorvikTile},
    };
    return liquids;
}

class PuddleTest : public testing::TileTest {
protected:
    // Something already lying on cell (2, 3).
    static void Occupy(Label label) {
        // Cells are 16 pixels, so cell (2, 3) is the box at 32, 48. The space goes straight into
        // the collision tree, with no tile around it.
        zarn::collision::Add(zarn::collision::NewLabeledSpace(32, 48, 16, 16, label));
    }
};

// Rows: what lies on the cell; columns: water, oil, fire, sorvik placed on it.
TEST_F(PuddleTest, EachLiquidIsRefusedOnExactlyItsLabels) {
    struct Row {
        std::string below;
        Label label;
        std::vector<bool> placed;  // water, oil, fire, sorvik
    };
    // Walls and doors refuse every liquid, and grates and floors take them all. Each liquid lies
    // on exactly one other liquid: sorvik on water, fire on oil, water on fire, and oil on sorvik.
    const std::vector<Row> rows = {
        {"water", class_::LabelWater, {false, false, false, true}},
        {"oil", class_::LabelOil, {false, false, true, false}},
        {"fire", class_::LabelFire, {true, false, false, false}},
        {"sorvik", class_::LabelSorvik, {false, true, false, false}},
        {"wall", class_::LabelSolid, {false, false, false, false}},
        {"door", class_::LabelDoor, {false, false, false, false}},
        {"grate", class_::LabelCrawlspace, {true, true, true, true}},
        {"floor", class_::LabelFloor, {true, true, true, true}},
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < Liquids().size(); ++i) {
            const auto& liquid = Liquids()[i];
            SCOPED_TRACE(liquid.name + " on " + row.below);
            // The world is reset for every pair, so a puddle from the previous pair cannot block
            // cell (2, 3).
            Fresh();
            Occupy(row.label);
            // Counted before the maker runs, so a refused puddle must leave the count unchanged
            // and a placed one must add exactly one space.
            const int before = zarn::collision::Tree().Size();
            const auto puddle = liquid.make(2, 3, ParseTileRenderable(0, liquid.id));
            // A mismatch ends the whole test, because the checks below would use a null puddle.
            ASSERT_EQ(puddle != nullptr, row.placed[i]);
            if (!puddle) {
                EXPECT_EQ(zarn::collision::Tree().Size(), before) << "a refused puddle leaves no trace";
                continue;
            }
            EXPECT_EQ(zarn::collision::Tree().Size(), before + 1);
            EXPECT_TRUE(effects::testing::InTree(puddle->GetSpace()));
            EXPECT_EQ(puddle->GetSpace().GetLabel(), liquid.label);
            EXPECT_EQ(puddle->GetSpace().GetX(), 32);
            EXPECT_EQ(puddle->GetSpace().GetY(), 48);
            EXPECT_EQ(puddle->GetPos(), (std::pair<double, double>{32, 48})) << "the picture lies on the cell";
            EXPECT_FALSE(puddle->IsTransient()) << "a plain collision tile";
            EXPECT_EQ(entry->Count(), 0u) << "the caller draws it";
        }
    }
}

// The neighbours' boxes only touch the first one, at an edge or a corner. So touching does not
// count as occupying, while the same cell again does.
TEST_F(PuddleTest, PuddlesSharingAnEdgeOrACornerLieSideBySide) {
    ASSERT_NE(NewWaterTile(2, 3, ParseTileRenderable(0, Water)), nullptr);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {1, 3}, {2, 2}, {2, 4}, {3, 4}, {1, 2}}) {
        EXPECT_NE(NewWaterTile(x, y, ParseTileRenderable(0, Water)), nullptr) << x << "," << y;
    }
    EXPECT_EQ(NewWaterTile(2, 3, ParseTileRenderable(0, Water)), nullptr) << "but not on top";
}

TEST_F(PuddleTest, APartialOverlapRefusesToo) {
    // The wall box spans x 40 to 56 and y 56 to 72. It covers parts of cells (2, 3) and (3, 4) but
    // none of cell (4, 4), which starts at 64.
    zarn::collision::Add(zarn::collision::NewLabeledSpace(40, 56, 16, 16, class_::LabelSolid));
    EXPECT_EQ(NewOilTile(2, 3, ParseTileRenderable(0, Oil)), nullptr);
    EXPECT_EQ(NewOilTile(3, 4, ParseTileRenderable(0, Oil)), nullptr);
    EXPECT_NE(NewOilTile(4, 4, ParseTileRenderable(0, Oil)), nullptr);
}

TEST_F(PuddleTest, DeleteTakesThePuddleOutOfTheWorld) {
    const auto puddle = NewSorvikTile(0, 0, ParseTileRenderable(0, Sorvik));
    ASSERT_NE(puddle, nullptr);
    // It is drawn on a real layer first, so the move to UndrawLayer on Delete can be seen.
    puddle->SetLayer(32).Draw();
    puddle->Delete();
    EXPECT_FALSE(effects::testing::InTree(puddle->GetSpace()));
    EXPECT_EQ(puddle->GetR()->GetLayer(), zarn::render::UndrawLayer);
    // A second puddle on the same cell is accepted only because Delete took the first one's space
    // out of the tree.
    EXPECT_NE(NewSorvikTile(0, 0, ParseTileRenderable(0, Sorvik)), nullptr) << "the cell is free again";
}

}  // namespace
}  // namespace tile
