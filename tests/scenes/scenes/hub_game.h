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
                       const auto added = zarn::AddScene(
                           "gameLevel",
                           [this](const std::string& prev, const std::any& in) {
                               std::lock_guard lock(mutex_);
                               from_ = prev;
                               if (const auto* h = std::any_cast<LevelHandOver>(&in)) handOver_ = *h;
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
        std::lock_guard lock(mutex_);
        return handOver_;
    }
    std::string ReachedFrom() const {
        std::lock_guard lock(mutex_);
        return from_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<LevelHandOver> handOver_;
    std::string from_;
};

}  // namespace scenes
