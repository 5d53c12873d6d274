/*
 * Turns one SDL input event into engine events, each tagged with the SDL window ID, for the driver
 * to route. Keys, mouse buttons, motion and wheel turns are translated; any other event type gives
 * an empty list.
 */
#include "platform/sdl_events.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// A runaway wheel report should not flood the input task.
constexpr int kMaxNotches = 16;

void AddNotches(std::vector<RoutedEvent>& out, std::uint32_t window, int notches, int positiveButton,
                int negativeButton, float x, float y) {
    // The sign picks the button and the size gives the count, capped at kMaxNotches. For example,
    // -3 gives three negativeButton events, 40 gives 16, and 0 gives none.
    const int button = notches > 0 ? positiveButton : negativeButton;
    for (int i = 0; i < std::min(std::abs(notches), kMaxNotches); ++i) {
        out.push_back({window, MouseEvent{x, y, button, Direction::Step}});
    }
}

}  // namespace

std::vector<RoutedEvent> TranslateSdlEvent(const SDL_Event& e) {
    std::vector<RoutedEvent> out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeats come through with Direction::None, so only the first press counts as a
            // press.
            Direction dir = e.type == SDL_KEYUP ? Direction::Release
                            : e.key.repeat      ? Direction::None
                                                : Direction::Press;
            // The scancode passes through as the KeyCode unchanged.
            out.push_back({e.key.windowID, KeyEvent{static_cast<KeyCode>(e.key.keysym.scancode), dir}});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers left, middle and right 1, 2 and 3 as the engine
            // does; its side buttons carry on from 4 and have no name.
            Direction dir = e.type == SDL_MOUSEBUTTONDOWN ? Direction::Press : Direction::Release;
            out.push_back({e.button.windowID, MouseEvent{static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                                         static_cast<int>(e.button.button), dir}});
            break;
        }
        case SDL_MOUSEMOTION:
            out.push_back({e.motion.windowID, MouseEvent{static_cast<float>(e.motion.x),
                                                         static_cast<float>(e.motion.y), ButtonNone, Direction::None}});
            break;
        case SDL_MOUSEWHEEL: {
            int dy = e.wheel.y;
            int dx = e.wheel.x;
            // Negating a flipped report makes the sign follow the physical turn.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dy = -dy;
                dx = -dx;
            }
            const auto x = static_cast<float>(e.wheel.mouseX);
            const auto y = static_cast<float>(e.wheel.mouseY);
            // Vertical notches come before horizontal ones; positive y is up and positive x is
            // right.
            AddNotches(out, e.wheel.windowID, dy, ButtonWheelUp, ButtonWheelDown, x, y);
            AddNotches(out, e.wheel.windowID, dx, ButtonWheelRight, ButtonWheelLeft, x, y);
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace platform
