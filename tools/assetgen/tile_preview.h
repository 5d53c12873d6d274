#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

// Small rooms assembled the way level generation places wall tiles (which
// tile and cap each cell gets, flipped ones included), one per climate,
// so that the review shows how the tile sheets join.
std::vector<std::pair<std::string, Canvas>> TilePreviews(const std::function<Canvas(std::string_view)>& image);

}  // namespace assetgen
