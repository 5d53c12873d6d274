/*
 * Tests a character's collision boxes, its position and picture, and its reactions to events, all
 * through the CharactersTest fixture. Actors come from Actor and move by SetPos, the shift methods
 * or events. Boxes are checked by comparing their String forms with those of fresh unassigned
 * spaces built from the expected numbers. InTree looks for a box among the tree's hits.
 * Event-driven checks wait on AwaitApplied or AwaitIdle first, and the last test races a mover
 * thread against death.
 */
#include "characters/character.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "characters/characters_fixture.h"
#include "characters/on_hit.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/consumer.h"
#include "support/scripted_source.h"
#include "zarn/collision/tree.h"
#include "zarn/physics/force.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;

using CharacterTest = CharactersTest;

// Finds s itself among Hits(s) by equality; the tests take that as the sign that s is in the tree.
bool InTree(const zarn::collision::Space& s) {
    for (const auto& hit : zarn::collision::Hits(s)) {
        if (hit == s) return true;
    }
    return false;
}

// "x,y,w,h" of a box.
std::string BoxOf(const zarn::collision::Space& s) { return s.String(); }

// Builds a detached space only to borrow its String form, so expected boxes are written in the
// same format as real ones.
std::string Box(double x, double y, double w, double h) {
    return zarn::collision::NewUnassignedSpace(x, y, w, h).String();
}

TEST_F(CharacterTest, NewCharacterMakesTheBodyWithItsFootInTheTreeWhereUpdatesKeepIt) {
    auto a = Actor();
    EXPECT_DOUBLE_EQ(a->W, 16);
    EXPECT_DOUBLE_EQ(a->H, 32);
    EXPECT_DOUBLE_EQ(a->Friction, 0.85);
    EXPECT_DOUBLE_EQ(a->Speed.X(), 1);
    EXPECT_DOUBLE_EQ(a->Speed.Y(), 1);
    EXPECT_DOUBLE_EQ(a->GetDelta().Magnitude(), 0);
    EXPECT_DOUBLE_EQ(a->MoveDir.Magnitude(), 0);
    EXPECT_EQ(a->Dir(), "RT");
    EXPECT_EQ(a->State.load(), 0);
    EXPECT_EQ(a->InvulnMs(), 100);
    EXPECT_DOUBLE_EQ(a->GetEnvFriction(), 1);

    EXPECT_EQ(a->FootSpace.GetLabel(), class_::LabelFoot);
    EXPECT_EQ(a->FootSpace.GetCID(), a->CID);
    EXPECT_TRUE(InTree(a->FootSpace));
    EXPECT_FALSE(InTree(a->Space)) << "the kind decides when its body enters the tree";
    const std::string footAtCreation = BoxOf(a->FootSpace);
    const std::string bodyAtCreation = BoxOf(a->Space);
    // This matches the SetPos rule at position (0, 0): the foot sits at (x + 1, y + 2) and is 14
    // by 14.
    EXPECT_EQ(footAtCreation, Box(1, 2, 14, 14));

    // UpdateSpaces is expected to leave both boxes unmoved and to put the body into the tree.
    a->UpdateSpaces();
    EXPECT_EQ(BoxOf(a->FootSpace), footAtCreation);
    EXPECT_EQ(BoxOf(a->Space), bodyAtCreation);
    EXPECT_TRUE(InTree(a->Space));
}

TEST_F(CharacterTest, SetPosPutsTheBodyAroundThePositionAndTheFootUnderIt) {
    auto a = Actor();
    const struct {
        double x, y;
    } positions[] = {{0, 0}, {100, 40}, {-20.5, 7.25}};
    for (const auto& p : positions) {
        a->SetPos(p.x, p.y);
        // The body is 16 by 32 and its top lies 16 above the position, so for (100, 40) it spans y
        // 24 to 56. The foot, 14 by 14 at (101, 42), sits inside the body's lower half.
        EXPECT_EQ(BoxOf(a->Space), Box(p.x, p.y - 16, 16, 32)) << p.x << ", " << p.y;
        EXPECT_EQ(BoxOf(a->FootSpace), Box(p.x + 1, p.y + 2, 14, 14)) << p.x << ", " << p.y;
        EXPECT_DOUBLE_EQ(a->R->GetX(), p.x);
        EXPECT_DOUBLE_EQ(a->R->GetY(), p.y);
    }
}

// The position moves by Delta in every shift; only ShiftDelta moves the
// picture, whose layer then follows the position's whole-pixel y.
TEST_F(CharacterTest, ShiftsMoveThePositionAndOnlyTheFullShiftMovesThePicture) {
    struct Case {
        const char* shift;
        double startY;
        double dx, dy;
        bool pictureMoves;
        int layer;
    };
    // The expected layer is 32 plus y cut toward zero. A y of 8 gives 40 and -17 gives 15. A y of
    // -0.5 gives 0 and so 32, not the 31 that rounding down would give. The -1 in the first case
    // is the layer set before the shift, left unchanged.
    const Case cases[] = {
        {"ShiftDeltaPos", 10, 3, -2, false, -1},
        {"ShiftDelta", 10, 3, -2, true, 40},
        {"ShiftDelta", 0, 0, -0.5, true, 32},
        {"ShiftDelta", -10, 1, -7, true, 15},
    };
    for (const Case& c : cases) {
        auto a = Actor();
        a->SetPos(20, c.startY);
        // -1 marks the layer as untouched; the ShiftDeltaPos case expects it to survive.
        a->R->SetLayer(-1);
        a->Delta.SetPos(c.dx, c.dy);
        if (std::string(c.shift) == "ShiftDelta") {
            a->ShiftDelta();
        } else {
            a->ShiftDeltaPos();
        }
        const double x = 20 + c.dx;
        const double y = c.startY + c.dy;
        EXPECT_DOUBLE_EQ(a->X(), x) << c.shift;
        EXPECT_DOUBLE_EQ(a->Y(), y) << c.shift;
        EXPECT_EQ(BoxOf(a->FootSpace), Box(x + 1, y + 2, 14, 14)) << c.shift;
        EXPECT_DOUBLE_EQ(a->R->GetX(), c.pictureMoves ? x : 20) << c.shift;
        EXPECT_DOUBLE_EQ(a->R->GetY(), c.pictureMoves ? y : c.startY) << c.shift;
        EXPECT_EQ(a->R->GetLayer(), c.layer) << c.shift << " to y " << y;
    }
}

// Walls, grates, other feet and the level end stop the foot; a pickup does
// not, nor does the foot itself.
TEST_F(CharacterTest, FootCheckFindsTheFirstBlockingBoxUnderTheFoot) {
    struct Case {
        zarn::collision::Label label;
        bool blocks;
    };
    const Case cases[] = {
        {class_::LabelSolid, true},     {class_::LabelCrawlspace, true}, {class_::LabelFoot, true},
        {class_::LabelOrbFoot, true},   {class_::LabelCrawlFoot, true},  {class_::LabelLevelEnd, true},
        {class_::LabelPickup, false},   {class_::LabelDoor, false},      {class_::LabelWater, false},
    };
    for (const Case& c : cases) {
        zarn::collision::Clear();
        auto a = Actor();
        a->SetPos(0, 0);
        EXPECT_FALSE(a->FootCheck()) << "alone, the foot finds nothing";
        // The box at (10, 14) overlaps the foot at (1, 2), which reaches to (15, 16). After
        // SetPos(0, -20) the foot spans y -18 to -4 and misses the box.
        const auto box = zarn::collision::NewLabeledSpace(10, 14, 16, 16, c.label);
        zarn::collision::Add(box);
        // A blocking label must return this exact box, not merely some hit.
        EXPECT_EQ(a->FootCheck() == box, c.blocks) << c.label;
        a->SetPos(0, -20);
        EXPECT_FALSE(a->FootCheck()) << c.label << " out of reach";
    }
}

// Oil makes a plain character's ground slippery for the frame; a person's
// foot takes the oiled status there instead.
TEST_F(CharacterTest, OilUnderTheFootLowersFrictionForRobotsAndOilsPeople) {
    auto robot = TestDroid::Make(random);
    auto person = Actor();
    person->GetEffected().Prepare(person->Body(), std::make_shared<zarn::testsupport::ScriptedSource>(
                                                      std::vector<double>{0.0}),
                                  person->GetVitals());
    robot->SetPos(0, 0);
    person->SetPos(100, 0);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(0, 0, 16, 16, class_::LabelOil),
                         zarn::collision::NewLabeledSpace(100, 0, 16, 16, class_::LabelOil));

    EXPECT_TRUE(robot->RunFootHandlers());
    EXPECT_TRUE(person->RunFootHandlers());
    EXPECT_DOUBLE_EQ(robot->GetEnvFriction(), 0.2);
    EXPECT_DOUBLE_EQ(robot->GetEffected().GetGradients().oil, 0);
    EXPECT_DOUBLE_EQ(person->GetEnvFriction(), 1);
    EXPECT_DOUBLE_EQ(person->GetEffected().GetGradients().oil, 0.0065);
}

TEST_F(CharacterTest, PushMovesTheCharacterByForceOverMass) {
    auto a = Actor();
    a->SetMass(4);
    a->CID.Trigger("push", zarn::physics::DefaultForceVector(zarn::physics::NewVector(3, 4), 8));
    // The push is handled on the bus, so the delta is read only after AwaitIdle.
    zarn::event::AwaitIdle();
    // Force 8 x 5 over mass 4 along (0.6, 0.8).
    EXPECT_DOUBLE_EQ(a->GetDelta().X(), 6);
    EXPECT_DOUBLE_EQ(a->GetDelta().Y(), 8);
}

// The effects find the actor's status record behind its identifier, with
// the body's position.
TEST_F(CharacterTest, TheEffectsStatusContractReachesTheRecordAndThePosition) {
    auto a = Actor();
    a->SetPos(48, 31);
    const auto consumer = a->CID.E<effects::EffectConsumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_DOUBLE_EQ(consumer->GetX(), 48);
    EXPECT_DOUBLE_EQ(consumer->GetY(), 31);
    EXPECT_FALSE(consumer->ConsumeStatus(class_::LabelNormal, 100));
}

// A dead actor's boxes, once its death took them out, never come back,
// whatever moves it afterwards.
TEST_F(CharacterTest, BoxesRemovedAtDeathStayOutOfTheTree) {
    // Health 1 lets a single hit of 5 kill, so Deaths reaches 1 at once.
    auto a = Actor(1);
    a->SetPos(10, 10);
    ASSERT_TRUE(InTree(a->Space));
    a->CID.Bind(onHitHealthy, "onHit");
    // AwaitApplied puts the binding in place before the trigger; without it, the hit could arrive
    // with no handler bound.
    zarn::event::AwaitApplied();
    a->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 5});
    zarn::event::AwaitIdle();
    ASSERT_EQ(a->Deaths(), 1);
    // After death, each way of moving is tried in turn: SetPos, then ShiftDelta, then
    // UpdateSpaces.
    a->SetPos(30, 30);
    a->Delta.SetPos(1, 1);
    a->ShiftDelta();
    a->UpdateSpaces();
    EXPECT_FALSE(InTree(a->Space));
    EXPECT_FALSE(InTree(a->FootSpace));
}

// The same while another task keeps moving the actor as it dies.
TEST_F(CharacterTest, BoxesStayOutWhenTheActorDiesWhileMoving) {
    // Twenty rounds give the mover's ShiftX calls many chances to fall at different points of Die.
    for (int round = 0; round < 20; ++round) {
        zarn::collision::Clear();
        auto a = Actor(1);
        a->SetPos(10, 10);
        std::atomic<bool> stop{false};
        std::thread mover([&] {
            while (!stop.load()) a->ShiftX(0.5);
        });
        // Die runs while the mover still shifts, and stop is set only afterwards, so shifts
        // overlap the death.
        EXPECT_TRUE(a->Hurt(3));
        a->Die();
        stop.store(true);
        // Joining first ensures no shift lands after the checks.
        mover.join();
        EXPECT_FALSE(InTree(a->Space)) << "round " << round;
        EXPECT_FALSE(InTree(a->FootSpace)) << "round " << round;
    }
}

}  // namespace
}  // namespace characters::testing
