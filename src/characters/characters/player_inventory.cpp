#include "characters/player_inventory.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "characters/player.h"
#include "characters/player_control.h"
#include "characters/player_drop.h"
#include "characters/player_handler.h"
#include "class/payloads.h"
#include "tools/panel.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/event/payload.h"
#include "zarn/state.h"

namespace characters {
namespace {

using detail::OnPlayer;
using tools::devices::Device;
using tools::firearms::Firearm;

constexpr int kPickupSlots = 5;

// Only the hub lets the player part with the device or firearm in use.
bool InHub() { return zarn::CurrentScene() == "levelSelect"; }

void ShowInventory(Player& p) {
    // A release that ends an announced hold opens nothing; it only reports that the key was
    // released.
    if (EndInventoryHold()) {
        zarn::event::Trigger("InventoryReleased");
        return;
    }
    p.EnterMode("InventoryOn");
    // A player who began dying stays in "Dying", with no key to close a screen.
    if (p.Dying()) return;
    zarn::event::Trigger("HideUI", true);
    p.Inventory().Open(p);
    p.Animation()->Pause();
}

void HideInventory(Player& p) {
    p.EnterMode("Normal");
    p.Inventory().Close();
    zarn::event::Trigger("HideUI", false);
    p.Animation()->Unpause();
}

void RaiseDeviceSwap(const std::array<Device, 2>& d) {
    zarn::event::Trigger("DeviceSwap", class_::DeviceSwapPayload{d[0].Ammo, d[1].Ammo});
}

// A running device goes off before it leaves slot 0.
void SwitchOff(Device& d) {
    if (d.Active) d.Deactivate();
}

void SwapDevice(Player& p) {
    bool swapped = false;
    p.UpdateDevices([&](std::array<Device, 2>& d) {
        // Without a spare device nothing moves, no event is raised and the screen is not redrawn.
        if (d[1].IsNil()) return;
        SwitchOff(d[0]);
        std::swap(d[0], d[1]);
        RaiseDeviceSwap(d);
        swapped = true;
    });
    if (swapped) p.Inventory().Redraw(p);
}

// Also with an empty spare: the player then holds no weapon.
void SwapFirearm(Player& p) {
    p.UpdateFirearms([](std::array<Firearm, 2>& f) { std::swap(f[0], f[1]); });
    p.Inventory().Redraw(p);
}

void SwapGrenade(Player& p, const std::any& payload) {
    const int* slot = zarn::event::Payload<int>(payload);
    if (!slot) return;
    // SetCurGrenade refuses a slot it does not have, and the HUD then keeps its current icon.
    if (!p.SetCurGrenade(*slot)) {
        zarn::dlog::Error("There is no grenade", *slot, "to choose");
        return;
    }
    zarn::event::Trigger("GrenadeUpdate", tools::IconCopy(p.GetGrenade(*slot).Icon));
}

// The firearm panel offers only the kinds the weapon fires.
void SwapAmmo(Player& p, const std::any& payload) {
    const auto* kind = zarn::event::Payload<class_::Label>(payload);
    if (!kind) return;
    // Only the firearm in use (slot 0) changes kind, and no redraw follows.
    p.UpdateFirearms([kind = *kind](std::array<Firearm, 2>& f) { f[0].AmmoType = kind; });
}

void DropActiveDevice(Player& p) {
    if (!InHub()) return;
    std::optional<Device> dropped;
    p.UpdateDevices([&](std::array<Device, 2>& d) {
        if (d[0].IsNil()) return;
        SwitchOff(d[0]);
        // The spare moves up into slot 0 and slot 1 is left empty: with device A in use and B as
        // the spare, A is dropped and B becomes the one in use.
        dropped = std::exchange(d[0], std::exchange(d[1], tools::devices::NoDevice()));
        RaiseDeviceSwap(d);
    });
    if (!dropped) return;
    DropTool(p, *dropped);
    p.Inventory().Redraw(p);
}

void DropActiveFirearm(Player& p) {
    if (!InHub()) return;
    std::optional<Firearm> dropped;
    p.UpdateFirearms([&](std::array<Firearm, 2>& f) {
        if (f[0].IsNil()) return;
        // Firearms shift the same way as devices, but no swap event is raised for them.
        dropped = std::exchange(f[0], std::exchange(f[1], tools::firearms::NoFirearm()));
    });
    if (!dropped) return;
    DropTool(p, *dropped);
    p.Inventory().Redraw(p);
}

void DropPickup(Player& p, const std::any& payload) {
    const int* slot = zarn::event::Payload<int>(payload);
    // A slot outside 0 to 4, or a slot that is empty, drops nothing.
    if (!slot || *slot < 0 || *slot >= kPickupSlots) return;
    const ToolPickup item = p.TakePickup(*slot);
    if (item.IsNil()) return;
    DropTool(p, item);
    p.Inventory().Redraw(p);
}

// Adapts a function that ignores the payload to OnPlayer, so that each entry of the tables can
// simply name its function.
template <void (*Fn)(Player&)>
zarn::event::Bindable Plain() {
    return OnPlayer([](Player& p, const std::any&) { Fn(p); });
}

}  // namespace

zarn::event::BindingSet::Handlers PlayerInventoryKeyHandlers() { return {{"KeyUpI", Plain<ShowInventory>()}}; }

zarn::event::BindingSet::Handlers PlayerInventoryHandlers() {
    return {
        {"KeyUpI", Plain<HideInventory>()},
        {"PlayerSwapDevice", Plain<SwapDevice>()},
        {"PlayerSwapFirearm", Plain<SwapFirearm>()},
        {"PlayerSwapGrenade", OnPlayer(SwapGrenade)},
        {"PlayerSwapAmmo", OnPlayer(SwapAmmo)},
        {"PlayerDropDevice", Plain<DropActiveDevice>()},
        {"PlayerDropFirearm", Plain<DropActiveFirearm>()},
        {"PlayerDropPickup", OnPlayer(DropPickup)},
    };
}

}  // namespace characters
