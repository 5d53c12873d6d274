#pragma once

// The game's console commands, typed as "c <name> <arguments>" (or
// "cheat ..."), at any time and whatever scene runs:
//
//   halfSpeed                 logic at 30 frames a second until the scene ends
//   completeLevel             the level ends as completed, with its reward
//   die                       the player starts dying
//   letthemcome               the level timer runs out: the sweep begins
//   menuWin                   the menu's "Start Game" leads to the win screen
//   resize <width> <height>   scales the picture into that window rectangle
//   exportLevelWeights <file> the last level's path weights as a PNG
//
// Replies go to the log; a command that fails changes nothing.
namespace scenes {

// Registers them with the engine's console; call before Init.
void RegisterGameCommands();

}  // namespace scenes
