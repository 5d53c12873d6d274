#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "class/labels.h"
#include "structure/overlay_fixture.h"
#include "support/output_path.h"
#include "support/pixel_checksum.h"
#include "zarn/render/png_encode.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/event/pending.h"
#include "zarn/rng/rng.h"
#include "zarn/state.h"

namespace structure {
namespace {

using testing::DrawnRows;
using testing::OverlayTest;

const std::vector<std::string> kRoom = {
    "WWWWWWWWWW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WFFFFFFFFW",  //
    "WWWWWWWWWW",  //
};

// Every pixel of every cell keeps colour channels at or below its alpha.
bool Premultiplied(const Overlay& o, int columns, int rows) {
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const auto img = o.CellImage(x, y);
            if (!img) continue;
            for (int j = 0; j < 16; ++j) {
                for (int i = 0; i < 16; ++i) {
                    const auto c = img->At(i, j);
                    if (c.r > c.a || c.g > c.a || c.b > c.a) return false;
                }
            }
        }
    }
    return true;
}

TEST_F(OverlayTest, BothStainEventsPaintSquaresAndLabelTheCellsTheyCover) {
    const auto overlay = Make(kRoom);
    zarn::event::ApplyPending();
    // (100, 100) to (107, 107) lies in cell (6, 6); (108, 108) to (115, 115)
    // covers the corners of four cells.
    zarn::event::ThisBus()->TriggerBack("ParticleStop", class_::StainPayload{100, 100, 8, class_::LabelWater}).wait();
    zarn::event::ThisBus()->TriggerBack("PlaceEffect", class_::StainPayload{108, 108, 8, class_::LabelSorvik}).wait();
    EXPECT_EQ(DrawnRows(*overlay, 98, 98, 20, 20),
              "....................\n"
              "....................\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..BBBBBBBB..........\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "..........SSSSSSSS..\n"
              "....................\n"
              "....................\n");
    EXPECT_EQ(overlay->CellLabel(5, 6), class_::LabelFloor);
    // The sorvik square was painted last into (6, 6).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{6, 6}, {7, 6}, {6, 7}, {7, 7}}) {
        EXPECT_EQ(overlay->CellLabel(x, y), class_::LabelSorvik) << x << "," << y;
        EXPECT_EQ(overlay->CellSpace(x, y)->GetLabel(), class_::LabelSorvik) << x << "," << y;
    }
    EXPECT_EQ(overlay->DirtyCells(), (std::vector<Point>{{6, 6}, {7, 6}, {6, 7}, {7, 7}}));
}

TEST_F(OverlayTest, AFireStainLabelsEveryTouchedCellAndPaintsAboutAQuarterInsideItsCells) {
    zarn::rng::Seed(11);
    const auto overlay = Make(kRoom);
    overlay->Stain({100, 100, 32, class_::LabelFire});
    int painted = 0;
    for (int x = 6; x <= 8; ++x) {
        for (int y = 6; y <= 8; ++y) {
            EXPECT_EQ(overlay->CellLabel(x, y), class_::LabelFire) << x << "," << y;
            const auto img = *overlay->CellImage(x, y);
            for (int j = 0; j < 16; ++j) {
                for (int i = 0; i < 16; ++i) painted += img.At(i, j).a > 0;
            }
        }
    }
    EXPECT_EQ(overlay->CellLabel(9, 9), std::nullopt);  // a wall
    // 1024 pixels asked for, about 256 painted (some land on one another).
    EXPECT_GT(painted, 150);
    EXPECT_LT(painted, 300);
}

TEST_F(OverlayTest, BlueOverRedMergesChannelsByMaximum) {
    const auto overlay = Make(kRoom);
    // Red is fire, which lands somewhere in its cell, if at all.
    zarn::render::Point red{-1, -1};
    while (red.x < 0) {
        overlay->updatePixel(40, 40, 255, 0, 0, 255);
        const auto img = *overlay->CellImage(2, 2);
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                if (img.At(i, j).a > 0) red = {i, j};
            }
        }
    }
    overlay->updatePixel(32 + red.x, 32 + red.y, 0, 0, 255, 255);
    EXPECT_EQ(overlay->CellImage(2, 2)->At(red.x, red.y), (zarn::render::Color{255, 0, 255, 255}));
    // The label is that of the last colour painted.
    EXPECT_EQ(overlay->CellLabel(2, 2), class_::LabelWater);
}

struct IgnoredStain {
    const char* what;
    class_::StainPayload stain;
    friend void PrintTo(const IgnoredStain& s, std::ostream* os) { *os << s.what; }
};

class IgnoredStains : public OverlayTest, public ::testing::WithParamInterface<IgnoredStain> {};

TEST_P(IgnoredStains, ChangeNothing) {
    const auto overlay = Make(kRoom);
    const std::string before = DrawnRows(*overlay, 0, 0, 160, 160);
    overlay->Stain(GetParam().stain);
    EXPECT_EQ(DrawnRows(*overlay, 0, 0, 160, 160), before);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const auto label = overlay->CellLabel(x, y);
            if (label) {
                EXPECT_EQ(*label, class_::LabelFloor) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(overlay->String().find("D:"), std::string::npos) << overlay->String();
}

INSTANTIATE_TEST_SUITE_P(
    Stains, IgnoredStains,
    ::testing::Values(IgnoredStain{"on a wall cell", {0, 0, 16, class_::LabelWater}},
                      // Without the check before dividing, -15..-1 fold into cell 0
                      // (a floor here) and index a negative pixel.
                      IgnoredStain{"left of the level", {-15, 20, 15, class_::LabelWater}},
                      IgnoredStain{"above the level", {20, -15, 15, class_::LabelWater}},
                      IgnoredStain{"beyond the level", {160, 20, 8, class_::LabelWater}},
                      IgnoredStain{"of no size", {20, 20, 0, class_::LabelWater}},
                      IgnoredStain{"of negative size", {20, 20, -5, class_::LabelWater}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (auto& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

TEST(OverlayLeftOfLevel, NegativePixelsReachNoCell) {
    // A level whose first cell is floor: the text's division would paint
    // it from -1.
    zarn::collision::Clear();
    const auto layer = testing::LayerFromRows({"FF", "FF"});
    Overlay overlay(2, 2);
    overlay.AssignActive(layer);
    overlay.updatePixel(-1, 3, 0, 0, 255, 255);
    overlay.updatePixel(3, -16, 0, 0, 255, 255);
    EXPECT_EQ(overlay.CellLabel(0, 0), class_::LabelFloor);
    EXPECT_EQ(overlay.String(), "Overlay:\n└──C:0 0\n    ├──C:0 0\n    ├──C:1 0\n    ├──C:0 1\n    └──C:1 1\n");
    zarn::collision::Clear();
}

TEST_F(OverlayTest, AHugeStainIsBoundedByTheLevel) {
    const auto overlay = Make(kRoom);
    overlay->Stain({-2000000000, -2000000000, 2147483647, class_::LabelSorvik});
    EXPECT_EQ(overlay->CellLabel(1, 1), class_::LabelSorvik);
    EXPECT_EQ(overlay->CellLabel(8, 8), class_::LabelSorvik);
}

// Below alpha 195 a pixel no longer spreads (a spread back from a neighbour
// would set its alpha anew), so each pass is one step.
TEST_F(OverlayTest, WaterAndOilFadeOneStepEveryPassAndStayPremultiplied) {
    const auto overlay = Make(kRoom);
    overlay->updatePixel(20, 20, 0, 0, 255, 190);  // water, cell (1, 1)
    overlay->updatePixel(52, 20, 1, 1, 1, 190);    // oil, cell (3, 1)
    for (int pass = 1; pass <= 100; ++pass) {
        overlay->FadeRegion(0, 0, 160, 160);
        ASSERT_EQ(overlay->CellImage(1, 1)->At(4, 4).a, 190 - pass) << "water, pass " << pass;
        ASSERT_EQ(overlay->CellImage(3, 1)->At(4, 4).a, 190 - pass) << "oil, pass " << pass;
    }
    // Full blue over a fading alpha would be (0, 0, 255, 90), which no
    // premultiplied image may hold.
    EXPECT_EQ(overlay->CellImage(1, 1)->At(4, 4), zarn::render::NRGBA(0, 0, 255, 90));
    overlay->Stain({64, 64, 40, class_::LabelSorvik});
    for (int pass = 0; pass < 100; ++pass) overlay->FadeRegion(0, 0, 160, 160);
    EXPECT_TRUE(Premultiplied(*overlay, 10, 10));
}

TEST_F(OverlayTest, AFadedCellReturnsToTheFloorAndIsNoLongerDrawn) {
    const auto overlay = Make(kRoom);
    overlay->updatePixel(100, 100, 0, 255, 200, 190);
    ASSERT_EQ(overlay->CellLabel(6, 6), class_::LabelSorvik);
    int passes = 0;
    while (!overlay->DirtyCells().empty() && passes < 1000) {
        overlay->FadeRegion(0, 0, 160, 160);
        ++passes;
    }
    // 189 steps down to alpha 1, then the pass that clears it.
    EXPECT_EQ(passes, 190);
    for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) EXPECT_EQ(overlay->CellLabel(x, y), class_::LabelFloor);
    }
    EXPECT_EQ(DrawnRows(*overlay, 0, 0, 160, 160), DrawnRows(*Make(kRoom), 0, 0, 160, 160));
}

TEST_F(OverlayTest, AFirePixelThatMissesIsGivenBackToTheFloorByTheNextPass) {
    // Find a seed whose fire pixel is not painted (three in four are not).
    std::shared_ptr<Overlay> overlay;
    for (std::uint64_t seed = 1;; ++seed) {
        zarn::rng::Seed(seed);
        overlay = Make(kRoom);
        overlay->updatePixel(40, 40, 255, 0, 0, 255);
        if (overlay->CellImage(2, 2)->At(8, 8).a == 0) break;
        Fresh();
    }
    const auto img = *overlay->CellImage(2, 2);
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) ASSERT_EQ(img.At(i, j).a, 0);
    }
    EXPECT_EQ(overlay->CellLabel(2, 2), class_::LabelFire);
    // The cell is marked, so the fade pass visits it ...
    EXPECT_NE(overlay->String().find("D:2 2"), std::string::npos) << overlay->String();
    overlay->FadeRegion(0, 0, 160, 160);
    // ... and, finding nothing stained, gives it back to the floor.
    EXPECT_EQ(overlay->CellLabel(2, 2), class_::LabelFloor);
    EXPECT_EQ(overlay->String().find("D:"), std::string::npos) << overlay->String();
}

TEST_F(OverlayTest, AStainOutOfViewStopsFadingAndIsStillDrawn) {
    const auto overlay = Make(kRoom);
    overlay->updatePixel(20, 20, 0, 0, 255, 190);    // cell (1, 1)
    overlay->updatePixel(120, 120, 0, 0, 255, 190);  // cell (7, 7)
    for (int pass = 0; pass < 10; ++pass) overlay->FadeRegion(0, 0, 64, 64);
    EXPECT_EQ(overlay->CellImage(1, 1)->At(4, 4).a, 180);
    EXPECT_EQ(overlay->CellImage(7, 7)->At(8, 8).a, 190);
    EXPECT_EQ(DrawnRows(*overlay, 120, 120, 1, 1), "B\n");
    EXPECT_EQ(DrawnRows(*overlay, 20, 20, 1, 1), "B\n");
}

TEST_F(OverlayTest, TheFadePassFollowsTheViewportOnFrames) {
    const auto overlay = Make(kRoom);
    overlay->updatePixel(20, 20, 0, 0, 255, 190);    // cell (1, 1)
    overlay->updatePixel(140, 140, 0, 0, 255, 190);  // cell (8, 8)
    const auto width = zarn::ScreenWidth.load();
    const auto height = zarn::ScreenHeight.load();
    zarn::ScreenWidth = 64;
    zarn::ScreenHeight = 64;
    zarn::ViewPos = zarn::IntPoint{96, 96};
    frames.Step(200);
    zarn::ScreenWidth = width;
    zarn::ScreenHeight = height;
    zarn::ViewPos = zarn::IntPoint{0, 0};
    EXPECT_EQ(overlay->CellImage(1, 1)->At(4, 4).a, 190);
    // About half of the frames fade.
    const int faded = 190 - overlay->CellImage(8, 8)->At(12, 12).a;
    EXPECT_GT(faded, 60);
    EXPECT_LT(faded, 140);
}

// Only the bottom-right child closes its branch, whether or not it is there.
TEST(Quadcell, TheTreeIsPrintedDepthFirstWithItsMarks) {
    zarn::collision::Clear();
    const auto layer = testing::LayerFromRows({"FFW", "FFF", "WFF"});
    Overlay overlay(3, 3);
    overlay.AssignActive(layer);
    EXPECT_EQ(overlay.GroupCount(), 7u);
    overlay.updatePixel(40, 40, 0, 0, 255, 255);  // (2, 2)
    overlay.updatePixel(4, 20, 0, 0, 255, 255);   // (0, 1)
    EXPECT_EQ(overlay.String(),
              "Overlay:\n"
              "└──D:0 0\n"
              "    ├──D:0 0\n"
              "    │   ├──C:0 0\n"
              "    │   ├──C:1 0\n"
              "    │   ├──D:0 1\n"
              "    │   └──C:1 1\n"
              "    ├──C:1 0\n"
              "    │   ├──C:2 1\n"
              "    ├──C:0 1\n"
              "    │   ├──C:1 2\n"
              "    └──D:1 1\n"
              "        ├──D:2 2\n");
    zarn::collision::Clear();
}

TEST(Quadcell, CleaningALeafStopsAtADirtySibling) {
    auto root = std::make_shared<quadcell>();
    auto a = std::make_shared<quadcell>();
    auto b = std::make_shared<quadcell>();
    a->x = 0;
    b->x = 1;
    quadcell::addChild(root, a, 2);
    quadcell::addChild(root, b, 2);
    a->setDirty(true);
    b->setDirty(true);
    EXPECT_EQ(root->GetDirtyLeaves(8), (std::vector<Point>{{0, 0}, {1, 0}}));
    EXPECT_EQ(root->GetDirtyLeaves(1), (std::vector<Point>{{0, 0}}));
    a->setDirty(false);
    EXPECT_TRUE(root->dirty);
    b->setDirty(false);
    EXPECT_FALSE(root->dirty);
    EXPECT_TRUE(root->GetDirtyLeaves(8).empty());
}

// Stains from many tasks, the fade pass and drawing at once: each cell is
// touched by one of them at a time (run under ThreadSanitizer), and what
// is left afterwards is consistent: premultiplied pixels, a stained cell
// labelled with a liquid and marked, a clean one floor.
TEST_F(OverlayTest, StainsFadingAndDrawingAtOnceKeepEveryCellWhole) {
    const auto overlay = Make(kRoom);
    std::atomic<bool> stop = false;
    std::vector<std::thread> stainers;
    const int labels[] = {class_::LabelWater, class_::LabelOil, class_::LabelFire, class_::LabelSorvik};
    for (int t = 0; t < 4; ++t) {
        stainers.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                overlay->Stain({16 + (i * 7 + t * 13) % 120, 16 + (i * 11 + t * 5) % 120, 3 + i % 6, labels[(i + t) % 4]});
            }
        });
    }
    std::thread fader([&] {
        while (!stop.load()) overlay->FadeRegion(0, 0, 160, 160);
    });
    std::thread drawer([&] {
        zarn::render::RGBA buffer(160, 160);
        while (!stop.load()) overlay->Draw(buffer);
    });
    for (auto& t : stainers) t.join();
    stop = true;
    fader.join();
    drawer.join();
    EXPECT_TRUE(Premultiplied(*overlay, 10, 10));
    const auto dirty = overlay->DirtyCells();
    for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) {
            const bool marked = std::find(dirty.begin(), dirty.end(), Point{x, y}) != dirty.end();
            // Marked exactly when labelled with a liquid.
            EXPECT_EQ(marked, overlay->CellLabel(x, y) != class_::LabelFloor) << x << "," << y;
        }
    }
}

// The four liquids side by side, fresh (top row) and after 120 passes
// (bottom row), scaled up 4 times, for looking at: overlay_stains.png in
// the build folder.
TEST_F(OverlayTest, StainPicture) {
    zarn::rng::Seed(23);
    const auto overlay = Make(kRoom);
    const int labels[] = {class_::LabelWater, class_::LabelOil, class_::LabelFire, class_::LabelSorvik};
    for (int i = 0; i < 4; ++i) overlay->Stain({20 + 32 * i, 84, 14, labels[i]});
    for (int pass = 0; pass < 120; ++pass) overlay->FadeRegion(0, 80, 160, 40);
    for (int i = 0; i < 4; ++i) overlay->Stain({20 + 32 * i, 20, 14, labels[i]});
    zarn::render::RGBA drawn(160, 160);
    drawn.Fill(zarn::render::Color{90, 90, 90, 255});
    overlay->Draw(drawn);
    zarn::render::RGBA big(640, 640);
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 640; ++x) big.Set(x, y, drawn.At(x / 4, y / 4));
    }
    const zarn::Status written = zarn::render::WritePNG(zarn::testsupport::OutputPath("overlay_stains.png"), big);
    ASSERT_TRUE(written) << written.error().Message();
    EXPECT_TRUE(Premultiplied(*overlay, 10, 10));
    // Pinned after looking: fresh squares of blue, near black and cyan, fire
    // as red specks inside its cells; below, the same stains spread into one
    // another (blue and fire merging to magenta, cyan and fire to pale
    // yellow) and faded by about half.
    EXPECT_EQ(zarn::testsupport::PixelChecksum(drawn), 17322766589407192044u);
}

}  // namespace
}  // namespace structure
