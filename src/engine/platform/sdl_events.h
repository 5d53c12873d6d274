#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/events.h"

// SDL's input events in the driver's terms. Window events (size, close,
// focus) are the driver's own business, since they need its per-window
// state; everything else that has a meaning here is translated.
namespace platform {

struct RoutedEvent {
    std::uint32_t WindowID = 0;
    Event E;
};

// Nothing for an event the engine has no use for. A wheel turned by
// several notches gives one event per notch.
std::vector<RoutedEvent> TranslateSdlEvent(const SDL_Event& e);

}  // namespace platform
