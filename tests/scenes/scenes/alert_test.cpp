#include "scenes/alert.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scenes/rules_fixture.h"
#include "zarn/event/event.h"

namespace scenes::testing {
namespace {

class AlertTest : public RulesTest {
protected:
    std::shared_ptr<Alert> StartAlert() {
        auto alert = Alert::Start([this](const std::string& song) { songs->Play(song); });
        zarn::event::AwaitApplied();
        return alert;
    }
    static void Raise(const std::string& name) {
        zarn::event::Trigger(name);
        zarn::event::AwaitIdle();
    }

    // The counter texts on the HUD now, as they read.
    std::vector<std::string> Counters() const {
        std::vector<std::string> out;
        for (const auto& r : hudHeap->Drawn()) {
            if (auto t = std::dynamic_pointer_cast<zarn::render::Text>(r)) out.push_back(t->Current());
        }
        return out;
    }

    std::shared_ptr<Songs> songs = std::make_shared<Songs>();
};

// Every "Alert" runs on a dispatch task of its own; a burst of them must
// start one alert however they interleave.
TEST_F(AlertTest, AlertsInOneFrameStartOneAlert) {
    for (int round = 0; round < 20; ++round) {
        NextScene();
        FreshHud();
        songs = std::make_shared<Songs>();
        auto triggered = Global("AlertTriggered");
        auto alert = StartAlert();
        for (int i = 0; i < 2 + round % 3; ++i) zarn::event::Trigger("Alert", class_::AlertPayload{10.0 * i, 0});
        zarn::event::AwaitIdle();
        frames.Step(1);
        EXPECT_EQ(triggered->Values().size(), 1u) << "round " << round;
        EXPECT_EQ(songs->Played(), std::vector<std::string>{AlertSong}) << "round " << round;
        EXPECT_EQ(alert->Now(), Alert::Phase::Alerted);
        EXPECT_EQ(alert->AlertCountdown()->load(), 498);
        EXPECT_EQ(Counters(), std::vector<std::string>{"498"}) << "round " << round;
    }
}

// Alert, caution and all-clear on frames: "Caution" in the alert's 500th
// frame, "AlertOff" in the caution's 1000th, and the enemies follow.
TEST_F(AlertTest, AlertTurnsCautiousThenStandsDown) {
    auto enemy = Enemy(64, 64, {{2, 2}, {6, 2}}, characters::StatePatrol);
    auto cautions = Global("Caution");
    auto offs = Global("AlertOff");
    auto alert = StartAlert();
    Raise("Alert");
    EXPECT_EQ(alert->AlertCountdown()->load(), 499);

    frames.Step(499);
    EXPECT_EQ(alert->AlertCountdown()->load(), 0);
    EXPECT_TRUE(cautions->Values().empty());
    frames.Step(1);
    EXPECT_EQ(cautions->Values().size(), 1u);
    EXPECT_EQ(alert->Now(), Alert::Phase::Cautious);
    EXPECT_EQ(alert->CautionCountdown()->load(), 999);
    EXPECT_EQ(enemy->cautions.load(), 1);
    EXPECT_EQ(Counters(), std::vector<std::string>{"999"});

    frames.Step(999);
    EXPECT_TRUE(offs->Values().empty());
    frames.Step(1);
    EXPECT_EQ(offs->Values().size(), 1u);
    EXPECT_EQ(alert->Now(), Alert::Phase::Calm);
    EXPECT_EQ(alert->AlertCountdown()->load(), -10);
    EXPECT_EQ(enemy->normals.load(), 1);
    EXPECT_TRUE(Counters().empty());
    EXPECT_EQ(songs->Played(), (std::vector<std::string>{AlertSong, LevelSong}));
}

TEST_F(AlertTest, AlertDuringAlertWindsTheCounterBack) {
    auto cautions = Global("Caution");
    auto alert = StartAlert();
    Raise("Alert");
    frames.Step(489);
    EXPECT_EQ(alert->AlertCountdown()->load(), 10);
    Raise("Alert");
    EXPECT_EQ(alert->AlertCountdown()->load(), 499);
    frames.Step(499);
    EXPECT_TRUE(cautions->Values().empty());
    frames.Step(1);
    EXPECT_EQ(cautions->Values().size(), 1u);
    EXPECT_EQ(songs->Played(), std::vector<std::string>{AlertSong});
}

TEST_F(AlertTest, AlertDuringCautionStartsNothingUntilTheAllClear) {
    auto triggered = Global("AlertTriggered");
    auto offs = Global("AlertOff");
    auto alert = StartAlert();
    Raise("Alert");
    frames.Step(500 + 100);
    Raise("Alert");
    EXPECT_EQ(alert->Now(), Alert::Phase::Cautious);
    EXPECT_EQ(alert->CautionCountdown()->load(), 899);
    frames.Step(900);
    EXPECT_EQ(offs->Values().size(), 1u);
    EXPECT_EQ(triggered->Values().size(), 1u);

    Raise("Alert");
    EXPECT_EQ(triggered->Values().size(), 2u);
    EXPECT_EQ(alert->Now(), Alert::Phase::Alerted);
    EXPECT_EQ(songs->Played(), (std::vector<std::string>{AlertSong, LevelSong, AlertSong}));
}

// The alert song must never start in the hub or the menus: once the level
// is over, an "Alert" still being handled starts nothing, and the counters
// stop and let go of the frame.
TEST_F(AlertTest, NothingStartsOnceTheLevelIsOver) {
    auto triggered = Global("AlertTriggered");
    auto alert = StartAlert();
    alert->End();
    Raise("Alert");
    EXPECT_TRUE(triggered->Values().empty());
    EXPECT_TRUE(songs->Played().empty());
    EXPECT_FALSE(alert->Tick());
}

// A frame's count and an alert's reset, both under the lock: however they
// meet, the reset survives (the counter is at 499 or one frame below).
TEST_F(AlertTest, FrameAndAlertAtOnceKeepTheReset) {
    auto alert = StartAlert();
    Raise("Alert");
    frames.Step(400);
    for (int round = 0; round < 50; ++round) {
        auto frame = zarn::event::ThisBus()->TriggerBack("EnterFrame", 0);
        auto raised = zarn::event::ThisBus()->TriggerBack("Alert", class_::AlertPayload{0, 0});
        frame.wait();
        raised.wait();
        zarn::event::AwaitIdle();
        const int left = alert->AlertCountdown()->load();
        EXPECT_TRUE(left == 499 || left == 498) << left;
    }
}

}  // namespace
}  // namespace scenes::testing
