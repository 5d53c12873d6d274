#pragma once

#include <string>
#include <string_view>

#include "zarn/render/glyph_face.h"
#include "zarn/render/rgba.h"

// The engine-wide text defaults, set once from the configuration at start.
// Every setting a font generator leaves empty is taken from here.
namespace zarn::render {

// The font the game ships in its font folder; used when neither a generator
// nor the configuration names one.
inline constexpr std::string_view DefaultFontFileName = "luxisr.ttf";

struct FontDefaults {
    std::string fontdir;  // absolute, so bundle lookups can find it
    Hinting hinting = Hinting::None;
    double size = 12;
    double dpi = 72;
    Color color{255, 255, 255, 255};
    std::string file;  // empty: DefaultFontFileName
};

// fontdir becomes the three paths joined; the colour is FontColor of the
// name and the hinting parseFontHinting of its name.
void SetFontDefaults(const std::string& wd, const std::string& assetPath, const std::string& fontPath,
                     std::string_view hinting, std::string_view colorName, const std::string& file, double size,
                     double dpi);

// Until SetFontDefaults: the configuration's own defaults (no hinting, 12
// points, 72 DPI, white, no file) in the working directory's
// "assets/font".
FontDefaults GetFontDefaults();

// "" and "none" (any case): no hinting; "vertical"; "full". Anything else
// is logged ("Unable to parse font hinting, <text>") and means none.
Hinting parseFontHinting(std::string_view name);

// "none", "vertical" or "full".
std::string_view HintingName(Hinting h);

// "black", "white" or "green" (any case) as an opaque colour; any other name
// is logged at WARN and gives white.
Color FontColor(std::string_view name);

}  // namespace zarn::render
