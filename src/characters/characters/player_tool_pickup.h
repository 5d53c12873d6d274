#pragma once

#include <variant>

#include "tools/devices/device.h"
#include "tools/firearms/firearm.h"
#include "tools/pickup.h"

// What one of the player's five inventory slots carries: a firearm, a
// device or nothing. The player fills it; the inventory screen draws and
// empties it.
namespace characters {

class ToolPickup {
public:
    // Nothing.
    ToolPickup() = default;
    ToolPickup(tools::firearms::Firearm f) : item_(std::move(f)) {}
    ToolPickup(tools::devices::Device d) : item_(std::move(d)) {}

    // True for nothing and for the empty firearm or device.
    bool IsNil() const;
    // The item as the panels draw it; none for nothing.
    const tools::Pickup* Item() const;
    // The firearm or device held; none when the slot holds the other kind.
    const tools::firearms::Firearm* Firearm() const { return std::get_if<tools::firearms::Firearm>(&item_); }
    const tools::devices::Device* Device() const { return std::get_if<tools::devices::Device>(&item_); }

private:
    std::variant<std::monostate, tools::firearms::Firearm, tools::devices::Device> item_;
};

}  // namespace characters
