#pragma once

#include <string_view>

#include "platform/events.h"

namespace platform {

// The engine's name for a key: its USB HID usage name ("W", "LeftShift",
// "ReturnEnter", "Spacebar", "UpArrow", "Keypad7", ...), or "Unknown" for a
// key without one.
std::string_view KeyName(KeyCode code);

}  // namespace platform
