/*
 * Turns the player's device events into effects: the release of Q switches the device in slot 0 on
 * or off, and the use events eat a ration, place a decoy projector or a cover crate, or fake a
 * death. Every handler goes through OnPlayer, so it runs on the player behind the caller's
 * identifier and keeps its binding. The goggle handlers swap the sight the player renders when
 * their payload is a bool.
 */
#include <any>
#include <string>

#include "characters/hologram_projector.h"
#include "characters/player.h"
#include "characters/player_actions.h"
#include "characters/player_handler.h"
#include "characters/player_sight.h"
#include "class/labels.h"
#include "effects/breakups.h"
#include "effects/destructible.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/render/images.h"
#include "zarn/viewport.h"

// The device in use switched on and off, and what each device does.
namespace characters {
namespace {

using detail::OnPlayer;

constexpr double kDecoyOffset = 16;
constexpr double kCoverDistance = 16;
constexpr int kCoverHits = 300;
constexpr double kCoverMass = 10;
constexpr double kCoverFriction = 0.7;

void SwitchDevice(Player& p) {
    // The toggle, the battery check and the charge all happen inside the one callback that
    // UpdateDevice gets for slot 0.
    p.UpdateDevice(0, [](tools::devices::Device& d) {
        // An empty battery (Ammo 0 or below) leaves the device as it is, whether on or off.
        if (d.Ammo <= 0) return;
        if (d.Active) {
            d.Deactivate();
        } else {
            d.Activate();
            // Only switching on costs Usage: with Ammo 10 and Usage 3 the device goes on at 7 and
            // announces 7, while switching off is free.
            d.Ammo -= d.Usage;
            zarn::event::Trigger("DeviceBatteryChange", d.Ammo);
        }
        // Whether it was switched on or off, the device's display follows the current viewport
        // position.
        const auto view = zarn::ViewPos.load();
        d.SetDisplayPos(view.X, view.Y);
    });
}

void PlaceDecoy(Player& p) {
    // Only "LT" puts the decoy 16 to the left; every other facing, UP and DN included, puts it 16
    // to the right, and always 16 above.
    const double dx = p.Dir() == "LT" ? -kDecoyOffset : kDecoyOffset;
    NewHologramProjector(p.X() + dx, p.Y() - kDecoyOffset);
}

// A crate the guards shoot at instead of the player.
void PlaceCover(Player& p) {
    double x = p.X();
    double y = p.Y();
    const std::string dir = p.Dir();
    // A facing other than these four leaves the crate on the player's own position.
    if (dir == "LT") x -= kCoverDistance;
    if (dir == "RT") x += kCoverDistance;
    if (dir == "UP") y -= kCoverDistance;
    if (dir == "DN") y += kCoverDistance;
    const auto crate = effects::NewDestructible(x, y, kCoverHits, zarn::render::LoadSprite("16x16\\crate.png"),
                                                kCoverMass, kCoverFriction, effects::ExplodeWood);
    // When NewDestructible gives no crate, nothing is labelled.
    if (crate) crate->Space.UpdateLabel(class_::LabelCover);
}

// Lies down as if dead: sight rays looking for the player find a wall.
void FakeDeath(Player& p) {
    p.Space.UpdateLabel(class_::LabelSolid);
    if (auto set = p.Animation()->Set("dying"); !set) zarn::dlog::Error(set.error().Message());
    p.fakeDying.store(true);
    // The new label reaches the collision tree only through this call, at the player's own box.
    zarn::collision::UpdateSpace(p.X(), p.Y(), p.W, p.H, p.Space);
}

// Goggles switched on show their sight; switched off, the plain sight of
// where the player is.
zarn::event::Bindable Goggles(std::string sight) {
    // Each goggle kind captures its own sight name; a payload that is not a bool changes nothing.
    return OnPlayer([sight = std::move(sight)](Player& p, const std::any& payload) {
        const bool* on = std::any_cast<bool>(&payload);
        if (!on) return;
        p.SetSightRenderable(*on ? sight : PlainSight());
    });
}

}  // namespace

zarn::event::BindingSet::Handlers PlayerDeviceHandlers() {
    return {
        {"KeyUpQ", OnPlayer([](Player& p, const std::any&) { SwitchDevice(p); })},
        {"RationUsed", OnPlayer([](Player& p, const std::any&) { p.EatRation(); })},
        {"ProjectorPlaced", OnPlayer([](Player& p, const std::any&) { PlaceDecoy(p); })},
        {"CoverPlaced", OnPlayer([](Player& p, const std::any&) { PlaceCover(p); })},
        {"FDPUsed", OnPlayer([](Player& p, const std::any&) { FakeDeath(p); })},
    };
}

// Night-vision goggles show the "extended" sight and infrared ones show "ir".
zarn::event::BindingSet::Handlers PlayerGoggleHandlers() {
    return {{"NVGoggles", Goggles("extended")}, {"IRGoggles", Goggles("ir")}};
}

}  // namespace characters
