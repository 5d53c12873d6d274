#pragma once

#include <string_view>

namespace zarn::collision {

// Writes "date time message" to standard error, flushes the log and ends
// the process with status 1. For faults the game cannot go on from.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace zarn::collision
