/*
 * Loads the hovering robots' sprite sheets and cuts them into pictures: LoadRobotSheet checks the
 * sheet's size, RobotHoverLoops builds a four-frame loop per facing, and RobotStill builds a
 * single cell, each wrapped so that later modifications can be reverted.
 */
#include "characters/robot_animations.h"

#include <utility>
#include <vector>

#include "zarn/render/animation.h"
#include "zarn/render/reverting.h"
#include "zarn/render/shape_mods.h"
#include "zarn/render/sprite.h"

namespace characters {
namespace {

constexpr int kCellW = 16;
constexpr int kCellH = 32;
constexpr double kHoverFps = 6;
constexpr std::size_t kColumns = 3;
constexpr std::size_t kRows = 3;

// Flips a copy, so the picture passed in keeps its own orientation.
std::shared_ptr<zarn::render::Modifiable> Mirrored(const std::shared_ptr<zarn::render::Modifiable>& r) {
    auto copy = r->Copy();
    copy->Modify({zarn::render::FlipX});
    return copy;
}

}  // namespace

zarn::Result<zarn::render::Sheet> LoadRobotSheet(const std::string& name) {
    auto sheet = zarn::render::LoadSheet(zarn::render::ImageDir(), name, kCellW, kCellH, 0);
    if (!sheet) return std::unexpected(sheet.error());
    // The sheet is indexed [column][row], so its size counts columns and each column's size counts
    // rows.
    if (sheet->size() < kColumns) {
        return std::unexpected(zarn::Error("Robot sheet " + name + " has fewer than 3 columns"));
    }
    for (std::size_t c = 0; c < kColumns; ++c) {
        if ((*sheet)[c].size() < kRows) {
            return std::unexpected(zarn::Error("Robot sheet " + name + " has fewer than 3 rows"));
        }
    }
    return sheet;
}

zarn::Result<RobotPictures> RobotHoverLoops(const std::string& name) {
    RobotPictures loops;
    for (const auto& [facing, row] : std::vector<std::pair<std::string, int>>{{"RT", 0}, {"DN", 1}, {"UP", 2}}) {
        auto loop = zarn::render::LoadSheetAnimation(name, kCellW, kCellH, 0, kHoverFps,
                                                     {0, row, 1, row, 2, row, 1, row});
        if (!loop) return std::unexpected(loop.error());
        loops[facing] = *loop;
    }
    // Mirrored before the wrapping below, so "LT" holds its own flipped copy of the "RT" loop.
    loops["LT"] = Mirrored(loops["RT"]);
    // Each facing its own copy, so tinting one never reaches the cached cut.
    for (auto& [facing, loop] : loops) loop = zarn::render::NewReverting(loop->Copy());
    return loops;
}

std::shared_ptr<zarn::render::Modifiable> RobotStill(const zarn::render::Sheet& sheet, int col, int row,
                                                     bool mirrored) {
    std::shared_ptr<zarn::render::Modifiable> cell =
        zarn::render::NewSprite(0, 0, sheet[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
    // The flip goes onto the inner sprite before it is wrapped.
    if (mirrored) cell = Mirrored(cell);
    return zarn::render::NewReverting(cell);
}

}  // namespace characters
