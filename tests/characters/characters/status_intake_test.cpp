#include "characters/status_intake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "characters/characters_fixture.h"
#include "class/labels.h"
#include "support/scripted_source.h"
#include "zarn/collision/tree.h"

namespace characters::testing {
namespace {

using zarn::testsupport::ScriptedSource;

using StatusIntakeTest = CharactersTest;

// An actor whose status record draws the scripted numbers.
std::shared_ptr<TestActor> Scripted(std::shared_ptr<TestActor> a, std::vector<double> draws) {
    a->GetEffected().Prepare(a->Body(), std::make_shared<ScriptedSource>(std::move(draws)), a->GetVitals());
    return a;
}

void ExpectGradients(const Gradients& got, const Gradients& want, zarn::collision::Label label) {
    EXPECT_NEAR(got.moisture, want.moisture, 1e-12) << label;
    EXPECT_NEAR(got.oil, want.oil, 1e-12) << label;
    EXPECT_NEAR(got.stun, want.stun, 1e-12) << label;
}

// A hit of 10 with factor 1 feeds 0.001; the factor scales it.
TEST_F(StatusIntakeTest, HitEventsOfferTheirAmountTimesTheFactor) {
    struct Case {
        zarn::collision::Label label;
        double factor;
        int amount;
        Gradients after;
    };
    const Case cases[] = {
        {class_::LabelWater, 1, 10, {0.001, 0, 0}},
        {class_::LabelSorvik, 2, 10, {0, -0.002, 0}},
        {class_::LabelSleep, 1, 40, {0, 0, -0.004}},
    };
    for (const Case& c : cases) {
        auto a = Scripted(Actor(), {0});
        a->CID.Bind(effectFactorBindable(c.label, c.factor), "Soaked");
        zarn::event::AwaitApplied();
        a->CID.Trigger("Soaked", c.amount);
        a->CID.Trigger("Soaked", 1.5);  // not an integer: left alone
        zarn::event::AwaitIdle();
        ExpectGradients(a->GetEffected().GetGradients(), c.after, c.label);
    }
}

// A foot on a puddle feeds 0.0065 a frame when taken, and a marker of the
// status rises over the actor; a refused offer shows nothing.
TEST_F(StatusIntakeTest, GroundOffersThePuddleRateAndMarksWhatWasTaken) {
    // Far apart, so that one case's marker cannot pass for the other's.
    struct Case {
        bool taken;
        double x;
    };
    for (const Case c : {Case{true, 40}, Case{false, 400}}) {
        auto a = Scripted(Actor(), {c.taken ? 0.0 : 0.99});
        a->SetPos(c.x, 40);
        a->FootSpace.AddOnHit(class_::LabelWater, effectGroundBindable(class_::LabelWater, 1));
        zarn::collision::Add(zarn::collision::NewLabeledSpace(c.x, 48, 16, 16, class_::LabelWater));
        EXPECT_TRUE(a->RunFootHandlers());
        EXPECT_NEAR(a->GetEffected().GetGradients().moisture, c.taken ? 0.0065 : 0, 1e-12) << c.taken;
        frames.Step();
        const auto drawn = world->Added();
        const bool marker = std::any_of(drawn.begin(), drawn.end(), [&](const auto& r) {
            return std::abs(r->GetX() - (c.x + 8)) <= 8 && std::abs(r->GetY() - 40) <= 8;
        });
        EXPECT_EQ(marker, c.taken);
    }
}

// Every person's foot offers the six statuses with factor 1.
TEST_F(StatusIntakeTest, PeopleTakeEveryStatusFromTheFloor) {
    struct Case {
        zarn::collision::Label label;
        Gradients after;
    };
    const Case cases[] = {
        {class_::LabelWater, {0.0065, 0, 0}}, {class_::LabelFire, {-0.0065, 0, 0}},
        {class_::LabelOil, {0, 0.0065, 0}},   {class_::LabelSorvik, {0, -0.0065, 0}},
        {class_::LabelBind, {0, 0, 0.0065}},  {class_::LabelSleep, {0, 0, -0.0065}},
    };
    for (const Case& c : cases) {
        zarn::collision::Clear();
        auto a = Scripted(Actor(), {0});
        a->SetPos(0, 0);
        zarn::collision::Add(zarn::collision::NewLabeledSpace(0, 8, 16, 16, c.label));
        a->RunFootHandlers();
        ExpectGradients(a->GetEffected().GetGradients(), c.after, c.label);
    }
}

}  // namespace
}  // namespace characters::testing
