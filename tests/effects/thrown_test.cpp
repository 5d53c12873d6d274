#include "effects/thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

constexpr double kPi = 3.14159265358979323846;
double Radians(double degrees) { return degrees * kPi / 180; }

// How far a throw has flown after n moves, slowing by 0.95 each frame.
double Travelled(int n) { return 9 * (1 - std::pow(0.95, n)) / 0.05; }
// Moves made before the whole speed, 9 x 0.95^n, falls below 0.2.
constexpr int kMovesToRest = 75;

// Whatever its direction, a throw flies until its whole speed is below 0.2,
// so one along an axis (or at the thrower's own feet, which throws straight
// down) flies as far as any other. It explodes where it came to rest on
// frame life + 1.
TEST_F(ThrownTest, ThrowsAlongAnAxisFlySlowAndComeToRest) {
    ASSERT_LT(9 * std::pow(0.95, kMovesToRest), 0.2);
    ASSERT_GE(9 * std::pow(0.95, kMovesToRest - 1), 0.2);
    struct Case {
        const char* name;
        double x2, y2;
        double ux, uy;  // the direction it flies in
    };
    const double off = Radians(1);
    const Case cases[] = {
        {"straight down", 100, 300, 0, 1},
        {"straight up", 100, -300, 0, -1},
        {"straight right", 300, 100, 1, 0},
        {"straight left", -300, 100, -1, 0},
        {"at its own feet", 100, 100, 0, 1},
        {"one degree off straight down", 100 + 300 * std::sin(off), 100 + 300 * std::cos(off), std::sin(off),
         std::cos(off)},
    };
    constexpr int kLife = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Landing landing;
        auto r = Box(8, 8);
        auto t = NewThrown(
            100, 100, c.x2, c.y2, r,
            [&](double x, double y) {
                landing.at = {x, y};
            },
            kLife);
        EXPECT_EQ(r->GetLayer(), 148);
        const zarn::event::CID id = t->GetCID();
        EXPECT_EQ(id.E<Thrown>(), t);
        for (int frame = 1; frame <= kLife; ++frame) {
            frames.Step();
            const double d = Travelled(std::min(frame, kMovesToRest));
            ASSERT_NEAR(t->X(), 100 + c.ux * d, 1e-9) << "frame " << frame;
            ASSERT_NEAR(t->Y(), 100 + c.uy * d, 1e-9) << "frame " << frame;
            ASSERT_FALSE(landing.at) << "frame " << frame;
        }
        EXPECT_LT(std::hypot(t->Dx(), t->Dy()), 0.2);
        EXPECT_GT(std::hypot(t->Dx(), t->Dy()), 0.19) << "at rest with the speed it had";
        frames.Step();
        ASSERT_TRUE(landing.at);
        EXPECT_NEAR(landing.at->first, 100 + c.ux * Travelled(kMovesToRest), 1e-9);
        EXPECT_NEAR(landing.at->second, 100 + c.uy * Travelled(kMovesToRest), 1e-9);
        EXPECT_EQ(r->GetLayer(), zarn::render::UndrawLayer);
        EXPECT_EQ(id.E(), nullptr);
        EXPECT_TRUE(zarn::collision::Hits(t->GetSpace()).empty());
    }
}

// Thrown diagonally it flies 9 pixels a frame and slows by 0.95 a frame;
// each component falls below 0.2 well before the whole speed does, and it
// flies on until the whole speed is below 0.2. It draws at y + 32 while it
// flies.
TEST_F(ThrownTest, DiagonalThrowSlowsAndComesToRestOnItsWholeSpeed) {
    constexpr int kLife = 100;
    Landing landing;
    auto r = Box(8, 8);
    auto t = NewThrown(
        0, 0, 100, 100, r,
        [&](double x, double y) {
            landing.at = {x, y};
        },
        kLife);
    const double u = std::sin(std::atan2(100.0, 100.0));
    bool componentsBelowFreeze = false;
    for (int frame = 1; frame <= kLife; ++frame) {
        frames.Step();
        const int n = std::min(frame, kMovesToRest);
        ASSERT_NEAR(t->X(), u * Travelled(n), 1e-9) << "frame " << frame;
        ASSERT_NEAR(t->Y(), u * Travelled(n), 1e-9) << "frame " << frame;
        ASSERT_NEAR(t->Dx(), 9 * u * std::pow(0.95, n), 1e-9) << "frame " << frame;
        EXPECT_EQ(r->GetLayer(), static_cast<int>(u * Travelled(n)) + 32) << "frame " << frame;
        ASSERT_FALSE(landing.at) << "frame " << frame;
        if (frame < kMovesToRest && t->Dx() < 0.2 && t->Dy() < 0.2) componentsBelowFreeze = true;
    }
    EXPECT_TRUE(componentsBelowFreeze) << "both components fell below 0.2 while it still flew";
    EXPECT_LT(std::hypot(t->Dx(), t->Dy()), 0.2);
    EXPECT_DOUBLE_EQ(r->GetX(), t->X());
    EXPECT_DOUBLE_EQ(t->GetSpace().GetX(), t->X());
    EXPECT_EQ(t->GetSpace().GetLabel(), class_::LabelThrown);
    frames.Step();
    ASSERT_TRUE(landing.at);
    EXPECT_NEAR(landing.at->first, u * Travelled(kMovesToRest), 1e-9);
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
