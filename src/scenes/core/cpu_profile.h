#pragma once

#include <string>

#include "zarn/zarnerr/zarnerr.h"

// A CPU profile of the whole run (gperftools' sampling profiler). Read it
// with google-pprof, given the program and the file.
//
// The profiler ends the process when one of its writes fails, so it never
// writes to the disk: it writes into a pipe that a thread of ours empties
// into memory, and the whole profile then replaces the file in one step. A
// full disk is an error to report, and the file is never left cut short.
namespace core {

// Creates (or empties) the file, then starts sampling. Either step failing
// is an error naming the file in printable form (printutil::Printable); a
// target that is no regular file (a device, a FIFO) is refused.
zarn::Status StartCPUProfile(const std::string& file);

// Stops sampling and writes the profile to the file; nothing when no
// profile runs. A profile that cannot be written whole is an error naming
// the file in printable form, which then stays as StartCPUProfile left it.
zarn::Status StopCPUProfile();

}  // namespace core
