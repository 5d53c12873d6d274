#pragma once

#include <chrono>
#include <string>

// Start-up loading of every picture and sound.
namespace zarn {

// Batch-loads the images under imageDir, then the sounds in audioDir; an
// error is logged and skips what is left. Either way it sends true on
// startupLoadCh, which the "loading" scene takes to end itself, so the game
// starts with whatever did load. Then, when nothing failed, it reads the
// late sounds (audio::SetLateSounds), whose lookups wait for them meanwhile.
void loadAssets(const std::string& imageDir, const std::string& audioDir);

// Waits until loadAssets has done loading (well or not, the late sounds
// aside) and is about to signal, or the timeout passes; whether it had. A harness that ticks
// "loading" by hand waits here instead of ticking through the load.
bool WaitAssetsLoaded(std::chrono::nanoseconds timeout);

}  // namespace zarn
