#include "characters/player_actions.h"

#include <any>
#include <vector>

#include "characters/player.h"
#include "characters/player_handler.h"
#include "class/labels.h"
#include "stat/trigger.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/mouse/event.h"
#include "zarn/viewport.h"

// Keys and events that act through the player's hands and body.
namespace characters {
namespace {

using detail::OnPlayer;

// The HUD panel the keycard events slide in.
constexpr int kKeycardPanel = 35;

void KeycardSet(Player& p, const std::any& payload) {
    const int* card = std::any_cast<int>(&payload);
    if (!card) return;
    const int old = p.Keycard.exchange(*card);
    zarn::event::Trigger("ItemUpdate", kKeycardPanel);
    if (old != *card) stat_::Inc("KeycardSwitch");
}

// Nobody lies down or stands up over a crawlspace grate or an orb's foot.
void Crouch(Player& p) {
    if (zarn::collision::HitLabel(p.FootSpace, class_::LabelCrawlspace, class_::LabelOrbFoot)) return;
    const bool crawling = !p.crawling.load();
    p.crawling.store(crawling);
    stat_::TriggerTimed("Crawl", crawling);
    p.UpdateAnimation(false);
    p.FootSpace.UpdateLabel(crawling ? class_::LabelCrawlFoot : class_::LabelFoot);
}

// A right click while aiming; counted even with nothing left to throw.
void ThrowAtPointer(Player& p, const std::any& payload) {
    const auto* e = std::any_cast<zarn::mouse::Event>(&payload);
    if (!e || e->Button != "RightMouse" || !p.aimMode.load()) return;
    const auto view = zarn::ViewPos.load();
    p.ThrowGrenade(view.X + e->X, view.Y + e->Y);
    stat_::Inc("GrenadeThrown");
}

// An action pose has run its course: the player may move again, facing
// where it is heading.
void AnimationEnded(Player& p) {
    if (p.fakeDying.exchange(false)) {
        (void)p.Animation()->Set("dead");
        zarn::dlog::Info("Dead set");
        return;
    }
    if (p.Dying() || p.Health() < 0) return;
    p.canMove.store(true);
    if (p.Delta.Magnitude() != 0) {
        p.FaceMoveDir();
        p.moving.store(true);
    } else {
        p.moving.store(false);
    }
    p.UpdateAnimation(true);
}

}  // namespace

zarn::event::BindingSet::Handlers PlayerActionHandlers() {
    return {
        {"PlayerKeycardSet", OnPlayer(KeycardSet)},
        {"KeyUpC", OnPlayer([](Player& p, const std::any&) { Crouch(p); })},
        {"KeyUpE", OnPlayer([](Player& p, const std::any&) { p.Stab(); })},
        {"CanMove", OnPlayer([](Player& p, const std::any&) { p.canMove.store(true); })},
        {"MousePress", OnPlayer(ThrowAtPointer)},
        {"AnimationEnd", OnPlayer([](Player& p, const std::any&) { AnimationEnded(p); })},
        // The camera moved with the player: its picture follows its step.
        {"ViewportUpdate", OnPlayer([](Player& p, const std::any&) { p.ShiftVectorR(p.Delta); })},
    };
}

zarn::event::BindingSet::Handlers PlayerPauseHandlers() {
    return {{"Pause", OnPlayer([](Player& p, const std::any& payload) {
                 if (const bool* paused = std::any_cast<bool>(&payload)) p.SetPaused(*paused);
             })}};
}

}  // namespace characters
