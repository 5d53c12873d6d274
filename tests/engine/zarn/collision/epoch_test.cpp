#include <gtest/gtest.h>

#include <memory>

#include "collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/event.h"
#include "zarn/mouse/index.h"

namespace zarn::collision {
namespace {

using testing::CollisionTest;
using CollisionSceneEnd = CollisionTest;

// What the scene loop does between two scenes.
void EndScene() {
    EndSceneEpoch();
    event::ResetBus();
    Clear();
    mouse::Clear();
    event::ResetEntities();
}

TEST_F(CollisionSceneEnd, SpacesOfAnEndedSceneNeverEnterTheNewTrees) {
    const Space old = NewLabeledSpace(0, 0, 10, 10, 1);
    const Space oldMouse = NewUnassignedSpace(0, 0, 10, 10);
    Add(old);
    mouse::Add(oldMouse);
    ASSERT_EQ(Tree().Size(), 1);

    EndScene();
    const Space probe = NewUnassignedSpace(1, 1, 1, 1);
    EXPECT_TRUE(Hits(probe).empty());
    EXPECT_TRUE(mouse::Hits(probe).empty());

    // A task of the old scene waking late.
    Add(old);
    UpdateSpace(2, 2, 10, 10, old);
    old.UpdateLabel(3);
    mouse::Add(oldMouse);
    mouse::UpdateSpace(2, 2, 10, 10, oldMouse);
    EXPECT_EQ(Tree().Size(), 0);
    EXPECT_EQ(mouse::Index().Size(), 0);
    // Refused outright: not even moved or relabelled.
    EXPECT_EQ(old.GetX(), 0);
    EXPECT_EQ(old.GetLabel(), 1);

    const Space fresh = NewLabeledSpace(0, 0, 10, 10, 1);
    Add(fresh);
    EXPECT_EQ(Hits(probe), std::vector<Space>{fresh});
}

TEST_F(CollisionSceneEnd, SpacesOwnedByAnEarlierEntityTableAreRefused) {
    auto owner = std::make_shared<event::testing::Thing>();
    owner->Init();
    const Space owned = NewSpace(0, 0, 10, 10, owner->id);
    // The table is reset (and the identifier goes stale) within one scene
    // epoch: the identifier alone tells the space is old.
    event::ResetEntities();
    Add(owned);
    mouse::Add(owned);
    EXPECT_EQ(Tree().Size(), 0);
    EXPECT_EQ(mouse::Index().Size(), 0);

    auto current = std::make_shared<event::testing::Thing>();
    current->Init();
    ASSERT_EQ(current->id.Index(), owner->id.Index());
    Add(NewSpace(0, 0, 10, 10, current->id));
    EXPECT_EQ(Tree().Size(), 1);
}

}  // namespace
}  // namespace zarn::collision
