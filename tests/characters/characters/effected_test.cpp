/*
 * Tests the Effected status record: offers through ConsumeStatus draw one number from the record's
 * source and, when taken, move a gradient, while Step decides statuses with hysteresis, applies
 * reactions, decay by 0.999 and a ceiling of 1, and reports changes and damage. The Prepare helper
 * attaches a scripted source, and Start brings a stun status on with one Step before the test's
 * gradients are set. Prepare is called after Start, so the source's count covers only the offers
 * under test. A record whose vitals show a dead actor no longer changes.
 */
#include "characters/effected.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "characters/characters_fixture.h"
#include "class/labels.h"
#include "support/scripted_source.h"

namespace characters::testing {
namespace {

using zarn::testsupport::ScriptedSource;

using EffectedTest = CharactersTest;

// The water cases put the water chance at 0.4 for moisture plus oil of 0, 0.8 at -8/7 and none at
// 8/7.
constexpr double kEighthsOverSevenths = 8.0 / 7.0;

// A record drawing the scripted uniforms, on the given health.
std::shared_ptr<ScriptedSource> Prepare(Effected& e, std::vector<double> uniforms,
                                        const std::shared_ptr<const Vitals>& life = nullptr) {
    // The caller keeps a share of the source so it can read drawn() after the record has used it.
    auto source = std::make_shared<ScriptedSource>(std::move(uniforms));
    e.Prepare(nullptr, source, life);
    return source;
}

// Brings the stun statuses on first: the record steps once over a stun of
// +0.6 or -0.6, then takes the given gradients.
void Start(Effected& e, std::optional<Status> stun, Gradients g) {
    if (stun) {
        // A stun of 0.6 decays to 0.5994 in the step, which is still past the start threshold, so
        // the status comes on.
        e.SetGradients({0, 0, *stun == Status::Stunned ? 0.6 : -0.6});
        e.Step();
        ASSERT_TRUE(e.Has(*stun));
    }
    // The offer's chance is then computed from these gradients, not from the 0.6 used to raise the
    // status.
    e.SetGradients(g);
}

// Each offer is taken when the one number drawn is below its chance. With
// factor 10 a taken offer moves its gradient by 0.001.
TEST_F(EffectedTest, IntakeIsTakenWhenTheDrawIsBelowItsChance) {
    // The already field names a status raised by Start first, draw is the single scripted number,
    // and taken and after are the expected outcome.
    struct Case {
        const char* name;
        zarn::collision::Label label;
        std::optional<Status> already;
        Gradients before;
        double draw;
        bool taken;
        Gradients after;
    };
    const double m87 = kEighthsOverSevenths;
    // A draw equal to the chance is refused, so the chance is a strict bound. Water raises
    // moisture, fire lowers it, oil raises oil, sorvik lowers it, bind raises stun and sleep
    // lowers it. For example, water at moisture -0.5 with oil -8/7+0.5 sums to -8/7, so its chance
    // is 0.8: a draw of 0.7999 is taken and moisture goes to -0.499.
    const Case cases[] = {
        {"water at 0: 0.4", class_::LabelWater, {}, {0, 0, 0}, 0.3999, true, {0.001, 0, 0}},
        {"water at 0: 0.4", class_::LabelWater, {}, {0, 0, 0}, 0.4, false, {0, 0, 0}},
        {"water at m+o=8/7: never", class_::LabelWater, {}, {m87, 0, 0}, 0, false, {m87, 0, 0}},
        {"water at m+o=-8/7: 0.8", class_::LabelWater, {}, {-0.5, -m87 + 0.5, 0}, 0.7999, true,
         {-0.499, -m87 + 0.5, 0}},
        {"fire at m+o=8/7: 0.8", class_::LabelFire, {}, {m87, 0, 0}, 0.7999, true, {m87 - 0.001, 0, 0}},
        {"fire at m+o=8/7: 0.8", class_::LabelFire, {}, {m87, 0, 0}, 0.8, false, {m87, 0, 0}},
        {"fire at m+o=-8/7: never", class_::LabelFire, {}, {-m87, 0, 0}, 0, false, {-m87, 0, 0}},
        {"oil at m-o=0: 0.4", class_::LabelOil, {}, {0.3, 0.3, 0}, 0.3999, true, {0.3, 0.301, 0}},
        {"oil at m-o=8/7: never", class_::LabelOil, {}, {m87, 0, 0}, 0, false, {m87, 0, 0}},
        {"sorvik at o-m=-8/7: 0.8", class_::LabelSorvik, {}, {0, -m87, 0}, 0.7999, true, {0, -m87 - 0.001, 0}},
        {"sorvik at o-m=8/7: never", class_::LabelSorvik, {}, {0, m87, 0}, 0, false, {0, m87, 0}},
        {"bind: 0.05", class_::LabelBind, {}, {0, 0, 0}, 0.0499, true, {0, 0, 0.001}},
        {"bind: 0.05", class_::LabelBind, {}, {0, 0, 0}, 0.05, false, {0, 0, 0}},
        {"bind while asleep", class_::LabelBind, Status::Slept, {0, 0, -0.5}, 0, true, {0, 0, -0.499}},
        {"sleep: 0.05", class_::LabelSleep, {}, {0, 0, 0.2}, 0.0499, true, {0, 0, 0.199}},
        {"sleep while stunned", class_::LabelSleep, Status::Stunned, {0, 0, 0.5}, 0.0499, true, {0, 0, 0.499}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh record, so no gradient or status carries over between cases.
        Effected e;
        Start(e, c.already, c.before);
        const auto source = Prepare(e, {c.draw});
        // Factor 10 moves a gradient by 0.001, and the many-tasks test's factor 1 by 0.0001, which
        // fits 0.0001 per unit of factor.
        EXPECT_EQ(e.ConsumeStatus(c.label, 10), c.taken) << c.name << " drawing " << c.draw;
        // Exactly one draw is made even when the offer is refused, including the zero-chance
        // cases, which draw 0 and still fail.
        EXPECT_EQ(source->drawn(), 1u) << c.name;
        const Gradients g = e.GetGradients();
        EXPECT_DOUBLE_EQ(g.moisture, c.after.moisture) << c.name;
        EXPECT_DOUBLE_EQ(g.oil, c.after.oil) << c.name;
        EXPECT_DOUBLE_EQ(g.stun, c.after.stun) << c.name;
    }
}

// Offers that cannot be taken are refused without a draw: bind on the
// stunned, sleep on the sleeping, labels that name no status, and every
// offer once the actor is dead.
TEST_F(EffectedTest, OffersThatCannotBeTakenDrawNothing) {
    struct Case {
        const char* name;
        zarn::collision::Label label;
        std::optional<Status> already;
        bool dead;
    };
    const Case cases[] = {
        {"bind on the stunned", class_::LabelBind, Status::Stunned, false},
        {"sleep on the sleeping", class_::LabelSleep, Status::Slept, false},
        {"normal rounds", class_::LabelNormal, {}, false},
        {"smoke", class_::LabelSmoke, {}, false},
        {"water on the dead", class_::LabelWater, {}, true},
        {"fire on the dead", class_::LabelFire, {}, true},
    };
    for (const Case& c : cases) {
        Healthy body;
        // A dead case starts at health 0 and then passes Hurt(0). The record learns of the death
        // only through the vitals handed to Prepare.
        body.SetHealth(c.dead ? 0 : 10);
        if (c.dead) {
            ASSERT_TRUE(body.Hurt(0));
        }
        Effected e;
        // The stun is 0.5 for a stunned actor, -0.5 for a sleeping one and 0 with no status, so
        // each status matches its gradient.
        Start(e, c.already, {0, 0, c.already == Status::Stunned ? 0.5 : c.already ? -0.5 : 0});
        const auto source = Prepare(e, {0}, body.GetVitals());
        const Gradients before = e.GetGradients();
        // Factor 1000 would move a gradient by 0.1 if it were wrongly taken, so any acceptance
        // would show plainly.
        EXPECT_FALSE(e.ConsumeStatus(c.label, 1000)) << c.name;
        // Unlike the zero-chance offers above, these are refused before any number is drawn.
        EXPECT_EQ(source->drawn(), 0u) << c.name;
        EXPECT_EQ(e.GetGradients(), before) << c.name;
    }
}

// Each status switches on past its start threshold and off inside its stop
// threshold, deciding after the frame's decay; in between it stays.
TEST_F(EffectedTest, StatusesSwitchWithHysteresisAfterTheDecay) {
    struct Case {
        const char* name;
        std::optional<Gradients> earlier;
        Gradients now;
        std::vector<StatusChange> changes;
        std::vector<Status> on;
    };
    // Decay comes first: 0.56 becomes 0.55944 and wets, while 0.5 becomes 0.4995 and does not.
    // Once wet, 0.45 (0.44955) keeps the status and 0.4 (0.3996) drops it. The stun thresholds sit
    // in the same way between 0.35 and 0.29.
    const Case cases[] = {
        {"moisture 0.5 on the dry", {}, {0.5, 0, 0}, {}, {}},
        {"moisture 0.56 wets", {}, {0.56, 0, 0}, {{Status::Wet, true}}, {Status::Wet}},
        {"wet stays at 0.45", Gradients{0.6, 0, 0}, {0.45, 0, 0}, {}, {Status::Wet}},
        {"wet dries at 0.4", Gradients{0.6, 0, 0}, {0.4, 0, 0}, {{Status::Wet, false}}, {}},
        {"moisture -0.56 burns", {}, {-0.56, 0, 0}, {{Status::OnFire, true}}, {Status::OnFire}},
        {"burning stops at -0.4", Gradients{-0.6, 0, 0}, {-0.4, 0, 0}, {{Status::OnFire, false}}, {}},
        {"oil 0.6 oils", {}, {0, 0.6, 0}, {{Status::Oiled, true}}, {Status::Oiled}},
        {"oil -0.6 sorviks", {}, {0, -0.6, 0}, {{Status::Sorviked, true}}, {Status::Sorviked}},
        {"stun 0.6 stuns", {}, {0, 0, 0.6}, {{Status::Stunned, true}}, {Status::Stunned}},
        {"stunned stays at 0.35", Gradients{0, 0, 0.6}, {0, 0, 0.35}, {}, {Status::Stunned}},
        {"stunned wakes at 0.29", Gradients{0, 0, 0.6}, {0, 0, 0.29}, {{Status::Stunned, false}}, {}},
        {"stun -0.6 sleeps", {}, {0, 0, -0.6}, {{Status::Slept, true}}, {Status::Slept}},
        {"asleep stays at -0.35", Gradients{0, 0, -0.6}, {0, 0, -0.35}, {}, {Status::Slept}},
        {"wet and oiled at once", {}, {0.6, 0.6, 0}, {{Status::Wet, true}, {Status::Oiled, true}},
         {Status::Wet, Status::Oiled}},
        {"wet turns to burning in one frame", Gradients{0.6, 0, 0}, {-0.6, 0, 0},
         {{Status::Wet, false}, {Status::OnFire, true}}, {Status::OnFire}},
    };
    for (const Case& c : cases) {
        Effected e;
        // The earlier step turns the status on, so the step under test shows whether it holds or
        // stops.
        if (c.earlier) {
            e.SetGradients(*c.earlier);
            e.Step();
        }
        e.SetGradients(c.now);
        // Changes come in a fixed order: Wet's end comes before OnFire's start, and Wet before
        // Oiled.
        EXPECT_EQ(e.Step().changes, c.changes) << c.name;
        // Every status is checked, so an extra status left on also fails the case.
        for (const Status s : AllStatuses) {
            const bool expected = std::find(c.on.begin(), c.on.end(), s) != c.on.end();
            EXPECT_EQ(e.Has(s), expected) << c.name << ", status " << static_cast<int>(s);
        }
    }
}

// Burning oil feeds the fire, water dilutes the chemical, and a burning or
// sorviked sleeper wakes sooner; then every gradient decays by 0.999 and
// none stays above 1.
TEST_F(EffectedTest, ReactionsThenDecayThenTheCeiling) {
    struct Case {
        const char* name;
        Gradients start;
        Gradients now;
        Gradients after;
    };
    // Reactions come before decay. Burning with oil scales moisture by 1.1 and oil by 0.9 (-0.6 to
    // -0.66, 0.6 to 0.54), wet with sorvik mirrors this, and a burning or sorviked sleeper's stun
    // goes from -0.6 to -0.48. The ceiling applies after decay: 1.002 becomes 1.000998, which is
    // cut to 1, while 1.0005 becomes 0.9995 and is kept.
    const Case cases[] = {
        {"plain decay", {}, {0.3, -0.2, 0.1}, {0.2997, -0.1998, 0.0999}},
        {"just above 1 is cut to 1", {}, {1.002, 1.5, 1.0005}, {1, 1, 1.0005 * 0.999}},
        {"no floor", {}, {-3, -3, -3}, {-2.997, -2.997, -2.997}},
        {"oiled and burning", {-0.6, 0.6, 0}, {-0.6, 0.6, 0}, {-0.66 * 0.999, 0.54 * 0.999, 0}},
        {"wet and sorviked", {0.6, -0.6, 0}, {0.6, -0.6, 0}, {0.54 * 0.999, -0.66 * 0.999, 0}},
        {"burning sleeper", {-0.6, 0, -0.6}, {-0.6, 0, -0.6}, {-0.6 * 0.999, 0, -0.48 * 0.999}},
        {"sorviked sleeper", {0, -0.6, -0.6}, {0, -0.6, -0.6}, {0, -0.6 * 0.999, -0.48 * 0.999}},
        {"wet sleeper", {0.6, 0, -0.6}, {0.6, 0, -0.6}, {0.6 * 0.999, 0, -0.6 * 0.999}},
    };
    for (const Case& c : cases) {
        Effected e;
        e.SetGradients(c.start);
        // This first step raises the statuses that the second step's reactions depend on.
        e.Step();
        e.SetGradients(c.now);
        const Gradients g = e.Step().gradients;
        EXPECT_NEAR(g.moisture, c.after.moisture, 1e-12) << c.name;
        EXPECT_NEAR(g.oil, c.after.oil, 1e-12) << c.name;
        EXPECT_NEAR(g.stun, c.after.stun, 1e-12) << c.name;
        // The step's reported gradients are the ones stored in the record.
        EXPECT_EQ(e.GetGradients(), g) << c.name;
    }
}

// Burning deals the integer part of -2 x moisture, the sorvik chemical that
// of -4 x oil and comes first; both are dealt at 0 too.
TEST_F(EffectedTest, BurningAndTheChemicalDealDamageByTheirGradient) {
    struct Case {
        const char* name;
        Gradients start;
        Gradients now;
        std::optional<int> damage;
    };
    // Damage uses the decayed gradient. Sorviked at -0.5 decays to -0.4995, and 4 x 0.4995 = 1.998
    // gives 1. At -1 it gives 3.996, so 3. Burning at -0.45 stays on, since it is inside the stop
    // threshold, and deals 0; damage is nullopt only with neither status. With both statuses the
    // expected 3 is the chemical's figure, not burning's 2.
    const Case cases[] = {
        {"dry", {}, {0, 0, 0}, std::nullopt},
        {"burning at -0.45", {-0.6, 0, 0}, {-0.45, 0, 0}, 0},
        {"burning at -0.6", {-0.6, 0, 0}, {-0.6, 0, 0}, 1},
        {"burning at -1.2", {-0.6, 0, 0}, {-1.2, 0, 0}, 2},
        {"sorviked at -0.5", {0, -0.6, 0}, {0, -0.5, 0}, 1},
        {"sorviked at -1", {0, -0.6, 0}, {0, -1.0, 0}, 3},
        {"sorviked and burning", {-0.6, -0.6, 0}, {-1.2, -1.0, 0}, 3},
    };
    for (const Case& c : cases) {
        Effected e;
        e.SetGradients(c.start);
        e.Step();
        e.SetGradients(c.now);
        EXPECT_EQ(e.Step().damage, c.damage) << c.name;
    }
}

// The first step runs while health is 0 but before Hurt, so Wet and Sorviked come on and one decay
// applies.
TEST_F(EffectedTest, ADeadActorsRecordStandsStill) {
    Healthy body;
    body.SetHealth(0);
    Effected e;
    e.Prepare(nullptr, nullptr, body.GetVitals());
    e.SetGradients({0.6, -0.6, 0.2});
    e.Step();
    ASSERT_TRUE(body.Hurt(0));
    // After the death, setting, scaling and stepping all leave the gradients as the first step
    // left them.
    e.SetGradients({-0.9, 0, 0});
    e.ScaleGradients(0.5, 0.5, 0.5);
    const FrameStep step = e.Step();
    EXPECT_TRUE(step.changes.empty());
    EXPECT_FALSE(step.damage);
    // Only the first step's single factor of 0.999 shows in the result.
    EXPECT_EQ(e.GetGradients(), (Gradients{0.6 * 0.999, -0.6 * 0.999, 0.2 * 0.999}));
    EXPECT_TRUE(e.Wet());
    EXPECT_TRUE(e.Sorviked());
}

TEST_F(EffectedTest, ScaleGradientsMultipliesEachInOneStep) {
    Effected e;
    e.SetGradients({0.5, -0.4, 0.8});
    // Each factor scales only its own gradient; a factor of 1 leaves oil as it was.
    e.ScaleGradients(0.999, 1, 0.7);
    const Gradients g = e.GetGradients();
    EXPECT_DOUBLE_EQ(g.moisture, 0.5 * 0.999);
    EXPECT_DOUBLE_EQ(g.oil, -0.4);
    EXPECT_DOUBLE_EQ(g.stun, 0.8 * 0.7);
}

// Two actors with equal sources that take the same offers in the same
// order end alike, whatever else draws meanwhile.
TEST_F(EffectedTest, SameOffersInTheSameOrderGiveTheSameRecord) {
    // Both generators use the same seed, so the two derived sources give equal sequences.
    zarn::rng::Generator first(77);
    zarn::rng::Generator second(77);
    Effected a;
    Effected b;
    a.Prepare(nullptr, zarn::rng::Derive(first), nullptr);
    // A draw made outside both records between the two Prepare calls must not change what b's
    // source yields.
    zarn::rng::Float64();
    b.Prepare(nullptr, zarn::rng::Derive(second), nullptr);
    std::vector<bool> takenA;
    std::vector<bool> takenB;
    const zarn::collision::Label offers[] = {class_::LabelFire, class_::LabelWater, class_::LabelOil,
                                             class_::LabelSorvik, class_::LabelBind, class_::LabelSleep};
    // This runs 600 offers cycling through six labels at factor 65, about 0.0065 per take, with
    // both records stepped every tenth offer.
    for (int i = 0; i < 600; ++i) {
        const auto label = offers[i % 6];
        takenA.push_back(a.ConsumeStatus(label, 65));
        zarn::rng::Float64();
        takenB.push_back(b.ConsumeStatus(label, 65));
        if (i % 10 == 0) {
            a.Step();
            b.Step();
        }
    }
    EXPECT_EQ(takenA, takenB);
    EXPECT_EQ(a.GetGradients(), b.GetGradients());
    // Both outcomes must occur, so the equality above is not met by trivially all-true or
    // all-false runs.
    EXPECT_NE(std::count(takenA.begin(), takenA.end(), true), 0);
    EXPECT_NE(std::count(takenA.begin(), takenA.end(), false), 0);
}

// Offers from many tasks while frames step: each is decided once and none
// is lost.
TEST_F(EffectedTest, OffersFromManyTasksAreAllCounted) {
    constexpr int kTasks = 8;
    constexpr int kOffers = 200;
    constexpr int kSteps = 50;
    Effected e;
    // The draws of 0 are expected to take every offer; the final count checks this.
    e.Prepare(nullptr, std::make_shared<ScriptedSource>(std::vector<double>{0}), nullptr);
    std::atomic<int> taken{0};
    std::vector<std::thread> tasks;
    for (int t = 0; t < kTasks; ++t) {
        tasks.emplace_back([&e, &taken, t] {
            for (int i = 0; i < kOffers; ++i) {
                // Odd tasks offer water and even tasks offer bind, so moisture and stun each get 4
                // x 200 offers at 0.0001.
                if (e.ConsumeStatus(t % 2 ? class_::LabelWater : class_::LabelBind, 1)) taken.fetch_add(1);
            }
        });
    }
    std::thread steps([&e] {
        for (int i = 0; i < kSteps; ++i) e.Step();
    });
    for (auto& t : tasks) t.join();
    steps.join();
    // No offer is lost or counted twice while Step runs on another thread.
    EXPECT_EQ(taken.load(), kTasks * kOffers);
    // Each gradient got half the offers, 0.0001 each, and lost at most what
    // the steps' decay takes.
    const double fed = kTasks / 2 * kOffers * 0.0001;
    const double decayed = fed * (1 - std::pow(0.999, kSteps));
    const Gradients g = e.GetGradients();
    EXPECT_LE(g.moisture, fed + 1e-12);
    EXPECT_GE(g.moisture, fed - decayed - 1e-12);
    EXPECT_LE(g.stun, fed + 1e-12);
    EXPECT_GE(g.stun, fed - decayed - 1e-12);
}

}  // namespace
}  // namespace characters::testing
