// Generates one level (or the level-select hub) headless over the game's
// bundle and writes it as JSON on stdout; --png also writes the level as
// drawn (floor list, then world heap) at full size.
//
//   leveldump --seed 3 --climate 1 --type 2 --difficulty 1 --png level.png > level.json
//   leveldump --hub --climate 1 --png hub.png
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "level_json.h"
#include "level_options.h"
#include "level_scene.h"
#include "zarn/render/png_encode.h"

int main(int argc, char** argv) {
    const auto options = leveldump::ParseLevelOptions("leveldump", argc, argv, leveldump::PngFlag::Accepted, std::cerr);
    if (!options) {
        std::cerr << leveldump::LevelUsage("leveldump", leveldump::PngFlag::Accepted);
        return 2;
    }
    if (options->help) {
        std::cout << leveldump::LevelUsage("leveldump", leveldump::PngFlag::Accepted);
        return 0;
    }
    if (!leveldump::PrepareLevelScene()) return 1;
    const auto made = leveldump::GenerateRequested(*options);
    if (!made) {
        std::cerr << "leveldump: " << made.error().Message() << "\n";
        return 1;
    }
    errno = 0;
    leveldump::WriteJSON(std::cout, *made);
    // A full disk shows at the latest when the last buffer is flushed.
    if (!std::cout.flush()) {
        std::cerr << "leveldump: cannot write the JSON to standard output"
                  << (errno != 0 ? std::string(": ") + std::strerror(errno) : "") << "\n";
        return 1;
    }
    if (options->png.empty()) return 0;
    const zarn::Status written = zarn::render::WritePNG(options->png, leveldump::DrawWholeLevel(*made->level));
    if (!written) {
        std::cerr << "leveldump: " << written.error().Message() << "\n";
        return 1;
    }
    return 0;
}
