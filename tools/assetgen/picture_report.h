#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "assetgen/canvas.h"

// The generator's measurement table of pictures: how the extinguisher's
// pictures differ in shape from the oil's, and whether the forest floor's
// sparkles line up into a grid.
namespace assetgen {

std::string PictureReport(const std::function<const Canvas&(std::string_view path)>& picture);

}  // namespace assetgen
