#pragma once

#include <string_view>

namespace zarn::dlog {

// Ends the process for an error the engine cannot go on from (an image that
// cannot be decoded, a collision box without extent, a window that cannot
// be made): one line on standard error and in the log file,
// "2024/05/01 13:04:05 message", a flush, and exit status 1. No thread is
// left to race static destructors.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace zarn::dlog
