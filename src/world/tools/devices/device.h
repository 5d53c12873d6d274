#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/pickup.h"
#include "tools/tool.h"
#include "zarn/audio/audio.h"
#include "zarn/physics/vector.h"
#include "zarn/render/renderable.h"

// The player's usable equipment: goggles that stay on while their battery
// lasts, and one-shot devices (cover, rations, the pill, the projector)
// whose charge pays for five uses. A device only raises the events of its
// use; the player's handlers turn them into the effect.
namespace tools::devices {

struct Device;

// What switching a device on or off does to it.
using DeviceAction = std::function<void(Device&)>;

// Charge of a new device.
inline constexpr int FullCharge = 10000;

// A plain value, copied between the inventory, pickups and the kit the
// scenes carry from level to level.
struct Device : Tool, Pickup {
    // Where the world renderable sits from the display position.
    zarn::physics::Vector offset = zarn::physics::NewVector(0, 0);
    // The charge: the goggles' battery, the one-shot devices' uses.
    int Ammo = 0;
    // Shown on the device panel.
    std::string Desc;
    DeviceAction activate;
    DeviceAction deactivate;
    // Shown in the world at the device; none of the game's devices has one.
    std::shared_ptr<zarn::render::Renderable> r;
    // True while a pair of goggles is on; one-shot devices never set it.
    bool Active = false;
    // The charge drains every frame while the device is on.
    bool HasBattery = false;
    // The charge one use of a one-shot device spends.
    int Usage = 0;
    // Played before the action; none when the sound was not loaded when the
    // device was made.
    std::optional<zarn::audio::Audio> activateSound;
    std::optional<zarn::audio::Audio> deactivateSound;

    // Plays the activation sound, then runs the action. The charge is the
    // caller's to check and spend.
    void Activate();
    void Deactivate();
    // Moves the world renderable, when there is one, to (x, y) + offset.
    void SetDisplayPos(double x, double y);

    bool IsNil() const override { return Tool::IsNil(); }

    // The inventory panels, on the HUD heap at (x, y) and the layer, written
    // in fonts[0].
    //
    // A spare device: its icon over a small green box.
    Rendering InactiveRender(double x, double y, int layer, const Fonts& fonts) const override;
    // The device in use: the spare box grown into a panel with the name and
    // the description wrapped in lines of 19 bytes.
    Rendering ActiveRender(double x, double y, int layer, const Fonts& fonts) const override;
    // As ActiveRender, with the icon clickable: "PlayerDropDevice" on a
    // right click, "PlayerSwapDevice" on any other.
    Rendering BindRender(double x, double y, int layer, const Fonts& fonts) const;

private:
    Rendering activeRender(double x, double y, int layer, const Fonts& fonts, bool bind) const;
};

// The empty device that fills emptied device slots: no name, no icon.
const Device& NoDevice();

// True while infra-red goggles are on; the level scenes clear it and a
// guard reads it when it is made.
inline std::atomic<bool> IR_IN_USE{false};

}  // namespace tools::devices
