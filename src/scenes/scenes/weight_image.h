#pragma once

#include <string>

#include "structure/grid.h"
#include "zarn/render/rgba.h"

// A weight grid as a picture, one pixel per cell, for looking at how the
// enemies' paths are costed: every cell of the largest weight red, the rest
// coloured by their decimal digits (millions red, thousands green, units
// blue, each the low 8 bits), beyond 255255255 white.
namespace scenes {

struct WeightPicture {
    zarn::render::RGBA image;
    // "Level Weight <w>" for each cell below the largest, column by column.
    std::string lines;
};

// Columns are x; the first column's length is the height. Cells of longer
// columns fall outside and are dropped; those shorter columns lack stay
// clear. An empty grid gives an empty picture.
WeightPicture DrawWeights(const structure::Grid& weights);

}  // namespace scenes
