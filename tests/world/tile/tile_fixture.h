#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "effects/effects_fixture.h"
#include "tile/init_tiles.h"
#include "tile/tile.h"
#include "zarn/render/batchload.h"
#include "zarn/render/images.h"

namespace tile::testing {

// The effects fixture (bus, entities, collision tree, a draw stack whose
// world heap records what is added, the game's bundle as the file hooks)
// with every image loaded and the tile pictures prepared, as the
// level-select scene leaves them.
class TileTest : public effects::testing::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        zarn::render::ClearImageCaches();
        const auto loaded = zarn::render::BatchLoad(zarn::render::ImageDir());
        ASSERT_TRUE(loaded) << loaded.error().Message();
        InitTiles();
    }
    void TearDown() override {
        BundleTest::TearDown();
        zarn::render::ClearImageCaches();
    }

    // A tile of the given kind made as level generation makes it: a copy of
    // the prototype, given its picture in a climate.
    template <class Kind>
    static std::shared_ptr<Kind> Made(const TilePtr& prototype, int climate, int id) {
        auto t = std::dynamic_pointer_cast<Kind>(prototype->Copy());
        if (t) t->AssignRenderable(climate, id);
        return t;
    }
};

}  // namespace tile::testing
