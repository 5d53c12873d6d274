#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "structure/request_bounds.h"

// The request flags that the level tools share:
//
//   --seed N --climate C --type T --difficulty D [--keycard K] [--hub] [--png FILE]
//   --help
namespace leveldump {

struct LevelOptions {
    std::uint64_t seed = 1;
    int climate = 0;
    int type = 1;
    int difficulty = 0;
    int keycard = 0;
    bool hub = false;
    // Empty when no picture is asked for.
    std::string png;
    // "--help": the program prints its usage and does nothing else.
    bool help = false;
};

// The most levels cleared a request may give: the most the level
// generator takes (a run of the game reaches 2).
inline constexpr int MaxDifficulty = structure::MaxDifficulty;

// Whether a program takes "--png FILE".
enum class PngFlag { Refused, Accepted };

// The usage line of a program taking these flags.
std::string LevelUsage(std::string_view program, PngFlag png);

// The options of argv[1..argc-1]. A flag without its value, a value that
// is not a number in range or an unknown flag is told on errors (one line
// naming the program, the word quoted in printable form) and gives
// nothing. "--help" (or "-h") ends the reading: what follows it is not
// looked at.
std::optional<LevelOptions> ParseLevelOptions(std::string_view program, int argc, const char* const* argv,
                                              PngFlag png, std::ostream& errors);

}  // namespace leveldump
