/*
 * Cuts the guard's sprite sheet into named poses. Standing and weapon-holding poses are
 * single-cell stills in four facings, and the walks are eight-frame cycles at 8 frames per second.
 * Left-facing poses are mirrored copies of the right-facing ones. Every pose is wrapped in a
 * Reverting before it is returned, and any load failure comes back as the error.
 */
#include "characters/goon.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zarn/render/animation.h"
#include "zarn/render/images.h"
#include "zarn/render/reverting.h"
#include "zarn/render/shape_mods.h"
#include "zarn/render/sprite.h"

namespace characters {
namespace {

using ModPtr = std::shared_ptr<zarn::render::Modifiable>;

const std::string kSheet = "16x32\\goon_sheet.png";
constexpr int kCellW = 16;
constexpr int kCellH = 32;
constexpr std::size_t kColumns = 6;
constexpr std::size_t kRows = 4;
constexpr double kFps = 8;

ModPtr Mirrored(const ModPtr& r) {
    // Flipping a copy leaves the right-facing pose it came from unflipped.
    auto copy = r->Copy();
    copy->Modify({zarn::render::FlipX});
    return copy;
}

}  // namespace

zarn::Result<zarn::render::Compound::States> Goon::loadAnimationMap() {
    auto sheet = zarn::render::LoadSheet(zarn::render::ImageDir(), kSheet, kCellW, kCellH, 0);
    if (!sheet) return std::unexpected(sheet.error());
    // The sheet is indexed [column][row]. Checking for 6 columns and 4 rows in the first column
    // before any cell is taken keeps still()'s indexing inside the sheet.
    if (sheet->size() < kColumns || (*sheet)[0].size() < kRows) {
        return std::unexpected(zarn::Error(kSheet + " holds fewer than 6 x 4 cells of 16 x 32"));
    }
    const auto still = [&](std::size_t col, std::size_t row) -> ModPtr {
        return zarn::render::NewSprite(0, 0, (*sheet)[col][row]);
    };
    std::map<std::string, ModPtr> a;
    const auto walk = [&](const std::string& name, std::vector<int> cells) -> zarn::Status {
        auto made = zarn::render::LoadSheetAnimation(kSheet, kCellW, kCellH, 0, kFps, cells);
        if (!made) return std::unexpected(made.error());
        a[name] = *made;
        return {};
    };

    // Facing right, left (the right one mirrored), down and up, for one row.
    const auto facings = [&](const std::string& prefix, std::size_t row) {
        a[prefix + "RT"] = still(0, row);
        a[prefix + "LT"] = Mirrored(still(0, row));
        a[prefix + "DN"] = still(1, row);
        a[prefix + "UP"] = still(2, row);
    };
    facings("stand", 0);
    facings("pistol", 2);
    facings("rifle", 3);
    // All three walks are built before any result is checked, and the first failure found is
    // returned.
    for (const auto& made : {walk("walkRT", {0, 1, 0, 0, 1, 1, 0, 0}), walk("walkDN", {2, 1, 1, 0, 3, 1, 1, 0}),
                             walk("walkUP", {4, 1, 2, 0, 5, 1, 2, 0})}) {
        if (!made) return std::unexpected(made.error());
    }
    // This runs only after every walk succeeded, so walkRT is present to mirror.
    a["walkLT"] = Mirrored(a["walkRT"]);

    zarn::render::Compound::States states;
    // Each pose is moved into its Reverting; the map a is not read again.
    for (auto& [name, r] : a) states[name] = zarn::render::NewReverting(std::move(r));
    return states;
}

}  // namespace characters
