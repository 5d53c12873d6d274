#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include "assetgen/canvas.h"

// The drawing toolkit the pictures are described with: shapes that clip at
// the edges, a four-tone ramp per material, bevels, glows, outlines, letter
// art and sheets of cells (mirroring is Canvas::MirrorX and MirrorY).
// Coordinates are pixels; shapes given in reals cover the pixels whose
// centres they contain.
namespace assetgen {

// Four tones of one material, lit from the top left.
struct Ramp {
    Rgba dark, mid, light, shine;
};
Ramp MakeRamp(Rgba base);

void Fill(Canvas& c, int x, int y, int w, int h, Rgba colour);
void Box(Canvas& c, int x, int y, int w, int h, Rgba colour);
void Line(Canvas& c, int x0, int y0, int x1, int y1, Rgba colour);
// A segment with round ends, `width` pixels across.
void Thick(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba colour);
void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba colour);
void Ring(Canvas& c, double cx, double cy, double outer, double inner, Rgba colour);
void Polygon(Canvas& c, std::initializer_list<std::pair<double, double>> points, Rgba colour);
// A soft round light: alpha falls from `colour.a` at the centre to 0 at r.
void Glow(Canvas& c, double cx, double cy, double r, Rgba colour);

// A raised panel: light top and left edges, dark bottom and right edges.
void Bevel(Canvas& c, int x, int y, int w, int h, const Ramp& ramp);

// Puts `colour` on every clear pixel next to (4-neighbour) an opaque one.
void Outline(Canvas& c, Rgba colour);

// A shadow one pixel deep under the picture: `colour` on every clear pixel
// just below an opaque one. Drawn after the outline, it sets a thing lying
// on the floor apart from the floor.
void DropShadow(Canvas& c, Rgba colour);

// Pixel art written as rows of letters: each letter is looked up in the
// swatch ('.' and letters it lacks stay clear) and drawn scale x scale.
using Swatch = std::initializer_list<std::pair<char, Rgba>>;
void Stamp(Canvas& c, int x, int y, std::initializer_list<const char*> rows, Swatch swatch, int scale = 1);

// A grid of cells, each drawn on its own canvas by cell(column, row).
Canvas Sheet(int cols, int rows, int cellW, int cellH, const std::function<Canvas(int, int)>& cell);

}  // namespace assetgen
