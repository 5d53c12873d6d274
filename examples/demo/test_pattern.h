#pragma once

#include "platform/driver.h"

// The window on its own: colour bars, a grey ramp and a checkerboard, shown
// until the window is closed. It checks the window system, buffer upload
// and nearest-neighbour scaling without the rest of the engine. False, with
// the reason on standard error, when no window could be made.
namespace demo {

bool ShowTestPattern(platform::Driver& driver, int width, int height);

}  // namespace demo
