#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/characters_fixture.h"
#include "characters/goon.h"
#include "class/labels.h"
#include "packaged/game_bundle.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/fileutil/hooks.h"

namespace characters::testing {

// Guards made over the game's asset bundle, alone on the bus, with no
// route (so the brain's steps move nothing) unless a test gives one.
class GoonTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
        zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
    }
    void TearDown() override {
        zarn::fileutil::ClearBindata();
        CharactersTest::TearDown();
    }

    // A guard standing at (x, y) facing dir, in the state, its bindings in
    // place.
    std::shared_ptr<Goon> Guard(double x, double y, const std::string& dir, int state) {
        auto made = NewGoon(random);
        if (!made) {
            ADD_FAILURE() << made.error().Message();
            return nullptr;
        }
        auto g = *made;
        g->SetPos(x, y);
        g->SetDir(dir);
        g->State = state;
        zarn::event::AwaitApplied();
        return g;
    }

    // A labelled box in the collision tree.
    static zarn::collision::Space Box(double x, double y, double w, double h, class_::Label label) {
        auto s = zarn::collision::NewLabeledSpace(x, y, w, h, label);
        zarn::collision::Add(s);
        return s;
    }
};

}  // namespace characters::testing
