#pragma once

#include <functional>
#include <memory>

#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"

// Flat and gradient boxes: HUD panels, gauges, the dimming overlay and the
// sight overlay.
namespace zarn::render {

// The mix between a gradient's start (0) and end (1) colour at pixel (x, y)
// of a w x h box.
using ProgressFunction = std::function<double(int x, int y, int w, int h)>;

// x / w: start colour at the left edge.
double HorizontalProgress(int x, int y, int w, int h);
// 0 at the centre, growing with the squared elliptic distance, and 1 on and
// outside the ellipse touching the box's edges.
double CircularProgress(int x, int y, int w, int h);

// A w x h box of c (copied, not blended) as a sprite at (0, 0), layer 0. A
// negative size spans that many pixels left of (or above) the position,
// which is how right-hand HUD bars grow leftwards; zero gives an empty box.
std::shared_ptr<Sprite> NewColorBox(int w, int h, Color c);

// A w x h box whose pixel is end * p + start * (1 - p) per 16-bit channel.
std::shared_ptr<Sprite> NewGradientBox(int w, int h, Color start, Color end, const ProgressFunction& progress);

}  // namespace zarn::render
