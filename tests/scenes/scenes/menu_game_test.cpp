#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "class/registries.h"
#include "class/release.h"
#include "scenes/run_state.h"
#include "scenes/start_up.h"
#include "support/game_harness.h"
#include "zarn/audio/font.h"
#include "zarn/render/rgba.h"

namespace scenes {
namespace {

using zarn::testsupport::GameTest;

// The game's own start-up (bundle, loading animation, draw stack, scenes)
// over its shipped configuration, from "setup" on, at the window size the
// screens are laid out for.
class MenuGame : public GameTest {
protected:
    void StartAt(const std::string& scene) {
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
                   .logLevel = zarn::dlog::LogLevel::Verbose,
                   .config = SORVIK_CONFIG});
    }

    // Whether any pixel of the box differs from the background.
    static bool Drawn(const zarn::render::RGBA& frame, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (frame.At(x, y) != frame.At(0, 0)) return true;
            }
        }
        return false;
    }
};

constexpr double StartGameX = 320, StartGameY = 316;
constexpr double KeybindingsX = 320, KeybindingsY = 366;

TEST_F(MenuGame, SetupFillsTheRegistriesAndTheMenuShowsVersionLogoAndButtons) {
    StartAt("setup");
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("menu"));
    StepFrames(1);

    for (const char* name : {"def", "menu", "game", "select", "terminalScreen", "green", "black", "largeBlack"}) {
        EXPECT_NE(class_::Fonts()->Get(name), nullptr) << name;
    }
    auto music = class_::SoundFont("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->ForceLoop, zarn::audio::LoopType::Loop);
    EXPECT_NE(class_::SoundFont("def"), nullptr);
    EXPECT_NE(class_::SoundFont("game"), nullptr);

    const zarn::render::RGBA frame = Frame();
    SaveFrame("menu.png");
    EXPECT_TRUE(Drawn(frame, 5, 462, 80, 478)) << "the version at the bottom left";
    EXPECT_TRUE(Drawn(frame, 256, 300, 384, 332)) << "Start Game";
    EXPECT_TRUE(Drawn(frame, 256, 350, 384, 382)) << "Keybindings";
    EXPECT_TRUE(Drawn(frame, 200, 100, 440, 220)) << "the logo, its middle a third of the way down";
    EXPECT_NE(Log().find("Menu scene init end"), std::string::npos);
}

TEST_F(MenuGame, KeybindingsLeavesTheMenuAndTheNextStartGameNamesTheHub) {
    StartAt("setup");
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("menu"));
    Record("StartGame");
    StepFrames(1);

    Click(KeybindingsX, KeybindingsY);
    StepFrames(2);
    EXPECT_NE(Log().find("keybinds is not built yet"), std::string::npos);
    ASSERT_TRUE(AwaitScene("menu"));
    StepFrames(1);
    EXPECT_EQ(MenuNextScene(), "levelSelect") << "every menu start leads to the hub again";
    EXPECT_TRUE(Events("StartGame").empty()) << "the key-bindings button does not raise StartGame";

    Click(StartGameX, StartGameY);
    StepFrames(2);
    EXPECT_EQ(Events("StartGame").size(), 1u);
    EXPECT_NE(Log().find("levelSelect is not built yet"), std::string::npos);
    ASSERT_TRUE(AwaitScene("menu"));
}

TEST_F(MenuGame, GameOverReturnsToTheMenuOnContinue) {
    StartAt("setup");
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("menu"));
    // The menu's end goes wherever the menu's next scene names.
    SetMenuNextScene("gameOver");
    startGame.store(true);
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("gameOver"));
    StepFrames(1);
    SaveFrame("game_over.png");

    Click(320, 295);
    StepFrames(2);
    ASSERT_TRUE(AwaitScene("menu"));
}

}  // namespace
}  // namespace scenes
