#pragma once

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// Modifications that change colours and leave every pixel where it is: the
// status tints of characters, keycard colours, fading out the dead, the
// scene transition. Each returns a new image and leaves its input alone;
// BrightenInPlace is the one that works on its input.
//
//   sprite->Modify({ApplyColor(Color{255, 0, 0, 255}), Fade(64)});
namespace zarn::render {

// Shifts each colour channel by `by` percent of full scale (limited to
// -100..100): -100 is black, 100 is white. Works on straight colour, so
// alpha is kept and transparent pixels stay transparent.
Modification Brighten(float by);

// Brighten(by) over the image's own pixels: for a picture redrawn every
// frame (a fade of the whole window), where a new image a frame would only
// churn the heap.
void BrightenInPlace(RGBA& image, float by);

// Scales each colour channel by 1 + percent / 100, each percentage limited
// to -100..500, on straight colour.
Modification ColorBalance(float r, float g, float b);

// Lowers every pixel's alpha by alpha * 257 in 16 bits (to no less than 0)
// and stores the premultiplied colour against the new alpha, so colour is
// scaled by alpha once more: Fade(0) keeps opaque pixels and darkens
// translucent ones, Fade(255) clears everything.
Modification Fade(int alpha);

// Mixes every visible pixel with c, weighted by c's alpha against the
// pixel's: an opaque colour gives an even mix, a translucent one a tint in
// proportion. Alpha is kept; transparent pixels stay transparent.
Modification ApplyColor(Color c);

}  // namespace zarn::render
