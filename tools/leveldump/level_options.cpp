/*
 * Turns command-line words into LevelOptions, reading flags left to right and stopping at the
 * first error, which is written to the errors stream with the bad word made printable. Each valued
 * flag consumes the next word, which must parse whole as a number and fall in the flag's range.
 * LevelUsage builds the usage text for the same flag set, listing --png only when the program
 * accepts it.
 */
#include "level_options.h"

#include <charconv>

#include "printutil/printable.h"

namespace leveldump {

namespace {

template <class T>
bool Number(std::string_view text, T& value) {
    // The whole text must be consumed: "12x" stops early and fails, a minus sign fails for the
    // unsigned seed, and a value past the type's range sets an error code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool InRange(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

}  // namespace

std::string LevelUsage(std::string_view program, PngFlag png) {
    std::string usage = "usage: " + std::string(program) +
                        " [--seed N] [--climate 0-2] [--type 1-13] [--difficulty 0-" + std::to_string(MaxDifficulty) + "] [--keycard 0-4] [--hub]";
    if (png == PngFlag::Accepted) usage += " [--png FILE]";
    return usage + "\n";
}

std::optional<LevelOptions> ParseLevelOptions(std::string_view program, int argc, const char* const* argv,
                                              PngFlag png, std::ostream& errors) {
    LevelOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Returns at once with whatever earlier flags set, so later words, even bad ones, are
        // never checked.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            return o;
        }
        if (flag == "--hub") {
            o.hub = true;
            continue;
        }
        const bool known = flag == "--seed" || flag == "--climate" || flag == "--type" || flag == "--difficulty" ||
                           flag == "--keycard" || (flag == "--png" && png == PngFlag::Accepted);
        if (!known) {
            errors << program << ": unknown flag " << printutil::Printable(flag) << "\n";
            return std::nullopt;
        }
        // A valued flag given as the last word has nothing to read.
        if (i + 1 >= argc) {
            errors << program << ": " << flag << " needs a value\n";
            return std::nullopt;
        }
        // Pre-increment consumes the value, so the loop's own increment moves past it to the next
        // flag.
        const std::string_view value = argv[++i];
        bool ok = true;
        if (flag == "--seed") {
            ok = Number(value, o.seed);
        } else if (flag == "--climate") {
            // Range is checked only after a successful parse; on failure the field may already
            // hold a rejected value, but the caller gets nullopt.
            ok = Number(value, o.climate) && InRange(o.climate, 0, 2);
        } else if (flag == "--type") {
            ok = Number(value, o.type) && InRange(o.type, 1, 13);
        } else if (flag == "--difficulty") {
            ok = Number(value, o.difficulty) && InRange(o.difficulty, 0, MaxDifficulty);
        } else if (flag == "--keycard") {
            ok = Number(value, o.keycard) && InRange(o.keycard, 0, 4);
        } else {
            // Any non-empty path is taken as it is; whether it can be written is left to the
            // caller.
            ok = !value.empty();
            o.png = value;
        }
        if (!ok) {
            errors << program << ": bad value for " << flag << ": " << printutil::Printable(value) << "\n";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace leveldump
