/*
 * Checks TranslateSdlEvent, which turns one SDL_Event into a list of window-tagged engine events,
 * without creating any window. The events are built by hand with the helpers below. Keys map to
 * KeyEvent, while buttons, motion and wheel notches map to MouseEvent records. An event type with
 * no mapping gives an empty list.
 */
#include "platform/sdl_events.h"

#include <gtest/gtest.h>

#include <variant>

namespace platform {
namespace {

// Every helper sets window ID 7, a non-zero value that a dropped or mixed-up ID would not match.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = 7;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = 7;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The wheel's pointer position is fixed at 30,40 so the test can check that each step carries it.
SDL_Event Wheel(int dx, int dy, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = 7;
    e.wheel.x = dx;
    e.wheel.y = dy;
    e.wheel.direction = direction;
    e.wheel.mouseX = 30;
    e.wheel.mouseY = 40;
    return e;
}

TEST(SdlEvents, KeysCarryTheirScancodeAndARepeatIsNoPress) {
    struct Case {
        SDL_Event e;
        Direction want;
    };
    // A repeat of 1 marks an auto-repeat of a held key; it must give Direction::None rather than
    // another Press.
    const Case cases[] = {{Key(SDL_KEYDOWN, SDL_SCANCODE_W, 0), Direction::Press},
                          {Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1), Direction::None},
                          {Key(SDL_KEYUP, SDL_SCANCODE_W, 0), Direction::Release}};
    for (const auto& c : cases) {
        const auto out = TranslateSdlEvent(c.e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].WindowID, 7u);
        const auto key = std::get<KeyEvent>(out[0].E);
        EXPECT_EQ(key.Code, SDL_SCANCODE_W);
        EXPECT_EQ(key.Dir, c.want);
    }
}

TEST(SdlEvents, ButtonsAndMovesKeepTheirWindowPosition) {
    struct Case {
        SDL_Event e;
        int button;
        Direction dir;
    };
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = 7;
    move.motion.x = 5;
    move.motion.y = 6;
    // SDL_BUTTON_X1 is expected as button 4. Motion must give ButtonNone and Direction::None, but
    // still with its position.
    const Case cases[] = {{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), ButtonLeft, Direction::Press},
                          {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6), ButtonRight, Direction::Release},
                          {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6), ButtonMiddle, Direction::Press},
                          {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6), 4, Direction::Press},
                          {move, ButtonNone, Direction::None}};
    for (const auto& c : cases) {
        const auto out = TranslateSdlEvent(c.e);
        ASSERT_EQ(out.size(), 1u);
        const auto m = std::get<MouseEvent>(out[0].E);
        EXPECT_EQ(m.Button, c.button);
        EXPECT_EQ(m.Dir, c.dir);
        EXPECT_EQ(m.X, 5);
        EXPECT_EQ(m.Y, 6);
    }
}

TEST(SdlEvents, AWheelGivesOneStepPerNotchTheWayTheUserTurnedIt) {
    struct Case {
        const char* what;
        SDL_Event e;
        std::vector<int> buttons;
    };
    // FLIPPED reverses the sign, so -1 flipped counts as up. A turn of 1000 notches is capped at
    // 16 steps.
    const Case cases[] = {
        {"up", Wheel(0, 1, SDL_MOUSEWHEEL_NORMAL), {ButtonWheelUp}},
        {"down twice", Wheel(0, -2, SDL_MOUSEWHEEL_NORMAL), {ButtonWheelDown, ButtonWheelDown}},
        {"flipped up", Wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED), {ButtonWheelUp}},
        {"sideways", Wheel(1, 0, SDL_MOUSEWHEEL_NORMAL), {ButtonWheelRight}},
        {"runaway", Wheel(0, 1000, SDL_MOUSEWHEEL_NORMAL), std::vector<int>(16, ButtonWheelUp)},
    };
    for (const auto& c : cases) {
        std::vector<int> buttons;
        for (const auto& r : TranslateSdlEvent(c.e)) {
            const auto m = std::get<MouseEvent>(r.E);
            // Every step must be Direction::Step at the wheel's pointer position, not at 0,0.
            EXPECT_EQ(m.Dir, Direction::Step) << c.what;
            EXPECT_EQ(m.X, 30) << c.what;
            EXPECT_EQ(m.Y, 40) << c.what;
            buttons.push_back(m.Button);
        }
        EXPECT_EQ(buttons, c.buttons) << c.what;
    }
}

TEST(SdlEvents, OtherEventsAreLeftOut) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text input is one of the event types the translation drops.
    EXPECT_TRUE(TranslateSdlEvent(e).empty());
}

}  // namespace
}  // namespace platform
