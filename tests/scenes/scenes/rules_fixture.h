#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/enemy_fixture.h"
#include "class/world_hold.h"
#include "class/game_fonts.h"
#include "packaged/game_bundle.h"
#include "scenes/hud_fixture.h"
#include "scenes/pause.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/state.h"

// The level-wide rules alone on the bus, beside test enemies on an open
// floor, with the game's fonts (read from the game's bundle) for their
// texts, on a 640 x 480 screen, drawing on a HUD heap that remembers what
// it holds. Frames and time move only
// when the test moves them. A test that pauses leaves the game unpaused.
namespace scenes::testing {

class RulesTest : public characters::testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
        zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
        width_ = zarn::ScreenWidth.exchange(640);
        height_ = zarn::ScreenHeight.exchange(480);
        ASSERT_TRUE(class_::InstallGameFonts());
        FreshHud();
    }
    // An empty HUD heap, as a new scene's.
    void FreshHud() {
        hudHeap = std::make_shared<RecordingHeap>();
        zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false), world, hudHeap});
    }
    void TearDown() override {
        if (Paused()) pause({}, {});
        ReleaseWorld();
        zarn::ScreenWidth.store(width_);
        zarn::ScreenHeight.store(height_);
        zarn::fileutil::ClearBindata();
        EnemyTest::TearDown();
    }

    // The songs the alert switched to, in order.
    class Songs {
    public:
        void Play(const std::string& song) {
            std::lock_guard lock(mutex_);
            played_.push_back(song);
        }
        std::vector<std::string> Played() const {
            std::lock_guard lock(mutex_);
            return played_;
        }

    private:
        mutable std::mutex mutex_;
        std::vector<std::string> played_;
    };

    std::shared_ptr<RecordingHeap> hudHeap;

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace scenes::testing
