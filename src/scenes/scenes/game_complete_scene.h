#pragma once

#include <atomic>

// "gameComplete": the end of a run. It resets the run's zone progress and
// shows the statistics of every run so far on five tabs, until "Main Menu"
// leads back to the menu.
namespace scenes {

// The layer the page brought to the front last holds: every tab click
// raises it by one, so the clicked page covers the others; 1 again at the
// end of the scene.
inline std::atomic<int> gameCompleteLayer{1};

// Registers "gameComplete" with its start, loop and end; a second call logs
// the engine's refusal and changes nothing.
void addGameCompleteScreen();

}  // namespace scenes
