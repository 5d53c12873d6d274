/*
 * Drives a player into boxes of each collision label, one logic frame at a time, and checks what
 * its foot does with them. The checks cover whether it stops, which owner is pushed or hit, which
 * alarms go out, how pickups are taken and when the level ends. Cases in loops clear the collision
 * space first so boxes from an earlier case cannot touch the new player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/player_collision.h"
#include "characters/player_control_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/pickup.h"
#include "support/log_capture.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"
#include "zarn/render/boxes.h"

namespace characters {
namespace {

using testing::PlayerControlTest;

// A new player stands at (0, 16); its foot spans x 1 to 15 and y 18 to 32.
// What it walks into lies at x 40, tall enough to cover the foot.
constexpr double kObstacleX = 40;

// Adds a box 16 wide and 64 tall at x 40. Spanning y 0 to 64, it covers the foot's y 18 to 32 as
// the player walks right along its row.
zarn::collision::Space Obstacle(zarn::collision::Label label, zarn::event::CID owner) {
    auto box = zarn::collision::NewFullSpace(kObstacleX, 0, 16, 64, label, owner);
    zarn::collision::Add(box);
    return box;
}

// Makes a 16 by 16 green pickup holding the bonus at the given point.
std::shared_ptr<effects::Pickup> PickupAt(double x, double y, int bonus) {
    return effects::NewPickup(x, y, bonus, -1, zarn::render::NewColorBox(16, 16, {0, 200, 0, 255}));
}

// Who owns an obstacle: nobody, a plain test actor, or a door tile whose lock the case sets.
enum class Owner { None, Actor, Door };

struct Meeting {
    const char* name;
    zarn::collision::Label label;
    Owner owner;
    int lock;
    int keycard;
    bool crawling;
    bool stopped;
};

TEST_F(PlayerControlTest, WhatTheFootMeetsStopsThePlayerOrLetsItPass) {
    const Meeting cases[] = {
        {"wall", class_::LabelSolid, Owner::None, 0, 0, false, true},
        {"crate", class_::LabelSolid, Owner::Actor, 0, 0, false, true},
        {"guard's foot", class_::LabelFoot, Owner::Actor, 0, 0, false, true},
        {"robot", class_::LabelRoomba, Owner::Actor, 0, 0, false, true},
        {"locked door, no keycard", class_::LabelDoor, Owner::Door, 2, 0, false, true},
        {"locked door, other keycard", class_::LabelDoor, Owner::Door, 2, 3, false, true},
        {"locked door, its keycard", class_::LabelDoor, Owner::Door, 2, 2, false, false},
        {"unlocked door", class_::LabelDoor, Owner::Door, 0, 0, false, false},
        {"grate standing", class_::LabelCrawlspace, Owner::None, 0, 0, false, true},
        {"grate crawling", class_::LabelCrawlspace, Owner::None, 0, 0, true, false},
        {"orb's foot standing", class_::LabelOrbFoot, Owner::None, 0, 0, false, true},
        {"orb's foot crawling", class_::LabelOrbFoot, Owner::None, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zarn::collision::Clear();
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        p->Keycard.store(c.keycard);
        p->crawling.store(c.crawling);
        zarn::event::CID owner;
        std::shared_ptr<tile::DoorTile> door;
        std::shared_ptr<zarn::testsupport::TestActor> actor;
        // With Owner::None the owner stays a default CID, and the push and onHit watchers on it
        // must stay empty.
        if (c.owner == Owner::Actor) {
            actor = Actor();
            owner = actor->CID;
        } else if (c.owner == Owner::Door) {
            door = std::make_shared<tile::DoorTile>();
            owner = door->Init();
            door->LockWith(c.lock);
        }
        auto pushes = Watch(owner, "push");
        auto hits = Watch(owner, "onHit");
        Obstacle(c.label, owner);
        Press("D");
        Frame(p, 60);
        Release("D");
        // A stopped player ends with its foot's right edge (x + 15) no more than 2 pixels short of
        // the box at 40. One that passes ends beyond the box's far edge at 56.
        if (c.stopped) {
            EXPECT_LE(p->X() + 15, kObstacleX + 1e-9);
            EXPECT_GT(p->X() + 15, kObstacleX - 2);
        } else {
            EXPECT_GT(p->X(), kObstacleX + 16);
        }
        // Only an actor-owned box that stops the player is pushed, and only a door that lets it
        // through is sent onHit.
        const bool shoved = c.stopped && c.owner == Owner::Actor;
        EXPECT_EQ(pushes->Values().empty(), !shoved);
        const bool opened = c.owner == Owner::Door && !c.stopped;
        EXPECT_EQ(hits->Values().empty(), !opened);
    }
}

TEST_F(PlayerControlTest, AWallIsPushedByNoOneAndTheFootIgnoresItsOwnBoxes) {
    auto pushes = Global("push");
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    // The wall has no owner, so sixty frames of walking into it raise no push anywhere.
    Obstacle(class_::LabelSolid, {});
    Press("D");
    Frame(p, 60);
    EXPECT_TRUE(pushes->Values().empty());
    // Its own body and foot overlap the foot every frame without a stop.
    EXPECT_FALSE(p->stopMovingY.load());
}

TEST_F(PlayerControlTest, TheSmallerOverlapGivesTheBlockedAxisAndATieBlocksY) {
    struct Case {
        double x, y;
        bool stopX;
        double overlap;
    };
    // Foot box: x 1 to 15, y 18 to 32.
    const Case cases[] = {{12, 22, true, 3}, {-13, 22, true, -2}, {10, 27, false, 5}, {10, 7, false, -5}};
    // The axis with the smaller overlap is blocked. At (12, 22) the x overlap is 15 - 12 = 3
    // against a y overlap of 32 - 22 = 10, so x is blocked with 3. At (-13, 22) the box ends at x
    // 3 and overlaps by 2, recorded as -2 since it lies left. At (10, 27) and (10, 7) both
    // overlaps are 5, and the tie blocks y with 5 and -5.
    for (const auto& c : cases) {
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        SetStopXY(*p, zarn::collision::NewLabeledSpace(c.x, c.y, 16, 16, class_::LabelSolid));
        EXPECT_EQ(p->stopMovingX.load(), c.stopX) << c.x << "," << c.y;
        EXPECT_EQ(p->stopMovingY.load(), !c.stopX) << c.x << "," << c.y;
        EXPECT_EQ(c.stopX ? p->overlapX.load() : p->overlapY.load(), c.overlap) << c.x << "," << c.y;
        p->RemoveSpaces();
    }
}

TEST_F(PlayerControlTest, TouchingAGuardOrATrashCanGivesThePlayerAwayWithoutAStop) {
    auto alerts = Global("Alert");
    for (auto label : {class_::LabelGoon, class_::LabelTrashcan}) {
        zarn::collision::Clear();
        const auto earlier = alerts->Values().size();
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        auto guard = Actor();
        auto pushes = Watch(guard->CID, "push");
        auto body = zarn::collision::NewFullSpace(4, 20, 16, 16, label, guard->CID);
        zarn::collision::Add(body);
        // Three frames over a guard's or trash can's box raise one Alert per frame, the last
        // carrying the player's position, yet neither stops nor pushes.
        Frame(p, 3);
        const auto seen = alerts->Values();
        ASSERT_EQ(seen.size(), earlier + 3) << label;
        EXPECT_EQ(std::any_cast<class_::AlertPayload>(seen.back()), (class_::AlertPayload{p->X(), p->Y()}));
        EXPECT_FALSE(p->stopMovingX.load() || p->stopMovingY.load());
        EXPECT_TRUE(pushes->Values().empty());
    }
}

TEST_F(PlayerControlTest, AnOrbsFootRaisesTheAlarmOnlyForAStandingPlayer) {
    auto alerts = Global("Alert");
    for (bool crawling : {false, true}) {
        zarn::collision::Clear();
        const auto earlier = alerts->Values().size();
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        p->crawling.store(crawling);
        // An unowned orb foot box lies under the new player; only a standing player raises an
        // Alert in that frame.
        zarn::collision::Add(zarn::collision::NewLabeledSpace(4, 20, 16, 16, class_::LabelOrbFoot));
        Frame(p);
        EXPECT_EQ(alerts->Values().size(), earlier + (crawling ? 0 : 1)) << crawling;
    }
}

TEST_F(PlayerControlTest, TwoPickupsUnderFootAreTakenOnePerFrame) {
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    const int slot = AmmoSlot(class_::LabelNormal);
    const int before = p->Ammo(slot);
    // Bonus 32: fifty normal rounds.
    auto first = PickupAt(2, 20, 32);
    auto second = PickupAt(4, 22, 32);
    // One pickup is taken per frame. After the first frame exactly one of the two has lost its
    // entity and ammo rose by 50; the second frame takes the other, and a third finds nothing.
    Frame(p);
    EXPECT_EQ(p->Ammo(slot), before + 50);
    EXPECT_EQ((first->CID.E() == nullptr) + (second->CID.E() == nullptr), 1);
    Frame(p);
    EXPECT_EQ(p->Ammo(slot), before + 100);
    EXPECT_EQ(first->CID.E(), nullptr);
    EXPECT_EQ(second->CID.E(), nullptr);
    Frame(p);
    EXPECT_EQ(p->Ammo(slot), before + 100);
}

TEST_F(PlayerControlTest, AFullInventoryLeavesThePickupWhereItLies) {
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    // Bonus 3: infrared goggles, a device that needs a free place.
    int placed = 0;
    while (p->AddBonus(3, {}) && placed < 20) ++placed;
    // Filling must end with AddBonus refusing within 20 goggles, or the inventory never became
    // full.
    ASSERT_LT(placed, 20);
    auto goggles = PickupAt(2, 20, 3);
    Frame(p, 5);
    // A refused pickup keeps its entity and does not set pickupThisFrame.
    EXPECT_NE(goggles->CID.E(), nullptr);
    EXPECT_FALSE(p->pickupThisFrame.load());
}

TEST_F(PlayerControlTest, APickupBoxWithoutItsPickupIsReportedAndChangesNothing) {
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Error);
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    auto gone = Actor();
    // The box names an entity that is then forgotten, so the foot meets a pickup box whose pickup
    // cannot be found; an error is logged and the ammo stays.
    zarn::collision::Add(zarn::collision::NewFullSpace(2, 20, 16, 16, class_::LabelPickup, gone->CID));
    zarn::event::ForgetEntity(gone->CID);
    const int slot = AmmoSlot(class_::LabelNormal);
    const int before = p->Ammo(slot);
    Frame(p);
    EXPECT_TRUE(log.Contains("Got nil pickup"));
    EXPECT_EQ(p->Ammo(slot), before);
    EXPECT_FALSE(p->pickupThisFrame.load());
}

TEST_F(PlayerControlTest, WalkingIntoTheExitCompletesTheLevel) {
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    Obstacle(class_::LabelLevelEnd, {});
    Press("D");
    // The exit box at x 40 is out of reach after 10 frames of walking right and is crossed within
    // 40.
    Frame(p, 10);
    EXPECT_FALSE(p->LevelComplete.load());
    Frame(p, 30);
    EXPECT_TRUE(p->LevelComplete.load());
}

}  // namespace
}  // namespace characters
