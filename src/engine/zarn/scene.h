#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "zarn/render/rgba.h"
#include "zarn/zarnerr/zarnerr.h"

// Scenes: the game is a chain of them, each a start, a per-frame loop and an
// end that names the next one. The registry already holds "loading", the
// scene the scene loop always runs first.
//
//   AddScene("menu",
//       [](std::string prev, std::any in) { buildMenu(); },
//       [] { return !menuDone; },
//       [] { return NextScene{"level", SceneResult{levelNumber, TransitionFade(0.025, 200)}}; });
namespace zarn {

// Called with the window buffer and the frame number from 0, on the scene
// loop's task while the draw task is parked; true to be called again.
using Transition = std::function<bool(render::RGBA& buffer, int frame)>;

struct SceneResult {
    // Handed to the next scene's start.
    std::any NextSceneInput;
    // Played before the next scene is drawn; empty for none.
    zarn::Transition Transition;
};

// The next scene's name, and what to hand it (nothing: no input, no
// transition).
using NextScene = std::pair<std::string, std::optional<SceneResult>>;

// Given the previous scene's name and its hand-over value.
using SceneStart = std::function<void(const std::string& prevScene, const std::any& input)>;
// Once per logic frame; false ends the scene.
using SceneUpdate = std::function<bool()>;
// Runs after the engine was reset for the next scene.
using SceneEnd = std::function<NextScene()>;

struct Scene {
    SceneStart Start;
    SceneUpdate Loop;
    SceneEnd End;
};

// Prints "[zarn]-------- Adding <name>" and registers the scene. A name
// already registered is the error "The scene <name> is already defined."
// and the first registration stays. A missing start does nothing, a
// missing loop keeps looping and a missing end names no scene (which ends
// the program).
Status AddScene(const std::string& name, SceneStart start, SceneUpdate loop, SceneEnd end);

// The registered scene; nothing for an unknown name.
std::optional<Scene> GetScene(const std::string& name);

}  // namespace zarn
