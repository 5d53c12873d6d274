#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zarn/render/rgba.h"
#include "zarn/render/truetype.h"
#include "zarn/zarnerr/zarnerr.h"

struct FT_FaceRec_;  // FreeType's face, kept out of this header

// One font at one size: rasterises, measures and paints strings. Pen
// positions are 26.6 fixed point (64 to a pixel) on the baseline. Glyphs are
// rasterised once and kept. Not safe for concurrent use: its owner (a Font)
// serialises every call.
namespace zarn::render {

enum class Hinting { None, Vertical, Full };

class GlyphFace {
public:
    // A face of font at size points and dpi dots per inch.
    static Result<std::unique_ptr<GlyphFace>> New(std::shared_ptr<const TrueTypeFont> font, double size, double dpi,
                                                  Hinting hinting);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    // The pen's travel over s, kerning included, in 26.6.
    std::int64_t Measure(std::string_view s);
    // The box of the pixels that painting s with the pen at (0, 0) may
    // touch, in whole pixels; empty when nothing would be painted.
    Rect Bounds(std::string_view s);
    // Paints s in colour c over dst, the pen starting at (penX, penY) in
    // 26.6. Coverage is composited "over" what is there.
    void Draw(RGBA& dst, Color c, std::int64_t penX, std::int64_t penY, std::string_view s);

private:
    struct Glyph {
        unsigned index = 0;
        std::int64_t advance = 0;  // 26.6
        int left = 0;              // bitmap origin from the pen, y up for top
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // width x height, rows packed
    };

    GlyphFace(std::shared_ptr<const TrueTypeFont> font, FT_FaceRec_* face, Hinting hinting);
    const Glyph& Load(char32_t c);
    // Calls fn(glyph, pen x in 26.6) for each character of s in turn.
    template <class Fn>
    void Walk(std::string_view s, Fn&& fn);

    std::shared_ptr<const TrueTypeFont> font_;  // the face reads its bytes
    FT_FaceRec_* face_;
    Hinting hinting_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The code point starting at s[i], advancing i past it. A byte that does
// not start a valid UTF-8 sequence gives U+FFFD and advances by one.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

}  // namespace zarn::render
