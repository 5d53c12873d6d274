#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "class/release.h"
#include "scenes/run_state.h"
#include "scenes/start_up.h"
#include "support/game_harness.h"
#include "zarn/render/rgba.h"

// The game's own start-up (bundle, loading animation, draw stack, scenes)
// over its shipped configuration, at the window size the screens are laid
// out for, and ways into the screens and around their pixels.
namespace scenes {

class SorvikGame : public zarn::testsupport::GameTest {
protected:
    // The log level is the tests' (every line) unless given.
    void StartAt(const std::string& scene, zarn::dlog::LogLevel logLevel = zarn::dlog::LogLevel::Verbose) {
        StartGame({.firstScene = scene,
                   .width = 640,
                   .height = 480,
                   .prepare = [] {
                       std::filesystem::copy_file(SORVIK_BUILDINFO, "buildinfo.json",
                                                  std::filesystem::copy_options::overwrite_existing);
                       class_::LoadRelease();
                       const auto prepared = PrepareGame();
                       ASSERT_TRUE(prepared) << prepared.error().Message();
                   },
                   .logLevel = logLevel,
                   .config = SORVIK_CONFIG});
    }

    // From "setup" through to the menu, with the fonts made.
    void StartAtMenu(zarn::dlog::LogLevel logLevel = zarn::dlog::LogLevel::Verbose) {
        StartAt("setup", logLevel);
        StepFrames(1);
        ASSERT_TRUE(AwaitScene("menu"));
    }

    // From the completion screen, which leaves on "toMenu", to the menu.
    void BackToTheMenu() {
        StepFrames(1);
        toMenu.store(true);
        StepFrames(2);
        ASSERT_TRUE(AwaitScene("menu"));
        StepFrames(1);
    }

    // "Start Game" pressed on the menu, into the hub.
    void PressStartGame() {
        Click(320, 316);
        StepFrames(2);
        ASSERT_TRUE(AwaitScene("levelSelect"));
    }

    // The menu ends into whatever scene its next scene names.
    void LeaveMenuFor(const std::string& scene) {
        SetMenuNextScene(scene);
        startGame.store(true);
        StepFrames(1);
        ASSERT_TRUE(AwaitScene(scene));
        StepFrames(1);
    }

    // Whether any pixel of the box differs from the background.
    static bool Drawn(const zarn::render::RGBA& frame, int x0, int y0, int x1, int y1) {
        return Differs(frame, x0, y0, x1, y1, frame.At(0, 0));
    }

    // Whether any pixel of the box differs from the colour.
    static bool Differs(const zarn::render::RGBA& frame, int x0, int y0, int x1, int y1, zarn::render::Color c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (frame.At(x, y) != c) return true;
            }
        }
        return false;
    }

    // Whether some pixel within `reach` of (x, y) has exactly the colour.
    static bool ColorNear(const zarn::render::RGBA& frame, int x, int y, int reach, zarn::render::Color c) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (frame.At(x + dx, y + dy) == c) return true;
            }
        }
        return false;
    }
};

}  // namespace scenes
