#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "characters/player_rappel.h"
#include "class/release.h"
#include "scenes/hub_scene.h"
#include "scenes/run_state.h"
#include "scenes/sorvik_game.h"
#include "scenes/start_up.h"
#include "zarn/scene.h"

// The real game from the menu into the hub, with a stand-in "gameLevel"
// that keeps what the hub hands it (registered before the game's scenes,
// it keeps the name), and ways to reach the hub's parts.
namespace scenes {

class HubGame : public SorvikGame {
protected:
    // Menu, "Start Game", and the hub with its player landed.
    void StartAtHub() {
        StartGame({.firstScene = "setup",
                   .width = 640,
                   .height = 480,
                   .prepare = [this] {
                       std::filesystem::copy_file(SORVIK_BUILDINFO, "buildinfo.json",
                                                  std::filesystem::copy_options::overwrite_existing);
                       class_::LoadRelease();
                       // Registered first, the stand-in keeps the name.
                       // The stand-in holds what it keeps, not the test: a
                       // test that fails mid-fade ends before it starts.
                       const auto added = zarn::AddScene(
                           "gameLevel",
                           [kept = kept_](const std::string& prev, const std::any& in) {
                               std::lock_guard lock(kept->mutex);
                               kept->from = prev;
                               if (const auto* h = std::any_cast<LevelHandOver>(&in)) kept->handOver = *h;
                           },
                           [] { return true; }, [] { return zarn::NextScene{}; });
                       ASSERT_TRUE(added) << added.error().Message();
                       const auto prepared = PrepareGame();
                       ASSERT_TRUE(prepared) << prepared.error().Message();
                   },
                   .logLevel = zarn::dlog::LogLevel::Verbose,
                   .config = SORVIK_CONFIG});
        StepFrames(1);
        ASSERT_TRUE(AwaitScene("menu"));
        StepFrames(1);
        Click(320, 316);
        StepFrames(2);
        ASSERT_TRUE(AwaitScene("levelSelect"));
        StepFrames(characters::RappelFrames + 2);
        ASSERT_NE(Hub(), nullptr);
        ASSERT_NE(Hub()->player, nullptr);
    }

    std::shared_ptr<const scenes::Hub> Hub() const { return CurrentHub(); }
    characters::Player& Player() const { return *CurrentHub()->player; }

    std::optional<LevelHandOver> HandOver() const {
        std::lock_guard lock(kept_->mutex);
        return kept_->handOver;
    }
    std::string ReachedFrom() const {
        std::lock_guard lock(kept_->mutex);
        return kept_->from;
    }

private:
    // What the stand-in level was handed and where it came from.
    struct Kept {
        std::mutex mutex;
        std::optional<LevelHandOver> handOver;
        std::string from;
    };
    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

}  // namespace scenes
