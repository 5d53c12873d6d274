#pragma once

#include "zarn/scene.h"

// "gameOver": "Game Over" and "Continue", back to the menu when the loop is
// told so. No scene of a run ends into it.
namespace scenes {

zarn::Scene GameOverScene();

}  // namespace scenes
