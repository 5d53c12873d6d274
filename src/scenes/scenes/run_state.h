#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <string>

// What the game's scenes hand one another across a run. Buttons and event
// handlers set these on the bus's tasks; a scene's loop, on the scene loop's
// task, reads and clears them. Each is a one-writer, one-reader signal, so
// an atomic flag (or a locked text) carries it.
//
// The stored kit is in stored_kit.h, the running scene's player, level,
// enemies and song in run_world.h.
namespace scenes {

// The menu's loop ends at its next frame.
inline std::atomic<bool> startGame{false};
// The loop of "gameOver", "gameComplete" or "keybinds" ends at its next
// frame.
inline std::atomic<bool> toMenu{false};

// A run's zone progress, written by scene starts and ends on their own
// tasks: the completion screen's start ends a run by setting both back.
//
// The next hub start hands out the starter kit.
inline std::atomic<bool> firstZone{true};
// Levels ended in this run.
inline std::atomic<int> zonesCleared{0};

// A completed level with fewer levels cleared than this (before the count
// goes up) returns to the hub: a run holds three levels.
inline constexpr int totalZones = 2;
// Levels per climate: the climate of a level is zonesCleared / this.
inline constexpr int zonesToClimate = 2;

// The level chosen in the hub, as one record: whoever reads it sees the
// values of one offer, never one offer's size with another's type.
struct LevelChoice {
    // Rooms asked for; never 0 for an offered level.
    int size = 0;
    // The bonus code the player is given for completing it.
    int bonus = 0;
    int levelType = 0;
    int enemyCount = 0;
    // Relative weights of guard, trash can, floor robot and orb.
    std::array<double, 4> enemyFreq{};
};

// Replaces the choice whole; the last one set before the hub ends wins.
void SetLevelChoice(const LevelChoice& choice);
// The choice, none since ClearLevelChoice (every hub start clears it).
std::optional<LevelChoice> ChosenLevel();
void ClearLevelChoice();
// The level type of the last choice, kept across a clear: a level scene
// started without a hand-over plays it.
int LevelType();

// What the hub hands the level scene: the chosen level's size, its level
// timer in logic frames (always HubLevelTime), its type and its enemy
// count. The enemy mix and the reward stay in the choice record.
using LevelHandOver = std::array<int, 4>;
inline constexpr int HubLevelTime = 6000;
LevelHandOver HandOverOf(const LevelChoice& choice);

// The scene the menu ends into: "levelSelect" at every menu start,
// "keybinds" after its button, "gameComplete" after the "menuWin" command.
void SetMenuNextScene(std::string name);
std::string MenuNextScene();

}  // namespace scenes
