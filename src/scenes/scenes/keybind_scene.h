#pragma once

// "keybinds": the controls as coloured keys laid out like the keyboard and
// buttons on a mouse, each joined by a line of its colour to what it does
// while the pointer rests on it; "Main Menu" leads back to the menu.
namespace scenes {

// Registers "keybinds" with its start, loop and end; a second call logs
// the engine's refusal and changes nothing.
void addKeybindScene();

}  // namespace scenes
