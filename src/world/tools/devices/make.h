#pragma once

#include "tools/devices/device.h"

// The six devices, each new with a full charge.
namespace tools::devices {

// Goggles: on and off, draining their battery while on.
Device NewNVGoggles();
Device NewIRGoggles();
// One-shot devices: each use spends 2000 of the charge.
Device NewPortableCover();
Device NewRations();
Device NewFakeDeathPill();
Device NewHologramProjector();

}  // namespace tools::devices
