#pragma once

#include <string>

#include "platform/driver.h"
#include "zarn/chan.h"

// The input task: window events become key-store changes and bus events.
//
//   key press    setDown, "KeyDown" (payload the name), "KeyDown<name>"
//   key release  setUp, "KeyUp" (payload the name), "KeyUp<name>"
//   auto-repeat  nothing
//   mouse        "MousePress" (button down), "MouseRelease" (button up),
//                "MouseScrollUp", "MouseScrollDown" or "MouseDrag", with the
//                mouse::Event in buffer pixels; then "<name>On" to the owners
//                of the mouse spaces under the pointer
//   size         the window rectangle follows the window
//   error        logged at ERROR
namespace zarn {

// "LeftMouse", "MiddleMouse", "RightMouse", "ScrollUpMouse",
// "ScrollDownMouse", or empty for any other button.
std::string mouseButtonName(int button);

// Handles one event as the input task does; true when the window has
// reached its dead stage.
bool handleWindowEvent(const platform::Event& event);

// Reads the window's events until its dead stage, then sends true on quit
// and ends. Yields the processor every 1,001 events, so a flood of pointer
// movements cannot starve other tasks.
void inputLoop(platform::Window& window, Chan<bool>& quit);

}  // namespace zarn
