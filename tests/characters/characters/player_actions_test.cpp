#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "characters/player.h"
#include "characters/player_control_fixture.h"
#include "class/labels.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/mouse/event.h"

namespace characters {
namespace {

using testing::Incs;

using PlayerActionsTest = testing::PlayerControlTest;

// The HUD hears of every keycard event; the statistic only of a change.
TEST_F(PlayerActionsTest, KeycardEventsUpdateTheHudAndCountOnlyChanges) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const auto items = Global("ItemUpdate");
    const auto switches = Global("KeycardSwitch");
    for (int card : {2, 2, 3}) Raise("PlayerKeycardSet", card);
    EXPECT_EQ(p->Keycard.load(), 3);
    std::vector<int> panels;
    for (const auto& v : items->Values()) panels.push_back(std::any_cast<int>(v));
    EXPECT_EQ(panels, (std::vector<int>{35, 35, 35}));
    EXPECT_EQ(Incs(switches->Values()), (std::vector<std::int64_t>{1, 1}));
}

// C lies down and stands up, relabelling the foot, except over a grate or
// an orb's foot.
TEST_F(PlayerActionsTest, CrouchTogglesExceptOverAGrateOrAnOrbsFoot) {
    struct Case {
        std::string name;
        std::optional<zarn::collision::Label> under;
        bool crawlingBefore;
        bool crawlingAfter;
    };
    const std::vector<Case> cases{
        {"free floor, standing", std::nullopt, false, true},
        {"free floor, lying", std::nullopt, true, false},
        {"grate, lying", class_::LabelCrawlspace, true, true},
        {"orb's foot, standing", class_::LabelOrbFoot, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextScene();
        const auto p = Playing();
        ASSERT_NE(p, nullptr);
        p->crawling.store(c.crawlingBefore);
        if (c.under) zarn::collision::Add(zarn::collision::NewLabeledSpace(60, 70, 16, 16, *c.under));
        const auto crawls = Global("Crawl");
        Raise("KeyUpC");
        EXPECT_EQ(p->crawling.load(), c.crawlingAfter);
        if (c.crawlingAfter != c.crawlingBefore) {
            EXPECT_EQ(p->FootSpace.GetLabel(), c.crawlingAfter ? class_::LabelCrawlFoot : class_::LabelFoot);
            EXPECT_EQ(crawls->Values().size(), 1u);
        } else {
            EXPECT_TRUE(crawls->Values().empty());
        }
    }
}

// The knife shares the firearm's cooldown: it waits for it, then sets it to
// its own delay and shows the stab of the facing, lying or standing.
TEST_F(PlayerActionsTest, TheKnifeWaitsForTheCooldownAndSetsItsOwn) {
    struct Case {
        std::string dir;
        bool crawling;
        int cooldown;
        std::string pose;
    };
    const std::vector<Case> cases{
        {"RT", false, 0, "stabRT"},
        {"UP", true, 0, "crawlstabUP"},
        {"LT", false, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        NextScene();
        const auto p = Playing();
        ASSERT_NE(p, nullptr);
        p->SetDir(c.dir);
        p->crawling.store(c.crawling);
        p->shootCooldown.store(c.cooldown);
        const std::string before = p->Animation()->Get();
        const auto attacks = Global("KnifeAttack");
        Raise("KeyUpE");
        if (c.pose.empty()) {
            EXPECT_EQ(p->shootCooldown.load(), c.cooldown);
            EXPECT_EQ(p->Animation()->Get(), before);
            EXPECT_TRUE(attacks->Values().empty());
            continue;
        }
        EXPECT_EQ(p->shootCooldown.load(), 25);
        EXPECT_EQ(p->Animation()->Get(), c.pose);
        EXPECT_FALSE(p->canMove.load());
        EXPECT_EQ(Incs(attacks->Values()), std::vector<std::int64_t>{1});
    }
}

// A stab reaches what stands just ahead of the player.
TEST_F(PlayerActionsTest, AStabHitsWhatStandsAhead) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const auto target = zarn::event::testing::NewThing();
    zarn::collision::Add(zarn::collision::NewFullSpace(90, 48, 16, 32, class_::LabelGoon, target->id));
    const auto hits = Watch(target->id, "onHit");
    Raise("KeyUpE");
    EXPECT_EQ(hits->Values().size(), 1u);
}

// Only a right click while aiming throws, and each such click counts, a
// grenade left or not.
TEST_F(PlayerActionsTest, GrenadesGoOnlyOnARightClickWhileAiming) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const auto thrown = Global("GrenadeThrown");
    zarn::mouse::Event right;
    right.Button = "RightMouse";
    zarn::mouse::Event left;
    left.Button = "LeftMouse";

    Raise("MousePress", right);
    p->aimMode.store(true);
    Raise("MousePress", left);
    EXPECT_TRUE(thrown->Values().empty());
    Raise("MousePress", right);
    EXPECT_EQ(Incs(thrown->Values()), std::vector<std::int64_t>{1});
    EXPECT_TRUE(p->canMove.load());
}

// The end of an action pose frees the player and turns it where it heads.
TEST_F(PlayerActionsTest, TheEndOfAnActionPoseFreesThePlayer) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    Raise("KeyUpE");
    ASSERT_FALSE(p->canMove.load());
    p->Delta.SetPos(0, -1);
    p->MoveDir.SetPos(0, -1);
    p->CID.Trigger("AnimationEnd");
    zarn::event::AwaitIdle();
    EXPECT_TRUE(p->canMove.load());
    EXPECT_TRUE(p->moving.load());
    EXPECT_EQ(p->Dir(), "UP");
    EXPECT_EQ(p->Animation()->Get(), "walkUP");
}

// A pause holds the player whatever mode it began in and returns to that
// mode: the inventory screen stays open through it.
TEST_F(PlayerActionsTest, APauseReturnsToTheModeItBeganIn) {
    for (const std::string mode : {"Normal", "InventoryOn"}) {
        SCOPED_TRACE(mode);
        NextScene();
        const auto p = Playing();
        ASSERT_NE(p, nullptr);
        p->EnterMode(mode);
        zarn::event::AwaitApplied();
        Raise("Pause", true);
        EXPECT_EQ(p->Mode(), "Pause");
        zarn::event::AwaitApplied();
        Raise("Pause", true);
        EXPECT_EQ(p->Mode(), "Pause");
        zarn::event::AwaitApplied();
        Raise("Pause", false);
        EXPECT_EQ(p->Mode(), mode);
    }
}

// The camera's move carries the body's picture by the player's step.
TEST_F(PlayerActionsTest, TheBodysPictureFollowsTheCamera) {
    const auto p = Playing();
    ASSERT_NE(p, nullptr);
    const double x = p->R->GetX();
    const double y = p->R->GetY();
    p->Delta.SetPos(2, 1);
    Raise("ViewportUpdate", std::vector<double>{0, 0});
    EXPECT_DOUBLE_EQ(p->R->GetX(), x + 2);
    EXPECT_DOUBLE_EQ(p->R->GetY(), y + 1);
    EXPECT_EQ(p->R->GetLayer(), 64 + 32);
}

}  // namespace
}  // namespace characters
