#include "characters/player_animations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "characters/player_fixture.h"
#include "support/output_path.h"
#include "support/same_pixels.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/resample_mods.h"
#include "zarn/render/shape_mods.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kFacings{"RT", "LT", "DN", "UP"};
const std::vector<std::string> kPoses{"stand", "walk",  "stab",  "crawlstab", "crawl",
                                      "prone", "throw", "pistol", "crawlpistol", "rifle"};
constexpr int kFrameW = 48;
constexpr int kFrameH = 40;
constexpr int kFrames = 4;

// Every pose in every facing, four frames 125 ms apart each, drawn as the
// body draws them (offsets included) on a light ground; the last row holds
// "dying" (a second a frame), "dead" and "rappeling". Written, three times
// enlarged, to the build folder for looking at.
TEST_F(PlayerTest, ContactSheetOfEveryPoseInEveryFacing) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const auto body = p->Animation();
    EXPECT_EQ(body->GetStates().size(), 43u);

    const int cols = static_cast<int>(kFacings.size()) * kFrames;
    zarn::render::RGBA sheet(cols * kFrameW, static_cast<int>(kPoses.size() + 1) * kFrameH);
    sheet.Fill({225, 225, 235, 255});
    auto drawAt = [&](const std::string& name, int col, int row) {
        ASSERT_TRUE(body->Set(name)) << name;
        body->SetPos(col * kFrameW + 16, row * kFrameH + 4);
        body->Draw(sheet);
    };
    for (int frame = 0; frame < kFrames; ++frame) {
        for (std::size_t row = 0; row < kPoses.size(); ++row) {
            for (std::size_t f = 0; f < kFacings.size(); ++f) {
                drawAt(kPoses[row] + kFacings[f], static_cast<int>(f) * kFrames + frame, static_cast<int>(row));
            }
        }
        clock.Advance(126ms);  // a frame lasts more than 125 ms
    }
    const int last = static_cast<int>(kPoses.size());
    for (int frame = 0; frame < 3; ++frame) {
        drawAt("dying", frame, last);
        clock.Advance(1001ms);
    }
    drawAt("dead", kFrames, last);
    drawAt("rappeling", 2 * kFrames, last);

    auto big = sheet.Clone();
    big = zarn::render::Scale(3, 3)(big);
    const auto written = zarn::render::WritePNG(zarn::testsupport::OutputPath("player_contact_sheet.png"), big);
    EXPECT_TRUE(written) << written.error().Message();
}

// The left-facing walk is the right-facing one mirrored, frame by frame.
TEST_F(PlayerTest, WalkLeftIsWalkRightMirroredInTheSameTiming) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const auto body = p->Animation();
    const auto right = body->Sub("walkRT");
    const auto left = body->Sub("walkLT");
    zarn::render::RGBA scratch(64, 64);
    for (int frame = 0; frame < 5; ++frame) {
        right->Draw(scratch);
        left->Draw(scratch);
        const auto r = right->GetRGBA();
        const auto l = left->GetRGBA();
        ASSERT_TRUE(r && l);
        EXPECT_TRUE(zarn::testsupport::SamePixels(zarn::render::FlipX(*r), *l)) << "frame " << frame;
        clock.Advance(126ms);  // a frame lasts more than 125 ms
    }
}

// The lying poses sit in the lower half of the body; the ones seen from the
// side, facing right, reach 16 pixels back.
TEST_F(PlayerTest, LowPosesAreOffsetInsideTheBody) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const auto body = p->Animation();
    struct Case {
        std::string name;
        double x;
        double y;
    };
    for (const Case& c : std::vector<Case>{{"crawlRT", -16, 16}, {"proneRT", -16, 16}, {"crawlpistolRT", -16, 16},
                                           {"crawlLT", 0, 16}, {"crawlUP", 0, 16}, {"dead", 0, 16},
                                           {"crawlDN", 0, 0}, {"proneDN", 0, 0}, {"standRT", 0, 0}}) {
        const auto sub = body->Sub(c.name);
        ASSERT_NE(sub, nullptr) << c.name;
        EXPECT_EQ(sub->GetX(), c.x) << c.name;
        EXPECT_EQ(sub->GetY(), c.y) << c.name;
    }
}

// UpdateAnimation picks the resting or moving pose, leaves a stab that may
// not be interrupted unless forced, and never lifts the dead.
TEST_F(PlayerTest, UpdateAnimationPicksThePoseForTheState) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const auto body = p->Animation();
    struct Case {
        std::string name;
        std::string before;
        bool moving;
        double moveX;
        bool crawling;
        std::string dir;
        bool force;
        std::string after;
    };
    const std::vector<Case> cases{
        {"walking", "standRT", true, 1, false, "LT", false, "walkLT"},
        {"crawling along", "standRT", true, 1, true, "UP", false, "crawlUP"},
        {"barely moving rests", "standRT", true, 0.005, false, "DN", false, "standDN"},
        {"barely moving lying", "standRT", true, 0.005, true, "RT", false, "proneRT"},
        {"a stab stays", "stabRT", false, 0, false, "RT", false, "stabRT"},
        {"a forced stab ends", "stabRT", false, 0, false, "RT", true, "standRT"},
        {"the dead stay", "dead", false, 0, false, "RT", false, "dead"},
        {"the dead stay when forced", "dead", false, 0, false, "RT", true, "dead"},
        {"a crawling dead lies prone", "dead", false, 0, true, "LT", true, "proneLT"},
        {"a throw is interruptible", "throwUP", false, 0, false, "UP", false, "standUP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(body->Set(c.before));
        p->moving = c.moving;
        p->MoveDir.SetPos(c.moveX, 0);
        p->crawling = c.crawling;
        p->SetDir(c.dir);
        p->UpdateAnimation(c.force);
        EXPECT_EQ(body->Get(), c.after);
    }
}

// "dying" raises "AnimationEnd" on the player as it enters its third frame,
// once a pass; the stabs do so as they start over.
TEST_F(PlayerTest, ActionPosesRaiseAnimationEndOnThePlayer) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const auto ends = Watch(p->CID, "AnimationEnd");
    const auto body = p->Animation();
    zarn::render::RGBA scratch(64, 64);
    ASSERT_TRUE(body->Set("dying"));
    for (int second = 0; second < 3; ++second) {
        body->Draw(scratch);
        zarn::event::AwaitIdle();
        EXPECT_EQ(ends->Values().size(), second < 2 ? 0u : 1u) << second;
        clock.Advance(1001ms);
    }
    struct Flags {
        std::string name;
        bool interruptable;
        bool still;
    };
    for (const Flags& f : std::vector<Flags>{{"stabDN", false, false},
                                             {"crawlstabLT", false, false},
                                             {"throwLT", true, false},
                                             {"walkRT", true, false},
                                             {"walkDN", true, false},
                                             {"pistolRT", true, true}}) {
        ASSERT_TRUE(body->Set(f.name));
        EXPECT_EQ(body->IsInterruptable(), f.interruptable) << f.name;
        EXPECT_EQ(body->IsStatic(), f.still) << f.name;
    }
}

}  // namespace
}  // namespace characters::testing
