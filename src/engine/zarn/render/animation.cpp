/*
 * Builds frame animations from a sheet, a grid indexed by column then row, and a shared list of
 * (column, row) cells. A FramePlayer is stepped against the render clock each time the animation
 * is drawn. Draw and DrawOffset advance the player and blit the cell it lands on, while GetRGBA
 * and GetDims read the current cell without advancing. The frame list is shared unchanged between
 * copies, and every read or swap of sheet_ goes through sheetMutex_. NewAnimation checks the
 * frames before building one, and both Load functions end in it.
 */
#include "zarn/render/animation.h"

#include <utility>

#include "zarn/render/blit.h"
#include "zarn/render/pixelpos.h"

namespace zarn::render {

Animation::Animation(physics::Vector v, int layer, Sheet sheet,
                     std::shared_ptr<const std::vector<SheetCell>> frames, const FramePlayer& player)
    : LayeredPoint(std::move(v), layer), frames_(std::move(frames)), player_(player), sheet_(std::move(sheet)) {}

RGBA Animation::CellAt(int pos) const {
    // The frame list is never changed after construction, so it is read outside the lock; pos
    // indexes it unchecked, and NewAnimation builds the player with exactly the list's length.
    const SheetCell cell = (*frames_)[static_cast<std::size_t>(pos)];
    std::lock_guard lock(sheetMutex_);
    // The sheet is indexed column first, matching NewAnimation's bounds check. The cell is
    // returned while the lock is held, so Modify cannot replace sheet_ during the read.
    return sheet_[static_cast<std::size_t>(cell.col)][static_cast<std::size_t>(cell.row)];
}

RGBA Animation::Step() {
    // When Advance yields a new position, landing on 0 means the list has wrapped, so AnimationEnd
    // is raised on the owner's CID before the first frame is shown again.
    if (auto pos = player_.Advance(Now())) {
        if (*pos == 0) TriggerAnimationEnd(player_.GetCID());
        return CellAt(*pos);
    }
    // With no new position, the current frame is painted again.
    return CellAt(player_.Pos());
}

void Animation::Draw(RGBA& buffer) {
    RGBA img = Step();
    BlitDraw(buffer, img, ToPixel(GetX()), ToPixel(GetY()));
}

void Animation::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    RGBA img = Step();
    // The offset is added before the conversion to pixels, so fractions combine first: an x of 1.6
    // with an offset of 0.6 gives 2.2, which becomes pixel 2.
    BlitDraw(buffer, img, ToPixel(xOff + GetX()), ToPixel(yOff + GetY()));
}

std::optional<RGBA> Animation::GetRGBA() const { return CellAt(player_.Pos()); }

Dims Animation::GetDims() const {
    RGBA img = CellAt(player_.Pos());
    // The size comes from the bounds' max corner, so it equals the width and height only when the
    // cell starts at (0, 0).
    return Dims{img.Bounds().max.x, img.Bounds().max.y};
}

std::shared_ptr<Modifiable> Animation::Copy() const {
    Sheet grid;
    {
        std::lock_guard lock(sheetMutex_);
        grid = sheet_;  // new records, shared pixels
    }
    // The copy shares the frame list and copies the player, so it continues from the same position
    // with the same timing and owner.
    return std::make_shared<Animation>(Vec().Copy(), GetLayer(), std::move(grid), frames_, player_);
}

Animation& Animation::Modify(const std::vector<Modification>& mods) {
    Sheet grid;
    {
        std::lock_guard lock(sheetMutex_);
        // Only the copy is taken under the lock; the mods run outside it, on cells that drawing
        // never reads.
        grid = sheet_;
    }
    // The draw task keeps painting the old cells while the new ones are made.
    for (auto& column : grid) {
        for (auto& cell : column) {
            for (const auto& mod : mods) {
                // Empty mods are skipped, and the others chain in list order, each taking the
                // previous one's output.
                if (mod) cell = mod(cell);
            }
        }
    }
    std::lock_guard lock(sheetMutex_);
    sheet_ = std::move(grid);
    return *this;
}

Result<std::shared_ptr<Animation>> NewAnimation(const Sheet& sheet, double fps, const std::vector<int>& frames) {
    // A flat list must hold whole pairs, so {0, 0, 1} is rejected before any cell is checked.
    if (frames.size() % 2 != 0) return std::unexpected(Error("Uneven number of animation coordinates"));
    if (frames.empty()) return std::unexpected(Error("Animation needs at least one frame"));
    auto cells = std::make_shared<std::vector<SheetCell>>();
    for (std::size_t i = 0; i < frames.size(); i += 2) {
        const int col = frames[i];
        const int row = frames[i + 1];
        // Each column's own length is checked, since columns of a sheet may differ in length.
        const bool inside = col >= 0 && static_cast<std::size_t>(col) < sheet.size() && row >= 0 &&
                            static_cast<std::size_t>(row) < sheet[static_cast<std::size_t>(col)].size();
        if (!inside) {
            return std::unexpected(Error("Animation frame (" + std::to_string(col) + ", " + std::to_string(row) +
                                         ") is outside the sheet"));
        }
        cells->push_back(SheetCell{col, row});
    }
    // A rate that gives no frame time passes its error through unchanged.
    auto frameTime = FrameTimeFor(fps);
    if (!frameTime) return std::unexpected(frameTime.error());
    FramePlayer player(*frameTime, static_cast<int>(cells->size()));
    return std::make_shared<Animation>(physics::NewVector(0, 0), 0, sheet, std::move(cells), player);
}

Result<std::shared_ptr<Animation>> LoadAnimation(const Sheet& sheet, int, int, int, double fps,
                                                 const std::vector<int>& frames) {
    // w, h and pad are accepted for the callers' signature and dropped.
    return NewAnimation(sheet, fps, frames);
}

Result<std::shared_ptr<Animation>> LoadSheetAnimation(const std::string& name, int w, int h, int pad, double fps,
                                                      const std::vector<int>& frames) {
    auto sheet = LoadSheet(ImageDir(), name, w, h, pad);
    if (!sheet) return std::unexpected(sheet.error());
    return LoadAnimation(*sheet, w, h, pad, fps, frames);
}

}  // namespace zarn::render
