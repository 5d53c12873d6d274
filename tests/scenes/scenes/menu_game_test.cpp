/*
 * Drives the game's own start-up from "setup" through the menu, the key-bindings screen and the
 * game-over screen. The tests check the filled font and sound registries, pixels of the rendered
 * menu, and the scene each click or flag leads to. Clicks are followed by two frames before a
 * scene is awaited.
 */
#include <gtest/gtest.h>

#include <string>

#include "class/registries.h"
#include "scenes/run_state.h"
#include "scenes/sorvik_game.h"
#include "zarn/audio/font.h"
#include "zarn/render/rgba.h"

namespace scenes {
namespace {

// An empty subclass gives these tests their own suite name over the shared game harness.
class MenuGame : public SorvikGame {};

// Each point is inside its button's drawn box checked below. For example, Start Game's (320, 316)
// lies within 248..392 by 300..332.
constexpr double StartGameX = 320, StartGameY = 316;
constexpr double KeybindingsX = 320, KeybindingsY = 366;
// The key-bindings screen's way back.
constexpr double MainMenuX = 480, MainMenuY = 416;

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

    // Drawn compares against the pixel at (0, 0), taken as the background.
    const zarn::render::RGBA frame = Frame();
    SaveFrame("menu.png");
    EXPECT_TRUE(Drawn(frame, 5, 462, 80, 478)) << "the version at the bottom left";
    EXPECT_TRUE(Drawn(frame, 248, 300, 392, 332)) << "Start Game";
    EXPECT_TRUE(Drawn(frame, 248, 350, 392, 382)) << "Keybindings";
    // The labels keep clear of their buttons' right margins.
    EXPECT_FALSE(Differs(frame, 386, 308, 392, 324, {0, 190, 70, 255})) << "Start Game's margin";
    EXPECT_FALSE(Differs(frame, 386, 358, 392, 374, {0, 100, 255, 255})) << "Keybindings' margin";
    EXPECT_TRUE(Drawn(frame, 200, 100, 440, 220)) << "the logo, its middle a third of the way down";
    EXPECT_NE(Log().find("Menu scene init end"), std::string::npos);
}

TEST_F(MenuGame, KeybindingsLeadsToTheKeyBindingsScreenAndBackAndTheNextStartGameNamesTheHub) {
    StartAtMenu();
    // StartGame events are recorded from here, so Events can show that only the Start Game click
    // raised one.
    Record("StartGame");
    StepFrames(1);

    Click(KeybindingsX, KeybindingsY);
    StepFrames(2);
    ASSERT_TRUE(AwaitScene("keybinds"));
    EXPECT_TRUE(Events("StartGame").empty()) << "the key-bindings button does not raise StartGame";
    StepFrames(1);

    Click(MainMenuX, MainMenuY);
    StepFrames(2);
    ASSERT_TRUE(AwaitScene("menu"));
    StepFrames(1);
    // Coming back from the key-bindings screen sets the menu's next scene to the hub again.
    EXPECT_EQ(MenuNextScene(), "levelSelect") << "every menu start leads to the hub again";

    Click(StartGameX, StartGameY);
    StepFrames(2);
    EXPECT_EQ(Events("StartGame").size(), 1u);
    ASSERT_TRUE(AwaitScene("levelSelect"));
}

TEST_F(MenuGame, GameOverReturnsToTheMenuOnContinue) {
    StartAt("setup");
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("menu"));
    // The menu's end goes wherever the menu's next scene names.
    SetMenuNextScene("gameOver");
    // Setting the flag ends the menu on the next frame.
    startGame.store(true);
    StepFrames(1);
    ASSERT_TRUE(AwaitScene("gameOver"));
    StepFrames(1);
    SaveFrame("game_over.png");

    // This click on the game-over screen is the continue that leads back to the menu.
    Click(320, 295);
    StepFrames(2);
    ASSERT_TRUE(AwaitScene("menu"));
}

}  // namespace
}  // namespace scenes
