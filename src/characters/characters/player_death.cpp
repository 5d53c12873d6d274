#include <any>
#include <chrono>

#include "characters/player.h"
#include "characters/player_actions.h"
#include "characters/player_handler.h"
#include "zarn/event/bus.h"
#include "zarn/timing/timing.h"

// The player's death: "dying", the "dead" pose, and "PlayerDead" once.
namespace characters {
namespace {

using detail::OnPlayer;

constexpr int kDyingHealth = -100;
constexpr auto kDeadToModal = std::chrono::seconds(2);

// The first end of "dying" lays the body down; the death modal follows,
// unless the scene ends first.
void DeadPose(Player& p) {
    if (p.deadPosed.exchange(true)) return;
    if (auto set = p.Animation()->Set("dead"); !set) zarn::dlog::Error(set.error().Message());
    zarn::timing::GoAfter(kDeadToModal, [] { zarn::event::Trigger("PlayerDead"); });
}

void HoldAnimation(Player& p, const std::any& payload) {
    const bool* paused = std::any_cast<bool>(&payload);
    if (!paused) return;
    if (*paused) {
        p.Animation()->Pause();
    } else {
        p.Animation()->Unpause();
    }
}

}  // namespace

void StartDyingSequence(Player& p) {
    if (!p.StartDying()) return;
    p.SetHealth(kDyingHealth);
    p.canMove.store(false);
    p.fakeDying.store(false);
    if (auto set = p.Animation()->Set("dying"); !set) zarn::dlog::Error(set.error().Message());
}

zarn::event::BindingSet::Handlers PlayerDyingHandlers() {
    return {
        {"AnimationEnd", OnPlayer([](Player& p, const std::any&) { DeadPose(p); })},
        {"Pause", OnPlayer(HoldAnimation)},
    };
}

}  // namespace characters
