#include <gtest/gtest.h>

#include <any>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "characters/player.h"
#include "characters/player_drop.h"
#include "characters/player_inventory_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/pickup.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/render/reverting.h"
#include "zarn/render/sequence.h"

namespace characters {
namespace {

using namespace std::chrono_literals;
using testing::PlayerInventoryTest;

// Whether the player's current pose is running its frames; the statuses
// keep each pose behind a tint history.
bool Animating(Player& p) {
    auto pose = p.Animation()->Sub(p.Animation()->Get());
    if (const auto tinted = std::dynamic_pointer_cast<zarn::render::Reverting>(pose)) pose = tinted->Current();
    const auto frames = std::dynamic_pointer_cast<zarn::render::Sequence>(pose);
    return frames && frames->Playing();
}

std::vector<bool> Bools(const std::vector<std::any>& values) {
    std::vector<bool> out;
    for (const auto& v : values) out.push_back(std::any_cast<bool>(v));
    return out;
}

std::vector<class_::DeviceSwapPayload> Swaps(const std::vector<std::any>& values) {
    std::vector<class_::DeviceSwapPayload> out;
    for (const auto& v : values) out.push_back(std::any_cast<class_::DeviceSwapPayload>(v));
    return out;
}

// The pickup lying over the world point, if any.
std::shared_ptr<effects::Pickup> PickupAt(double x, double y) {
    const auto probe = zarn::collision::NewLabeledSpace(x, y, 1, 1, class_::LabelSolid);
    const auto hit = zarn::collision::HitLabel(probe, class_::LabelPickup);
    return hit ? hit.GetCID().E<effects::Pickup>() : nullptr;
}

// A short press of I opens the screen on its release and the next release
// closes it; a press held past 750 ms only lets the HUD's panels go, and
// the press after it opens the screen again.
TEST_F(PlayerInventoryTest, AShortPressOpensAndTheNextClosesAHoldOnlyReleasesThePanels) {
    const auto p = Kitted("gameLevel");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Animation()->Set("walkDN"));
    ASSERT_TRUE(Animating(*p));
    const auto held = Global("InventoryHeld");
    const auto released = Global("InventoryReleased");
    const auto hidden = Global("HideUI");

    // The screen's clicks are not bound while it is closed.
    Raise("PlayerSwapFirearm");
    EXPECT_EQ(p->GetFirearm(0).Name, "Pistol");

    Press("I");
    clock.Advance(700ms);
    Frame(p);
    Release("I");
    Raise("KeyUpI");
    EXPECT_TRUE(held->Values().empty());
    EXPECT_EQ(p->Mode(), "InventoryOn");
    EXPECT_TRUE(p->Inventory().IsOpen());
    EXPECT_EQ(Bools(hidden->Values()), std::vector<bool>{true});
    EXPECT_FALSE(Animating(*p));
    EXPECT_EQ(ShownAt(0, 0, 640, 480, -1), 1) << "the dimming overlay";

    // The frame step is not bound while the screen is open.
    Press("D");
    const double x = p->X();
    Raise("EnterFrame", 1);
    EXPECT_EQ(p->X(), x);
    Release("D");

    Raise("KeyUpI");
    EXPECT_EQ(p->Mode(), "Normal");
    EXPECT_FALSE(p->Inventory().IsOpen());
    EXPECT_EQ(Bools(hidden->Values()), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Animating(*p));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(released->Values().empty());

    Press("I");
    clock.Advance(751ms);
    Frame(p);
    EXPECT_EQ(held->Values().size(), 1u);
    Release("I");
    Raise("KeyUpI");
    EXPECT_EQ(released->Values().size(), 1u);
    EXPECT_EQ(p->Mode(), "Normal");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(hidden->Values().size(), 2u);

    Press("I");
    clock.Advance(100ms);
    Frame(p);
    Release("I");
    Raise("KeyUpI");
    EXPECT_EQ(p->Mode(), "InventoryOn");
    EXPECT_EQ(held->Values().size(), 1u);
    EXPECT_EQ(released->Values().size(), 1u);
}

// A pause on the open screen holds it: the key does nothing until the
// pause ends, and then closes the screen.
TEST_F(PlayerInventoryTest, APauseOnTheOpenScreenKeepsItUntilThePauseEnds) {
    const auto p = Kitted("gameLevel");
    ASSERT_NE(p, nullptr);
    Raise("KeyUpI");
    Raise("Pause", true);
    Raise("KeyUpI");
    EXPECT_EQ(p->Mode(), "Pause");
    EXPECT_TRUE(p->Inventory().IsOpen());
    Raise("Pause", false);
    EXPECT_EQ(p->Mode(), "InventoryOn");
    Raise("KeyUpI");
    EXPECT_EQ(p->Mode(), "Normal");
    EXPECT_TRUE(Shown().empty());
}

// The layout as the HUD heap shows it, in a level and in the hub: spare
// items down the left over their grey background, the devices (bottom
// left in a level, beside the weapons in the hub), the weapons and the
// grenades bottom right, the counters along the top, the overlay beneath.
TEST_F(PlayerInventoryTest, TheScreenIsLaidOutForTheLevelAndForTheHub) {
    struct Case {
        std::string scene;
        double deviceX, deviceY;
        int pickupsW, pickupsH;
        std::array<double, 5> slots;
        // A slot's background: the spare's 52 x 52 box, or in the hub a
        // whole 160 x 64 panel; placed from the slot's point by (-10, -dy).
        int slotW, slotH;
        double slotDy;
    };
    const std::vector<Case> cases{
        {"gameLevel", 30, 419, 62, 320, {40, 100, 160, 220, 280}, 52, 52, 11},
        {"levelSelect", 450, 279, 170, 382, {52, 124, 196, 268, 340}, 160, 64, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        NextCase();
        const auto p = Kitted(c.scene);
        ASSERT_NE(p, nullptr);
        Raise("KeyUpI");

        EXPECT_EQ(ShownAt(0, 0, 640, 480, -1), 1) << "overlay";
        EXPECT_EQ(ShownAt(15, 10, c.pickupsW, c.pickupsH, 1), 1) << "pickups background";
        for (double y : c.slots) EXPECT_EQ(ShownAt(20, y - c.slotDy, c.slotW, c.slotH, 3), 1) << "slot at " << y;
        // The sprayer's icon in slot 0, a hub panel's beside its name.
        EXPECT_EQ(ShownAt(30, c.slots[0], 32, 32, 4), 1);
        // Panels of the device and the weapon in use on layer 6, the spares'
        // 20 px right and up on layer 3.
        EXPECT_EQ(ShownAt(c.deviceX - 10, c.deviceY - 23, 160, 64, 6), 1) << "device in use";
        EXPECT_EQ(ShownAt(c.deviceX + 10, c.deviceY - 43, 160, 64, 3), 1) << "spare device";
        EXPECT_EQ(ShownAt(440, 356, 160, 64, 6), 1) << "firearm in use";
        EXPECT_EQ(ShownAt(460, 336, 160, 64, 3), 1) << "spare firearm";
        for (int j = 0; j < 4; ++j) EXPECT_EQ(ShownAt(460 + 40 * j, 429, 32, 32, 0), 1) << "grenade " << j;

        const auto shown = Shown();
        const auto label = std::find_if(shown.begin(), shown.end(),
                                        [](const auto& r) { return r->String().find("Pickups") != std::string::npos; });
        ASSERT_NE(label, shown.end());
        EXPECT_EQ((*label)->GetLayer(), 4);
        EXPECT_EQ((*label)->GetX(), 24);
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const auto& r) { return r->GetLayer() == 50002; }),
                  20)
            << "ten counters: icon and count each";
    }
}

// A click on each kind of slot and what it does: the device and the
// firearm in use swap with their spares (a running device goes off first),
// an ammunition kind is loaded, a grenade chosen; a left click on a spare
// item does nothing, a right one drops it even in a level. The screen is
// drawn anew after each swap, so a second click swaps back.
TEST_F(PlayerInventoryTest, AClickOnEachSlotKindHasItsEffect) {
    const auto p = Kitted("gameLevel");
    ASSERT_NE(p, nullptr);
    const auto swaps = Global("DeviceSwap");
    const auto goggles = Global("NVGoggles");
    const auto grenade = Global("GrenadeUpdate");
    Raise("KeyUpI");

    Click(46, 435);
    EXPECT_EQ(p->GetDevice(0).Name, "Rations");
    EXPECT_EQ(p->GetDevice(1).Name, "NV Goggles");
    EXPECT_FALSE(p->GetDevice(1).Active);
    EXPECT_EQ(Bools(goggles->Values()), std::vector<bool>{false});
    Click(46, 435);
    EXPECT_EQ(p->GetDevice(0).Name, "NV Goggles");
    EXPECT_EQ(Swaps(swaps->Values()),
              (std::vector<class_::DeviceSwapPayload>{{tools::devices::FullCharge, 500},
                                                      {500, tools::devices::FullCharge}}));

    Click(460, 390);
    EXPECT_EQ(p->GetFirearm(0).Name, "Rifle");
    Click(460, 390);
    EXPECT_EQ(p->GetFirearm(0).Name, "Pistol");

    // The pistol's kinds: bind at the top of the grid, sleep (faded, not
    // the pistol's) below it.
    Click(492, 377);
    EXPECT_EQ(p->GetFirearm(0).AmmoType, class_::LabelBind);
    Click(492, 394);
    EXPECT_EQ(p->GetFirearm(0).AmmoType, class_::LabelBind);

    Click(476 + 80, 445);
    EXPECT_EQ(p->CurGrenade(), 2);
    ASSERT_EQ(grenade->Values().size(), 1u);
    const auto icon = std::any_cast<std::shared_ptr<zarn::render::Modifiable>>(grenade->Values()[0]);
    EXPECT_NE(icon, p->GetGrenade(2).Icon) << "a copy for the HUD";
    EXPECT_EQ(icon->String(), p->GetGrenade(2).Icon->String());

    Click(46, 56, "LeftMouse");
    EXPECT_FALSE(p->GetPickup(0).IsNil());
    Click(46, 56, "RightMouse");
    EXPECT_TRUE(p->GetPickup(0).IsNil());
    const auto dropped = PickupAt(66, 64 + DropBelow + 2);
    ASSERT_NE(dropped, nullptr);
    EXPECT_NE(std::any_cast<tools::firearms::Firearm>(&dropped->Payload), nullptr);
    // The emptied slot is drawn as such: a 1 x 1 empty icon.
    EXPECT_EQ(ShownAt(30, 40, 32, 32, 4), 0);
}

// In the hub a right click drops the device or firearm in use 17 px below
// the player, and the spare moves up; in a level it does nothing. What is
// dropped is picked up again by walking over it.
TEST_F(PlayerInventoryTest, TheHubLetsThePlayerDropWhatItHolds) {
    for (const std::string scene : {"gameLevel", "levelSelect"}) {
        SCOPED_TRACE(scene);
        NextCase();
        const bool hub = scene == "levelSelect";
        const auto p = Kitted(scene);
        ASSERT_NE(p, nullptr);
        const auto swaps = Global("DeviceSwap");
        const double deviceX = hub ? 450 : 30;
        const double deviceY = hub ? 279 : 419;
        Raise("KeyUpI");

        Click(deviceX + 16, deviceY + 16, "RightMouse");
        const auto device = PickupAt(65, 64 + DropBelow + 1);
        if (!hub) {
            EXPECT_EQ(device, nullptr);
            EXPECT_EQ(p->GetDevice(0).Name, "NV Goggles");
            Click(460, 390, "RightMouse");
            EXPECT_EQ(p->GetFirearm(0).Name, "Pistol");
            EXPECT_TRUE(swaps->Values().empty());
            continue;
        }
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->X(), 64);
        EXPECT_EQ(device->Y(), 64 + DropBelow);
        EXPECT_EQ(device->Bonus, GivenToolBonus);
        EXPECT_EQ(device->Shine(), nullptr);
        const auto* carried = std::any_cast<tools::devices::Device>(&device->Payload);
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(carried->Name, "NV Goggles");
        EXPECT_FALSE(carried->Active);
        EXPECT_EQ(p->GetDevice(0).Name, "Rations");
        EXPECT_TRUE(p->GetDevice(1).IsNil());
        EXPECT_EQ(Swaps(swaps->Values()),
                  (std::vector<class_::DeviceSwapPayload>{{tools::devices::FullCharge, 0}}));

        Click(460, 390, "RightMouse");
        EXPECT_EQ(p->GetFirearm(0).Name, "Rifle");
        EXPECT_TRUE(p->GetFirearm(1).IsNil());
        EXPECT_NE(PickupAt(79, 64 + DropBelow + 15), nullptr);

        Raise("KeyUpI");
        device->Destroy();
        Press("S");
        for (int i = 0; i < 30 && p->GetFirearm(1).IsNil(); ++i) Frame(p);
        EXPECT_EQ(p->GetFirearm(1).Name, "Pistol");
    }
}

// The screen's faults are refused: a grenade or a spare slot out of range,
// a swap with no spare device, drops from empty slots.
TEST_F(PlayerInventoryTest, OutOfRangeAndEmptySlotsChangeNothing) {
    const auto p = Kitted("levelSelect");
    ASSERT_NE(p, nullptr);
    const auto grenade = Global("GrenadeUpdate");
    const auto swaps = Global("DeviceSwap");
    Raise("KeyUpI");
    p->SetCurGrenade(1);
    for (int j : {-1, 4, 1000}) Raise("PlayerSwapGrenade", j);
    EXPECT_EQ(p->CurGrenade(), 1);
    EXPECT_TRUE(grenade->Values().empty());

    for (int i : {-1, 1, 5}) Raise("PlayerDropPickup", i);
    EXPECT_EQ(PickupAt(65, 64 + DropBelow + 1), nullptr);
    EXPECT_FALSE(p->GetPickup(0).IsNil());

    p->SetDevice(1, tools::devices::NoDevice());
    Raise("PlayerSwapDevice");
    EXPECT_EQ(p->GetDevice(0).Name, "NV Goggles");
    EXPECT_TRUE(p->GetDevice(0).Active);
    EXPECT_TRUE(swaps->Values().empty());

    p->SetDevice(0, tools::devices::NoDevice());
    Raise("PlayerDropDevice");
    EXPECT_TRUE(swaps->Values().empty());
    EXPECT_EQ(PickupAt(65, 64 + DropBelow + 1), nullptr);

    // Swapping with an empty spare leaves the player with no weapon.
    p->SetFirearm(1, tools::firearms::NoFirearm());
    Raise("PlayerSwapFirearm");
    EXPECT_TRUE(p->GetFirearm(0).IsNil());
    EXPECT_EQ(p->GetFirearm(1).Name, "Pistol");
    Raise("PlayerSwapFirearm");
    Raise("PlayerSwapFirearm");
    Raise("PlayerDropFirearm");
    EXPECT_EQ(PickupAt(65, 64 + DropBelow + 1), nullptr);
}

// A dropped item's shine: a firearm's rarity by its kind's scale, none for
// a device.
TEST_F(PlayerInventoryTest, ADroppedFirearmShinesByItsRarity) {
    const auto weapon = [](const std::string& name, int damage) {
        tools::firearms::Firearm f;
        f.Name = name;
        f.Damage = damage;
        f.Spread = 20;
        f.Delay = 10;
        f.AmmoPerShot = 1;
        f.Range = 300;
        f.AmmoTypes = std::make_shared<std::map<class_::Label, bool>>(
            std::map<class_::Label, bool>{{class_::LabelNormal, true}});
        return f;
    };
    EXPECT_NEAR(DroppedToolRarity(weapon("Pistol", 10)), 147.9 / 197, 1e-12);
    EXPECT_NEAR(DroppedToolRarity(weapon("Sprayer", 4)), 75.9 / 84, 1e-12);
    EXPECT_EQ(DroppedToolRarity(weapon("Rifle", 20)), 1);
    EXPECT_EQ(DroppedToolRarity(tools::devices::NewRations()), -1);
    EXPECT_EQ(DroppedToolRarity(ToolPickup{}), -1);
}

}  // namespace
}  // namespace characters
