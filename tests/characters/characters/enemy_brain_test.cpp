#include "characters/enemy_brain.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/enemy_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "structure/astar.h"
#include "support/fake_character.h"
#include "support/log_capture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"

namespace characters::testing {
namespace {

using EnemyBrainTest = EnemyTest;
using zarn::testsupport::FakeCharacter;
using zarn::testsupport::LogCapture;

// How often part occurs in text.
std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST_F(EnemyBrainTest, ANewBrainIsIdleWithItsTimersAtRest) {
    auto e = TestEnemy::Make(random);
    EXPECT_EQ(e->State.load(), StateIdle);
    EXPECT_DOUBLE_EQ(e->WanderVector.X(), 1);
    EXPECT_DOUBLE_EQ(e->WanderVector.Y(), 0);
    EXPECT_EQ(e->WaitTime.load(), 0);
    EXPECT_EQ(e->WanderTime.load(), 0);
    EXPECT_EQ(e->SwitchTime.load(), -1);
    EXPECT_EQ(e->DefSwitchTime.load(), -1);
    EXPECT_EQ(e->AfterWaitState.load(), StateAlertSearch);
    EXPECT_EQ(e->AfterSwitchState.load(), StateWander);
    EXPECT_EQ(e->PlayerPos(), (std::pair<double, double>{-1, -1}));
    EXPECT_DOUBLE_EQ(e->HearingRadius.load(), 0);
    EXPECT_TRUE(e->PatrolPoints().empty());
    EXPECT_TRUE(e->Path().empty());
    EXPECT_FALSE(e->PathWaiting());
    EXPECT_EQ(e->FramesStopped(), 0);
}

// The alert search leads to the tile of the player's last known position,
// every other state to the route's next point; the path starts on the
// enemy's own tile.
TEST_F(EnemyBrainTest, NewPathsLeadToThePlayerInTheSearchAndAlongTheRouteOtherwise) {
    struct Case {
        int state;
        structure::Point goal;
    };
    const Case cases[] = {
        {StateAlertSearch, {2, 4}}, {StatePatrol, {9, 3}}, {StateWander, {9, 3}}, {StateEngage, {9, 3}}};
    for (const Case& c : cases) {
        auto e = Enemy(87.9, 40.2, {{1, 1}, {9, 3}}, c.state);
        e->AdvancePatrolNode();
        e->SetPlayerPos(47.9, 79.99);
        e->NewAStar();
        ASSERT_TRUE(e->PathWaiting()) << c.state;
        e->AdoptPath();
        ASSERT_FALSE(e->Path().empty()) << c.state;
        EXPECT_EQ(e->Path().front(), c.goal) << c.state;
        EXPECT_EQ(e->Path().back(), (structure::Point{5, 2})) << c.state;
        EXPECT_FALSE(e->PathWaiting());
    }
}

// A searched path waits until the frame step takes it; an enemy without a
// path takes it before its state's step, one with a path at the frame's end.
TEST_F(EnemyBrainTest, OnlyTheFrameStepTakesASearchedPath) {
    auto lost = Enemy(32, 32, {{8, 2}}, StateNoSight);
    lost->NewAStar();
    EXPECT_TRUE(lost->Path().empty());
    frames.Step();
    EXPECT_FALSE(lost->PathWaiting());
    EXPECT_EQ(lost->Path().front(), (structure::Point{8, 2}));

    auto walking = Enemy(32, 32, {{2, 8}}, StateNoSight);
    walking->SetPath({{2, 3}, {2, 2}});
    walking->NewAStar();
    frames.Step();
    EXPECT_EQ(walking->Path().front(), (structure::Point{2, 8}));
}

// Without a goal the search can reach the path is empty: nothing to walk,
// and nothing waiting to be taken.
TEST_F(EnemyBrainTest, AGoalOffTheGridGivesAnEmptyPath) {
    auto e = Enemy(32, 32, {{40, 40}}, StatePatrol);
    e->NewAStar();
    EXPECT_FALSE(e->PathWaiting());
    e->AdoptPath();
    EXPECT_TRUE(e->Path().empty());
}

// A search that found nothing takes nothing from the enemy: the path it
// walks stays, whether the frame step takes paths at its start (onlyWhenLost)
// or at its end, and a path an earlier request left waiting gives way to the
// later request's nothing.
TEST_F(EnemyBrainTest, ASearchThatFindsNothingKeepsThePathBeingWalked) {
    const TilePath walked{{2, 5}, {2, 4}, {2, 3}};
    for (const bool onlyWhenLost : {false, true}) {
        auto e = Enemy(32, 32, {{40, 40}}, StatePatrol);
        e->SetPath(walked);
        e->NewAStar();
        EXPECT_FALSE(e->PathWaiting()) << onlyWhenLost;
        e->AdoptPath(onlyWhenLost);
        EXPECT_EQ(e->Path(), walked) << onlyWhenLost;
    }

    auto e = Enemy(32, 32, {{8, 2}}, StateAlertSearch);
    e->SetPath(walked);
    e->SetPlayerPos(16.0 * 8, 16.0 * 2);
    e->NewAStar();
    ASSERT_TRUE(e->PathWaiting());
    e->SetPlayerPos(16.0 * 40, 16.0 * 40);
    e->NewAStar();
    EXPECT_FALSE(e->PathWaiting()) << "the last request wins";
    e->AdoptPath();
    EXPECT_EQ(e->Path(), walked);
}

// On the frame step: an alert search toward a tile off the grid leaves the
// enemy walking its path, frame after frame, and it searches once, not on
// every frame.
TEST_F(EnemyBrainTest, AnEnemyWhoseSearchFoundNothingWalksOn) {
    LogCapture log(zarn::dlog::LogLevel::Error);
    auto e = Enemy(32, 32, {{8, 2}}, StatePatrol);
    frames.Step();
    ASSERT_EQ(e->Path().size(), 7u) << "from (2, 2) to (8, 2)";
    e->SearchAt(16.0 * 40, 16.0 * 40);
    EXPECT_FALSE(e->PathWaiting());
    for (int i = 0; i < 10; ++i) frames.Step();
    EXPECT_EQ(e->State.load(), StateAlertSearch);
    ASSERT_FALSE(e->Path().empty()) << "the walked path was dropped";
    EXPECT_EQ(e->Path().front(), (structure::Point{8, 2}));
    EXPECT_GT(e->X(), 32 + 8) << "it walks on";
    EXPECT_EQ(Count(log.Text(), "No path!"), 1u) << log.Text();
}

// Two searches between frames while the enemy has no path, the first
// reaching its goal and the second finding nothing: the first was the
// enemy's the moment it was found, so the second takes nothing from it. The
// enemy walks it from the next frame on and does not search again. The
// searches come from the test's task, or from the bus's tasks as alerts.
TEST_F(EnemyBrainTest, APathFoundWithoutOneIsKeptThroughALaterSearchThatFindsNothing) {
    struct Case {
        const char* how;
        void (*search)(TestEnemy& e, double x, double y);
    };
    const Case cases[] = {
        {"searched here", [](TestEnemy& e, double x, double y) { e.SearchAt(x, y); }},
        {"alerted on the bus",
         [](TestEnemy&, double x, double y) {
             zarn::event::Trigger("Alert", class_::AlertPayload{x, y});
             zarn::event::AwaitIdle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        NextScene();
        LogCapture log(zarn::dlog::LogLevel::Error);
        auto e = Enemy(32, 32, {{8, 8}}, StatePatrol);
        ASSERT_TRUE(e->Path().empty());
        c.search(*e, 16.0 * 8, 16.0 * 2);
        c.search(*e, 16.0 * 40, 16.0 * 40);
        EXPECT_TRUE(e->PathWaiting()) << "the path found first";
        for (int i = 0; i < 10; ++i) frames.Step();
        EXPECT_EQ(e->State.load(), StateAlertSearch);
        EXPECT_FALSE(e->Path().empty()) << "the path found first was lost";
        if (!e->Path().empty()) {
            EXPECT_EQ(e->Path().front(), (structure::Point{8, 2}));
        }
        EXPECT_GT(e->X(), 32 + 8) << "it walks it";
        EXPECT_DOUBLE_EQ(e->Y(), 32);
        EXPECT_EQ(Count(log.Text(), "No path!"), 1u) << "the second search, and no other\n" << log.Text();
    }
}

TEST_F(EnemyBrainTest, AnAlertMoreThan32PixelsFromTheStoredPositionSendsTheKindSearching) {
    struct Case {
        double x, y;
        bool alerts;
    };
    const Case cases[] = {{132, 100, false}, {132.1, 100, true}, {100, 67.9, true}, {80, 80, false}, {100, 100, false}};
    for (const Case& c : cases) {
        auto e = Enemy(32, 32, {{8, 8}}, StatePatrol);
        e->SetPlayerPos(100, 100);
        zarn::event::Trigger("Alert", class_::AlertPayload{c.x, c.y});
        zarn::event::AwaitIdle();
        EXPECT_EQ(e->alerts.load(), c.alerts ? 1 : 0) << c.x << ", " << c.y;
        const auto stored = c.alerts ? std::pair{c.x, c.y} : std::pair{100.0, 100.0};
        EXPECT_EQ(e->PlayerPos(), stored) << c.x << ", " << c.y;
        EXPECT_EQ(e->State.load(), c.alerts ? StateAlertSearch : StatePatrol);
    }
}

TEST_F(EnemyBrainTest, CautionAndTheAllClearReachTheKind) {
    auto e = Enemy(32, 32, {{8, 8}}, StatePatrol);
    zarn::event::Trigger("Caution");
    zarn::event::AwaitIdle();
    EXPECT_EQ(e->cautions.load(), 1);
    EXPECT_EQ(e->State.load(), StateCaution);
    zarn::event::Trigger("AlertOff");
    zarn::event::AwaitIdle();
    EXPECT_EQ(e->normals.load(), 1);
    EXPECT_EQ(e->State.load(), StatePatrol);
}

// The noise detector's way in: the heard position is searched.
TEST_F(EnemyBrainTest, AHeardNoiseIsSearched) {
    auto e = Enemy(32, 32, {{8, 8}}, StateWander);
    e->SearchAt(100, 150);
    EXPECT_EQ(e->State.load(), StateAlertSearch);
    e->AdoptPath();
    ASSERT_FALSE(e->Path().empty());
    EXPECT_EQ(e->Path().front(), (structure::Point{6, 9}));
}

// A noise heard by several enemies at once: each takes it as SearchAt
// would, with a path from its own tile to the noise's that costs what its
// own search's costs. One without a route only turns to searching; one on
// other weights gets its path on those.
TEST_F(EnemyBrainTest, EnemiesThatHearOneNoiseTogetherEachSearchIt) {
    // A wall down the floor's middle with one gap, at row 12.
    structure::Grid walled(16, std::vector<int>(16, 0));
    for (int y = 0; y < 16; ++y) walled[8][y] = y == 12 ? 0 : 100000;
    const PathWeights wall = std::make_shared<const structure::Grid>(walled);
    const PathWeights open = OpenFloor();
    struct Listener {
        std::shared_ptr<TestEnemy> enemy;
        PathWeights weights;
        structure::Point tile;
    };
    const std::vector<Listener> listeners = {
        {Enemy(20, 20, {{1, 1}}, StatePatrol, wall), wall, {1, 1}},
        {Enemy(200, 40, {{1, 1}}, StateWander, wall), wall, {12, 2}},
        {Enemy(40, 220, {{1, 1}}, StateCaution, wall), wall, {2, 13}},
        {Enemy(25, 30, {{1, 1}}, StatePatrol, wall), wall, {1, 1}},
        {Enemy(230, 150, {{1, 1}}, StatePatrol, wall), wall, {14, 9}},
        {Enemy(100, 100, {{1, 1}}, StatePatrol, open), open, {6, 6}},
    };
    auto routeless = Enemy(60, 60, {}, StatePatrol);
    std::vector<AI*> heard{routeless.get()};
    for (const Listener& l : listeners) heard.push_back(l.enemy.get());

    SearchAtTogether(heard, 230, 150);
    const structure::Point noise{14, 9};
    auto cost = [](const TilePath& path, const structure::Grid& weights) {
        int sum = 0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            EXPECT_EQ(std::abs(path[i].X - path[i + 1].X) + std::abs(path[i].Y - path[i + 1].Y), 1);
            sum += weights[path[i].X][path[i].Y] + 1;
        }
        return sum;
    };
    for (const Listener& l : listeners) {
        SCOPED_TRACE(::testing::Message() << "from " << l.tile);
        EXPECT_EQ(l.enemy->State.load(), StateAlertSearch);
        EXPECT_EQ(l.enemy->PlayerPos(), (std::pair<double, double>{230, 150}));
        ASSERT_TRUE(l.enemy->PathWaiting());
        l.enemy->AdoptPath();
        const TilePath& path = l.enemy->Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), noise);
        EXPECT_EQ(path.back(), l.tile);
        EXPECT_EQ(cost(path, *l.weights), cost(structure::AStar(l.tile, noise, *l.weights), *l.weights));
    }
    EXPECT_EQ(routeless->State.load(), StateAlertSearch);
    EXPECT_EQ(routeless->PlayerPos(), (std::pair<double, double>{230, 150}));
    EXPECT_FALSE(routeless->PathWaiting());
}

// Raising the alarm raises one "Alert" at the stored position and attacks;
// the level counts the alert when it starts one, so the brain counts
// nothing. The enemy hears its own alert and ignores it.
TEST_F(EnemyBrainTest, RaisingTheAlarmRaisesOneAlertAndThenEngages) {
    auto alerts = Global("Alert");
    auto counted = Global("AlertTriggered");
    auto e = Enemy(32, 32, {{8, 8}}, StateRaiseAlarm);
    e->SetPlayerPos(150, 60);
    frames.Step(3);
    const auto raised = alerts->Values();
    ASSERT_EQ(raised.size(), 1u);
    const auto* at = std::any_cast<class_::AlertPayload>(&raised[0]);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(*at, (class_::AlertPayload{150, 60}));
    EXPECT_TRUE(counted->Values().empty());
    EXPECT_EQ(e->State.load(), StateEngage);
    EXPECT_EQ(e->reactions.load(), 3);
    EXPECT_EQ(e->alerts.load(), 0);
}

// Each start of the stun counts "EnemyStunned" once.
TEST_F(EnemyBrainTest, StunStartsAreCounted) {
    auto stunned = Global("EnemyStunned");
    auto e = Enemy(32, 32, {{8, 8}}, StatePatrol);
    e->CID.Trigger("StunStart");
    e->CID.Trigger("StunStart");
    zarn::event::AwaitIdle();
    EXPECT_EQ(stunned->Values().size(), 2u);
}

// An idle enemy stands still: no look, no move, no slowing down, and its
// foot opens no door. Out of it, its foot opens the door it stands on.
TEST_F(EnemyBrainTest, AnIdleEnemyDoesNothingAndAnActiveOneOpensTheDoorUnderItsFoot) {
    auto door = FakeCharacter::Make(32, 40, 16, 16, class_::LabelDoor);
    auto hits = std::make_shared<Seen<std::any>>();
    door->ID().Bind(
        [hits](zarn::event::CID, const std::any& payload) {
            hits->Add(payload);
            return 0;
        },
        "onHit");
    auto e = Enemy(32, 32, {{8, 8}}, StateIdle);
    e->Delta.SetPos(0.5, 0);
    frames.Step(3);
    EXPECT_DOUBLE_EQ(e->X(), 32);
    EXPECT_DOUBLE_EQ(e->Delta.X(), 0.5);
    EXPECT_EQ(e->looks.load(), 0);
    EXPECT_TRUE(hits->Values().empty());

    e->State = StateNoSight;
    frames.Step();
    EXPECT_EQ(e->looks.load(), 1);
    EXPECT_DOUBLE_EQ(e->X(), 32.5);
    EXPECT_NEAR(e->Delta.X(), 0.075, 1e-12);
    const auto opened = hits->Values();
    ASSERT_EQ(opened.size(), 1u);
    const auto* hit = std::any_cast<class_::HitPayload>(&opened[0]);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, (class_::HitPayload{class_::LabelDoorOpen, 0}));
}

// The wait counts down with the enemy looking on; the frame it runs out
// takes AfterWaitState and stops there.
TEST_F(EnemyBrainTest, AWaitEndsInTheStateAfterIt) {
    auto e = Enemy(32, 32, {{8, 8}}, StateWait);
    e->WaitTime = 2;
    e->AfterWaitState = StateRaiseAlarm;
    frames.Step(2);
    EXPECT_EQ(e->WaitTime.load(), 0);
    EXPECT_EQ(e->looks.load(), 2);
    EXPECT_EQ(e->State.load(), StateWait);
    frames.Step();
    EXPECT_EQ(e->State.load(), StateRaiseAlarm);
    EXPECT_EQ(e->looks.load(), 2);
}

// Stunned, a patrolling enemy follows no path but still looks, drifts with
// what is left of its step and is pushed out of walls.
TEST_F(EnemyBrainTest, AStunnedPatrolLooksAndDriftsButDoesNotSteer) {
    auto e = Enemy(32, 32, {{8, 2}}, StatePatrol);
    e->SetPath({{8, 2}, {3, 2}});
    e->GetEffected().SetGradients({0, 0, 1});
    e->GetEffected().Step();
    ASSERT_TRUE(e->GetEffected().Stunned());
    e->Delta.SetPos(0, 1);
    frames.Step();
    EXPECT_EQ(e->looks.load(), 1);
    EXPECT_DOUBLE_EQ(e->X(), 32);
    EXPECT_DOUBLE_EQ(e->Y(), 33);
    EXPECT_EQ(e->Path().size(), 2u);
    EXPECT_EQ(e->NextPatrolNode(), 0);
}

// The foot's handlers run while the frame step waits for them; they may
// use the enemy's brain, which would never answer if the step held its
// lock meanwhile.
TEST_F(EnemyBrainTest, FootHandlersMayUseTheBrainWhileTheFrameWaitsForThem) {
    auto e = Enemy(32, 32, {{8, 8}}, StatePatrol);
    auto seen = std::make_shared<Seen<std::pair<double, double>>>();
    const std::weak_ptr<TestEnemy> self = e;
    e->FootSpace.AddOnHit(class_::LabelSink,
                          [self, seen](const zarn::collision::Space&, const zarn::collision::Space&) {
                              if (const auto enemy = self.lock()) {
                                  enemy->NewAStar();
                                  seen->Add(enemy->PlayerPos());
                              }
                          });
    zarn::collision::Add(zarn::collision::NewLabeledSpace(32, 40, 16, 16, class_::LabelSink));
    frames.Step(2);
    EXPECT_EQ(seen->Values().size(), 2u);
}

}  // namespace
}  // namespace characters::testing
