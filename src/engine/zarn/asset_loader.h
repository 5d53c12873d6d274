#pragma once

#include <string>

// Start-up loading of every picture and sound.
namespace zarn {

// Batch-loads the images under imageDir, then the sounds in audioDir; an
// error is logged and skips what is left. Either way it ends by sending true
// on startupLoadCh, which the "loading" scene takes to end itself, so the
// game starts with whatever did load.
void loadAssets(const std::string& imageDir, const std::string& audioDir);

}  // namespace zarn
