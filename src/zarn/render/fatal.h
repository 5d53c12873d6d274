#pragma once

#include <string_view>

namespace zarn::render {

// Ends the process for an error the engine cannot go on from (an image that
// cannot be loaded): one line on standard error and in the log file,
// "2024/05/01 13:04:05 message", a flush, and exit status 1. No thread is
// left to race static destructors.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace zarn::render
