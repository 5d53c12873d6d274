#pragma once

#include <string_view>

#include "zarn/zarnerr/zarnerr.h"

// Standard output as a program's result: a verdict, a dump, a usage text.
// A full disk or a closed pipe shows only when the buffer is flushed, or
// sticks to the stream from an earlier write, so a program that ends
// without looking reports success for output that was lost.
namespace zarn::fileutil {

// Flushes standard output (the C++ and C streams alike) and says whether
// everything written to it so far reached the system
// ("cannot write standard output: <reason>").
Status FlushStandardOutput();

// status, once standard output is flushed; when that fails, one line
// "<program>: cannot write standard output: <reason>" on standard error and
// failedStatus in its place.
int FinishStandardOutput(std::string_view program, int status, int failedStatus = 1);

}  // namespace zarn::fileutil
