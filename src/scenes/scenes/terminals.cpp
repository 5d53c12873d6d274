/*
 * Runs a terminal level's sequence: the constructor draws a shuffle, Start runs Monitor on its own
 * task to collect four announced terminals, shuffle them, light the last one and bind
 * "TerminalDown", and Down lights them in turn from the list's end toward its start.
 */
#include "scenes/terminals.h"

#include <string>
#include <utility>

#include "structure/announcements.h"
#include "structure/level.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/go.h"
#include "zarn/render/compound.h"

namespace scenes {

namespace {

void Light(const std::shared_ptr<effects::SpecialDoodad>& terminal, const std::string& state) {
    // A null terminal, or one whose renderable is not a Compound, is only logged.
    const auto screen = terminal ? std::dynamic_pointer_cast<zarn::render::Compound>(terminal->R) : nullptr;
    if (!screen) {
        zarn::dlog::Error("a terminal without a screen cannot show", state);
        return;
    }
    if (const auto status = screen->Set(state); !status) zarn::dlog::Error(status.error().Message());
}

}  // namespace

Terminals::Terminals(std::weak_ptr<characters::Player> player, zarn::rng::Source& random)
    : player_(std::move(player)) {
    // A Fisher–Yates draw: swaps_[0] lies in 0..3 for slot 3, swaps_[1] in 0..2 for slot 2, and
    // swaps_[2] in 0..1 for slot 1.
    for (int j = TerminalCount - 1; j >= 1; --j) swaps_[TerminalCount - 1 - j] = static_cast<int>(random.Intn(j + 1));
}

std::shared_ptr<Terminals> Terminals::Start(std::weak_ptr<characters::Player> player, zarn::rng::Source& random) {
    structure::Terminals.store(TerminalCount);
    auto terminals = std::make_shared<Terminals>(std::move(player), random);
    zarn::go([terminals, epoch = zarn::SceneEpoch()] { terminals->Monitor(epoch); });
    return terminals;
}

bool Terminals::Monitor(zarn::Epoch epoch) {
    const auto mailbox = structure::TriggerChan();
    if (!mailbox) {
        zarn::dlog::Error("a terminal level without the generator's announcements");
        return false;
    }
    std::vector<std::shared_ptr<effects::SpecialDoodad>> arrived;
    while (static_cast<int>(arrived.size()) < TerminalCount) {
        const auto info = mailbox->Recv(epoch);
        // No announcement means the scene ended; nothing is lit or bound.
        if (!info) return false;
        if (info->ID == TerminalID) arrived.push_back(info->Sd);
    }
    // The same swaps in the same order: with swaps_ = {1, 0, 1}, slot 3 trades with slot 1, slot 2
    // with slot 0, and slot 1 with itself.
    for (int j = TerminalCount - 1; j >= 1; --j) std::swap(arrived[j], arrived[swaps_[TerminalCount - 1 - j]]);
    {
        std::lock_guard lock(mutex_);
        left_ = std::move(arrived);
        Light(left_.back(), "active");
    }
    zarn::event::GlobalBind(
        [self = shared_from_this()](zarn::event::CID, const std::any&) {
            self->Down();
            return zarn::event::KeepBinding;
        },
        "TerminalDown");
    return true;
}

void Terminals::Down() {
    std::lock_guard lock(mutex_);
    if (left_.empty()) return;
    structure::Terminals.fetch_sub(1);
    Light(left_.back(), "inactive");
    // Only one was left: the list is emptied so later calls return early, and the player, if it
    // still exists, completes the level.
    if (left_.size() < 2) {
        left_.clear();
        if (const auto player = player_.lock()) player->LevelComplete.store(true);
        return;
    }
    Light(left_[left_.size() - 2], "active");
    left_.pop_back();
}

}  // namespace scenes
