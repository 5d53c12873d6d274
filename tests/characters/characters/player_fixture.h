#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "characters/characters_fixture.h"
#include "characters/player.h"
#include "zarn/fileutil/hooks.h"
#include "packaged/game_bundle.h"
#include "stat/payload.h"
#include "tools/firearms/firearm.h"
#include "zarn/event/bus.h"
#include "zarn/render/images.h"
#include "zarn/state.h"

namespace characters::testing {

// A player made over the game's asset bundle on a 640 x 480 screen, alone
// on the bus: no scene, no sound device, so its channels refuse every
// signal and its events are seen through Watch and Global.
class PlayerTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
        zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
        width_ = zarn::ScreenWidth.exchange(640);
        height_ = zarn::ScreenHeight.exchange(480);
    }
    void TearDown() override {
        zarn::ScreenWidth.store(width_);
        zarn::ScreenHeight.store(height_);
        zarn::fileutil::ClearBindata();
        CharactersTest::TearDown();
    }

    std::shared_ptr<Player> MakePlayer() {
        auto made = NewPlayer(random_source);
        if (!made) {
            ADD_FAILURE() << made.error().Message();
            return nullptr;
        }
        zarn::event::AwaitApplied();
        return *made;
    }

    // A hand-made weapon that records where each shot left from.
    struct ShotLog {
        std::mutex mutex;
        std::vector<std::pair<double, double>> muzzles;
    };
    static tools::firearms::Firearm Weapon(const std::string& name, const std::string& anim, class_::Label kind,
                                           int perShot, int delay, const std::shared_ptr<ShotLog>& log) {
        tools::firearms::Firearm f;
        f.Name = name;
        f.Anim = anim;
        f.AmmoType = kind;
        f.AmmoPerShot = perShot;
        f.Delay = delay;
        f.fire = [log](tools::firearms::Firearm&, double x, double y, double, zarn::event::CID, zarn::rng::Source&) {
            std::lock_guard lock(log->mutex);
            log->muzzles.emplace_back(x, y);
            return zarn::collision::Point{};
        };
        return f;
    }

    std::shared_ptr<zarn::rng::Source> random_source = std::make_shared<zarn::rng::Generator>(7);

private:
    int width_ = 0;
    int height_ = 0;
};

// The Inc of each statistic payload.
inline std::vector<std::int64_t> Incs(const std::vector<std::any>& payloads) {
    std::vector<std::int64_t> out;
    for (const auto& p : payloads) {
        if (const auto* s = std::any_cast<stat_::Stat>(&p)) out.push_back(s->Inc);
    }
    return out;
}

}  // namespace characters::testing
