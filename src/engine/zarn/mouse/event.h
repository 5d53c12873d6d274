#pragma once

#include <string>

#include "zarn/collision/space.h"

// The payload of every mouse event, and the last one seen.
namespace zarn::mouse {

struct Event {
    // Buffer pixels.
    float X = 0;
    float Y = 0;
    // "LeftMouse", "MiddleMouse", "RightMouse", "ScrollUpMouse",
    // "ScrollDownMouse" or empty.
    std::string Button;
    // "MousePress", "MouseRelease", "MouseScrollUp", "MouseScrollDown" or
    // "MouseDrag".
    std::string Event;

    // A 0.1 x 0.1 space at (X, Y), unlabelled and unowned.
    collision::Space ToSpace() const;
};

// The latest pointer event, written by the input task and read from any
// task (aim, tool panels, enter/leave tracking).
mouse::Event LastMouseEvent();
void SetLastMouseEvent(const mouse::Event& e);

}  // namespace zarn::mouse
