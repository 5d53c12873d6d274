#pragma once

#include <atomic>
#include <string>

// What the game's scenes hand one another across a run. Buttons and event
// handlers set these on the bus's tasks; a scene's loop, on the scene loop's
// task, reads and clears them. Each is a one-writer, one-reader signal, so
// an atomic flag (or a locked text) carries it.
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

// The scene the menu ends into: "levelSelect" at every menu start,
// "keybinds" after its button, "gameComplete" after the "menuWin" command.
void SetMenuNextScene(std::string name);
std::string MenuNextScene();

}  // namespace scenes
