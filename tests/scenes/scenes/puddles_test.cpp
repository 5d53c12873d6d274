#include "scenes/puddles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "class/labels.h"
#include "scenes/rules_fixture.h"
#include "structure/level.h"
#include "tile/collision_tile.h"
#include "tile/ids.h"
#include "tile/init_tiles.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"

namespace scenes::testing {
namespace {

// A level of 4 x 3 cells: floor everywhere but a wall at (2, 1) and a
// pictureless cell at (3, 2).
class PuddlesTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        tile::InitTiles();
        level = std::make_shared<structure::Level>(structure::NewLevel(4, 3));
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 3; ++y) {
                if (x == 3 && y == 2) continue;
                (*level)[0][x][y]->AssignRenderable(0, x == 2 && y == 1 ? tile::FirstWall : tile::Floor);
            }
        }
        puddles = std::make_shared<Puddles>(level);
    }

    tile::TilePtr Cell(int x, int y) const { return (*level)[1][x][y]; }

    // Puddle boxes in the collision tree over the cell.
    static int Boxes(int x, int y) {
        int n = 0;
        const auto inside = zarn::collision::NewUnassignedSpace(x * 16 + 4, y * 16 + 4, 8, 8);
        for (const auto& hit : zarn::collision::Hits(inside)) {
            const auto label = hit.GetLabel();
            if (label == class_::LabelWater || label == class_::LabelOil || label == class_::LabelFire ||
                label == class_::LabelSorvik) {
                ++n;
            }
        }
        return n;
    }

    std::shared_ptr<structure::Level> level;
    std::shared_ptr<Puddles> puddles;
};

struct PlaceCase {
    std::string name;
    class_::TilePlacePayload place;
    // The cell that should take the puddle; none when nothing changes.
    int x = -1;
    int y = -1;
};

TEST_F(PuddlesTest, WhereAPuddleLies) {
    const PlaceCase cases[] = {
        {"water on floor", {PuddleWater, 20, 20}, 1, 1},
        {"oil on floor", {PuddleOil, 5, 40}, 0, 2},
        {"fire on floor", {PuddleFire, 63, 0}, 3, 0},
        {"sorvik on floor", {PuddleSorvik, 40, 40}, 2, 2},
        {"near 0, left of the level", {PuddleWater, -5, 20}, 0, 1},
        {"wall", {PuddleWater, 40, 20}},
        {"no floor", {PuddleWater, 50, 40}},
        {"right of the level", {PuddleWater, 64, 20}},
        {"below the level", {PuddleWater, 20, 48}},
        {"far left", {PuddleWater, -20, 20}},
        {"unknown kind", {5, 20, 20}},
    };
    for (const auto& c : cases) {
        NextScene();
        SetUp();
        puddles->Place(c.place);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 3; ++y) {
                const bool wanted = x == c.x && y == c.y;
                ASSERT_EQ(Cell(x, y) != nullptr, wanted) << c.name << " at " << x << "," << y;
                if (!wanted) continue;
                ASSERT_NE(Cell(x, y)->GetR(), nullptr) << c.name;
                EXPECT_EQ(Cell(x, y)->GetR()->GetLayer(), y * 16 + 32) << c.name;
                EXPECT_EQ(Boxes(x, y), 1) << c.name;
            }
        }
    }
}

// A puddle laid here is for good: a second stain and the clearing leave
// it; only a transient stain of the level's own is cleared or replaced.
TEST_F(PuddlesTest, SecondStainAndClearing) {
    puddles->Place({PuddleWater, 20, 20});
    const tile::TilePtr first = Cell(1, 1);
    puddles->Place({PuddleSorvik, 20, 20});
    puddles->Place({PuddleClear, 20, 20});
    EXPECT_EQ(Cell(1, 1), first);
    EXPECT_EQ(Boxes(1, 1), 1);

    auto stain = std::make_shared<tile::WaterTile>();
    stain->AssignRenderable(0, 13);
    (*level)[1][0][0] = stain;
    puddles->Place({PuddleClear, 0, 0});
    EXPECT_EQ(Cell(0, 0), stain) << "the cell keeps its entry";
    puddles->Place({PuddleOil, 0, 0});
    EXPECT_NE(Cell(0, 0), stain);
    EXPECT_FALSE(Cell(0, 0)->IsTransient());
}

// Two stains for one cell handled at the same moment make one tile.
TEST_F(PuddlesTest, TwoAtOnceMakeOne) {
    for (int round = 0; round < 50; ++round) {
        NextScene();
        SetUp();
        std::thread a([&] { puddles->Place({PuddleWater, 20, 20}); });
        std::thread b([&] { puddles->Place({PuddleSorvik, 22, 25}); });
        a.join();
        b.join();
        ASSERT_NE(Cell(1, 1), nullptr);
        EXPECT_EQ(Boxes(1, 1), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace scenes::testing
