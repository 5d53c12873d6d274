// Generates one level (or the level-select hub) headless over the game's
// bundle and writes it as JSON on stdout; --png also writes the level as
// drawn (floor list, then world heap) at full size.
//
//   leveldump --seed 3 --climate 1 --type 2 --difficulty 1 --png level.png > level.json
//   leveldump --hub --climate 1 --png hub.png
#include <iostream>
#include <string>

#include "level_json.h"
#include "level_options.h"
#include "level_scene.h"
#include "printutil/printable.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/standard_output.h"
#include "zarn/render/png_encode.h"

namespace {

int Dump(int argc, char** argv) {
    const auto options = leveldump::ParseLevelOptions("leveldump", argc, argv, leveldump::PngFlag::Accepted, std::cerr);
    if (!options) {
        std::cerr << leveldump::LevelUsage("leveldump", leveldump::PngFlag::Accepted);
        return 2;
    }
    if (options->help) {
        std::cout << leveldump::LevelUsage("leveldump", leveldump::PngFlag::Accepted);
        return 0;
    }
    // Before the level is made: a FIFO there would block the write for
    // ever, and a device would be swapped for a plain file. The picture's
    // errors quote its path as it was given, so they are shown printable.
    if (!options->png.empty()) {
        if (const zarn::Status target = zarn::fileutil::disk::CheckReplaceable(options->png); !target) {
            std::cerr << "leveldump: " << printutil::Printable(target.error().Message()) << "\n";
            return 1;
        }
    }
    if (!leveldump::PrepareLevelScene()) return 1;
    const auto made = leveldump::GenerateRequested(*options);
    if (!made) {
        std::cerr << "leveldump: " << made.error().Message() << "\n";
        return 1;
    }
    leveldump::WriteJSON(std::cout, *made);
    // A picture only follows a JSON written whole; the failure stays on the
    // stream, and is told as the program ends, as for any output.
    if (!zarn::fileutil::FlushStandardOutput()) return 1;
    if (options->png.empty()) return 0;
    const zarn::Status written = zarn::render::WritePNG(options->png, leveldump::DrawWholeLevel(*made->level));
    if (!written) {
        std::cerr << "leveldump: " << printutil::Printable(written.error().Message()) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return zarn::fileutil::FinishStandardOutput("leveldump", Dump(argc, argv)); }
