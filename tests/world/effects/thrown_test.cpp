#include "effects/thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "class/labels.h"
#include "class/registries.h"
#include "effects_fixture.h"
#include "support/frame_stepper.h"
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

// A wall as levels build it: `count` 16 x 16 cells from (x, y), each a step
// of (stepX, stepY) from the last, the labels taken in turn.
void WallOfCells(double x, double y, double stepX, double stepY, int count,
                 std::initializer_list<zarn::collision::Label> labels) {
    for (int i = 0; i < count; ++i) {
        const zarn::collision::Label label = *(labels.begin() + i % labels.size());
        zarn::collision::Add(zarn::collision::NewLabeledSpace(x + i * stepX, y + i * stepY, 16, 16, label));
    }
}

// What a throw at a wall did: how often it met the wall, and where it was
// (on the axis across the wall) after the first contact.
struct WallThrow {
    int contacts = 0;
    double atFirstContact = 0;
};

// Both walls of these tests have their near face at 64.
constexpr double kWallFace = 64;

// Follows a throw frame by frame until it rests. Each frame its velocity
// either only slows (no contact) or the component across the wall turns
// round at 0.9 of itself while the other only slows; it never gets into
// the wall. `acrossX`: the wall stands across the x axis.
void FollowToRest(const Thrown& t, bool acrossX, zarn::testsupport::FrameStepper& frames, WallThrow& seen) {
    const auto across = [&] { return acrossX ? t.Dx() : t.Dy(); };
    const auto along = [&] { return acrossX ? t.Dy() : t.Dx(); };
    const auto at = [&] { return acrossX ? t.X() : t.Y(); };
    for (int frame = 1; frame <= 200 && std::hypot(t.Dx(), t.Dy()) >= 0.2; ++frame) {
        const double before = across();
        const double beside = along();
        frames.Step();
        ASSERT_DOUBLE_EQ(along(), beside * 0.95) << "frame " << frame;
        if (across() != before * 0.95) {
            ASSERT_DOUBLE_EQ(across(), -0.9 * before * 0.95) << "frame " << frame;
            if (seen.contacts++ == 0) seen.atFirstContact = at();
        }
        ASSERT_LE(at() + 10, kWallFace) << "frame " << frame;
    }
}

// A vertical wall of stacked cells: whatever the angle and wherever the
// object meets the seams between cells (or a cell's top, level with its
// own, from y 16), it turns its horizontal velocity, never the vertical
// one, with one sound per contact, and flies back out.
TEST_F(ThrownTest, AVerticalWallOfCellsTurnsTheHorizontalVelocity) {
    struct Case {
        double degrees;  // from the x axis, toward +y
        double y0;
    };
    const Case cases[] = {{0, 0},   {0, 5},  {0, 11},  {0, 16}, {10, 3},  {-10, 3}, {30, 0},
                          {-30, 0}, {45, 8}, {-45, 8}, {60, 0}, {-60, 0}, {20, 13}, {-20, 13}};
    std::size_t sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.degrees) + ", from y " + std::to_string(c.y0));
        Fresh();
        WallOfCells(kWallFace, -160, 0, 16, 30, {class_::LabelSolid});
        const double a = Radians(c.degrees);
        auto t = NewThrown(0, c.y0, 300 * std::cos(a), c.y0 + 300 * std::sin(a), Box(8, 8), nullptr, 200);
        WallThrow seen;
        FollowToRest(*t, true, frames, seen);
        if (HasFatalFailure()) return;
        EXPECT_GE(seen.contacts, 1);
        EXPECT_LT(t->X(), seen.atFirstContact - 5) << "it flew back out";
        EXPECT_LT(std::hypot(t->Dx(), t->Dy()), 0.2);
        sounds += seen.contacts;
        EXPECT_TRUE(bounce->WaitForPlays(sounds));
    }
    EXPECT_EQ(bounce->Plays().size(), sounds);
}

// A horizontal wall of cells side by side, walls and doors in turn: it
// turns the vertical velocity, never the horizontal one.
TEST_F(ThrownTest, AHorizontalWallOfCellsTurnsTheVerticalVelocity) {
    struct Case {
        double degrees;  // from the y axis, toward +x
        double x0;
    };
    const Case cases[] = {{0, 0},  {0, 5},   {0, 11}, {0, 16},  {10, 3}, {-10, 3},
                          {30, 0}, {-30, 0}, {45, 8}, {-45, 8}, {60, 0}, {-60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.degrees) + ", from x " + std::to_string(c.x0));
        Fresh();
        WallOfCells(-160, kWallFace, 16, 0, 30, {class_::LabelSolid, class_::LabelDoor});
        const double a = Radians(c.degrees);
        auto t = NewThrown(c.x0, 0, c.x0 + 300 * std::sin(a), 300 * std::cos(a), Box(8, 8), nullptr, 200);
        WallThrow seen;
        FollowToRest(*t, false, frames, seen);
        if (HasFatalFailure()) return;
        EXPECT_GE(seen.contacts, 1);
        EXPECT_LT(t->Y(), seen.atFirstContact - 5) << "it flew back out";
    }
}

// The first move of a throw straight to the right (9 pixels) reaches into
// a lone cell by 3 pixels across; how far it reaches in from above or below
// decides the axis: the smaller overlap turns, and a tie turns the vertical
// velocity. Either way the move is taken back and a sound is sent.
TEST_F(ThrownTest, ACornerTurnsTheAxisOfTheSmallerOverlap) {
    struct Case {
        const char* name;
        double cellX, cellY;
        bool turnsDx;
    };
    // The object spans x 9 to 19 and y 0 to 10 after its first move.
    const Case cases[] = {
        {"reaching in 3 across, 3 from above: a tie", 16, 7, false},
        {"reaching in 2.5 across, 3 from above", 16.5, 7, true},
        {"reaching in 3 across, 2.5 from above", 16, 7.5, false},
        {"reaching in 2.5 across, 3 from below", 16.5, -13, true},
        {"reaching in 3 across, 2.5 from below", 16, -13.5, false},
    };
    std::size_t sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        zarn::collision::Add(zarn::collision::NewLabeledSpace(c.cellX, c.cellY, 16, 16, class_::LabelSolid));
        auto t = NewThrown(0, 0, 100, 0, Box(8, 8), nullptr, 100);
        const double dx = t->Dx();
        const double dy = t->Dy();
        ASSERT_EQ(dx, 9);
        frames.Step();
        EXPECT_EQ(t->X(), 0);
        EXPECT_EQ(t->Y(), 0);
        EXPECT_DOUBLE_EQ(t->Dx(), (c.turnsDx ? -0.9 : 1) * dx * 0.95);
        EXPECT_DOUBLE_EQ(t->Dy(), (c.turnsDx ? 1 : -0.9) * dy * 0.95);
        ASSERT_TRUE(bounce->WaitForPlays(++sounds));
    }
}

}  // namespace
}  // namespace effects
