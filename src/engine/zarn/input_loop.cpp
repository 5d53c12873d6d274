/*
 * Turns the window's events into key-store changes, bus events and window size changes.
 * handleWindowEvent picks a handler by the event's type, and inputLoop feeds it events until one
 * reports the dead stage. Mouse positions are scaled from window to buffer pixels with the
 * rectangle that size events keep current. While that rectangle has no extent, the last mouse
 * event's position stands.
 */
#include "zarn/input_loop.h"

#include <thread>
#include <type_traits>
#include <variant>

#include "platform/key_names.h"
#include "zarn/dlog/dlog.h"
#include "zarn/keys.h"
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"
#include "zarn/state.h"
#include "zarn/window.h"

namespace zarn {
namespace {

constexpr int kEventsBetweenYields = 1001;

void HandleKey(const platform::KeyEvent& key) {
    // The key's name is both the key-store entry and the suffix of its per-key event.
    const std::string name(platform::KeyName(key.Code));
    switch (key.Dir) {
        case platform::Direction::Press:
            setDown(name);
            eb()->Trigger("KeyDown", name);
            eb()->Trigger("KeyDown" + name);
            break;
        case platform::Direction::Release:
            setUp(name);
            eb()->Trigger("KeyUp", name);
            eb()->Trigger("KeyUp" + name);
            break;
        default:
            break;  // auto-repeat: the key is already down
    }
}

// Window position to buffer position along one axis. While the window has
// no extent on that axis the scaling has no meaning: the last position
// stands.
float ToBuffer(float windowPos, int windowMax, int bufferSize, float last) {
    if (windowMax <= 0) return last;
    // For example, a window 1280 wide, a buffer 640 wide and a pointer at 320 give 160.
    return windowPos / static_cast<float>(windowMax) * static_cast<float>(bufferSize);
}

void HandleMouse(const platform::MouseEvent& m) {
    const std::string button = mouseButtonName(m.Button);
    std::string name;
    // The direction is tested before the button, so a wheel event that comes as a press or release
    // is named MousePress or MouseRelease. Only an event with neither direction can be a scroll,
    // and any other such event is a drag.
    if (m.Dir == platform::Direction::Press) {
        name = "MousePress";
        setDown(button);
    } else if (m.Dir == platform::Direction::Release) {
        name = "MouseRelease";
        setUp(button);
    } else if (m.Button == platform::ButtonWheelDown) {
        name = "MouseScrollDown";
    } else if (m.Button == platform::ButtonWheelUp) {
        name = "MouseScrollUp";
    } else {
        name = "MouseDrag";
    }

    const render::Rect rect = WindowRect();
    const mouse::Event last = mouse::LastMouseEvent();
    const mouse::Event event{ToBuffer(m.X, rect.max.x, ScreenWidth.load(), last.X),
                             ToBuffer(m.Y, rect.max.y, ScreenHeight.load(), last.Y), button, name};
    // Stored before triggering, so a handler that asks for the last mouse event already finds this
    // one.
    mouse::SetLastMouseEvent(event);
    eb()->Trigger(name, event);
    mouse::Propagate(name + "On", event);
}

}  // namespace

std::string mouseButtonName(int button) {
    switch (button) {
        case platform::ButtonLeft:
            return "LeftMouse";
        case platform::ButtonMiddle:
            return "MiddleMouse";
        case platform::ButtonRight:
            return "RightMouse";
        case platform::ButtonWheelUp:
            return "ScrollUpMouse";
        case platform::ButtonWheelDown:
            return "ScrollDownMouse";
        default:
            return "";
    }
}

bool handleWindowEvent(const platform::Event& event) {
    return std::visit(
        [](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, platform::SizeEvent>) {
                SetWindowRect(e.WidthPx, e.HeightPx);
            } else if constexpr (std::is_same_v<E, platform::KeyEvent>) {
                HandleKey(e);
            } else if constexpr (std::is_same_v<E, platform::MouseEvent>) {
                HandleMouse(e);
            } else if constexpr (std::is_same_v<E, platform::LifecycleEvent>) {
                return e.To == platform::Stage::Dead;
            } else if constexpr (std::is_same_v<E, platform::ErrorEvent>) {
                dlog::Error(e.Err);
            }
            // Every event but a lifecycle change to the dead stage answers false, which keeps the
            // loop going.
            return false;
        },
        event);
}

void inputLoop(platform::Window& window, Chan<bool>& quit) {
    for (;;) {
        for (int i = 0; i < kEventsBetweenYields; ++i) {
            if (handleWindowEvent(window.NextEvent())) {
                // The lifecycle waits on quit before it stops the draw task and joins this one.
                quit.Send(true);
                return;
            }
        }
        std::this_thread::yield();
    }
}

}  // namespace zarn
