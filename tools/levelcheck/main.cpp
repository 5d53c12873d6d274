// Checks levels that the level dump wrote: that each can be played through
// with one keycard at a time, that its walls are boxed exactly and that it
// holds the encoders it planned. Reads each FILE, or standard input when
// there is none (or for "-"), and prints one line per problem.
//
//   leveldump --seed 3 --type 2 | levelcheck
//   levelcheck a.json b.json
//
// Status 0: every level is playable (harmless problems may be printed);
// 1: some level has a problem that is not harmless; 2: some input could not
// be read or is not a level.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "level_check.h"
#include "zarn/dlog/dlog.h"

namespace {

constexpr std::string_view Usage = "usage: levelcheck [FILE...]   (no FILE or \"-\": standard input)\n";

std::optional<std::string> ReadAll(const std::string& name) {
    std::ostringstream text;
    if (name == "-") {
        text << std::cin.rdbuf();
        if (std::cin.bad()) return std::nullopt;
        return text.str();
    }
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        errno = EISDIR;
        return std::nullopt;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// 0, 1 or 2 as for the whole program, for one input.
int CheckOne(const std::string& name) {
    const std::string shown = name == "-" ? "<stdin>" : name;
    errno = 0;
    const auto text = ReadAll(name);
    if (!text) {
        std::cerr << "levelcheck: " << shown << ": cannot read: " << (errno ? std::strerror(errno) : "read error")
                  << "\n";
        return 2;
    }
    const auto problems = levelcheck::CheckLevelText(*text);
    if (!problems) {
        std::cerr << "levelcheck: " << shown << ": " << problems.error() << "\n";
        return 2;
    }
    int faults = 0;
    for (const auto& p : *problems) {
        std::cout << shown << ": " << levelcheck::Describe(p) << "\n";
        if (!levelcheck::Harmless(p)) ++faults;
    }
    if (faults == 0) std::cout << shown << ": playable\n";
    return faults > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The shared path search logs what it does not find; the problems say it.
    zarn::dlog::SetDebugLevel(0);
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (arg.size() > 1 && arg.front() == '-') {
            std::cerr << "levelcheck: unknown flag " << arg << "\n" << Usage;
            return 2;
        }
        names.emplace_back(arg);
    }
    if (names.empty()) names.emplace_back("-");
    int status = 0;
    for (const auto& name : names) status = std::max(status, CheckOne(name));
    return status;
}
