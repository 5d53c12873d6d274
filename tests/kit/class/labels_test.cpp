#include "class/labels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace class_ {
namespace {

// The game's levels, tools and characters agree on labels by number, so
// every value is pinned here, and no two names share one.
TEST(LabelsTest, EveryLabelHasItsFixedDistinctValue) {
    struct Row {
        std::string name;
        Label value;
        Label expected;
    };
    const std::vector<Row> table{
        {"Unassigned", LabelUnassigned, -1},
        {"Solid", LabelSolid, 0},
        {"LevelEnd", LabelLevelEnd, 1},
        {"Pickup", LabelPickup, 2},
        {"Crawlspace", LabelCrawlspace, 3},
        {"Door", LabelDoor, 4},
        {"Foot", LabelFoot, 5},
        {"OrbFoot", LabelOrbFoot, 6},
        {"CrawlFoot", LabelCrawlFoot, 7},
        {"Floor", LabelFloor, 8},
        {"Player", LabelPlayer, 9},
        {"Goon", LabelGoon, 10},
        {"Bleeding", LabelBleeding, 11},
        {"Trashcan", LabelTrashcan, 12},
        {"Roomba", LabelRoomba, 13},
        {"Orb", LabelOrb, 14},
        {"Thrown", LabelThrown, 17},
        {"Knife", LabelKnife, 19},
        {"Smoke", LabelSmoke, 20},
        {"Bind", LabelBind, 21},
        {"Sleep", LabelSleep, 22},
        {"Pierce", LabelPierce, 23},
        {"Normal", LabelNormal, 24},
        {"Laser", LabelLaser, 25},
        {"Water", LabelWater, 26},
        {"Oil", LabelOil, 27},
        {"Fire", LabelFire, 28},
        {"Sorvik", LabelSorvik, 29},
        {"DoorOpen", LabelDoorOpen, 31},
        {"Rotator", LabelRotator, 32},
        {"TerminalTrigger", LabelTerminalTrigger, 33},
        {"Sink", LabelSink, 34},
        {"Cover", LabelCover, 39},
    };
    std::set<Label> seen;
    for (const auto& row : table) {
        EXPECT_EQ(row.value, row.expected) << "Label" << row.name;
        EXPECT_TRUE(seen.insert(row.value).second) << "Label" << row.name << " shares its value";
    }
    EXPECT_EQ(LabelUnassigned, zarn::collision::LabelUnassigned);
}

// Foot checks test the labels in this order; the level end comes last so a
// foot on both a wall and the exit is stopped by the wall.
TEST(LabelsTest, BlockingTerrainListsTheFootStoppersInOrder) {
    const std::vector<Label> got(BlockingTerrain.begin(), BlockingTerrain.end());
    EXPECT_EQ(got, (std::vector<Label>{0, 3, 5, 6, 7, 1}));
}

}  // namespace
}  // namespace class_
