#include "scenes/level_scenes.h"

#include <string>

#include "scenes/game_complete_scene.h"
#include "scenes/game_over_scene.h"
#include "scenes/hub_scene.h"
#include "scenes/keybind_scene.h"
#include "scenes/level_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/setup_scene.h"
#include "zarn/scene.h"

namespace scenes {

namespace {

// A name registered before (a test's stand-in for a scene) keeps its
// scene; AddScene's "already defined" is no fault here.
void Add(const std::string& name, const zarn::Scene& scene) {
    (void)zarn::AddScene(name, scene.Start, scene.Loop, scene.End);
}

}  // namespace

void AddLevelScenes() {
    Add("setup", SetupScene());
    Add("gameLevel", GameLevelScene());
    Add("levelSelect", LevelSelectScene());
    Add("menu", MenuScene());
    Add("gameOver", GameOverScene());
    addGameCompleteScreen();
    addKeybindScene();
}

}  // namespace scenes
