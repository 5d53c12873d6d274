#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "zarn/render/glyph_face.h"
#include "zarn/render/rgba.h"
#include "zarn/zarnerr/zarnerr.h"

// Fonts: a FontGenerator holds the settings of a text style, empty ones
// standing for the engine's defaults (font_defaults.h); Generate turns it
// into a Font that draws and measures strings.
//
//   FontGenerator big{.Size = 20};
//   auto font = big.Generate();          // the configured file, at 20 points
//   if (font) auto score = (*font)->NewStrText("Score", 10, 40);
namespace zarn::render {

class Font;
class Text;

struct FontGenerator {
    // A file name inside the font directory; empty for the default font.
    std::string File = {};
    // The paint colour; nothing for the default colour.
    std::optional<zarn::render::Color> Color = {};
    // In points; 0 for the default size.
    double Size = 0;
    // "none", "vertical" or "full"; empty for the default hinting.
    std::string Hinting = {};
    // 0 for the default DPI.
    double DPI = 0;

    // Fills the empty settings of this generator from the defaults, then
    // makes the font. A font file that cannot be read or parsed, or a size
    // FreeType refuses, is an error (logged where it arose) and no font.
    Result<std::shared_ptr<Font>> Generate();
};

// A font ready to draw. Draw and measure calls from different tasks take
// turns on the font's own lock.
class Font : public std::enable_shared_from_this<Font> {
public:
    // Normally made by Generate. Without a face it draws and measures nothing.
    Font(FontGenerator settings, std::unique_ptr<GlyphFace> face);

    // The settings it was made from, defaults filled in.
    FontGenerator Settings() const;

    // Remakes the face from its own settings, in place. On an error the font
    // keeps its face.
    Status Refresh();
    // A new font from the same settings.
    Result<std::shared_ptr<Font>> Copy() const;
    // Forgets every setting and remakes itself entirely from the defaults.
    Status Reset();
    // Paints in this colour from now on, remaking the font as Refresh does;
    // a copy recoloured so leaves its source alone.
    Status SetColor(Color color);

    // Paints s with its baseline starting at pixel (x, y).
    void DrawString(RGBA& dst, std::int64_t x, std::int64_t y, std::string_view s);
    // The pen's travel over s in 26.6 fixed point (64 to a pixel).
    std::int64_t MeasureString(std::string_view s);
    // The pixels painting s at pen (0, 0) may touch; empty for none.
    Rect BoundString(std::string_view s);

    // Texts in this font at (x, y), layer 0: a fixed string, or the value an
    // integer holds at each draw.
    std::shared_ptr<Text> NewStrText(std::string s, double x, double y);
    std::shared_ptr<Text> NewIntText(std::shared_ptr<const std::atomic<int>> value, double x, double y);

private:
    // Makes a face from gen (defaults filled in) and takes both on; on an
    // error the font stays as it was.
    Status Remake(FontGenerator gen);

    mutable std::mutex mutex_;
    FontGenerator settings_;
    std::unique_ptr<GlyphFace> face_;
};

// A font made entirely from the defaults.
Result<std::shared_ptr<Font>> DefFont();

}  // namespace zarn::render
