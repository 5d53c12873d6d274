#pragma once

#include <variant>

#include "zarn/zarnerr/zarnerr.h"

// What a window reports to the engine. The input task reads these one at a
// time from Window::NextEvent.
namespace platform {

// A window's life, in order. Reaching Dead means the window is gone.
enum class Stage { Dead, Alive, Visible, Focused };

struct LifecycleEvent {
    Stage From = Stage::Dead;
    Stage To = Stage::Dead;
};

// The window's new client-area size, in window pixels.
struct SizeEvent {
    int WidthPx = 0;
    int HeightPx = 0;
};

// Press and Release for keys and buttons; None for an auto-repeated key or a
// plain pointer movement; Step for a wheel notch.
enum class Direction { None, Press, Release, Step };

// A key by its USB HID keyboard usage id (SDL scancodes use the same
// numbers); KeyName gives its name.
using KeyCode = int;

struct KeyEvent {
    KeyCode Code = 0;
    Direction Dir = Direction::None;
};

// Mouse buttons as the engine numbers them: the wheel's notches are
// negative so they can never be mistaken for a physical button.
enum MouseButton : int {
    ButtonNone = 0,
    ButtonLeft = 1,
    ButtonMiddle = 2,
    ButtonRight = 3,
    ButtonWheelUp = -1,
    ButtonWheelDown = -2,
    ButtonWheelLeft = -3,
    ButtonWheelRight = -4,
};

// Position in window pixels, not yet scaled into the buffer.
struct MouseEvent {
    float X = 0;
    float Y = 0;
    int Button = ButtonNone;
    Direction Dir = Direction::None;
};

// The window asks to be redrawn; the engine redraws every tick anyway.
struct PaintEvent {};

// Something went wrong in the window system; the window carries on.
struct ErrorEvent {
    zarn::Error Err;
};

using Event = std::variant<LifecycleEvent, SizeEvent, KeyEvent, MouseEvent, PaintEvent, ErrorEvent>;

}  // namespace platform
