#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <utility>
#include <vector>

#include "characters/enemy_fixture.h"
#include "characters/orb.h"
#include "characters/trash_can.h"
#include "class/labels.h"
#include "packaged/game_bundle.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/counting_entry.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/sprite.h"

namespace characters::testing {

// Orbs and trash cans made over the game's asset bundle, alone on the bus,
// with the floor list (entry 0) and the world heap (entry 2) recording what
// is drawn on them.
class RobotTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
        zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
        FreshEntries();
    }
    void TearDown() override {
        zarn::fileutil::ClearBindata();
        EnemyTest::TearDown();
    }

    // The next case of a table on a scene of its own, with nothing drawn.
    void NextCase() {
        NextScene();
        world = std::make_shared<zarn::render::testing::CountingEntry>();
        FreshEntries();
    }

    // An orb standing at (x, y) in the state, its bindings in place, its
    // picture hung from the body box's top as placement hangs it.
    std::shared_ptr<Orb> MakeOrb(double x, double y, int state) {
        auto made = NewOrb(random);
        if (!made) {
            ADD_FAILURE() << made.error().Message();
            return nullptr;
        }
        (*made)->SetPos(x, y);
        (*made)->R->SetPos(x, y - 16);
        (*made)->State = state;
        zarn::event::AwaitApplied();
        return *made;
    }

    // A trash can standing at (x, y), wandering, placed as the orb is.
    std::shared_ptr<Trashcan> MakeTrashcan(double x, double y) {
        auto made = NewTrashcan(random);
        if (!made) {
            ADD_FAILURE() << made.error().Message();
            return nullptr;
        }
        (*made)->SetPos(x, y);
        (*made)->R->SetPos(x, y - 16);
        zarn::event::AwaitApplied();
        return *made;
    }

    // A standing player's body at (x, y): the 16 x 32 box (x, y - 16)
    // labelled as the player, owned by an actor whose "onHit" payloads are
    // recorded in hits.
    struct PlayerBody {
        std::shared_ptr<TestActor> actor;
        std::shared_ptr<Seen<class_::HitPayload>> hits;
    };
    PlayerBody Player(double x, double y) {
        PlayerBody p{Actor(), std::make_shared<Seen<class_::HitPayload>>()};
        p.actor->Space.UpdateLabel(class_::LabelPlayer);
        p.actor->SetPos(x, y);
        p.actor->CID.Bind(
            [hits = p.hits](zarn::event::CID, const std::any& payload) {
                if (const auto* hit = std::any_cast<class_::HitPayload>(&payload)) hits->Add(*hit);
                return 0;
            },
            "onHit");
        zarn::event::AwaitApplied();
        return p;
    }

    // A 16 x 16 box of the label at (x, y), in the collision tree.
    static zarn::collision::Space Box(double x, double y, class_::Label label, double w = 16, double h = 16) {
        auto box = zarn::collision::NewLabeledSpace(x, y, w, h, label);
        zarn::collision::Add(box);
        return box;
    }

    // What was drawn on the floor list, as sprites (beams and lasers).
    std::vector<std::shared_ptr<zarn::render::Renderable>> Lines() const { return floor->Added(); }

    std::shared_ptr<zarn::render::testing::CountingEntry> floor;

private:
    void FreshEntries() {
        floor = std::make_shared<zarn::render::testing::CountingEntry>();
        zarn::render::SetDrawStack({floor, zarn::render::NewHeap(false), world, zarn::render::NewHeap(true)});
    }
};

}  // namespace characters::testing
