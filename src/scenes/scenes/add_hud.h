#pragma once

#include <memory>

#include "characters/player.h"
#include "scenes/hud.h"
#include "scenes/hud_slides.h"

// The HUD as a scene adds it: its elements for the scene's player and the
// global handlers that keep it current. Everything it starts belongs to the
// scene: the handlers go with the scene's bus, and its waits (panel hides,
// the radar's return) end at the scene end without touching anything.
//
//   // in a level scene's start, once the run's kit is in the player:
//   const HudUnit hud = AddHud(player, HudScene::Level);
//   placeEnemies(..., hud.hud->Radar());
namespace scenes {

enum class HudScene {
    // The level-select hub: panels stay in view until an item change sends
    // one away; no health, outage or inventory-hold handlers.
    Hub,
    // A level: every handler; the panels show for 5 s and then leave.
    Level,
};

// The scene keeps the unit while it runs; the handlers hold it only weakly.
struct HudUnit {
    std::shared_ptr<Hud> hud;
    std::shared_ptr<HudSlides> slides;
};

// Builds the HUD for player, shows the counters, switches the radar on and
// binds the handlers of the scene kind: "DeviceBatteryChange",
// "SubDeviceBatteryChange", "DeviceSwap", "GrenadeUpdate", "HideUI",
// "EquipmentChange", "RadarTrigger" and "ItemUpdate" everywhere, and in a
// level "PlayerHurt", "RadarDown", "InventoryHeld" and "InventoryReleased"
// too. The bindings are queued, as every binding is. Nothing without a
// player.
HudUnit AddHud(std::shared_ptr<characters::Player> player, HudScene scene);

}  // namespace scenes
