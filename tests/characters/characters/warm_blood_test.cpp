/*
 * Checks that a WarmBlood entity with lightUpWarmBlood bound to its "IRGoggles" event adds its
 * overlay to the world at WarmBloodLayer on a true payload and moves it to layer -1000 on false.
 * It also checks that nothing is drawn with no overlay or a non-bool payload. Each test registers
 * the entity, binds, waits for the binding to apply, then triggers and waits for the bus to go
 * idle before checking.
 */
#include "characters/warm_blood.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/characters_fixture.h"
#include "support/test_actor.h"

namespace characters::testing {
namespace {

using WarmBloodTest = CharactersTest;

// Gives WarmBlood a registered event identity; Init keeps the CID the tests bind and trigger on.
class Warm : public zarn::event::Entity, public WarmBlood {
public:
    zarn::event::CID Init() override { return id = Register(); }
    zarn::event::CID id;
};

// The goggles light the overlay up above the darkness and put it out
// again.
TEST_F(WarmBloodTest, GogglesDrawTheOverlayAboveTheSightAndTakeItOff) {
    auto warm = std::make_shared<Warm>();
    warm->Init();
    const auto overlay = zarn::testsupport::ActorPicture({200, 0, 0, 255});
    warm->SetOverlay(overlay);
    warm->id.Bind(lightUpWarmBlood, "IRGoggles");
    zarn::event::AwaitApplied();

    warm->id.Trigger("IRGoggles", true);
    zarn::event::AwaitIdle();
    ASSERT_EQ(world->Count(), 1u);
    EXPECT_EQ(world->Added()[0], overlay);
    EXPECT_EQ(overlay->GetLayer(), WarmBloodLayer);

    warm->id.Trigger("IRGoggles", false);
    zarn::event::AwaitIdle();
    // The overlay is moved to layer -1000 rather than removed, so the world still counts one
    // picture.
    EXPECT_EQ(overlay->GetLayer(), -1000);
    EXPECT_EQ(world->Count(), 1u);
}

TEST_F(WarmBloodTest, WithoutAnOverlayOrAGoodPayloadNothingIsDrawn) {
    auto warm = std::make_shared<Warm>();
    warm->Init();
    warm->id.Bind(lightUpWarmBlood, "IRGoggles");
    zarn::event::AwaitApplied();
    warm->id.Trigger("IRGoggles", true);
    zarn::event::AwaitIdle();
    EXPECT_EQ(world->Count(), 0u);

    warm->SetOverlay(zarn::testsupport::ActorPicture());
    // An int payload, not a bool, draws nothing even once an overlay is set.
    warm->id.Trigger("IRGoggles", 1);
    zarn::event::AwaitIdle();
    EXPECT_EQ(world->Count(), 0u);
}

}  // namespace
}  // namespace characters::testing
