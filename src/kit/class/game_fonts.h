#pragma once

#include "zarn/zarnerr/zarnerr.h"

// The game's named text fonts, made once at start for everything that
// writes in them (menus, the HUD, the terminal-count screens of a level).
//
//   if (auto made = class_::InstallGameFonts(); !made) ...   // logged too
namespace class_ {

// Stores a new text-font registry as Fonts(), holding "def" and the game's
// "menu", "game", "select", "terminalScreen", "green", "black" and
// "largeBlack", each on the configured font file, hinting and resolution.
// A font that cannot be made is left out; the first such error is returned.
zarn::Status InstallGameFonts();

}  // namespace class_
