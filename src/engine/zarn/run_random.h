#pragma once

#include <cstdint>
#include <memory>

#include "zarn/rng/rng.h"

// The random draws that shape a run. One run generator, seeded from the
// engine's seed, gives each scene start a generator of its own; the scene's
// code takes it and passes it down to whatever decides what the player meets
// (offers, names, levels, placement, weapon makers, rewards). The shared
// source (rng::Shared) stays for what shapes nothing, so a sound or a spark
// never shifts a level. One seed and the same inputs replay one run.
//
//   zarn::SeedRun(42);
//   auto random = zarn::StartSceneRandom();  // the scene loop, each scene start
//   auto level = structure::GetLevelInfo(type, cleared, size, climate, keycard, *zarn::SceneRandom());
namespace zarn {

// Starts the run over from `seed`: SeedRNG calls it with the seed it
// settles on, the clock's included, so the banner replays the run. The
// generator that SceneRandom gives until the first scene start is the run
// generator's first derived one.
void SeedRun(std::uint64_t seed);

// Derives the next scene's generator from the run generator (seeded with
// its next 64-bit word) and makes it the current one. The scene loop calls
// it at each scene start before the scene's Start runs, so the n-th scene
// of a run gets the same generator whatever the tasks' timing.
std::shared_ptr<rng::Source> StartSceneRandom();

// The current scene's generator; safe from any task. A task that outlives
// its scene keeps the generator it took, so it never draws from the next.
std::shared_ptr<rng::Source> SceneRandom();

}  // namespace zarn
