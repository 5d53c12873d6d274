/*
 * Keeps one StoredKit record under a mutex and copies equipment between it and a player: LoadKit
 * takes one snapshot and writes it into the player slot by slot, SaveKit reads the player into a
 * fresh record and replaces the stored one whole, and StarterKit builds a new record without
 * storing it.
 */
#include "scenes/stored_kit.h"

#include <cstddef>
#include <mutex>

#include "tools/devices/make.h"
#include "tools/firearms/make.h"
#include "tools/grenades/make.h"

namespace scenes {

namespace {

std::mutex kitMutex;
StoredKit stored;

// Without the sound a device makes when switched off: the scene is ending.
void SwitchOff(tools::devices::Device& d) {
    // A device already off is left as it is; a device that is on runs its deactivate hook, when it
    // has one, before it is marked inactive.
    if (!d.Active) return;
    if (d.deactivate) d.deactivate(d);
    d.Active = false;
}

}  // namespace

StoredKit Kit() {
    std::lock_guard lock(kitMutex);
    return stored;
}

void SetKit(const StoredKit& kit) {
    std::lock_guard lock(kitMutex);
    stored = kit;
}

StoredKit StarterKit(zarn::rng::Source& random, int health) {
    StoredKit kit;
    kit.firearms = {tools::firearms::NewSpray(random), tools::firearms::NewPistol(random)};
    kit.grenades = {tools::grenades::NewEMPGrenade(), tools::grenades::NewFlashGrenade(),
                    tools::grenades::NewIncendiaryGrenade(), tools::grenades::NewSmokeGrenade()};
    kit.devices = {tools::devices::NewNVGoggles(), tools::devices::NewFakeDeathPill()};
    kit.pickups.fill(characters::ToolPickup(tools::devices::NoDevice()));
    kit.ammos = startAmmos;
    kit.keycard = 0;
    // Read through Kit, which takes and releases the lock, so the selected grenade carries over
    // from whatever kit is stored now.
    kit.curGrenade = Kit().curGrenade;
    kit.health = health;
    return kit;
}

void LoadKit(characters::Player& player) {
    // One copy taken under the lock, so every slot loaded comes from the same save.
    const StoredKit kit = Kit();
    for (std::size_t i = 0; i < kit.firearms.size(); ++i) player.SetFirearm(static_cast<int>(i), kit.firearms[i]);
    for (std::size_t i = 0; i < kit.grenades.size(); ++i) player.SetGrenade(static_cast<int>(i), kit.grenades[i]);
    for (std::size_t i = 0; i < kit.devices.size(); ++i) player.SetDevice(static_cast<int>(i), kit.devices[i]);
    for (std::size_t i = 0; i < kit.ammos.size(); ++i) player.SetAmmo(static_cast<int>(i), kit.ammos[i]);
    for (std::size_t i = 0; i < kit.pickups.size(); ++i) player.SetPickup(static_cast<int>(i), kit.pickups[i]);
    player.Keycard.store(kit.keycard);
    (void)player.SetCurGrenade(kit.curGrenade);
    player.SetHealth(kit.health);
}

void SaveKit(characters::Player& player) {
    StoredKit kit;
    for (std::size_t i = 0; i < kit.devices.size(); ++i) {
        // Each device is switched off in the player before it is read, so it is saved switched
        // off.
        player.UpdateDevice(static_cast<int>(i), SwitchOff);
        kit.devices[i] = player.GetDevice(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < kit.firearms.size(); ++i) kit.firearms[i] = player.GetFirearm(static_cast<int>(i));
    for (std::size_t i = 0; i < kit.grenades.size(); ++i) kit.grenades[i] = player.GetGrenade(static_cast<int>(i));
    for (std::size_t i = 0; i < kit.ammos.size(); ++i) kit.ammos[i] = player.Ammo(static_cast<int>(i));
    for (std::size_t i = 0; i < kit.pickups.size(); ++i) kit.pickups[i] = player.GetPickup(static_cast<int>(i));
    kit.keycard = player.Keycard.load();
    kit.curGrenade = player.CurGrenade();
    kit.health = player.Health();
    // The fresh record replaces the stored one in one locked assignment.
    SetKit(kit);
}

}  // namespace scenes
