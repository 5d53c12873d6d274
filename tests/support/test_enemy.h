#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "characters/effected_frame.h"
#include "characters/enemy.h"
#include "characters/enemy_brain.h"
#include "characters/human.h"
#include "structure/level.h"
#include "structure/point.h"
#include "support/test_actor.h"
#include "zarn/rng/rng.h"

// An enemy kind for tests of the shared brain: a person on the brain that
// sees nothing by itself and reacts to the brain's calls as the guard does
// in outline (an alert sends it searching, a caution makes it wander, the
// all-clear sends it back to its route, the end of a search too), counting
// each call and noting every tile where a path ended.
//
//   auto enemy = TestEnemy::Make(random);
//   enemy->SetRoute({{2, 2}, {6, 2}}, weights);
//   enemy->SetPos(32, 32);
//   enemy->State = characters::StatePatrol;
namespace zarn::testsupport {

class TestEnemy : public characters::EnemyKind<characters::Human>, public CountedDeath {
public:
    // Registered, with its brain, status record and status step bound.
    static std::shared_ptr<TestEnemy> Make(rng::Source& random) {
        auto e = std::make_shared<TestEnemy>();
        characters::NewAI(*e, e->Init(), random);
        const auto made = characters::NewHuman(*e, {{"stand", ActorPicture()}}, "stand", *e, random);
        if (!made) ADD_FAILURE() << made.error().Message();
        for (const auto& [name, handler] : characters::effectedBindings()) e->CID.Bind(handler, name);
        return e;
    }

    void HitPatrolPoint() override {
        {
            std::lock_guard lock(mutex_);
            reached_.push_back(
                {static_cast<int>(X() / structure::TileWidthf64), static_cast<int>(Y() / structure::TileHeightf64)});
        }
        if (State.load() == characters::StateAlertSearch) State = characters::StatePatrol;
    }
    void Look() override { ++looks; }
    void ReactToPlayer() override { ++reactions; }
    void SetAlert() override {
        ++alerts;
        State = characters::StateAlertSearch;
        NewAStar();
    }
    void SetCaution() override {
        ++cautions;
        State = characters::StateCaution;
    }
    void SetNormal() override {
        ++normals;
        State = characters::StatePatrol;
    }
    void Die() override {
        CountDeath();
        RemoveSpaces();
    }

    // The tiles where paths ended, in order.
    std::vector<structure::Point> Reached() const {
        std::lock_guard lock(mutex_);
        return reached_;
    }

    std::atomic<int> looks{0};
    std::atomic<int> reactions{0};
    std::atomic<int> alerts{0};
    std::atomic<int> cautions{0};
    std::atomic<int> normals{0};

private:
    mutable std::mutex mutex_;
    std::vector<structure::Point> reached_;
};

}  // namespace zarn::testsupport
