#pragma once

#include <optional>
#include <string>
#include <utility>

#include "zarn/zarnerr/zarnerr.h"

// Loading every picture at start-up. The image folder holds one folder per
// frame size, named for it: "16x32" (width x height), "16" (square), "raw"
// (whole images), or any other name that "alias.json" in the image folder
// maps to such a size ({"tiles": "16"}). Each PNG is cached under its
// folder, a backslash and its file name ("16x32\goon_sheet.png"), on every
// platform; one bigger than a frame is also cut into a sheet.
namespace zarn::render {

// Walks the first level of folder's folders. Stops at a folder whose name
// has no frame size and no usable alias, or at an image smaller than its
// folder's frame; a file that is not a PNG, or a sheet that does not cut, is
// logged and loading goes on. An unreadable PNG is fatal, as for any load.
Status BatchLoad(const std::string& folder);

// The frame size a folder name gives on its own: (0, 0) for "raw", w x h for
// "WxH", n x n for "N"; nothing for any other name.
std::optional<std::pair<int, int>> FrameSizeOfName(const std::string& name);

}  // namespace zarn::render
