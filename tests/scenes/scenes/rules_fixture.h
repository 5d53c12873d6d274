#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/enemy_fixture.h"
#include "characters/world_hold.h"
#include "class/game_fonts.h"
#include "scenes/pause.h"

// The level-wide rules alone on the bus, beside test enemies on an open
// floor, with the game's fonts for their texts. Frames and time move only
// when the test moves them. A test that pauses leaves the game unpaused.
namespace scenes::testing {

class RulesTest : public characters::testing::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        (void)class_::InstallGameFonts();
    }
    void TearDown() override {
        if (Paused()) pause({}, {});
        ReleaseWorld();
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
};

}  // namespace scenes::testing
