/*
 * Wraps one FreeType face at a fixed size and hinting. New checks the size and DPI, builds the
 * face from the cached font bytes under the library lock, and sets its size. Load rasterises each
 * code point once into a cached coverage bitmap. Walk decodes UTF-8 with NextCodePoint, applies
 * kerning and hands each glyph, with its 26.6 pen x, to Measure, Bounds or Draw. Creating and
 * releasing the face take FreeType's shared lock, while glyph loading relies on the lock of the
 * owning Font.
 */
#include "zarn/render/glyph_face.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "zarn/render/freetype_library.h"

namespace zarn::render {

namespace {

FT_Int32 LoadFlags(Hinting hinting) {
    switch (hinting) {
        case Hinting::Vertical:
            return FT_LOAD_TARGET_LIGHT;  // hints along y only
        case Hinting::Full:
            return FT_LOAD_TARGET_NORMAL;
        case Hinting::None:
            break;
    }
    // None, and any value outside the enum, loads unhinted outlines.
    return FT_LOAD_NO_HINTING;
}

// Pixels from the 26.6 pen, to the nearest whole pixel.
int PenPixel(std::int64_t pen) { return static_cast<int>((pen + 32) >> 6); }

}  // namespace

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra;
    char32_t cp;
    char32_t min;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        // A lead byte of the form 110xxxxx carries 5 bits and is followed by one continuation
        // byte. min rejects overlong forms, e.g. C0 80 decodes to 0, which is below 0x80.
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // The sequence needs extra bytes after s[i]. For example, a 3-byte lead with only two bytes
    // left has size - i = 2, which is not more than 2, so it is refused.
    if (s.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        // On failure only the lead byte is consumed, so the next call starts again at the byte
        // that broke the sequence.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Values above 0x10FFFF and UTF-16 surrogate halves are not Unicode scalar values.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

Result<std::unique_ptr<GlyphFace>> GlyphFace::New(std::shared_ptr<const TrueTypeFont> font, double size, double dpi,
                                                  Hinting hinting) {
    if (!font) return std::unexpected(Error("No font to make a face from"));
    // FreeType takes sizes in 26.6 points and whole dots per inch.
    if (!std::isfinite(size) || size <= 0 || size > 10000) {
        return std::unexpected(Error("Font size must be above 0 and at most 10000 points"));
    }
    if (!std::isfinite(dpi) || dpi < 1 || dpi > 10000) {
        return std::unexpected(Error("Font DPI must be from 1 to 10000"));
    }
    auto& lib = detail::TheFreeType();
    if (lib.error) return std::unexpected(Error("Cannot start FreeType: " + detail::FreeTypeMessage(lib.error)));
    FT_Face face = nullptr;
    {
        std::lock_guard lock(detail::FreeTypeLock());
        // FreeType reads the font's bytes in place, so this GlyphFace holds font_ for as long as
        // the face exists.
        FT_Error err = FT_New_Memory_Face(lib.handle, font->Bytes().data(),
                                          static_cast<FT_Long>(font->Bytes().size()), 0, &face);
        if (err) return std::unexpected(Error("Not a font file: " + detail::FreeTypeMessage(err)));
    }
    const auto dots = static_cast<FT_UInt>(std::lround(dpi));
    // The size is given in 26.6 points, e.g. 12 pt gives 768, and the DPI is rounded to whole
    // dots, so 72.4 gives 72. A width of 0 tells FreeType to use the height.
    FT_Error err = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::llround(size * 64)), dots, dots);
    if (err) {
        std::lock_guard lock(detail::FreeTypeLock());
        FT_Done_Face(face);
        return std::unexpected(Error("Cannot size font: " + detail::FreeTypeMessage(err)));
    }
    // Ownership of the face passes to the object, and the destructor releases it.
    return std::unique_ptr<GlyphFace>(new GlyphFace(std::move(font), face, hinting));
}

GlyphFace::GlyphFace(std::shared_ptr<const TrueTypeFont> font, FT_FaceRec_* face, Hinting hinting)
    : font_(std::move(font)), face_(face), hinting_(hinting) {}

GlyphFace::~GlyphFace() {
    std::lock_guard lock(detail::FreeTypeLock());
    FT_Done_Face(face_);
}

const GlyphFace::Glyph& GlyphFace::Load(char32_t c) {
    // Each code point is rasterised at most once per face. The returned reference stays valid
    // because unordered_map never moves its elements when it rehashes.
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
    FT_Face face = face_;
    Glyph g;
    // A character the font does not map gets index 0, which Walk never kerns.
    g.index = FT_Get_Char_Index(face, c);
    // A glyph that fails to load or render paints nothing but still keeps
    // its place in the string.
    if (FT_Load_Glyph(face, g.index, LoadFlags(hinting_)) == 0) {
        FT_GlyphSlot slot = face->glyph;
        // Unhinted loads use linearHoriAdvance, which is 16.16, so adding 512 and shifting right
        // by 10 rounds it to 26.6, e.g. 0x80000 (8 px) gives 512. Hinted loads use advance.x,
        // which is already 26.6.
        g.advance = hinting_ == Hinting::None ? (slot->linearHoriAdvance + 512) >> 10 : slot->advance.x;
        // Only 8-bit grey bitmaps are copied; any other pixel mode leaves the glyph with an
        // advance but no pixels.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
            for (int y = 0; y < g.height; ++y) {
                // pitch can differ from width, so the rows are copied one by one into the packed
                // buffer.
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                std::copy_n(row, g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
            }
        }
    }
    return glyphs_.emplace(c, std::move(g)).first->second;
}

template <class Fn>
void GlyphFace::Walk(std::string_view s, Fn&& fn) {
    FT_Face face = face_;
    const bool kerns = FT_HAS_KERNING(face);
    const FT_UInt kernMode = hinting_ == Hinting::None ? FT_KERNING_UNFITTED : FT_KERNING_DEFAULT;
    std::int64_t pen = 0;
    unsigned prev = 0;
    for (std::size_t i = 0; i < s.size();) {
        const Glyph& g = Load(NextCodePoint(s, i));
        // Kerning is looked up only between two mapped glyphs; prev being 0 also marks the first
        // character.
        if (kerns && prev != 0 && g.index != 0) {
            FT_Vector kern{};
            if (FT_Get_Kerning(face, prev, g.index, kernMode, &kern) == 0) pen += kern.x;
        }
        fn(g, pen);
        pen += g.advance;
        prev = g.index;
    }
}

std::int64_t GlyphFace::Measure(std::string_view s) {
    std::int64_t width = 0;
    // The width is the last glyph's pen plus its advance, so an empty string gives 0.
    Walk(s, [&](const Glyph& g, std::int64_t pen) { width = pen + g.advance; });
    return width;
}

Rect GlyphFace::Bounds(std::string_view s) {
    Rect box;
    bool any = false;
    Walk(s, [&](const Glyph& g, std::int64_t pen) {
        // Blank glyphs such as spaces move the pen but do not widen the box.
        if (g.width == 0 || g.height == 0) return;
        const int x0 = PenPixel(pen) + g.left;
        // y grows downward, so a glyph reaching 9 px above the baseline starts at y = -9.
        const int y0 = -g.top;
        const Rect r{{x0, y0}, {x0 + g.width, y0 + g.height}};
        if (!any) {
            box = r;
            any = true;
            return;
        }
        box.min.x = std::min(box.min.x, r.min.x);
        box.min.y = std::min(box.min.y, r.min.y);
        box.max.x = std::max(box.max.x, r.max.x);
        box.max.y = std::max(box.max.y, r.max.y);
    });
    return box;
}

void GlyphFace::Draw(RGBA& dst, Color c, std::int64_t penX, std::int64_t penY, std::string_view s) {
    const Rect clip = dst.Bounds();
    const Color16 src = c.Wide();
    // penY is in 26.6 and PenPixel rounds it to the nearest pixel, e.g. 100 (1.5625 px) gives 2.
    const int baseline = PenPixel(penY);
    Walk(s, [&](const Glyph& g, std::int64_t pen) {
        const int x0 = PenPixel(penX + pen) + g.left;
        const int y0 = baseline - g.top;
        const Rect area = Rect{{x0, y0}, {x0 + g.width, y0 + g.height}}.Intersect(clip);
        if (area.Empty()) return;
        for (int y = area.min.y; y < area.max.y; ++y) {
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::ptrdiff_t>(y - y0) * g.width;
            // The start of the row, plus the clipped first column's offset from the image's left
            // edge, at 4 bytes per pixel.
            std::uint8_t* px = dst.Row(y) + static_cast<std::ptrdiff_t>(area.min.x - clip.min.x) * 4;
            for (int x = area.min.x; x < area.max.x; ++x, px += 4) {
                // Multiplying by 0x101 widens 8-bit coverage to 16 bits, e.g. 255 gives 65535.
                const std::uint64_t ma = static_cast<std::uint64_t>(cov[x - x0]) * 0x101;
                if (ma == 0) continue;
                // "Over" with the glyph's coverage as mask, in 16 bits.
                const std::uint64_t a = (0xffff - src.a * ma / 0xffff) * 0x101;
                px[0] = static_cast<std::uint8_t>((px[0] * a + src.r * ma) / 0xffff >> 8);
                px[1] = static_cast<std::uint8_t>((px[1] * a + src.g * ma) / 0xffff >> 8);
                px[2] = static_cast<std::uint8_t>((px[2] * a + src.b * ma) / 0xffff >> 8);
                px[3] = static_cast<std::uint8_t>((px[3] * a + src.a * ma) / 0xffff >> 8);
            }
        }
    });
}

}  // namespace zarn::render
