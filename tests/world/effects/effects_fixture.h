#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/rotator.h"
#include "packaged/game_bundle.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/particle/particle_fixture.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"

namespace effects::testing {

// Every test starts on an empty bus, entity table and collision tree, with
// a draw stack whose world heap (entry 2) records what is added to it. At
// the end the scene epoch moves on, so the delayed stops of sources the
// test started never wake into the next test.
class EffectsTest : public zarn::render::particle::testing::ParticleTest {
protected:
    // A clean slate for the next case of a table: nothing bound, no entity,
    // an empty collision tree.
    static void Fresh() {
        zarn::event::ResetBus();
        zarn::event::ResetEntities();
        zarn::collision::Clear();
    }

    void TearDown() override {
        zarn::EndSceneEpoch();
        ParticleTest::TearDown();
    }
};

// With the game's asset bundle as the file hooks, for the presets that load
// pictures (the break-ups).
class BundleTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
        zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
    }
    void TearDown() override {
        zarn::fileutil::ClearBindata();
        EffectsTest::TearDown();
    }
};

// Every "ParticleStop" payload on the current bus, in the order of arrival
// (bound globally; in effect once the binding is applied).
class Stains {
public:
    Stains() {
        zarn::event::GlobalBind(
            [this](zarn::event::CID, const std::any& payload) {
                if (const auto* s = zarn::event::Payload<class_::StainPayload>(payload)) seen_.Add(*s);
                return 0;
            },
            "ParticleStop");
    }
    bool WaitFor(std::size_t n) { return seen_.WaitFor(n); }
    std::vector<class_::StainPayload> Values() { return seen_.Values(); }

private:
    zarn::collision::testing::Seen<class_::StainPayload> seen_;
};

// True when s itself is in the collision tree.
inline bool InTree(const zarn::collision::Space& s) {
    for (const auto& hit : zarn::collision::Hits(s)) {
        if (hit == s) return true;
    }
    return false;
}

// A plain w x h picture to stand for a prop or a grenade.
inline std::shared_ptr<zarn::render::Sprite> Box(int w = 16, int h = 16) {
    zarn::render::RGBA img(w, h);
    img.Fill(zarn::render::Color{200, 150, 50, 255});
    return zarn::render::NewSprite(0, 0, img);
}

// A rotator tile: a 16 x 16 LabelRotator space in the tree whose entity
// turns streams toward `angle`.
class FakeRotator : public zarn::event::Entity, public Rotator {
public:
    static std::shared_ptr<FakeRotator> Make(double x, double y, double angle, double strength = 1) {
        auto r = std::make_shared<FakeRotator>();
        r->id_ = r->Register();
        r->angle_ = angle;
        r->strength_ = strength;
        zarn::collision::Add(zarn::collision::NewFullSpace(x, y, 16, 16, class_::LabelRotator, r->id_));
        return r;
    }
    zarn::event::CID Init() override { return id_ = Register(); }
    double GetAngle() const override { return angle_; }
    double GetRotationStrength() const override { return strength_; }

private:
    zarn::event::CID id_;
    double angle_ = 0;
    double strength_ = 1;
};

}  // namespace effects::testing
