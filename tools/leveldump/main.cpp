// Generates one level (or the level-select hub) headless over the game's
// bundle and writes it as JSON on stdout; --png also writes the level as
// drawn (floor list, then world heap) at full size.
//
//   leveldump --seed 3 --climate 1 --type 2 --difficulty 1 --png level.png > level.json
//   leveldump --hub --climate 1 --png hub.png
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "level_json.h"
#include "level_scene.h"
#include "structure/level_info.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/png_writer.h"
#include "zarn/render/rgba.h"
#include "zarn/rng/rng.h"

namespace {

struct Options {
    std::uint64_t seed = 1;
    int climate = 0;
    int type = 1;
    int difficulty = 0;
    int keycard = 0;
    bool hub = false;
    std::string png;
};

constexpr const char* Usage =
    "usage: leveldump [--seed N] [--climate C] [--type T] [--difficulty D] [--keycard K] [--hub] [--png FILE]\n";

template <class T>
bool Number(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--hub") {
            o.hub = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "leveldump: " << flag << " needs a value\n";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (flag == "--seed") {
            ok = Number(value, o.seed);
        } else if (flag == "--climate") {
            ok = Number(value, o.climate) && o.climate >= 0 && o.climate <= 2;
        } else if (flag == "--type") {
            ok = Number(value, o.type) && o.type >= 1 && o.type <= 13;
        } else if (flag == "--difficulty") {
            ok = Number(value, o.difficulty) && o.difficulty >= 0;
        } else if (flag == "--keycard") {
            ok = Number(value, o.keycard) && o.keycard >= 0 && o.keycard <= 4;
        } else if (flag == "--png") {
            o.png = value;
        } else {
            std::cerr << "leveldump: unknown flag " << flag << "\n";
            return std::nullopt;
        }
        if (!ok) {
            std::cerr << "leveldump: bad value for " << flag << ": " << value << "\n";
            return std::nullopt;
        }
    }
    return o;
}

// The floor list and the world heap, as one frame with the whole level in
// view.
bool WritePNG(const std::string& file, const structure::Level& level) {
    const int w = level.Width() * structure::TileWidth;
    const int h = level.Height() * structure::TileHeight;
    zarn::render::RGBA img(w, h);
    img.Fill(zarn::render::Color{0, 0, 0, 255});
    auto stack = zarn::render::GlobalDrawStack();
    for (const std::size_t entry : {std::size_t{0}, std::size_t{2}}) {
        const auto e = stack->Entry(entry);
        if (!e) return false;
        e->PreDraw();
        e->draw(img, {0, 0}, w, h);
    }
    return zarn::render::testing::SavePNG(file, img);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << Usage;
        return 2;
    }
    if (!leveldump::PrepareLevelScene()) return 1;
    zarn::rng::Seed(options->seed);
    structure::GeneratedLevel made;
    if (options->hub) {
        made.level = structure::GenerateLevelSelectRoom(options->climate);
    } else {
        made = structure::GetLevelInfo(options->type, options->difficulty,
                                       structure::GetLevelSelectInfo(options->type, options->difficulty).size,
                                       options->climate, options->keycard)
                   .made;
    }
    leveldump::WriteJSON(std::cout, made);
    if (!options->png.empty() && !WritePNG(options->png, *made.level)) {
        std::cerr << "leveldump: cannot write " << options->png << "\n";
        return 1;
    }
    return 0;
}
