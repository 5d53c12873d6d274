#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "zarn/event/cid.h"
#include "zarn/render/frame_player.h"
#include "zarn/render/layered.h"
#include "zarn/render/playable.h"
#include "zarn/render/renderable.h"

// A list of renderables played as frames, each painted at the sequence's
// position plus its own. It raises "AnimationEnd" on its owner when it enters
// its last frame, so a door's "opening" can turn into "open" as the last
// picture shows.
namespace zarn::render {

class Sequence : public LayeredPoint, public Modifiable, public Playable {
public:
    // Use NewSequence, which refuses an empty list.
    Sequence(physics::Vector v, int layer, std::vector<std::shared_ptr<Modifiable>> frames, const FramePlayer& player);

    // Advance, then the current frame's DrawOffset at the sequence's
    // position (plus the offset).
    void Draw(RGBA& buffer) override;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    std::optional<RGBA> GetRGBA() const override;

    // Shares this sequence's cells, so the copy moves with it; every frame
    // is copied.
    std::shared_ptr<Modifiable> Copy() const override;
    // Modify of every frame.
    Sequence& Modify(const std::vector<Modification>& mods) override;

    void Pause() override { player_.SetPlaying(false); }
    void Unpause() override { player_.SetPlaying(true); }
    bool IsInterruptable() const override { return player_.Interruptable(); }
    bool IsStatic() const override { return false; }

    bool Playing() const { return player_.Playing(); }
    void SetInterruptable(bool interruptable) { player_.SetInterruptable(interruptable); }
    event::CID GetCID() const { return player_.GetCID(); }
    void SetCID(event::CID cid) { player_.SetCID(cid); }
    int SheetPos() const { return player_.Pos(); }
    const std::vector<std::shared_ptr<Modifiable>>& Frames() const { return rs_; }

private:
    Modifiable& Step();

    // Fixed at construction: the members change inside, the list does not.
    const std::vector<std::shared_ptr<Modifiable>> rs_;
    FramePlayer player_;
};

// A sequence at (0, 0), layer 0, on frame 0, playing. An empty or
// incomplete list, or a rate that is not a positive number, is an error.
Result<std::shared_ptr<Sequence>> NewSequence(std::vector<std::shared_ptr<Modifiable>> frames, double fps);

}  // namespace zarn::render
