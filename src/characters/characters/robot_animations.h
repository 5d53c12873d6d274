#pragma once

#include <map>
#include <memory>
#include <string>

#include "zarn/render/images.h"
#include "zarn/render/renderable.h"
#include "zarn/zarnerr/zarnerr.h"

// The pictures of the hovering robots (orbs and trash cans). Their sheets
// hold 16 x 32 cells in three columns: row 0 seen from the side facing
// right, row 1 from the front, row 2 from the back. Every picture handed
// out keeps its own history, so a status tint comes off again when the
// status ends.
namespace characters {

using RobotPictures = std::map<std::string, std::shared_ptr<zarn::render::Modifiable>>;

// The sheet cut into 16 x 32 cells, [column][row]. A sheet that cannot be
// loaded, or that holds fewer than 3 x 3 cells, is an error.
zarn::Result<zarn::render::Sheet> LoadRobotSheet(const std::string& name);

// The hover loops of the sheet at 6 frames a second, by facing: "RT"
// (row 0), "LT" (row 0 mirrored), "DN" (row 1) and "UP" (row 2), each over
// columns 0, 1, 2, 1. The sheet must have passed LoadRobotSheet.
zarn::Result<RobotPictures> RobotHoverLoops(const std::string& name);

// A still picture of one cell, mirrored when asked; the cell must lie in
// the sheet.
std::shared_ptr<zarn::render::Modifiable> RobotStill(const zarn::render::Sheet& sheet, int col, int row,
                                                     bool mirrored = false);

}  // namespace characters
