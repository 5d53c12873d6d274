#pragma once

#include <chrono>
#include <string>

// Durations as the completion screen shows them.
namespace scenes {

// Hours, minutes and seconds from one second up ("1h0m0s", "1m30.5s",
// "45s"), the largest fitting unit of ns, µs and ms below ("250ns",
// "1.5ms"); decimals only as many as needed, "0s" for zero and a leading
// minus for a negative duration.
std::string DurationString(std::chrono::nanoseconds d);

}  // namespace scenes
