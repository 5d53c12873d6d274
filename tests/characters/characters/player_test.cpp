/*
 * Exercises the player's firing, bonus codes, item slots, grenade and keycard choice, hits and
 * positioning. Each case builds a fresh player with the fixture's MakePlayer and registers Global
 * listeners for the events it checks before acting. Events are read only after
 * zarn::event::AwaitIdle, so every report raised by the action has reached its listener. One test
 * runs several threads against the same player at once and checks that no count, health or slot
 * update is lost.
 */
#include "characters/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "characters/player_fixture.h"
#include "class/labels.h"
#include "tools/devices/make.h"
#include "tools/firearms/icons.h"
#include "tools/firearms/make.h"

namespace characters::testing {
namespace {

using tools::firearms::Firearm;

// A weapon shot from (100, 200): where it left, what it cost, what it
// reported and the pose it left the player in.
TEST_F(PlayerTest, FireGunByFacingPostureAndAmmunition) {
    // One shot: the facing and posture, the weapon and its ammunition kind, the starting rounds,
    // cost per shot and cooldown, and then what must follow.
    struct Case {
        std::string name;
        std::string dir;
        bool crawling;
        std::string weapon;
        class_::Label kind;
        int ammo;
        int perShot;
        int cooldown;
        // The muzzle, when a shot leaves.
        std::optional<std::pair<double, double>> muzzle;
        // Rounds left in the kind's slot, the AmmoSpent increments reported, and the animation the
        // player is left in.
        int ammoAfter;
        std::vector<std::int64_t> spent;
        std::string pose;
    };
    // Muzzles from (100, 200): right is x + 16, left stays at x, up and down are x + 8 with y ∓ 8,
    // and crawling lowers a side shot by 6. With 3 rounds and a cost of 5 the shot still leaves,
    // the slot drops to 0 and 5 is reported as spent. The unlimited knife slot (-1) fires, stays
    // at -1 and reports nothing. A rifle while crawling, an empty slot or a cooldown above 0 fires
    // nothing.
    const std::vector<Case> cases{
        {"pistol right", "RT", false, "Pistol", class_::LabelNormal, 10, 1, 0, {{116, 200}}, 9, {1}, "pistolRT"},
        {"pistol right crawling", "RT", true, "Pistol", class_::LabelNormal, 10, 1, 0, {{116, 206}}, 9, {1},
         "crawlpistolRT"},
        {"pistol left", "LT", false, "Pistol", class_::LabelNormal, 10, 2, 0, {{100, 200}}, 8, {2}, "pistolLT"},
        {"pistol left crawling", "LT", true, "Pistol", class_::LabelNormal, 10, 1, 0, {{100, 206}}, 9, {1},
         "crawlpistolLT"},
        {"rifle down", "DN", false, "Rifle", class_::LabelPierce, 10, 1, 0, {{108, 208}}, 9, {1}, "rifleDN"},
        {"rifle up", "UP", false, "Rifle", class_::LabelPierce, 10, 1, 0, {{108, 192}}, 9, {1}, "rifleUP"},
        {"pistol down crawling", "DN", true, "Pistol", class_::LabelNormal, 10, 1, 0, {{108, 208}}, 9, {1},
         "crawlpistolDN"},
        {"rifle while crawling", "RT", true, "Rifle", class_::LabelPierce, 10, 1, 0, std::nullopt, 10, {},
         "rappeling"},
        {"fewer rounds than a shot", "RT", false, "Pistol", class_::LabelNormal, 3, 5, 0, {{116, 200}}, 0, {5},
         "pistolRT"},
        {"empty", "RT", false, "Pistol", class_::LabelNormal, 0, 1, 0, std::nullopt, 0, {}, "rappeling"},
        {"unlimited slot", "RT", false, "Knife", class_::LabelKnife, -1, 1, 0, {{116, 200}}, -1, {}, "rappeling"},
        {"cooling down", "RT", false, "Pistol", class_::LabelNormal, 10, 1, 3, std::nullopt, 10, {}, "rappeling"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = MakePlayer();
        ASSERT_NE(p, nullptr);
        auto spent = Global("AmmoSpent");
        auto fired = Global("ShotFired");
        // Each case has its own log, so muzzles from earlier cases are not counted.
        auto log = std::make_shared<ShotLog>();
        // The knife's anim is "stab"; it has no "stabRT"-like still to test here.
        p->SetFirearm(0, Weapon(c.weapon, c.weapon == "Knife" ? "nothing" : (c.weapon == "Pistol" ? "pistol" : "rifle"),
                                c.kind, c.perShot, 7, log));
        // The rounds go into the slot for the weapon's ammunition kind, the same slot read back at
        // the end.
        p->SetAmmo(AmmoSlot(c.kind), c.ammo);
        p->SetPos(100, 200);
        p->SetDir(c.dir);
        p->crawling = c.crawling;
        p->moving = true;
        // A cooldown above 0 must block the shot and be left as it was.
        p->shootCooldown = c.cooldown;

        p->FireGun(45);
        // Reports are raised as events, so they are read only once the bus is idle.
        zarn::event::AwaitIdle();

        // The log is held under its mutex while the muzzles are read.
        std::lock_guard lock(log->mutex);
        if (c.muzzle) {
            ASSERT_EQ(log->muzzles.size(), 1u);
            EXPECT_EQ(log->muzzles[0], *c.muzzle);
            // After a shot the cooldown is the 7 given to Weapon, and the player is no longer
            // moving.
            EXPECT_EQ(p->shootCooldown.load(), 7);
            EXPECT_FALSE(p->moving.load());
            EXPECT_EQ(fired->Values().size(), 1u);
        } else {
            EXPECT_TRUE(log->muzzles.empty());
            EXPECT_EQ(p->shootCooldown.load(), c.cooldown);
            EXPECT_TRUE(p->moving.load());
            EXPECT_TRUE(fired->Values().empty());
        }
        EXPECT_EQ(p->Ammo(AmmoSlot(c.kind)), c.ammoAfter);
        EXPECT_EQ(Incs(spent->Values()), c.spent);
        EXPECT_EQ(p->Animation()->Get(), c.pose);
    }
}

// The starter kit's four grenades, each with its own counter at 0.
void GiveGrenades(Player& p) {
    // Each grenade gets its own counter, so uses added to one slot never show up in another.
    for (int slot = 0; slot < 4; ++slot) {
        tools::grenades::Grenade g;
        g.Name = "grenade " + std::to_string(slot);
        g.Ammo = std::make_shared<std::atomic<int>>(0);
        p.SetGrenade(slot, g);
    }
}

// Every bonus code on a player at 50 of 100 health with the starter
// grenades, empty counts but the unlimited knife slot, and no weapon or
// device: what it gives, what it answers, and what the HUD and statistics
// hear of it.
TEST_F(PlayerTest, AddBonusOverEveryRewardKind) {
    // The firearm tables are set up before any case hands out a weapon.
    tools::firearms::InitFirearms();
    using Check = std::function<void(Player&)>;
    // The expected ammunition: slot 0 is the unlimited knife slot (-1), every other slot is 0
    // unless listed. For example, {{1, 200}} expects 200 in slot 1 and 0 in slots 2 and up.
    auto ammoGift = [](std::vector<std::pair<int, int>> slots) -> Check {
        return [slots](Player& p) {
            for (int s = 0; s < AmmoSlotCount; ++s) {
                int want = s == 0 ? -1 : 0;
                for (const auto& [slot, n] : slots) {
                    if (slot == s) want = n;
                }
                EXPECT_EQ(p.Ammo(s), want) << "slot " << s;
            }
        };
    };
    // The chosen slot must hold 2 uses and the others 0; slot -1 matches none, so all four must be
    // 0.
    auto grenade = [](int slot) -> Check {
        return [slot](Player& p) {
            for (int s = 0; s < 4; ++s) EXPECT_EQ(p.GetGrenade(s).Uses(), s == slot ? 2 : 0) << "grenade " << s;
        };
    };
    auto health = [](int h) -> Check { return [h](Player& p) { EXPECT_EQ(p.Health(), h); }; };
    auto device = [](std::string name) -> Check {
        return [name](Player& p) {
            EXPECT_EQ(p.GetDevice(0).Name, name);
            EXPECT_TRUE(p.GetDevice(1).IsNil());
        };
    };
    // Some weapon is in hand and the spare slot is still empty.
    auto weapon = [](Player& p) {
        EXPECT_FALSE(p.GetFirearm(0).IsNil());
        EXPECT_TRUE(p.GetFirearm(1).IsNil());
    };
    // The starting state: no ammunition beyond the knife slot, no grenade uses, 50 health, and no
    // weapon or device.
    auto unchanged = [&](Player& p) {
        ammoGift({})(p);
        grenade(-1)(p);
        health(50)(p);
        EXPECT_TRUE(p.GetFirearm(0).IsNil());
        EXPECT_TRUE(p.GetDevice(0).IsNil());
    };
    // This pistol and these goggles are the typed payloads for code 11.
    Firearm given = tools::firearms::NewPistol(*random_source);
    tools::devices::Device goggles = tools::devices::NewNVGoggles();

    // Besides the check, what the events must carry: ItemUpdate values, whether one AmmoGained of
    // 200 is raised, FirearmPickedUp increments and PlayerHurt healths.
    struct Case {
        int code;
        std::any payload;
        Check check;
        std::vector<int> itemUpdates;
        bool ammoGained;
        std::vector<std::int64_t> pickedUp;
        std::vector<int> healthEvents;
    };
    // Every code is accepted, even those that change nothing (7, 16, 22, 28). Code 11 acts by its
    // payload's type: a firearm goes to the hand, a device to the device slot, and an int or
    // nothing changes nothing. Codes 18 and 19 take 50 health to 70, while 20 and 21 take it to
    // 100. Code 34 puts 5 in each of the ten counted slots, yet AmmoGained still carries 200. Code
    // 35 also reports 200 gained but leaves every count at 0.
    const std::vector<Case> cases{
        {1, {}, device(tools::devices::NewFakeDeathPill().Name), {7}, false, {}, {}},
        {2, {}, device(tools::devices::NewHologramProjector().Name), {7}, false, {}, {}},
        {3, {}, device(tools::devices::NewIRGoggles().Name), {7}, false, {}, {}},
        {4, {}, device(tools::devices::NewNVGoggles().Name), {7}, false, {}, {}},
        {5, {}, device(tools::devices::NewPortableCover().Name), {7}, false, {}, {}},
        {6, {}, device(tools::devices::NewRations().Name), {7}, false, {}, {}},
        {7, {}, unchanged, {}, false, {}, {}},
        {8, {}, weapon, {11}, false, {1}, {}},
        {9, {}, weapon, {11}, false, {1}, {}},
        {10, {}, weapon, {11}, false, {1}, {}},
        {11, given, [&](Player& p) { EXPECT_EQ(p.GetFirearm(0).Name, given.Name); }, {11}, false, {1}, {}},
        {11, goggles, device(goggles.Name), {7}, false, {}, {}},
        {11, 42, unchanged, {}, false, {}, {}},
        {11, {}, unchanged, {}, false, {}, {}},
        {12, {}, grenade(3), {}, false, {}, {}},
        {13, {}, grenade(2), {}, false, {}, {}},
        {14, {}, grenade(0), {}, false, {}, {}},
        {15, {}, grenade(1), {}, false, {}, {}},
        {16, {}, unchanged, {}, false, {}, {}},
        {18, {}, health(70), {}, false, {}, {70}},
        {19, {}, health(70), {}, false, {}, {70}},
        {20, {}, health(100), {}, false, {}, {100}},
        {21, {}, health(100), {}, false, {}, {100}},
        {22, {}, unchanged, {}, false, {}, {}},
        {23, {}, ammoGift({{1, 200}}), {}, true, {}, {}},
        {24, {}, ammoGift({{7, 200}}), {}, true, {}, {}},
        {25, {}, ammoGift({{9, 200}}), {}, true, {}, {}},
        {26, {}, ammoGift({{10, 200}}), {}, true, {}, {}},
        {27, {}, ammoGift({{8, 200}}), {}, true, {}, {}},
        {28, {}, unchanged, {}, false, {}, {}},
        {29, {}, ammoGift({{4, 50}}), {}, true, {}, {}},
        {30, {}, ammoGift({{2, 50}}), {}, true, {}, {}},
        {31, {}, ammoGift({{3, 50}}), {}, true, {}, {}},
        {32, {}, ammoGift({{5, 50}}), {}, true, {}, {}},
        {33, {}, ammoGift({{6, 50}}), {}, true, {}, {}},
        {34, {}, ammoGift({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}), {}, true,
         {}, {}},
        {35, {}, unchanged, {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // A new player for each case, so one code's gift cannot affect the next case.
        const auto p = MakePlayer();
        ASSERT_NE(p, nullptr);
        GiveGrenades(*p);
        // Slot 0 is the unlimited one, which ammoGift expects as -1.
        p->SetAmmo(0, AmmoUnlimited);
        p->SetHealth(50);
        auto items = Global("ItemUpdate");
        auto gained = Global("AmmoGained");
        auto picked = Global("FirearmPickedUp");
        auto hurt = Global("PlayerHurt");

        EXPECT_TRUE(p->AddBonus(c.code, c.payload));
        zarn::event::AwaitIdle();

        c.check(*p);
        std::vector<int> updates;
        for (const auto& v : items->Values()) updates.push_back(std::any_cast<int>(v));
        EXPECT_EQ(updates, c.itemUpdates);
        // At most one AmmoGained is raised per bonus, and it always carries 200.
        EXPECT_EQ(Incs(gained->Values()), c.ammoGained ? std::vector<std::int64_t>{200} : std::vector<std::int64_t>{});
        EXPECT_EQ(Incs(picked->Values()), c.pickedUp);
        std::vector<int> healths;
        for (const auto& v : hurt->Values()) healths.push_back(std::any_cast<int>(v));
        EXPECT_EQ(healths, c.healthEvents);
    }
}

// The weapon upgrade, as a level pickup's shared upgrade and as the level
// reward's copy: taken once by the weapon in hand, refused the second time.
TEST_F(PlayerTest, WeaponUpgradeFromAPickupAndFromTheRewardsCopy) {
    tools::firearms::InitFirearms();
    // The upgrade table must hold a scope before either path can be tried.
    const auto& upgrades = tools::firearms::Upgrades();
    ASSERT_TRUE(upgrades[tools::firearms::Scope]);
    // The first pass hands over the table's own shared upgrade, the second a separate copy of it.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "reward copy" : "pickup");
        const auto p = MakePlayer();
        ASSERT_NE(p, nullptr);
        Firearm gun = tools::firearms::NewPistol(*random_source);
        const int damage = gun.Damage;
        p->SetFirearm(0, gun);
        const std::shared_ptr<tools::firearms::Upgrade> scope =
            copy ? std::make_shared<tools::firearms::Upgrade>(upgrades[tools::firearms::Scope]->Copy())
                 : upgrades[tools::firearms::Scope];
        // The scope adds 5 damage to the weapon in hand.
        EXPECT_TRUE(p->AddBonus(17, scope));
        EXPECT_EQ(p->GetFirearm(0).Damage, damage + 5);
        // The same upgrade is refused a second time, and the damage stays at +5.
        EXPECT_FALSE(p->AddBonus(17, scope));
        EXPECT_EQ(p->GetFirearm(0).Damage, damage + 5);
        // A payload of the wrong type is logged and taken as no room.
        EXPECT_FALSE(p->AddBonus(17, 3));
    }
}

// Weapons and devices fill the hand, the second slot and then the five
// inventory slots; a full kit refuses the next, and the pickup stays.
TEST_F(PlayerTest, ItemsFillHandSpareAndInventoryThenAreRefused) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    auto picked = Global("FirearmPickedUp");
    auto items = Global("ItemUpdate");
    auto sub = Global("SubDeviceBatteryChange");
    // Two code-8 weapons fill the hand and the spare slot; codes 4 and 3 then fill both device
    // slots.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(p->AddBonus(8, {}));
    EXPECT_TRUE(p->AddBonus(4, {}));
    EXPECT_TRUE(p->AddBonus(3, {}));
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_TRUE(p->GetPickup(slot).IsNil());
        // With hand and spare full, items go to the inventory: weapons (code 9) in slots 0, 2 and
        // 4, devices (code 5) in slots 1 and 3.
        EXPECT_TRUE(p->AddBonus(slot % 2 == 0 ? 9 : 5, {}));
        ASSERT_FALSE(p->GetPickup(slot).IsNil());
        EXPECT_EQ(p->GetPickup(slot).Firearm() != nullptr, slot % 2 == 0);
        EXPECT_EQ(p->GetPickup(slot).Device() != nullptr, slot % 2 == 1);
    }
    // With all five inventory slots full, both a weapon and a device are refused, and so is a
    // weapon added directly with AddFirearm.
    EXPECT_FALSE(p->AddBonus(10, {}));
    EXPECT_FALSE(p->AddBonus(6, {}));
    EXPECT_FALSE(p->AddFirearm(tools::firearms::NewPistol(*random_source)));
    zarn::event::AwaitIdle();
    // Two weapons in hand and spare, three in the inventory.
    EXPECT_EQ(picked->Values().size(), 5u);
    std::vector<int> updates;
    for (const auto& v : items->Values()) updates.push_back(std::any_cast<int>(v));
    // The updates are sorted, so their order is not checked. Only one 7 and one 11 may appear
    // among them, though nine items were taken.
    std::sort(updates.begin(), updates.end());
    EXPECT_EQ(updates, (std::vector<int>{7, 11}));
    // Exactly one SubDeviceBatteryChange is raised over the whole fill.
    EXPECT_EQ(sub->Values().size(), 1u);
}

TEST_F(PlayerTest, GrenadeSelectionAcceptsOnlyTheFourSlots) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    for (const int slot : {0, 1, 2, 3}) {
        EXPECT_TRUE(p->SetCurGrenade(slot));
        EXPECT_EQ(p->CurGrenade(), slot);
    }
    // An out-of-range slot is refused and leaves the last valid choice, 3, in place.
    for (const int slot : {-1, 4, 100}) {
        EXPECT_FALSE(p->SetCurGrenade(slot));
        EXPECT_EQ(p->CurGrenade(), 3);
    }
}

TEST_F(PlayerTest, KeycardIconsAndTheEmptyCard) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    // With no keycard the icon is a 1 x 1 empty picture.
    const auto none = p->GetKeycardRenderable();
    EXPECT_EQ(none->GetDims().w, 1);
    EXPECT_EQ(none->GetDims().h, 1);
    for (const int card : {1, 2, 3, 4}) {
        p->Keycard = card;
        EXPECT_EQ(p->GetKeycardRenderable()->GetDims().w, 64) << card;
    }
    // A card number past 4 falls back to the empty 1 x 1 picture.
    p->Keycard = 5;
    EXPECT_EQ(p->GetKeycardRenderable()->GetDims().w, 1);
}

// Hit tasks, pickups and the frame step all at once: no update of a count,
// a health or a slot is lost.
TEST_F(PlayerTest, ConcurrentHitsRewardsAndShotsLoseNoUpdate) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    auto log = std::make_shared<ShotLog>();
    // A pistol firing laser rounds, one per shot, with no cooldown; its shots draw from the laser
    // slot, not the normal one.
    p->SetFirearm(0, Weapon("Pistol", "pistol", class_::LabelLaser, 1, 0, log));
    p->SetAmmo(AmmoSlot(class_::LabelLaser), 1000);
    p->SetAmmo(AmmoSlot(class_::LabelNormal), 0);
    constexpr int kRounds = 200;
    std::vector<std::thread> tasks;
    // Three tasks each take code 32 200 times. Each take adds 50 normal rounds, so the normal slot
    // must end at 3 × 200 × 50 = 30000.
    for (int t = 0; t < 3; ++t) {
        tasks.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) p->AddBonus(32, {});
        });
    }
    for (int t = 0; t < 2; ++t) {
        tasks.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                // The cooldown is cleared before each shot, so a shot fails only when the laser
                // slot runs dry.
                p->shootCooldown = 0;
                p->FireGun(0);
                p->SetCurGrenade(i % 4);
                (void)p->AmmoSnapshot();
                p->crawling = i % 2 == 0;
                // Posture changes and animation updates race with the shots and the rewards.
                p->UpdateAnimation(i % 3 == 0);
            }
        });
    }
    // Healing by 1 and hurting by 0, mixed with reads of the firearm icon, must leave health at
    // 100.
    tasks.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            p->Heal(1);
            (void)p->Hurt(0);
            (void)p->GetFirearmIcon();
        }
    });
    for (auto& t : tasks) t.join();
    zarn::event::AwaitIdle();
    EXPECT_EQ(p->Ammo(AmmoSlot(class_::LabelNormal)), 3 * kRounds * 50);
    std::lock_guard lock(log->mutex);
    // Crawling with a pistol still fires: every shot spent exactly one round.
    EXPECT_EQ(static_cast<int>(log->muzzles.size()) + p->Ammo(AmmoSlot(class_::LabelLaser)), 1000);
    EXPECT_EQ(p->Health(), 100);
}

// Bind and sleep hits cost 1 health besides the status they may bring;
// every other kind costs its amount.
TEST_F(PlayerTest, ResistanceTurnsBindAndSleepIntoOnePoint) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    for (const auto& [hit, damage] : std::vector<std::pair<class_::HitPayload, int>>{
             {{class_::LabelBind, 40}, 1},
             {{class_::LabelSleep, 40}, 1},
             {{class_::LabelNormal, 40}, 40},
             {{class_::LabelFire, 7}, 7},
             {{class_::LabelKnife, 0}, 0}}) {
        // The hit's label is printed with a failing case.
        EXPECT_EQ(p->ApplyResistance(hit), damage) << hit[0];
    }
}

// A blow wakes a sleeper sooner; once the health is below 0 a blow changes
// nothing and answers true.
TEST_F(PlayerTest, HurtWakesASleeperAndSparesTheDead) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    auto hurt = Global("PlayerHurt");
    // A stun gradient of -0.8, advanced one step, puts the player to sleep.
    p->GetEffected().SetGradients({.stun = -0.8});
    p->GetEffected().Step();
    ASSERT_TRUE(p->GetEffected().Slept());
    const double before = p->GetEffected().GetGradients().stun;
    // Hurt answers false when the blow does not kill.
    EXPECT_FALSE(p->Hurt(10));
    // The blow cuts the stun gradient to 0.7 of its value, which shortens the sleep.
    EXPECT_DOUBLE_EQ(p->GetEffected().GetGradients().stun, before * 0.7);
    EXPECT_EQ(p->Health(), 90);

    // Below 0 the player is already dying: the hit is not taken, and the
    // kill is not answered again.
    p->SetHealth(-1);
    EXPECT_FALSE(p->Hurt(10));
    EXPECT_EQ(p->Health(), -1);
    zarn::event::AwaitIdle();
    std::vector<int> healths;
    for (const auto& v : hurt->Values()) healths.push_back(std::any_cast<int>(v));
    // Only the first blow is reported, with health 90; the blow taken below 0 raises nothing.
    EXPECT_EQ(healths, std::vector<int>{90});
}

// A throw takes one of the selected grenade and holds the player still in
// the throwing pose; an empty grenade is not thrown.
TEST_F(PlayerTest, ThrowGrenadeSpendsTheSelectedOne) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    GiveGrenades(*p);
    tools::grenades::Grenade smoke = p->GetGrenade(3);
    // The grenade is given a picture so the throw has something to draw.
    smoke.Image = zarn::testsupport::ActorPicture();
    // The selected slot gets exactly one use, which the first throw consumes.
    smoke.AddUses(1);
    p->SetGrenade(3, smoke);
    ASSERT_TRUE(p->SetCurGrenade(3));
    p->SetPos(64, 64);
    p->SetDir("UP");

    p->ThrowGrenade(128, 64);
    EXPECT_EQ(p->GetGrenade(3).Uses(), 0);
    // A throw holds the player still and shows the throwing pose for the facing, here up.
    EXPECT_FALSE(p->canMove.load());
    EXPECT_EQ(p->Animation()->Get(), "throwUP");

    // Movement and the pose are reset, so any change from the second throw would show.
    p->canMove = true;
    (void)p->Animation()->Set("standUP");
    // With no uses left the throw does nothing: the player can still move and keeps standing.
    p->ThrowGrenade(128, 64);
    EXPECT_TRUE(p->canMove.load());
    EXPECT_EQ(p->Animation()->Get(), "standUP");
}

// Every bonus is announced on standard output with its code and payload.
TEST_F(PlayerTest, AddBonusAnnouncesItself) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ::testing::internal::CaptureStdout();
    p->AddBonus(28, {});
    p->AddBonus(11, tools::firearms::NoFirearm());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Entering AddBonus 28 <none>\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Entering AddBonus 11 firearm"), std::string::npos) << out;
}

// The crawling and prone poses facing up are drawn over what stands just
// below; every other pose at the usual layer.
TEST_F(PlayerTest, SetPositionPlacesThePictureAndItsLayer) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    for (const auto& [pose, layer] : std::vector<std::pair<std::string, int>>{
             {"standRT", 132}, {"crawlUP", 148}, {"proneUP", 148}, {"proneDN", 132}}) {
        ASSERT_TRUE(p->Animation()->Set(pose));
        p->SetPosition(50.5, 100.7);
        EXPECT_EQ(p->R->GetX(), 50.5) << pose;
        // The picture is drawn 16 px above the player's position. X() and Y() still return the
        // position given to SetPosition.
        EXPECT_DOUBLE_EQ(p->R->GetY(), 100.7 - 16) << pose;
        EXPECT_EQ(p->R->GetLayer(), layer) << pose;
        EXPECT_EQ(p->X(), 50.5);
        EXPECT_EQ(p->Y(), 100.7);
    }
}

}  // namespace
}  // namespace characters::testing
