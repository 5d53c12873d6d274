#include <gtest/gtest.h>

#include <chrono>

#include <string>

#include "class/labels.h"
#include "hub_game.h"
#include "support/pixel_checksum.h"
#include "scenes/hub_trucks.h"
#include "scenes/stored_kit.h"
#include "tools/devices/device.h"
#include "zarn/event/bus.h"

namespace scenes {
namespace {

// The first hub of a run: three trucks offering type 3, each with its
// terminal, and the starter kit in the store and in the player's hands.
TEST_F(HubGame, TheFirstHubOffersThreeType3LevelsAndHandsOutTheStarterKit) {
    StartAtHub();
    const auto hub = Hub();
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(hub->offers[k].levelType, 3) << "truck " << i;
        EXPECT_GT(hub->offers[k].size, 0) << "truck " << i;
        ASSERT_NE(hub->trucks[k], nullptr);
        EXPECT_EQ(hub->trucks[k]->Y(), TruckY(i));
        ASSERT_NE(hub->terminals[k], nullptr);
        EXPECT_EQ(hub->terminals[k]->Pos.Y(), TruckY(i) - 32);
        EXPECT_EQ(hub->terminals[k]->ticker->Members().size(), 5u) << "the name and four icons";
    }
    EXPECT_FALSE(firstZone.load());
    const StoredKit kit = Kit();
    EXPECT_EQ(kit.firearms[0].Name, "Spray");
    EXPECT_EQ(kit.firearms[1].Name, "Pistol");
    EXPECT_EQ(kit.devices[0].Name, "NV Goggles");
    EXPECT_EQ(kit.devices[1].Name, "FDP");
    EXPECT_EQ(kit.ammos, startAmmos);
    EXPECT_EQ(kit.keycard, 0);

    characters::Player& p = Player();
    EXPECT_EQ(p.GetFirearm(1).Name, "Pistol");
    EXPECT_EQ(p.GetDevice(0).Name, "NV Goggles");
    for (int s = 0; s < characters::AmmoSlotCount; ++s) EXPECT_EQ(p.Ammo(s), startAmmos[static_cast<std::size_t>(s)]);
    EXPECT_EQ(p.Health(), p.MaxHealth());
    EXPECT_EQ(p.X(), 300);
    EXPECT_EQ(p.Y(), 320);

    // The yard as the player first sees it, written for looking at.
    (void)SaveFrame("hub.png");
}

// Pixels that differ between two hub frames where the insertion plays: the
// player, the rope above it and the helicopter's shadow around its foot.
int InsertionDifferences(const zarn::render::RGBA& a, const zarn::render::RGBA& b) {
    int differ = 0;
    for (int y = 90; y < 300; ++y) {
        for (int x = 250; x < 400; ++x) differ += a.At(x, y) != b.At(x, y);
    }
    return differ;
}

// The frame with the corner where the engine shows its draw and logic
// rates painted over: they follow the machine, not the game.
zarn::render::RGBA WithoutRates(const zarn::render::RGBA& frame) {
    zarn::render::RGBA out = frame.Clone();
    for (int y = 0; y < 34; ++y) {
        for (int x = 0; x < 64; ++x) out.Set(x, y, {0, 0, 0, 255});
    }
    return out;
}

// The hub's first drawn frame, before its first logic frame, already shows
// the insertion: the player hangs on the rope under the helicopter, as it
// does once that frame has run, never standing on the landing spot first.
TEST_F(HubGame, TheHubsFirstDrawnFrameShowsThePlayerOnTheRope) {
    StartAtMenu();
    Click(320, 316);
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("levelSelect"));
    const zarn::render::RGBA first = Frame();
    (void)SaveFrame("hub_first_frame.png");
    StepFrames(1);
    const zarn::render::RGBA afterFirstFrame = Frame();
    (void)SaveFrame("hub_after_first_frame.png");
    EXPECT_EQ(InsertionDifferences(first, afterFirstFrame), 0);
    EXPECT_EQ(zarn::testsupport::PixelChecksum(WithoutRates(first)), 0x353065c7a49a73d4u)
        << "golden digest of the hub's first drawn frame (hub_first_frame.png)";
}

// A pistol shot at truck 1's lower half chooses its level: the level scene
// gets exactly that offer, the goggles switched on in the hub are off in
// the stored kit, and the kit keeps the spent rounds.
TEST_F(HubGame, AShotAtTruck1HandsOverItsOfferWithTheGogglesOff) {
    StartAtHub();
    characters::Player& p = Player();
    p.UpdateDevice(0, [](tools::devices::Device& d) { d.Activate(); });
    StepFrames(1);
    ASSERT_TRUE(p.GetDevice(0).Active);

    // Held steady, so that where the shot goes does not hang on a draw.
    tools::firearms::Firearm steady = p.GetFirearm(1);
    steady.Spread = 0;
    p.SetFirearm(0, steady);
    const int pistolSlot = characters::AmmoSlot(p.GetFirearm(0).AmmoType);
    const int perShot = p.GetFirearm(0).AmmoPerShot;
    // Facing right, the shot leaves 16 pixels right of the position: from
    // the yard, across terminal 1's front, along truck 1's lower half.
    ASSERT_EQ(p.Dir(), "RT");
    p.SetPosition(216, TruckY(1) + 24);
    p.FireGun(180);
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("gameLevel"));
    StepFrames(1);

    const LevelChoice offer = Hub()->offers[1];
    ASSERT_TRUE(HandOver());
    EXPECT_EQ(*HandOver(), (LevelHandOver{offer.size, 6000, offer.levelType, offer.enemyCount}));
    EXPECT_EQ(ReachedFrom(), "levelSelect");
    const auto chosen = ChosenLevel();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->bonus, offer.bonus);
    EXPECT_EQ(chosen->enemyFreq, offer.enemyFreq);

    const StoredKit kit = Kit();
    EXPECT_FALSE(kit.devices[0].Active) << "goggles left on would drain unseen in the level";
    EXPECT_FALSE(tools::devices::IR_IN_USE.load());
    EXPECT_EQ(kit.ammos[static_cast<std::size_t>(pistolSlot)], startAmmos[static_cast<std::size_t>(pistolSlot)] - perShot);
}

// Hits on two trucks in one frame (a spray's particles) end the hub on one
// offer whole: the hand-over and the reward and enemy mix kept for the
// level all come from the same truck.
TEST_F(HubGame, TwoTrucksHitInOneFrameHandOverOneCoherentOffer) {
    zonesCleared.store(1);  // offers of types 1 and 2, which differ more
    StartAtHub();
    const auto hub = Hub();
    hub->trucks[0]->CID.Trigger("onHit", class_::HitPayload{});
    hub->trucks[2]->CID.Trigger("onHit", class_::HitPayload{});
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("gameLevel"));
    StepFrames(1);
    const auto chosen = ChosenLevel();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(HandOver());
    int matches = 0;
    for (const std::size_t k : {0u, 2u}) {
        const LevelChoice& o = hub->offers[k];
        if (*HandOver() == LevelHandOver{o.size, 6000, o.levelType, o.enemyCount} && chosen->bonus == o.bonus &&
            chosen->enemyFreq == o.enemyFreq) {
            ++matches;
        }
    }
    EXPECT_GE(matches, 1) << "the hand-over and the choice record are one truck's offer";
}

// Walking down the gap between truck 1 and truck 2: the player's foot goes
// over truck 2's upper half and stops at its lower half.
TEST_F(HubGame, ATrucksLowerHalfStopsThePlayerItsUpperHalfDoesNot) {
    StartAtHub();
    characters::Player& p = Player();
    const double top = TruckY(2);
    // The foot runs from 2 to 16 pixels below the position.
    p.SetPosition(TruckX + 8, top - 24);
    StepFrames(1);
    Press("S");
    StepFrames(60);
    Release("S");
    StepFrames(1);
    const double footBottom = p.Y() + 16;
    EXPECT_GT(footBottom, top + 2) << "into the upper half, which lies on the floor's label";
    EXPECT_LE(footBottom, top + TruckH / 2 + 1) << "not into the lower half";
}

// The player in front of a terminal lights it and runs its ticker; walking
// away stops it again.
TEST_F(HubGame, ATerminalLightsUpWhileThePlayerStandsInFrontOfIt) {
    StartAtHub();
    characters::Player& p = Player();
    const auto terminal = Hub()->terminals[0];
    EXPECT_FALSE(terminal->Active());
    p.SetPosition(150, TruckY(0) - 24);
    StepFrames(3);
    EXPECT_TRUE(terminal->Active());
    EXPECT_FALSE(Hub()->terminals[1]->Active());
    p.SetPosition(300, 420);
    StepFrames(3);
    EXPECT_FALSE(terminal->Active());
}

// A death in the hub ends the run as a death in a level does.
TEST_F(HubGame, ADeathInTheHubEndsTheRunIntoTheCompletionScreen) {
    StartAtHub();
    zarn::event::Trigger("PlayerDead");
    StepFrames(2);
    EXPECT_EQ(Scene(), "levelSelect") << "the panel waits for its button";
    Click(300, 324);
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("gameComplete"));
    StepFrames(1);
    EXPECT_TRUE(firstZone.load()) << "the next hub hands out the starter kit";
    EXPECT_EQ(zonesCleared.load(), 0);
    EXPECT_FALSE(HandOver());
}

// "completeLevel" means nothing in the hub; "die" runs the whole death:
// the dying pose, "dead", the panel 2 s later, and its "Continue".
TEST_F(HubGame, TheDieCommandRunsTheWholeDeath) {
    StartAtHub();
    Record("PlayerDead");
    Console("c completeLevel");
    StepFrames(3);
    EXPECT_EQ(Scene(), "levelSelect");
    Console("c die");
    StepFrames(2);
    EXPECT_TRUE(Player().Dying());
    for (int i = 0; i < 40 && Events("PlayerDead").empty(); ++i) {
        Advance(std::chrono::milliseconds(250));
        (void)Frame();
        StepFrames(1);
    }
    EXPECT_EQ(Events("PlayerDead").size(), 1u);
    Click(300, 324);
    StepFrames(3);
    ASSERT_TRUE(AwaitScene("gameComplete"));
}

}  // namespace
}  // namespace scenes
