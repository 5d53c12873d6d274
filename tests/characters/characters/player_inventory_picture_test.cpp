// The open inventory screen as the player sees it, in a level and in the
// hub, painted from the HUD heap into PNGs in the build folder for looking
// at.
#include <gtest/gtest.h>

#include <string>

#include "characters/player.h"
#include "characters/player_inventory_fixture.h"
#include "support/output_path.h"
#include "zarn/render/heap.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/rgba.h"

namespace characters {
namespace {

using testing::PlayerInventoryTest;

TEST_F(PlayerInventoryTest, TheOpenScreenIsPaintedForLooking) {
    for (const std::string scene : {"gameLevel", "levelSelect"}) {
        SCOPED_TRACE(scene);
        NextCase();
        const auto p = Kitted(scene);
        ASSERT_NE(p, nullptr);
        p->SetCurGrenade(1);
        Raise("KeyUpI");

        // The HUD heap as the draw task paints it, over a plain floor colour
        // so the dimming shows.
        const auto heap = zarn::render::NewHeap(true);
        for (const auto& r : Shown()) heap->Add(r, r->GetLayer());
        heap->PreDraw();
        zarn::render::RGBA screen(640, 480);
        screen.Fill({40, 90, 60, 255});
        heap->draw(screen, zarn::render::Point{0, 0}, 640, 480);
        const auto path = zarn::testsupport::OutputPath("player_inventory_" + scene + ".png");
        const zarn::Status written = zarn::render::WritePNG(path, screen);
        ASSERT_TRUE(written) << written.error().Message();

        // Where nothing else is drawn the floor shows through the grey
        // overlay: (100, 100, 100) plus 105/255 of the floor.
        const auto corner = screen.At(630, 470);
        EXPECT_NEAR(corner.r, 100 + 40 * 105 / 255.0, 1.5);
        EXPECT_NEAR(corner.g, 100 + 90 * 105 / 255.0, 1.5);
        EXPECT_NEAR(corner.b, 100 + 60 * 105 / 255.0, 1.5);
    }
}

}  // namespace
}  // namespace characters
