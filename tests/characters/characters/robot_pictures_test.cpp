#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/orb.h"
#include "characters/robot_fixture.h"
#include "characters/trash_can.h"
#include "support/output_path.h"
#include "support/same_pixels.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/resample_mods.h"
#include "zarn/render/shape_mods.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;
using RobotPicturesTest = RobotTest;

constexpr int kCell = 40;
constexpr int kFrames = 4;
// A hover frame lasts a sixth of a second.
constexpr auto kFrameTime = 167ms;

// Draws each named picture of the compound, four frames apart, in a row.
void DrawRow(zarn::render::Compound& body, const std::vector<std::string>& names, int row, zarn::render::RGBA& sheet,
             zarn::testsupport::VirtualClock& clock) {
    for (int frame = 0; frame < kFrames; ++frame) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(body.Set(names[i])) << names[i];
            body.SetPos(static_cast<double>((static_cast<int>(i) * kFrames + frame) * kCell + 12), row * kCell + 4);
            body.Draw(sheet);
        }
        clock.Advance(kFrameTime);
    }
}

// The orb's eight pictures and the trash can's four, four frames each, then
// the same tinted by a status (the orb wet, the trash can sorviked), on a
// light ground, written three times enlarged to the build folder.
TEST_F(RobotPicturesTest, ContactSheetOfOrbAndTrashcan) {
    auto orb = MakeOrb(0, 0, StateIdle);
    auto can = MakeTrashcan(0, 0);
    ASSERT_TRUE(orb && can);
    const std::vector<std::string> orbNames{"hoverRT", "hoverLT", "hoverDN", "hoverUP",
                                            "stillRT", "stillLT", "stillDN", "stillUP"};
    const std::vector<std::string> canNames{"RT", "LT", "DN", "UP"};
    zarn::render::RGBA sheet(static_cast<int>(orbNames.size()) * kFrames * kCell, 4 * kCell);
    sheet.Fill({225, 225, 235, 255});
    DrawRow(*orb->Body(), orbNames, 0, sheet, clock);
    DrawRow(*can->GetEffected().Animation(), canNames, 1, sheet, clock);
    orb->GetEffected().SetGradients({0.9, 0, 0});
    can->GetEffected().SetGradients({0, -0.9, 0});
    frames.Step();
    ASSERT_TRUE(orb->GetEffected().Wet() && can->GetEffected().Sorviked());
    DrawRow(*orb->Body(), orbNames, 2, sheet, clock);
    DrawRow(*can->GetEffected().Animation(), canNames, 3, sheet, clock);

    const auto big = zarn::render::Scale(3, 3)(sheet);
    const auto written = zarn::render::WritePNG(zarn::testsupport::OutputPath("robot_contact_sheet.png"), big);
    EXPECT_TRUE(written) << written.error().Message();
}

// Left is right mirrored, frame by frame, and the still side view is the
// third frame of the hover loop.
TEST_F(RobotPicturesTest, LeftIsRightMirroredAndStillIsTheLoopsThirdFrame) {
    auto orb = MakeOrb(0, 0, StateIdle);
    auto can = MakeTrashcan(0, 0);
    ASSERT_TRUE(orb && can);
    struct Pair {
        std::shared_ptr<zarn::render::Modifiable> right, left;
    };
    const auto orbBody = orb->Body();
    const auto canBody = can->GetEffected().Animation();
    const Pair pairs[] = {{orbBody->Sub("hoverRT"), orbBody->Sub("hoverLT")},
                          {orbBody->Sub("stillRT"), orbBody->Sub("stillLT")},
                          {canBody->Sub("RT"), canBody->Sub("LT")}};
    zarn::render::RGBA scratch(64, 64);
    for (int frame = 0; frame < 5; ++frame) {
        for (const Pair& p : pairs) {
            p.right->Draw(scratch);
            p.left->Draw(scratch);
            const auto r = p.right->GetRGBA();
            const auto l = p.left->GetRGBA();
            ASSERT_TRUE(r && l);
            EXPECT_TRUE(zarn::testsupport::SamePixels(zarn::render::FlipX(*r), *l)) << "frame " << frame;
        }
        if (frame == 2) {
            const auto hover = orbBody->Sub("hoverRT")->GetRGBA();
            const auto still = orbBody->Sub("stillRT")->GetRGBA();
            ASSERT_TRUE(hover && still);
            EXPECT_TRUE(zarn::testsupport::SamePixels(*hover, *still));
        }
        clock.Advance(kFrameTime);
    }
}

// A full sweep's beams drawn around the orb as the floor list holds them:
// a fan that ends 300 pixels out, written to the build folder.
TEST_F(RobotPicturesTest, ASweepsBeamsFanOutToTheirRange) {
    constexpr double kOrbX = 1000;
    constexpr double kOrbY = 1000;
    auto orb = MakeOrb(kOrbX, kOrbY, StateSweep);
    ASSERT_TRUE(orb);
    orb->sweepAngle = 0;
    frames.Step(120);
    ASSERT_EQ(Lines().size(), 120u);
    // The picture shows the world from (kOrbX - 320, kOrbY - 320).
    zarn::render::RGBA picture(640, 640);
    picture.Fill({20, 20, 30, 255});
    const double viewX = kOrbX - 320;
    const double viewY = kOrbY - 320;
    for (const auto& beam : Lines()) beam->DrawOffset(picture, -viewX, -viewY);
    orb->Body()->DrawOffset(picture, -viewX, -viewY);
    const auto written = zarn::render::WritePNG(zarn::testsupport::OutputPath("orb_sweep.png"), picture);
    EXPECT_TRUE(written) << written.error().Message();
    // Nothing is painted beyond the range around the beam's ring.
    int beyond = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const bool outside = std::hypot(x - 328.0, y - 315.0) > 300 + 8;
            if (outside && picture.At(x, y) != zarn::render::Color{20, 20, 30, 255}) ++beyond;
        }
    }
    EXPECT_EQ(beyond, 0);
}

}  // namespace
}  // namespace characters::testing
