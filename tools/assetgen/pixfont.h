#pragma once

#include <string_view>

#include "assetgen/canvas.h"

// A 3 x 5 pixel font for labels and small signs. Lower case prints as upper
// case; characters it lacks print as a blank.
namespace assetgen {

inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;

// Each glyph cell is `scale` pixels per font pixel, with one font pixel of
// space after it.
void Text(Canvas& c, int x, int y, std::string_view text, Rgba colour, int scale = 1);
int TextWidth(std::string_view text, int scale = 1);

}  // namespace assetgen
