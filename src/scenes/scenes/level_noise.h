#pragma once

#include <any>
#include <memory>

#include "class/payloads.h"
#include "scenes/level_enemies.h"
#include "zarn/event/cid.h"

// The level's ears: a noise sends every living enemy that hears it to
// search where it came from. An enemy hears a noise that lies closer than
// its hearing radius plus the noise's volume; a deaf one (radius 0) never
// does; one already searching within 32 pixels of the noise keeps its
// search. The dead are skipped: a fading guard still in the list must not
// plan paths.
namespace scenes {

void HearNoise(const LevelEnemies& enemies, const class_::NoisePayload& noise);

// Binds "Noise" for everyone to HearNoise over the level's list; the level
// start calls it.
void BindNoiseDetector(std::shared_ptr<const LevelEnemies> enemies);

}  // namespace scenes
