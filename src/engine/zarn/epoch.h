#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "zarn/chan.h"

// The scene epoch counts scene ends. Work that must not outlive its scene
// (delayed calls, sleeps in game code, entity identifiers, collision spaces)
// records the epoch it was made in and is dropped once the epoch has moved
// on, even when it only wakes up after the scene ended.
namespace zarn {

using Epoch = std::uint64_t;

Epoch SceneEpoch();

// Called by the scene loop at every scene end; wakes every epoch sleeper.
void EndSceneEpoch();

// Sleeps for the duration of the engine clock unless the epoch ends first.
// True when the whole duration passed and `epoch` is still the current one.
// The wake is a call of the timer service (timing/timer.h), so a manual
// clock moves sleepers too.
bool SleepInEpoch(Epoch epoch, std::chrono::steady_clock::duration duration);

// The scene end as a channel: it is closed when the scene of `epoch` ends
// (and is closed already when that scene is over), so a receive on it, alone
// or as a case of a Select, returns at that scene end. Nothing is ever sent
// on it. A task started for a scene passes the epoch taken where it was
// started, so a scene end before the task began still counts.
//
//   Select(RecvCase(*ClearDelayCh(epoch)), RecvCase(overrideSlideCh));
std::shared_ptr<Chan<bool>> ClearDelayCh(Epoch epoch = SceneEpoch());

}  // namespace zarn
