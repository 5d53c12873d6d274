#include "effects/thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "class/labels.h"
#include "class/registries.h"
#include "effects_fixture.h"
#include "support/recording_sound.h"
#include "zarn/audio/cache.h"
#include "zarn/audio/font.h"
#include "zarn/collision/tree.h"

namespace effects {
namespace {

using testing::Box;
using testing::EffectsTest;

// Where and after how many frames the effect ran.
struct Landing {
    std::optional<std::pair<double, double>> at;
    int frame = -1;
};

// The "game" sound font plays a recording stand-in for the bounce sound.
class ThrownTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(
            class_::SoundFontManager{{"game", std::make_shared<zarn::audio::Font>()}}));
        zarn::audio::StoreWav("Bounce_1.wav", bounce);
    }

    std::shared_ptr<zarn::testsupport::RecordingSound> bounce = std::make_shared<zarn::testsupport::RecordingSound>();
};

// Thrown straight along an axis (or at its own feet) the object never
// moves: one velocity component is below 0.2 from the start. It explodes
// where it was thrown on frame life + 1.
TEST_F(ThrownTest, StraightThrowsNeverMoveAndExplodeAfterLifePlusOneFrames) {
    struct Case {
        const char* name;
        double x2, y2;
    };
    const Case cases[] = {
        {"straight down", 100, 300},  {"straight up", 100, -300},    {"straight right", 300, 100},
        {"straight left", -300, 100}, {"at its own feet", 100, 100},
    };
    constexpr int kLife = 12;
    for (const Case& c : cases) {
        Landing landing;
        auto r = Box(8, 8);
        auto t = NewThrown(
            100, 100, c.x2, c.y2, r,
            [&](double x, double y) {
                landing.at = {x, y};
            },
            kLife);
        EXPECT_EQ(r->GetLayer(), 148) << c.name;
        const zarn::event::CID id = t->GetCID();
        EXPECT_EQ(id.E<Thrown>(), t) << c.name;
        for (int frame = 1; frame <= kLife + 1 && !landing.at; ++frame) {
            frames.Step();
            if (landing.at) landing.frame = frame;
            EXPECT_DOUBLE_EQ(t->X(), 100) << c.name;
            EXPECT_DOUBLE_EQ(t->Y(), 100) << c.name;
        }
        EXPECT_EQ(landing.frame, kLife + 1) << c.name;
        ASSERT_TRUE(landing.at) << c.name;
        EXPECT_EQ(*landing.at, (std::pair<double, double>{100, 100})) << c.name;
        EXPECT_EQ(r->GetLayer(), zarn::render::UndrawLayer) << c.name;
        EXPECT_EQ(id.E(), nullptr) << c.name;
        EXPECT_TRUE(zarn::collision::Hits(t->GetSpace()).empty()) << c.name;
    }
}

// Thrown diagonally it flies 9 pixels a frame, slows by 0.95 a frame,
// freezes once its velocity falls below 0.2, and draws at y + 32 while it
// flies.
TEST_F(ThrownTest, DiagonalThrowSlowsAndFreezes) {
    constexpr int kLife = 100;
    Landing landing;
    auto r = Box(8, 8);
    auto t = NewThrown(
        0, 0, 100, 100, r,
        [&](double x, double y) {
            landing.at = {x, y};
        },
        kLife);
    const double v0 = 9 * std::sin(std::atan2(100.0, 100.0));
    // Moves made before the velocity first drops below 0.2.
    const int moves = static_cast<int>(std::ceil(std::log(0.2 / v0) / std::log(0.95)));
    ASSERT_EQ(moves, 68);
    const auto travelled = [&](int n) { return v0 * (1 - std::pow(0.95, n)) / 0.05; };
    for (int frame = 1; frame <= kLife; ++frame) {
        frames.Step();
        const int n = std::min(frame, moves);
        ASSERT_NEAR(t->X(), travelled(n), 1e-9) << "frame " << frame;
        ASSERT_NEAR(t->Y(), travelled(n), 1e-9) << "frame " << frame;
        ASSERT_NEAR(t->Dx(), v0 * std::pow(0.95, n), 1e-9) << "frame " << frame;
        EXPECT_EQ(r->GetLayer(), static_cast<int>(travelled(n)) + 32) << "frame " << frame;
        ASSERT_FALSE(landing.at) << "frame " << frame;
    }
    EXPECT_LT(t->Dx(), 0.2);
    EXPECT_DOUBLE_EQ(r->GetX(), t->X());
    EXPECT_DOUBLE_EQ(t->GetSpace().GetX(), t->X());
    EXPECT_EQ(t->GetSpace().GetLabel(), class_::LabelThrown);
    frames.Step();
    ASSERT_TRUE(landing.at);
    EXPECT_NEAR(landing.at->first, travelled(moves), 1e-9);
}

// Against a wall to its side the object bounces back: the horizontal
// velocity turns round at 0.9 of itself and the frame's move is undone.
// Against a wall whose top is level with its own it is only set back.
TEST_F(ThrownTest, WallsBounceItBackOrSetItBack) {
    {
        zarn::collision::Add(zarn::collision::NewLabeledSpace(30, -50, 16, 200, class_::LabelSolid));
        auto t = NewThrown(0, 0, 100, 60, Box(8, 8), nullptr, 100);
        double before = 0;
        for (int frame = 0; frame < 3; ++frame) {
            before = t->X();
            frames.Step();
        }
        // The third move reached the wall (its box ends past x = 30).
        const double dx = 9 * std::sin(std::atan2(100.0, 60.0)) * std::pow(0.95, 2);
        EXPECT_DOUBLE_EQ(t->X(), before);
        EXPECT_NEAR(t->Dx(), -0.9 * dx * 0.95, 1e-12);
        EXPECT_GT(t->Dy(), 0);
        ASSERT_TRUE(bounce->WaitForPlays(1));
        frames.Step();
        EXPECT_LT(t->X(), before);
    }
    zarn::collision::Clear();
    {
        const double dy = 9 * std::cos(std::atan2(100.0, 10.0));
        zarn::collision::Add(zarn::collision::NewLabeledSpace(15, dy, 16, 16, class_::LabelDoor));
        auto t = NewThrown(0, 0, 100, 10, Box(8, 8), nullptr, 100);
        frames.Step();
        EXPECT_DOUBLE_EQ(t->X(), 0);
        EXPECT_DOUBLE_EQ(t->Y(), 0);
        EXPECT_DOUBLE_EQ(t->Dy(), dy * 0.95);
        EXPECT_GT(t->Dx(), 0);
        // Slower, it now reaches in below the wall's top: a bounce, with
        // its sound, and only one sound for the two frames.
        frames.Step();
        EXPECT_DOUBLE_EQ(t->Dy(), -0.9 * dy * 0.95 * 0.95);
        ASSERT_TRUE(bounce->WaitForPlays(2));
        EXPECT_EQ(bounce->Plays().size(), 2u);
    }
}

}  // namespace
}  // namespace effects
