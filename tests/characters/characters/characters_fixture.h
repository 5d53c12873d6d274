#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "support/frame_stepper.h"
#include "support/test_actor.h"
#include "support/virtual_clock.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus_fixture.h"
#include "zarn/event/event.h"
#include "zarn/render/counting_entry.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/rng/rng.h"

namespace characters::testing {

using zarn::collision::testing::Seen;
using zarn::testsupport::TestActor;
using zarn::testsupport::TestDroid;

// Every test starts on an empty bus, entity table and collision tree, on a
// clock that moves only when the test advances it, with a draw stack whose
// world heap (entry 2) records what is added to it. At the end the scene
// epoch moves on, so no delayed call of a test wakes into the next.
class CharactersTest : public zarn::event::testing::BusTest {
protected:
    void SetUp() override {
        BusTest::SetUp();
        zarn::collision::Clear();
        world = std::make_shared<zarn::render::testing::CountingEntry>();
        zarn::render::SetDrawStack(
            {zarn::render::NewHeap(false), zarn::render::NewHeap(false), world, zarn::render::NewHeap(true)});
    }
    void TearDown() override {
        zarn::EndSceneEpoch();
        zarn::collision::Clear();
        BusTest::TearDown();
    }

    // The next case of a table on a scene of its own: a new epoch, bus,
    // entity table and collision tree.
    static void NextScene() {
        zarn::EndSceneEpoch();
        zarn::event::ResetBus();
        zarn::event::ResetEntities();
        zarn::collision::Clear();
    }

    // An actor whose bindings are in place.
    std::shared_ptr<TestActor> Actor(int health = 10) {
        auto a = TestActor::Make(random);
        a->SetHealth(health);
        zarn::event::AwaitApplied();
        return a;
    }

    // Every payload of the event raised for everyone, from now on.
    static std::shared_ptr<Seen<std::any>> Global(const std::string& name) {
        auto seen = std::make_shared<Seen<std::any>>();
        zarn::event::GlobalBind(
            [seen](zarn::event::CID, const std::any& payload) {
                seen->Add(payload);
                return 0;
            },
            name);
        zarn::event::AwaitApplied();
        return seen;
    }

    // Counts "EnemyKilled", raised for everyone.
    std::shared_ptr<Seen<int>> CountKills() {
        auto seen = std::make_shared<Seen<int>>();
        zarn::event::GlobalBind(
            [seen](zarn::event::CID, const std::any&) {
                seen->Add(1);
                return 0;
            },
            "EnemyKilled");
        zarn::event::AwaitApplied();
        return seen;
    }

    // Records each event of the name raised on id.
    std::shared_ptr<Seen<std::string>> Watch(zarn::event::CID id, const std::string& name) {
        auto seen = std::make_shared<Seen<std::string>>();
        id.Bind(
            [seen, name](zarn::event::CID, const std::any&) {
                seen->Add(name);
                return 0;
            },
            name);
        zarn::event::AwaitApplied();
        return seen;
    }

    zarn::testsupport::VirtualClock clock;
    zarn::testsupport::FrameStepper frames;
    zarn::rng::Generator random{5};
    std::shared_ptr<zarn::render::testing::CountingEntry> world;
};

}  // namespace characters::testing
