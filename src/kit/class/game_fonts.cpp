/*
 * Builds a new font manager, adds each entry of a fixed seven-font table to it by name, colour and
 * size, and then stores it as the shared registry even when some fonts failed. It returns the
 * first failure.
 */
#include "class/game_fonts.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "class/registries.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/font_manager.h"

namespace class_ {

namespace {

struct GameFont {
    std::string_view name;
    zarn::render::Color color;
    // 0 for the configured size.
    double size;
};

const std::array<GameFont, 7>& GameFontTable() {
    static const std::array<GameFont, 7> table{{
        {"menu", zarn::render::FontColor("white"), 20},
        {"game", zarn::render::FontColor("white"), 25},
        {"select", zarn::render::FontColor("white"), 10},
        {"terminalScreen", zarn::render::Color{0, 0, 255, 255}, 18},
        {"green", zarn::render::FontColor("green"), 0},
        {"black", zarn::render::FontColor("black"), 0},
        {"largeBlack", zarn::render::FontColor("black"), 25},
    }};
    return table;
}

}  // namespace

zarn::Status InstallGameFonts() {
    auto fonts = zarn::render::NewFontManager();
    zarn::Status first;
    for (const GameFont& f : GameFontTable()) {
        auto made = fonts->NewFont(std::string(f.name), {.Color = f.color, .Size = f.size});
        // first starts as a success status. Once a failure is stored, first tests false, so later
        // failures leave it as it is and the earliest one is returned.
        if (!made && first) first = made;
    }
    SetFonts(std::move(fonts));
    return first;
}

}  // namespace class_
