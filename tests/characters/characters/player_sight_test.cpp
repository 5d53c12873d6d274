#include "characters/player_sight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/player_fixture.h"
#include "support/output_path.h"
#include "zarn/render/png_encode.h"

namespace characters::testing {
namespace {

// The overlay covers the whole screen at any size, with its centre clear
// and the darkness opaque from the state's radius on (150 for "basic",
// 250 for "extended"). The pictures go to the build folder.
TEST(PlayerSight, CoversEveryScreenSizeClearAtTheCentreOpaqueAtTheRadius) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{640, 480}, Case{800, 600}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        auto sight = NewSight(c.width, c.height);
        ASSERT_TRUE(sight) << sight.error().Message();
        EXPECT_EQ((*sight)->Get(), "basic");
        for (const auto& [state, radius] : {std::pair<std::string, int>{"basic", 150}, {"extended", 250}}) {
            SCOPED_TRACE(state);
            ASSERT_TRUE((*sight)->Set(state));
            const auto img = (*sight)->GetRGBA();
            ASSERT_TRUE(img);
            EXPECT_EQ(img->Width(), c.width + 4);
            EXPECT_EQ(img->Height(), c.height + 4);
            const int cx = img->Width() / 2;
            const int cy = img->Height() / 2;
            EXPECT_EQ(img->At(cx, cy).a, state == "basic" ? 0 : 100);
            // On the circle and beyond: the edge colour; just inside: not yet.
            EXPECT_EQ(img->At(cx + radius, cy).a, 255);
            // (A 250 radius reaches past the top of a 480-high screen.)
            if (cy - radius >= 0) {
                EXPECT_EQ(img->At(cx, cy - radius).a, 255);
            }
            EXPECT_LT(img->At(cx + radius - 2, cy).a, 255);
            const int diagonal = static_cast<int>(std::ceil(radius / std::sqrt(2.0)) + 1);
            EXPECT_EQ(img->At(cx + diagonal, cy + diagonal).a, 255);
            // Every corner of the screen is covered.
            for (const auto& [x, y] : {std::pair{0, 0}, {img->Width() - 1, 0}, {0, img->Height() - 1},
                                       {img->Width() - 1, img->Height() - 1}}) {
                EXPECT_EQ(img->At(x, y).a, 255);
            }
            const auto written =
                zarn::render::WritePNG(zarn::testsupport::OutputPath("player_sight_" + state + "_" + size + ".png"), *img);
            EXPECT_TRUE(written) << written.error().Message();
        }
    }
}

TEST(PlayerSight, ScreenOfNoSizeIsRefused) { EXPECT_FALSE(NewSight(0, 0)); }

// The player's overlay takes the configured screen and is centred on it.
TEST_F(PlayerTest, OverlayFollowsTheConfiguredScreenCentredOnThePlayer) {
    zarn::ScreenWidth = 800;
    zarn::ScreenHeight = 600;
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    p->SetPosition(500, 400);
    const auto sight = p->Sight();
    EXPECT_EQ(sight->GetDims(), (zarn::render::Dims{804, 604}));
    EXPECT_EQ(sight->GetX(), 500 - 402);
    EXPECT_EQ(sight->GetY(), 400 - 302);
    EXPECT_EQ(sight->GetLayer(), 49990);
    p->SetSightRenderable("empty");
    EXPECT_EQ(sight->GetDims(), (zarn::render::Dims{1, 1}));
}

}  // namespace
}  // namespace characters::testing
