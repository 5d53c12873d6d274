#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "zarn/event/cid.h"
#include "zarn/render/frame_player.h"
#include "zarn/render/images.h"
#include "zarn/render/layered.h"
#include "zarn/render/playable.h"
#include "zarn/render/renderable.h"

// Frames cut from one sheet, played at a fixed rate as the animation is
// drawn. Each time it starts over it raises "AnimationEnd" on its owner.
//
//   auto walk = NewAnimation(sheet, 10, {0, 0, 1, 0, 2, 0});  // three cells
//   (*walk)->SetCID(player);   // "AnimationEnd" on every wrap
namespace zarn::render {

// A (column, row) index into a sheet.
struct SheetCell {
    int col = 0;
    int row = 0;
    bool operator==(const SheetCell&) const = default;
};

class Animation : public LayeredPoint, public Modifiable, public Playable {
public:
    // Use NewAnimation, which checks the frames against the sheet.
    Animation(physics::Vector v, int layer, Sheet sheet, std::shared_ptr<const std::vector<SheetCell>> frames,
              const FramePlayer& player);

    // Advance, then paint the current cell at the truncated position.
    void Draw(RGBA& buffer) override;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    // The current cell.
    std::optional<RGBA> GetRGBA() const override;
    Dims GetDims() const override;

    // New cells, the same timing and frame, and a grid of new records over
    // the same pixels.
    std::shared_ptr<Modifiable> Copy() const override;
    // Applies the list to every cell of this animation's own grid. The grid
    // is a copy of the sheet it was made from, so the cached sheet is left
    // alone.
    Animation& Modify(const std::vector<Modification>& mods) override;

    void Pause() override { player_.SetPlaying(false); }
    void Unpause() override { player_.SetPlaying(true); }
    bool IsInterruptable() const override { return player_.Interruptable(); }
    bool IsStatic() const override { return false; }

    bool Playing() const { return player_.Playing(); }
    void SetInterruptable(bool interruptable) { player_.SetInterruptable(interruptable); }
    event::CID GetCID() const { return player_.GetCID(); }
    void SetCID(event::CID cid) { player_.SetCID(cid); }
    // Index of the current frame in the frame list.
    int SheetPos() const { return player_.Pos(); }
    std::chrono::nanoseconds FrameTime() const { return player_.FrameTime(); }

private:
    // Advances and returns the cell to paint.
    RGBA Step();
    RGBA CellAt(int pos) const;

    std::shared_ptr<const std::vector<SheetCell>> frames_;
    FramePlayer player_;
    // Modify replaces cells on a logic task while the draw task reads them.
    mutable std::mutex sheetMutex_;
    Sheet sheet_;
};

// An animation at (0, 0), layer 0, on frame 0, playing. frames is a flat
// list of (column, row) pairs. Errors: an odd count ("Uneven number of
// animation coordinates"), no frames, a cell outside the sheet, or a rate
// that is not a positive number.
Result<std::shared_ptr<Animation>> NewAnimation(const Sheet& sheet, double fps, const std::vector<int>& frames);

// NewAnimation; w, h and pad describe how the sheet was cut and are not used.
Result<std::shared_ptr<Animation>> LoadAnimation(const Sheet& sheet, int w, int h, int pad, double fps,
                                                 const std::vector<int>& frames);

// The sheet of name in ImageDir() cut into w x h frames pad apart (cached),
// as an animation.
Result<std::shared_ptr<Animation>> LoadSheetAnimation(const std::string& name, int w, int h, int pad, double fps,
                                                      const std::vector<int>& frames);

}  // namespace zarn::render
