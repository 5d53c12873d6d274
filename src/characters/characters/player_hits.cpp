#include <any>
#include <chrono>

#include "characters/on_hit.h"
#include "characters/player.h"
#include "characters/player_actions.h"
#include "characters/player_handler.h"
#include "characters/player_sight.h"
#include "zarn/event/bus.h"
#include "zarn/timing/timing.h"

// What hits the player: blows, fragments, an EMP and flashes.
namespace characters {
namespace {

using detail::OnPlayer;

constexpr int kFragDamage = 5;
constexpr auto kFlashBlindness = std::chrono::seconds(8);

// Blinded for a while; the sight the player had comes back unless the scene
// ended first.
void Flash(Player& p) {
    p.SetSightRenderable("flash");
    zarn::timing::GoAfter(kFlashBlindness, [id = p.CID] {
        const auto player = id.E<Player>();
        if (!player) return;
        const auto device = player->GetDevice(0);
        player->SetSightRenderable(device.Name == "NV Goggles" && device.Active ? "extended" : PlainSight());
    });
}

}  // namespace

zarn::event::BindingSet::Handlers PlayerDamageHandlers() { return {{"onHit", onHitHealthy}}; }

zarn::event::BindingSet::Handlers PlayerHitHandlers() {
    return {
        {"FragHit", OnPlayer([](Player& p, const std::any&) { p.Hurt(kFragDamage); })},
        {"EMPHit", OnPlayer([](Player&, const std::any&) { zarn::event::Trigger("RadarDown"); })},
        {"FlashHit", OnPlayer([](Player& p, const std::any&) { Flash(p); })},
    };
}

}  // namespace characters
