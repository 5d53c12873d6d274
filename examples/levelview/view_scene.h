#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level_options.h"
#include "structure/generate_level.h"
#include "zarn/zarnerr/zarnerr.h"

// The level viewer's scene: the level the request flags ask for, generated
// as the level dump makes it, in a real window, scrolled with the arrow
// keys.
namespace levelview {

// Pixels a frame the view moves while an arrow key is held.
inline constexpr std::int64_t ScrollSpeed = 8;

// Called once, on the scene's first logic frame, with what was generated
// (the level is drawn from then on).
using Shown = std::function<void(const structure::GeneratedLevel&)>;

// Registers the scene under name. Its start readies the level scene's
// world (the pictures must already be loaded, as the engine's start-up
// does), generates the level and puts the view's middle on the player's
// start (on the hub's middle). The arrow keys move the view through the
// engine's viewport mover, which the scene keeps unlocked: the console
// locks it when a scene has ended. The scene runs until "skip scene" or the
// window closes; then the program ends.
zarn::Status AddViewScene(const std::string& name, const leveldump::LevelOptions& options, Shown shown);

}  // namespace levelview
