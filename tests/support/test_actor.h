#pragma once

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <memory>
#include <utility>

#include "characters/character.h"
#include "characters/droid.h"
#include "characters/effected_frame.h"
#include "characters/human.h"
#include "stat/trigger.h"
#include "zarn/collision/tree.h"
#include "zarn/event/cid.h"
#include "zarn/render/compound.h"
#include "zarn/render/reverting.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/rng/rng.h"

// Actors for tests of what meets a character: a person and a robot built
// as the game's kinds are built, whose death is counted and raises
// "EnemyKilled" as an enemy's does, so a test sees each death exactly.
//
//   auto actor = TestActor::Make(random);
//   actor->SetHealth(10);
//   actor->SetPos(32, 47);
namespace zarn::testsupport {

// A plain 16 x 32 picture that keeps a history, so that status tints can
// be seen and taken off.
inline std::shared_ptr<render::Reverting> ActorPicture(render::Color c = {90, 60, 30, 255}) {
    render::RGBA img(16, 32);
    img.Fill(c);
    return render::NewReverting(render::NewSprite(0, 0, img));
}

// Counts its deaths; dying raises "EnemyKilled" and takes its boxes out.
class CountedDeath {
public:
    int Deaths() const { return deaths_.load(); }

protected:
    void CountDeath() {
        deaths_.fetch_add(1);
        stat_::Inc("EnemyKilled");
    }

private:
    std::atomic<int> deaths_{0};
};

// A person: a Character with a Human status record over a two-state
// animation ("stand" and "walk"), the status step bound, and at will a walk
// step that runs the foot's handlers and moves by Delta each frame.
class TestActor : public characters::Character, public characters::Human, public CountedDeath {
public:
    // Registered, its body built, its status record drawing from a source
    // derived from random; in the tree with its foot only.
    static std::shared_ptr<TestActor> Make(rng::Source& random) {
        auto a = std::make_shared<TestActor>();
        characters::NewCharacter(*a, a->Init());
        const auto made = characters::NewHuman(*a, {{"stand", ActorPicture()}, {"walk", ActorPicture()}}, "stand",
                                               *a, random);
        if (!made) ADD_FAILURE() << made.error().Message();
        for (const auto& [name, handler] : characters::effectedBindings()) a->CID.Bind(handler, name);
        return a;
    }

    void Die() override {
        CountDeath();
        RemoveSpaces();
    }

    // Each frame: the foot's handlers, waited for, then a step of Delta.
    void BindWalk() {
        CID.Bind(
            [](event::CID id, const std::any&) {
                if (const auto self = id.E<TestActor>()) {
                    self->RunFootHandlers();
                    self->ShiftDelta();
                }
                return event::KeepBinding;
            },
            "EnterFrame");
    }

    // The compound the statuses tint.
    std::shared_ptr<render::Compound> Body() { return GetEffected().Animation(); }
};

// A robot walking on a Character, as the orb is built: a Droid record over
// its animation, healing while sorviked.
class TestDroid : public characters::Character, public characters::Droid, public CountedDeath {
public:
    static std::shared_ptr<TestDroid> Make(rng::Source& random) {
        auto d = std::make_shared<TestDroid>();
        characters::NewCharacter(*d, d->Init());
        auto body = render::NewCompound(0, 0, {{"still", ActorPicture()}}, "still");
        if (!body) ADD_FAILURE() << body.error().Message();
        d->R = *body;
        characters::NewDroid(*d, *body, d->CID, random, *d);
        return d;
    }

    void Die() override {
        CountDeath();
        RemoveSpaces();
    }
};

}  // namespace zarn::testsupport
