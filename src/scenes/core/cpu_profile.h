#pragma once

#include <string>

#include "zarn/zarnerr/zarnerr.h"

// A CPU profile of the whole run (gperftools' sampling profiler). Read it
// with google-pprof, given the program and the file.
namespace core {

// Creates (or empties) the file, then starts sampling into it. Either step
// failing is an error naming the file.
zarn::Status StartCPUProfile(const std::string& file);

// Stops sampling and completes the file; nothing when no profile runs.
void StopCPUProfile();

}  // namespace core
