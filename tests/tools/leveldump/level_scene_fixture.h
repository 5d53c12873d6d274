#pragma once

#include <gtest/gtest.h>

#include "level_scene.h"
#include "packaged/game_bundle.h"
#include "structure/announcements.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/render/batchload.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/images.h"

// The level dump's stand-in for the level scene over the bundle's pictures,
// on a collision tree of the test's own.
namespace leveldump::testing {

class LevelSceneTest : public zarn::collision::testing::CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        packaged::InstallGameBundle();
        ASSERT_TRUE(zarn::render::BatchLoad(zarn::render::ImageDir()));
        PrepareLevelWorld();
        SetLevelDrawStack();
    }
    void TearDown() override {
        structure::SetTriggerChan(nullptr);
        zarn::render::ResetDrawStack();
        CollisionTest::TearDown();
    }
};

}  // namespace leveldump::testing
