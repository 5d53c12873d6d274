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
// be read (no regular file, more than 16 MiB), is not a level (more than 3
// million JSON values and keys, 1 million cells or the bound of a list,
// levelcheck::ListLimits, is none) or could not be checked in the memory
// there is, or the verdicts could not be written. What a message quotes of
// the input, the file name included, is printed with \xNN for each byte
// that is not printable ASCII; all but the file name are cut after
// levelcheck::MaxQuotedBytes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "level_check.h"
#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/standard_output.h"

namespace {

constexpr std::string_view Usage = "usage: levelcheck [FILE...]   (no FILE or \"-\": standard input)\n";

// Named files are regular files only (the bounded reader refuses a FIFO or
// a device); standard input is whatever was given, read to the bound
// (levelcheck::MaxLevelBytes, several times the largest level a dump
// writes, so that a runaway input, /dev/zero on standard input or a huge
// sparse file, is turned away at once instead of filling memory).
zarn::Result<std::vector<std::uint8_t>> ReadLevel(const std::string& name) {
    if (name == "-") return zarn::fileutil::disk::ReadDescriptor(STDIN_FILENO, "<stdin>", levelcheck::MaxLevelBytes);
    return zarn::fileutil::disk::ReadFile(name, levelcheck::MaxLevelBytes);
}

// 0, 1 or 2 as for the whole program, for one input, shown by its name in
// printable form.
int CheckLevelIn(const std::string& name, const std::string& shown) {
    const auto bytes = ReadLevel(name);
    if (!bytes) {
        // The reader's message names the file.
        std::cerr << "levelcheck: " << printutil::Printable(bytes.error().Message()) << "\n";
        return 2;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto problems = levelcheck::CheckLevelText(text);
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

// The limits keep a check of any input well inside the memory of a machine
// the game runs on; a process held to less (ulimit -v) is told, not
// aborted, and goes on to the next input. Nothing levelcheck holds needs
// memory to be freed, so the way back from a failed allocation takes none.
int CheckOne(const std::string& name) {
    std::string shown;
    try {
        shown = printutil::Printable(name == "-" ? "<stdin>" : name);
        return CheckLevelIn(name, shown);
    } catch (const std::bad_alloc&) {
        std::cerr << "levelcheck: " << shown << (shown.empty() ? "" : ": ") << "out of memory\n";
        return 2;
    }
}

int CheckAll(int argc, char** argv) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (arg.size() > 1 && arg.front() == '-') {
            std::cerr << "levelcheck: unknown flag " << printutil::Printable(arg, levelcheck::MaxQuotedBytes) << "\n"
                      << Usage;
            return 2;
        }
        names.emplace_back(arg);
    }
    if (names.empty()) names.emplace_back("-");
    int status = 0;
    for (const auto& name : names) status = std::max(status, CheckOne(name));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The shared path search logs what it does not find; the problems say it.
    zarn::dlog::SetDebugLevel(0);
    int status = 2;
    try {
        status = CheckAll(argc, argv);
    } catch (const std::bad_alloc&) {
        // Not even the list of inputs fitted.
        std::cerr << "levelcheck: out of memory\n";
    }
    // A verdict that cannot be written is no verdict: status 2, as for an
    // input that could not be read.
    return zarn::fileutil::FinishStandardOutput("levelcheck", status, 2);
}
