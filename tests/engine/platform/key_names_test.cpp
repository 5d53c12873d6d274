/*
 * Checks KeyName, which turns a KeyCode into a fixed name string, against SDL's own scancode
 * constants. One test pairs chosen scancodes with the exact names they must give, including keys
 * that must come back as "Unknown". Another feeds codes outside the named range. The last walks
 * every code from 0 to 0xFF and requires each name other than "Unknown" to appear exactly once,
 * with a fixed total. The tests share no state and may run in any order.
 */
#include "platform/key_names.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

// One expectation: a scancode and the exact name KeyName must return for it. The name points at a
// string literal, so the cases array owns nothing.
struct NameCase {
    SDL_Scancode code;
    const char* name;
};

// SDL's scancodes are the USB usage ids the names are keyed by, so SDL's
// own constants check the table.
TEST(KeyNames, ScancodesGiveTheUsageNames) {
    // Each run of keys is checked at both ends (A and Z, F1 and F24, Keypad1 and Keypad0), so a
    // shifted run shows up at its edges. 0 follows 9 in the usage order, so it is checked apart
    // from 1 and 9.
    const NameCase cases[] = {
        {SDL_SCANCODE_A, "A"},
        {SDL_SCANCODE_W, "W"},
        {SDL_SCANCODE_Z, "Z"},
        {SDL_SCANCODE_1, "1"},
        {SDL_SCANCODE_9, "9"},
        {SDL_SCANCODE_0, "0"},
        {SDL_SCANCODE_RETURN, "ReturnEnter"},
        {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_BACKSPACE, "DeleteBackspace"},
        {SDL_SCANCODE_TAB, "Tab"},
        {SDL_SCANCODE_SPACE, "Spacebar"},
        {SDL_SCANCODE_MINUS, "HyphenMinus"},
        {SDL_SCANCODE_EQUALS, "EqualSign"},
        {SDL_SCANCODE_LEFTBRACKET, "LeftSquareBracket"},
        {SDL_SCANCODE_RIGHTBRACKET, "RightSquareBracket"},
        {SDL_SCANCODE_BACKSLASH, "Backslash"},
        {SDL_SCANCODE_SEMICOLON, "Semicolon"},
        {SDL_SCANCODE_APOSTROPHE, "Apostrophe"},
        {SDL_SCANCODE_GRAVE, "GraveAccent"},
        {SDL_SCANCODE_COMMA, "Comma"},
        {SDL_SCANCODE_PERIOD, "FullStop"},
        {SDL_SCANCODE_SLASH, "Slash"},
        {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
        {SDL_SCANCODE_F1, "F1"},
        {SDL_SCANCODE_F12, "F12"},
        {SDL_SCANCODE_F13, "F13"},
        {SDL_SCANCODE_F24, "F24"},
        {SDL_SCANCODE_PAUSE, "Pause"},
        {SDL_SCANCODE_INSERT, "Insert"},
        {SDL_SCANCODE_HOME, "Home"},
        {SDL_SCANCODE_PAGEUP, "PageUp"},
        {SDL_SCANCODE_DELETE, "DeleteForward"},
        {SDL_SCANCODE_END, "End"},
        {SDL_SCANCODE_PAGEDOWN, "PageDown"},
        {SDL_SCANCODE_RIGHT, "RightArrow"},
        {SDL_SCANCODE_LEFT, "LeftArrow"},
        {SDL_SCANCODE_DOWN, "DownArrow"},
        {SDL_SCANCODE_UP, "UpArrow"},
        {SDL_SCANCODE_NUMLOCKCLEAR, "KeypadNumLock"},
        {SDL_SCANCODE_KP_DIVIDE, "KeypadSlash"},
        {SDL_SCANCODE_KP_MULTIPLY, "KeypadAsterisk"},
        {SDL_SCANCODE_KP_MINUS, "KeypadHyphenMinus"},
        {SDL_SCANCODE_KP_PLUS, "KeypadPlusSign"},
        {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
        {SDL_SCANCODE_KP_1, "Keypad1"},
        {SDL_SCANCODE_KP_9, "Keypad9"},
        {SDL_SCANCODE_KP_0, "Keypad0"},
        {SDL_SCANCODE_KP_PERIOD, "KeypadFullStop"},
        {SDL_SCANCODE_KP_EQUALS, "KeypadEqualSign"},
        {SDL_SCANCODE_HELP, "Help"},
        {SDL_SCANCODE_MUTE, "Mute"},
        {SDL_SCANCODE_VOLUMEUP, "VolumeUp"},
        {SDL_SCANCODE_VOLUMEDOWN, "VolumeDown"},
        {SDL_SCANCODE_LCTRL, "LeftControl"},
        {SDL_SCANCODE_LSHIFT, "LeftShift"},
        {SDL_SCANCODE_LALT, "LeftAlt"},
        {SDL_SCANCODE_LGUI, "LeftGUI"},
        {SDL_SCANCODE_RCTRL, "RightControl"},
        {SDL_SCANCODE_RSHIFT, "RightShift"},
        {SDL_SCANCODE_RALT, "RightAlt"},
        {SDL_SCANCODE_RGUI, "RightGUI"},
        {SDL_SCANCODE_APPLICATION, "Compose"},
        // Keys the names leave out.
        {SDL_SCANCODE_UNKNOWN, "Unknown"},
        {SDL_SCANCODE_PRINTSCREEN, "Unknown"},
        {SDL_SCANCODE_SCROLLLOCK, "Unknown"},
        {SDL_SCANCODE_NONUSHASH, "Unknown"},
        {SDL_SCANCODE_NONUSBACKSLASH, "Unknown"},
        {SDL_SCANCODE_POWER, "Unknown"},
        {SDL_SCANCODE_AUDIONEXT, "Unknown"},
    };
    // The scancode is streamed into each failure message, since a wrong name alone would not say
    // which of the many rows failed.
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << "scancode " << c.code;
}

TEST(KeyNames, CodesOutsideTheTableAreUnknown) {
    // Each of these must give "Unknown": -1 lies below every code, 0xE8 is the first code after
    // RightGUI (0xE7 in the USB usage table), and 0xFFFF and 100000 are far beyond.
    for (KeyCode code : {-1, 0xE8, 0xFFFF, 100000}) EXPECT_EQ(KeyName(code), "Unknown") << code;
}

// 26 letters, 10 digits, 24 function keys, 10 keypad digits and 49 more
// named keys: each name once.
TEST(KeyNames, EveryNameIsGivenToExactlyOneCode) {
    // A multiset rather than a set, so a name given to two codes is kept twice and is caught by
    // both the total and the per-name count.
    std::multiset<std::string> names;
    // The scan stops at 0x100, so the count relies on every named code lying below it, as RightGUI
    // at 0xE7 does.
    for (KeyCode code = 0; code < 0x100; ++code) {
        if (KeyName(code) != "Unknown") names.emplace(KeyName(code));
    }
    // 26 + 10 + 24 + 10 + 49 = 119 names in all; adding or dropping a name changes the total.
    EXPECT_EQ(names.size(), 26u + 10u + 24u + 10u + 49u);
    for (const auto& name : names) EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
}  // namespace platform
