#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "characters/effected.h"
#include "characters/status_intake.h"
#include "class/labels.h"
#include "characters/robot_fixture.h"
#include "zarn/event/bus.h"

namespace characters::testing {
namespace {

using RobotStatusesTest = RobotTest;

// A chemical hit of 1000 on a record whose gradients make the offer certain
// moves the gradient by factor x 1000 / 10000.
TEST_F(RobotStatusesTest, ChemicalHitsAreTakenAtTheRobotsFactors) {
    struct Case {
        const char* event;
        Gradients before;
        double Gradients::*moved;
        double change;  // per unit of factor
    };
    const Case cases[] = {
        {"WaterHit", {-1, -1, 0}, &Gradients::moisture, 0.1},
        {"OilHit", {-1, 1, 0}, &Gradients::oil, 0.1},
        {"FireHit", {1, 1, 0}, &Gradients::moisture, -0.1},
        {"SorvikHit", {1, -1, 0}, &Gradients::oil, -0.1},
    };
    // Both robots: water, oil and fire at a quarter, the sorvik chemical in full.
    const double factor[] = {0.25, 0.25, 0.25, 1};
    auto orb = MakeOrb(0, 0, StateIdle);
    auto can = MakeTrashcan(100, 0);
    ASSERT_TRUE(orb && can);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (Effected* record : {&orb->GetEffected(), &can->GetEffected()}) {
            record->SetGradients(c.before);
        }
        orb->CID.Trigger(c.event, 1000);
        can->CID.Trigger(c.event, 1000);
        zarn::event::AwaitIdle();
        for (Effected* record : {&orb->GetEffected(), &can->GetEffected()}) {
            EXPECT_NEAR(record->GetGradients().*c.moved, c.before.*c.moved + factor[i] * c.change, 1e-12)
                << c.event;
        }
    }
}

// Floating over a puddle: the trash can is stained by water (at a quarter
// of the puddle rate) and by the sorvik chemical (in full), and by nothing
// else; the orb floats over all of them untouched.
TEST_F(RobotStatusesTest, PuddlesStainTheTrashcanWithWaterAndSorvikOnly) {
    struct Case {
        class_::Label puddle;
        Gradients before;
        double Gradients::*moved;
        double trashcanChange;
    };
    const Case cases[] = {
        {class_::LabelWater, {-1, -1, 0}, &Gradients::moisture, 0.25 * tileEffectRate / 10000},
        {class_::LabelSorvik, {1, -1, 0}, &Gradients::oil, -tileEffectRate / 10000},
        {class_::LabelFire, {1, 1, 0}, &Gradients::moisture, 0},
        {class_::LabelOil, {-1, 1, 0}, &Gradients::oil, 0},
        {class_::LabelBind, {0, 0, 0}, &Gradients::stun, 0},
    };
    for (const Case& c : cases) {
        auto orb = MakeOrb(0, 0, StateIdle);
        auto can = MakeTrashcan(100, 0);
        ASSERT_TRUE(orb && can);
        Box(0, 4, c.puddle);
        Box(100, 4, c.puddle);
        orb->GetEffected().SetGradients(c.before);
        can->GetEffected().SetGradients(c.before);
        orb->RunFootHandlers();
        can->RunFootHandlers();
        EXPECT_DOUBLE_EQ(orb->GetEffected().GetGradients().*c.moved, c.before.*c.moved) << c.puddle;
        EXPECT_NEAR(can->GetEffected().GetGradients().*c.moved, c.before.*c.moved + c.trashcanChange, 1e-12)
            << c.puddle;
        NextCase();
    }
}

// The EMP offers the trash can a stun; the orb has no ear for it.
TEST_F(RobotStatusesTest, OnlyTheTrashcanTakesTheEMP) {
    auto orb = MakeOrb(0, 0, StateIdle);
    auto can = MakeTrashcan(100, 0);
    ASSERT_TRUE(orb && can);
    // One in twenty offers is taken: two hundred leave none untaken only
    // once in about thirty thousand seeds, and the seed is fixed.
    for (int i = 0; i < 200; ++i) {
        orb->CID.Trigger("EMPHit", 100);
        can->CID.Trigger("EMPHit", 100);
    }
    zarn::event::AwaitIdle();
    EXPECT_DOUBLE_EQ(orb->GetEffected().GetGradients().stun, 0);
    EXPECT_GT(can->GetEffected().GetGradients().stun, 0);
}

// The orb does not sleep: a sleep round neither hurts it nor stuns it.
TEST_F(RobotStatusesTest, SleepRoundsDoNothingToEither) {
    auto orb = MakeOrb(0, 0, StateIdle);
    auto can = MakeTrashcan(100, 0);
    ASSERT_TRUE(orb && can);
    orb->CID.Trigger("onHit", class_::HitPayload{class_::LabelSleep, 500});
    can->CID.Trigger("onHit", class_::HitPayload{class_::LabelSleep, 500});
    zarn::event::AwaitIdle();
    EXPECT_EQ(orb->Health(), 60);
    EXPECT_EQ(can->Health(), 200);
    EXPECT_DOUBLE_EQ(orb->GetEffected().GetGradients().stun, 0);
    EXPECT_DOUBLE_EQ(can->GetEffected().GetGradients().stun, 0);
}

}  // namespace
}  // namespace characters::testing
