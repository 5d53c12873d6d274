/*
 * Plays a fixed list of frames: each draw asks the frame player to advance by the current time,
 * takes the frame at its position and paints it at the sequence's position plus any offset.
 * Reaching the last frame raises the animation-end event on the player's CID. Copies and
 * modifications reach through to every frame, and NewSequence checks the list and the rate before
 * building a player for it.
 */
#include "zarn/render/sequence.h"

#include <algorithm>
#include <utility>

namespace zarn::render {

Sequence::Sequence(physics::Vector v, int layer, std::vector<std::shared_ptr<Modifiable>> frames,
                   const FramePlayer& player)
    : LayeredPoint(std::move(v), layer), rs_(std::move(frames)), player_(player) {}

Modifiable& Sequence::Step() {
    // A position comes back only when Advance reports one, and that frame is drawn; otherwise the
    // player's current position is drawn. With 4 frames, an answer of 3 fires AnimationEnd.
    if (auto pos = player_.Advance(Now())) {
        if (*pos == player_.FrameCount() - 1) TriggerAnimationEnd(player_.GetCID());
        return *rs_[static_cast<std::size_t>(*pos)];
    }
    return *rs_[static_cast<std::size_t>(player_.Pos())];
}

void Sequence::Draw(RGBA& buffer) { Step().DrawOffset(buffer, GetX(), GetY()); }

void Sequence::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    Step().DrawOffset(buffer, GetX() + xOff, GetY() + yOff);
}

std::optional<RGBA> Sequence::GetRGBA() const { return rs_[static_cast<std::size_t>(player_.Pos())]->GetRGBA(); }

std::shared_ptr<Modifiable> Sequence::Copy() const {
    std::vector<std::shared_ptr<Modifiable>> frames;
    frames.reserve(rs_.size());
    for (const auto& r : rs_) frames.push_back(r->Copy());
    // Vec() is passed as it is, so the copy shares the position, while every frame is a new copy.
    return std::make_shared<Sequence>(Vec(), GetLayer(), std::move(frames), player_);
}

Sequence& Sequence::Modify(const std::vector<Modification>& mods) {
    for (const auto& r : rs_) r->Modify(mods);
    return *this;
}

Result<std::shared_ptr<Sequence>> NewSequence(std::vector<std::shared_ptr<Modifiable>> frames, double fps) {
    if (frames.empty()) return std::unexpected(Error("Sequence needs at least one frame"));
    if (std::ranges::any_of(frames, [](const auto& r) { return r == nullptr; })) {
        return std::unexpected(Error("Sequence frame missing"));
    }
    // A rate that FrameTimeFor refuses passes its error through unchanged.
    auto frameTime = FrameTimeFor(fps);
    if (!frameTime) return std::unexpected(frameTime.error());
    FramePlayer player(*frameTime, static_cast<int>(frames.size()));
    return std::make_shared<Sequence>(physics::NewVector(0, 0), 0, std::move(frames), player);
}

}  // namespace zarn::render
