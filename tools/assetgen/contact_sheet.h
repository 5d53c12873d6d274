#pragma once

#include <string>
#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

struct Labelled {
    std::string label;
    Canvas picture;
    int frameW;  // 0 for a whole image
    int frameH;
    int scale = 4;
};

// Review pages: every picture (at 4x unless it says) on a checkerboard whose tint changes from
// frame to frame, labelled with its path. Pages are cut so each stays a
// comfortable size to look at.
std::vector<Canvas> ContactSheets(const std::vector<Labelled>& pictures);

}  // namespace assetgen
