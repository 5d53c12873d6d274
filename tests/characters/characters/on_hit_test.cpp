#include "characters/on_hit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "characters/characters_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;

using OnHitTest = CharactersTest;

// A person in armour: half of every hit gets through.
class Armoured : public TestActor {
public:
    int ApplyResistance(const class_::HitPayload& hit) override { return hit[1] / 2; }
};

std::shared_ptr<Armoured> MakeArmoured(zarn::rng::Source& random, int health) {
    auto a = std::make_shared<Armoured>();
    NewCharacter(*a, a->Init());
    EXPECT_TRUE(NewHuman(*a, {{"stand", zarn::testsupport::ActorPicture()}}, "stand", *a, random));
    a->SetHealth(health);
    a->CID.Bind(onHitHealthy, "onHit");
    zarn::event::AwaitApplied();
    return a;
}

// "onHit" damages by what the kind's resistance lets through, and the hit
// that finds the actor dying runs its death.
TEST_F(OnHitTest, HitsDamageThroughTheResistanceAndTheKillingHitRunsDeath) {
    const auto kills = CountKills();
    auto a = MakeArmoured(random, 10);
    a->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 9});
    zarn::event::AwaitIdle();
    EXPECT_EQ(a->Health(), 6);
    EXPECT_EQ(a->Deaths(), 0);

    clock.Advance(100ms);
    a->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 12});
    zarn::event::AwaitIdle();
    EXPECT_EQ(a->Health(), 0);
    EXPECT_EQ(a->Deaths(), 1);

    clock.Advance(100ms);
    a->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 12});
    a->CID.Trigger("onHit", std::string("not a hit"));
    zarn::event::AwaitIdle();
    EXPECT_EQ(a->Health(), 0);
    EXPECT_EQ(a->Deaths(), 1);
    EXPECT_EQ(kills->Values().size(), 1u);
}

// Sixteen tasks hit one actor at health 10 at the same moment: one hit
// lands, the actor dies once and one kill is counted; once the
// invulnerability is over, hits on the dead change nothing.
TEST_F(OnHitTest, SixteenHitsAtOnceKillOnce) {
    constexpr int kTasks = 16;
    constexpr int kRounds = 20;
    const auto kills = CountKills();
    for (int round = 0; round < kRounds; ++round) {
        auto a = Actor(10);
        const zarn::event::CID id = a->CID;
        id.Bind(onHitHealthy, "onHit");
        zarn::event::AwaitApplied();
        std::latch ready(kTasks);
        std::vector<std::thread> tasks;
        for (int t = 0; t < kTasks; ++t) {
            tasks.emplace_back([&] {
                ready.arrive_and_wait();
                onHitHealthy(id, class_::HitPayload{class_::LabelNormal, 10});
            });
        }
        for (auto& t : tasks) t.join();
        EXPECT_EQ(a->Health(), 0) << "round " << round;
        EXPECT_EQ(a->Deaths(), 1) << "round " << round;

        clock.Advance(100ms);
        for (int t = 0; t < kTasks; ++t) id.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 10});
        zarn::event::AwaitIdle();
        EXPECT_EQ(a->Health(), 0) << "round " << round;
        EXPECT_EQ(a->Deaths(), 1) << "round " << round;
    }
    zarn::event::AwaitIdle();
    EXPECT_EQ(kills->Values().size(), static_cast<std::size_t>(kRounds));
}

}  // namespace
}  // namespace characters::testing
