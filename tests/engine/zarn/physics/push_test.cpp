/*
 * Tests Mass, Push and ForceVector. A Body is built from a Mass and a Pushable view of its
 * velocity, so Push reads the mass and changes the delta. The WarnLog fixture sets the debug level
 * to Warn and collects every console line, so a test can check what was logged. TearDown drops
 * that writer and sets the level to Error. The tests check the velocity change Push makes, that
 * the force passed in stays as it was, and that nothing changes when the mass, direction or force
 * is zero.
 */
#include "zarn/physics/push.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/physics/force.h"
#include "zarn/physics/mass.h"

namespace zarn::physics {
namespace {

// A pushable object built the way characters are: a velocity and a Mass.
struct Body : Mass, Pushable {
    Vector delta = NewVector(0, 0);
    Vector GetDelta() const override { return delta; }
    // Returns the Mass base's value, so Push sees whatever SetMass last accepted.
    double GetMass() const override { return Mass::GetMass(); }
};

class WarnLog : public ::testing::Test {
protected:
    void SetUp() override {
        dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Warn));
        // The writer captures this, which is why TearDown must clear it before the fixture and its
        // lines are destroyed.
        dlog::SetConsoleWriter([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        dlog::SetConsoleWriter({});
        dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Error));
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

using MassTest = WarnLog;
using PushTest = WarnLog;

TEST_F(MassTest, OnlyAPositiveMassIsTaken) {
    Mass m;
    EXPECT_EQ(m.GetMass(), 0);
    m.SetMass(64);
    EXPECT_EQ(m.GetMass(), 64);
    for (double bad : {0.0, -5.0}) {
        lines.clear();
        // A mass of zero or below is refused: the old 64 stays and one warning line is written.
        m.SetMass(bad);
        EXPECT_EQ(m.GetMass(), 64);
        ASSERT_EQ(lines.size(), 1u);
        // The warning text includes the refused value as JoinText renders it.
        EXPECT_NE(lines[0].find("[Tried to set somethings mass 0 or below " + dlog::JoinText(bad) + "]"),
                  std::string::npos)
            << lines[0];
    }
}

TEST_F(PushTest, ForceAlongThreeFourOnMassSixtyFourAddsItsShare) {
    Body body;
    body.SetMass(64);
    body.delta.SetPos(1, -1);
    // Worked numbers: force 128 on mass 64 is a total force of 2. Direction (3, 4) normalised is
    // (0.6, 0.8), and times 2 that is (1.2, 1.6), added to the delta (1, -1).
    const ForceVector force(NewVector(3, 4), 128);

    Push(force, body);

    auto [dx, dy] = body.delta.GetPos();
    EXPECT_NEAR(dx, 1 + 1.2, 1e-12);
    EXPECT_NEAR(dy, -1 + 1.6, 1e-12);
    // The sender's direction and force are untouched.
    EXPECT_EQ(force.GetPos(), (std::pair<double, double>{3, 4}));
    EXPECT_EQ(force.ForceValue(), 128);
    EXPECT_TRUE(Logged("[Pushing 64]"));
    EXPECT_TRUE(Logged("[Total Force was  2  fdirection  1.2"));
}

TEST_F(PushTest, NoMassMeansNoChange) {
    Body body;
    body.delta.SetPos(1, 1);
    // The mass was never set and reads 0, so Push logs that and returns before computing any
    // force.
    Push(ForceVector(NewVector(3, 4), 128), body);
    EXPECT_EQ(body.delta.GetPos(), (std::pair<double, double>{1, 1}));
    EXPECT_TRUE(Logged("[Pushed an object with 0  mass]"));
    EXPECT_FALSE(Logged("Total Force"));
}

TEST_F(PushTest, ZeroDirectionOrPlainVectorPushesNothing) {
    Body body;
    body.SetMass(8);
    // A zero direction gives no change even with a force of 100, and the plain vector after it
    // pushes with a force of 0.
    Push(ForceVector(NewVector(0, 0), 100), body);
    // A plain vector pushes with a force of 0.
    Push(NewVector(5, 0), body);
    EXPECT_EQ(body.delta.GetPos(), (std::pair<double, double>{0, 0}));
}

TEST(ForceVector, DefaultForceSharesTheDeltaAndWeighsItsMagnitude) {
    const Vector delta = NewVector(3, 4);
    const ForceVector f = DefaultForceVector(delta, 64);
    EXPECT_EQ(f.XCell(), delta.XCell());
    EXPECT_EQ(f.YCell(), delta.YCell());
    // (3, 4) has magnitude 5, and 5 times the mass of 64 is 320.
    EXPECT_EQ(f.ForceValue(), 320);
    // Copies share the force cell too, and GetForce answers the same cells.
    const ForceVector again = f.GetForce();
    EXPECT_EQ(again.Force, f.Force);
    EXPECT_EQ(again.XCell(), delta.XCell());
}

}  // namespace
}  // namespace zarn::physics
