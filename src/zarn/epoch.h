#pragma once

#include <chrono>
#include <cstdint>

// The scene epoch counts scene ends. Work that must not outlive its scene
// (delayed calls, sleeps in game code, entity identifiers, collision spaces)
// records the epoch it was made in and is dropped once the epoch has moved
// on, even when it only wakes up after the scene ended.
namespace zarn {

using Epoch = std::uint64_t;

Epoch SceneEpoch();

// Called by the scene loop at every scene end; wakes every epoch sleeper.
void EndSceneEpoch();

// Sleeps for the duration unless the epoch ends first. True when the whole
// duration passed and `epoch` is still the current one.
bool SleepInEpoch(Epoch epoch, std::chrono::steady_clock::duration duration);

}  // namespace zarn
