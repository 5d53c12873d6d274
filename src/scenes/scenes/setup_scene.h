#pragma once

#include "zarn/scene.h"

// "setup", the game's first scene: it makes the named text fonts and sound
// fonts everything after it writes and plays in and the level terminals'
// icons, and hands over to the menu at its first frame.
namespace scenes {

zarn::Scene SetupScene();

}  // namespace scenes
