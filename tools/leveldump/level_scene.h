#pragma once

#include "level_options.h"
#include "structure/generate_level.h"
#include "zarn/render/rgba.h"
#include "zarn/zarnerr/zarnerr.h"

// A headless stand-in for the level scene, for programs that generate
// levels outside the game (the level dump, the level viewer, the generation
// benchmark).
namespace leveldump {

// What the level scene has in place when it generates, once the pictures
// are loaded: the tiles, the firearms, the game's text fonts (the
// terminal-count screens write in one) and sound font, and a mailbox for
// terminals and encoders.
void PrepareLevelWorld();

// The game's draw stack: floor list, overlay list, world heap, HUD heap.
void SetLevelDrawStack();

// All of the above for a program without the engine's start-up: the log
// goes to standard error, the bundle's pictures are loaded here, and no
// sound is expected (zarn::audio::SetSoundsExpected), as none is played.
// False, with a message, when the pictures cannot be loaded.
bool PrepareLevelScene();

// Generates what the options ask for, drawing only from a generator of its
// own seeded with the options' seed (never from the shared source), so one
// request gives one level whatever else runs: the hub (only its level is
// filled in) or the level the hub's offer of that type and difficulty
// makes, with the offer's enemies planned on it. The generator's error for
// a request beyond what it takes.
zarn::Result<structure::GeneratedLevel> GenerateRequested(const LevelOptions& options);

// The level as drawn, floor list then world heap, in one frame with the
// whole level in view, on black.
zarn::render::RGBA DrawWholeLevel(const structure::Level& level);

}  // namespace leveldump
