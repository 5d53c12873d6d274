#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "structure/announcements.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "tile/init_tiles.h"
#include "tools/firearms/firearms_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/render/batchload.h"
#include "zarn/render/images.h"
#include "zarn/rng/rng.h"

// Pictures, tiles, firearms and sound fonts loaded, a mailbox for the
// terminals and encoders: what the level scene has when it generates.
namespace structure::testing {

class GeneratedLevelTest : public tools::firearms::testing::FirearmsTest {
protected:
    void SetUp() override {
        FirearmsTest::SetUp();
        ASSERT_TRUE(zarn::render::BatchLoad(zarn::render::ImageDir()));
        tile::InitTiles();
        SetTriggerChan(std::make_shared<DoodadMailbox>());
    }
    void TearDown() override {
        SetTriggerChan(nullptr);
        FirearmsTest::TearDown();
    }

    // The level the game (and the level dump) makes for an offer of this
    // type, on a collision tree of its own.
    static LevelInfo Offered(std::uint64_t seed, int climate, int levelType, int difficulty) {
        zarn::collision::Clear();
        zarn::rng::Generator random(seed);
        const int size = GetLevelSelectInfo(levelType, difficulty, random).value().size;
        return GetLevelInfo(levelType, difficulty, size, climate, 0, random).value();
    }
};

}  // namespace structure::testing
