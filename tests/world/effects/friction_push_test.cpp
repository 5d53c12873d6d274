#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "class/labels.h"
#include "effects/friction.h"
#include "effects/push.h"
#include "effects_fixture.h"
#include "support/fake_character.h"
#include "zarn/event/bus_fixture.h"
#include "zarn/physics/force.h"

namespace effects {
namespace {

using testing::EffectsTest;
using zarn::testsupport::FakeCharacter;

using FrictionAndPushTest = EffectsTest;

// The push handler moves a pushable entity by force / mass along the push's
// direction, and leaves anything else alone; it always stays bound.
TEST_F(FrictionAndPushTest, PushMovesOnlyPushablesByForcesOnly) {
    auto guard = FakeCharacter::Make(0, 0, 16, 16, class_::LabelGoon, 64);
    auto notPushable = zarn::event::testing::NewThing();
    const zarn::physics::ForceVector push(zarn::physics::NewVector(3, 4), 320);
    struct Case {
        const char* name;
        zarn::event::CID target;
        std::any payload;
        double dx, dy;  // the guard's velocity after
    };
    const Case cases[] = {
        {"a force on a pushable", guard->ID(), push, 3, 4},  // unit (0.6, 0.8) x 320 / 64
        {"a number on a pushable", guard->ID(), 5, 0, 0},
        {"nothing on a pushable", guard->ID(), std::any{}, 0, 0},
        {"a force on something else", notPushable->id, push, 0, 0},
        {"a force on nobody", zarn::event::CID{}, push, 0, 0},
    };
    for (const Case& c : cases) {
        guard->GetDelta().SetPos(0, 0);
        EXPECT_EQ(PushBinding(c.target, c.payload), zarn::event::KeepBinding) << c.name;
        EXPECT_DOUBLE_EQ(guard->GetDelta().X(), c.dx) << c.name;
        EXPECT_DOUBLE_EQ(guard->GetDelta().Y(), c.dy) << c.name;
    }
}

// The ground's handler sets the friction of the entity of its first
// identifier; the second is not used, and an entity without friction is
// left alone.
TEST_F(FrictionAndPushTest, GroundSetsTheFrictionOfWhatStandsOnIt) {
    auto player = FakeCharacter::Make(0, 0, 16, 16, class_::LabelPlayer);
    auto other = FakeCharacter::Make(0, 0, 16, 16, class_::LabelGoon);
    auto thing = zarn::event::testing::NewThing();
    player->SetEnvFriction(0.85);
    other->SetEnvFriction(0.85);
    const auto ice = CollideFriction(0.1);
    ice(player->ID(), other->ID());
    EXPECT_DOUBLE_EQ(player->GetEnvFriction(), 0.1);
    EXPECT_DOUBLE_EQ(other->GetEnvFriction(), 0.85);
    ice(thing->id, player->ID());
    ice(zarn::event::CID{}, other->ID());
    EXPECT_DOUBLE_EQ(other->GetEnvFriction(), 0.85);
    CollideFriction(0.85)(player->ID(), zarn::event::CID{});
    EXPECT_DOUBLE_EQ(player->GetEnvFriction(), 0.85);
}

}  // namespace
}  // namespace effects
