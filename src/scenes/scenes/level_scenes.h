#pragma once

// Registers the game's scenes and debug commands with the engine, once,
// before it starts.
namespace scenes {

// "setup" (the game's first scene), "levelSelect" (the hub), "menu",
// "gameOver", "gameComplete" and "keybinds", each with its start, loop and
// end.
void AddLevelScenes();

}  // namespace scenes
