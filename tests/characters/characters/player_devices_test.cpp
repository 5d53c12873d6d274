#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "characters/player.h"
#include "characters/player_control_fixture.h"
#include "class/labels.h"
#include "tools/devices/make.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/state.h"

namespace characters {
namespace {

using namespace std::chrono_literals;

class PlayerDevicesTest : public testing::PlayerControlTest {
protected:
    // A device that stays on once switched on, as goggles do.
    static tools::devices::Device Switchable(int charge, int usage) {
        tools::devices::Device d;
        d.Name = "Lamp";
        d.Ammo = charge;
        d.Usage = usage;
        d.activate = [](tools::devices::Device& self) { self.Active = true; };
        d.deactivate = [](tools::devices::Device& self) { self.Active = false; };
        return d;
    }

    static std::vector<int> Ints(const std::vector<std::any>& values) {
        std::vector<int> out;
        for (const auto& v : values) out.push_back(std::any_cast<int>(v));
        return out;
    }
};

// Q switches the device in use on, paying its usage, and off again for
// nothing; a spent device ignores it.
TEST_F(PlayerDevicesTest, QSwitchesTheDeviceAndPaysItsUsage) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const auto battery = Global("DeviceBatteryChange");

    p->SetDevice(0, Switchable(0, 10));
    Raise("KeyUpQ");
    EXPECT_FALSE(p->GetDevice(0).Active);
    EXPECT_TRUE(battery->Values().empty());

    p->SetDevice(0, Switchable(30, 10));
    Raise("KeyUpQ");
    EXPECT_TRUE(p->GetDevice(0).Active);
    EXPECT_EQ(p->GetDevice(0).Ammo, 20);
    Raise("KeyUpQ");
    EXPECT_FALSE(p->GetDevice(0).Active);
    EXPECT_EQ(p->GetDevice(0).Ammo, 20);
    EXPECT_EQ(Ints(battery->Values()), std::vector<int>{20});
}

// A ration heals 10 past the maximum and spends a fifth of its charge.
TEST_F(PlayerDevicesTest, ARationHealsTenPastTheMaximum) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const auto hurt = Global("PlayerHurt");
    p->SetHealth(95);
    p->SetDevice(0, tools::devices::NewRations());
    Raise("KeyUpQ");
    zarn::event::AwaitIdle();
    EXPECT_EQ(p->Health(), 105);
    EXPECT_EQ(Ints(hurt->Values()), std::vector<int>{105});
    EXPECT_EQ(p->GetDevice(0).Ammo, tools::devices::FullCharge - 2000);
}

// The decoy stands beside the player's head, on the side it faces left,
// otherwise on its right.
TEST_F(PlayerDevicesTest, TheDecoyStandsOnTheSideThePlayerFaces) {
    for (const auto& [dir, x] : std::vector<std::pair<std::string, double>>{{"LT", 48}, {"RT", 80}, {"UP", 80}}) {
        SCOPED_TRACE(dir);
        NextScene();
        const auto p = Playing();
        ASSERT_NE(p, nullptr);
        p->SetDir(dir);
        const std::size_t before = world->Added().size();
        Raise("ProjectorPlaced");
        const auto added = world->Added();
        ASSERT_EQ(added.size(), before + 1);
        const auto& decoy = added.back();
        EXPECT_DOUBLE_EQ(decoy->GetX(), x);
        EXPECT_DOUBLE_EQ(decoy->GetY(), 48);
        EXPECT_EQ(decoy->GetDims().w, 16);
        EXPECT_EQ(decoy->GetDims().h, 32);
        EXPECT_EQ(decoy->GetLayer(), 48 + 32);
    }
}

// The cover crate stands 16 pixels ahead, labelled as cover for the guards.
TEST_F(PlayerDevicesTest, TheCoverCrateStandsAheadLabelledAsCover) {
    const std::vector<std::pair<std::string, std::pair<double, double>>> cases{
        {"UP", {64, 48}}, {"DN", {64, 80}}, {"LT", {48, 64}}, {"RT", {80, 64}}};
    for (const auto& [dir, at] : cases) {
        SCOPED_TRACE(dir);
        NextScene();
        const auto p = Playing();
        ASSERT_NE(p, nullptr);
        p->SetDir(dir);
        Raise("CoverPlaced");
        const auto probe = zarn::collision::NewLabeledSpace(at.first + 4, at.second + 4, 8, 8, 0);
        const auto cover = zarn::collision::HitLabel(probe, class_::LabelCover);
        ASSERT_TRUE(cover);
        EXPECT_DOUBLE_EQ(cover.GetX(), at.first);
        EXPECT_DOUBLE_EQ(cover.GetY(), at.second);
    }
}

// Goggles show their sight while on; off, the plain sight of the scene.
TEST_F(PlayerDevicesTest, GogglesShowTheirSightAndTheScenesWhenOff) {
    struct Case {
        std::string scene;
        std::string event;
        bool on;
        std::string sight;
    };
    const std::vector<Case> cases{
        {"gameLevel", "NVGoggles", true, "extended"}, {"gameLevel", "IRGoggles", true, "ir"},
        {"gameLevel", "NVGoggles", false, "basic"},   {"levelSelect", "NVGoggles", false, "empty"},
        {"levelSelect", "IRGoggles", false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + c.event);
        NextScene();
        const auto p = Playing(c.scene);
        ASSERT_NE(p, nullptr);
        Raise(c.event, c.on);
        EXPECT_EQ(p->Sight()->Get(), c.sight);
    }
}

// A flash blinds for 8 s; then the night-vision goggles' sight if they run,
// else the scene's plain sight, infra-red or not.
TEST_F(PlayerDevicesTest, AFlashBlindsForEightSeconds) {
    struct Case {
        std::string scene;
        std::optional<tools::devices::Device> device;
        std::string after;
    };
    auto nv = tools::devices::NewNVGoggles();
    nv.Active = true;
    auto ir = tools::devices::NewIRGoggles();
    ir.Active = true;
    const std::vector<Case> cases{
        {"gameLevel", nv, "extended"},
        {"gameLevel", ir, "basic"},
        {"gameLevel", std::nullopt, "basic"},
        {"levelSelect", std::nullopt, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        NextScene();
        const auto p = Playing(c.scene);
        ASSERT_NE(p, nullptr);
        if (c.device) p->SetDevice(0, *c.device);
        Raise("FlashHit");
        EXPECT_EQ(p->Sight()->Get(), "flash");
        clock.Advance(7999ms);
        EXPECT_EQ(p->Sight()->Get(), "flash");
        clock.Advance(1ms);
        EXPECT_EQ(p->Sight()->Get(), c.after);
    }
}

TEST_F(PlayerDevicesTest, AFlashEndsWithItsScene) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    Raise("FlashHit");
    zarn::EndSceneEpoch();
    clock.Advance(9s);
    EXPECT_EQ(p->Sight()->Get(), "flash");
}

// Fragments cost 5; an EMP takes the radar down.
TEST_F(PlayerDevicesTest, FragmentsHurtAndAnEmpDownsTheRadar) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const auto radar = Global("RadarDown");
    Raise("FragHit");
    EXPECT_EQ(p->Health(), 95);
    Raise("EMPHit", 3);
    EXPECT_EQ(radar->Values().size(), 1u);
}

// The pill hides the player as a wall lying where it fell, "dead" once the
// fall ends; walking with the pill in use gives it away, walking with
// another device does not.
TEST_F(PlayerDevicesTest, TheFakeDeathPillHidesUntilThePlayerWalksWithIt) {
    for (const bool pillInUse : {true, false}) {
        SCOPED_TRACE(pillInUse);
        NextScene();
        const auto p = Playing();
        ASSERT_NE(p, nullptr);
        p->SetDevice(0, tools::devices::NewFakeDeathPill());
        Raise("KeyUpQ");
        EXPECT_EQ(p->Space.GetLabel(), class_::LabelSolid);
        EXPECT_EQ(p->Animation()->Get(), "dying");
        EXPECT_DOUBLE_EQ(p->Space.GetY(), 64);
        p->CID.Trigger("AnimationEnd");
        zarn::event::AwaitIdle();
        EXPECT_EQ(p->Animation()->Get(), "dead");

        if (!pillInUse) p->SetDevice(0, tools::devices::NewRations());
        Press("D");
        Frame(p, 2);
        EXPECT_EQ(p->Space.GetLabel(), pillInUse ? class_::LabelPlayer : class_::LabelSolid);
    }
}

}  // namespace
}  // namespace characters
