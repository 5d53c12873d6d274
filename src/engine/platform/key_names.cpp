/*
 * Maps a HID keyboard usage id to a name through a table filled at compile time: MakeTable places
 * each run or single key at its usage id, and KeyName indexes the table and falls back to
 * "Unknown". Ids not named here keep the table's default-constructed entry.
 */
#include "platform/key_names.h"

#include <array>
#include <string>

namespace platform {
namespace {

// Indexed by usage id from 0x00 to 0xE7; empty slots are unnamed keys.
using Table = std::array<std::string_view, 0xE8>;

constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
constexpr std::string_view kFunctionKeys[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                              "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                              "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
constexpr std::string_view kKeypadDigits[] = {"Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
                                              "Keypad6", "Keypad7", "Keypad8", "Keypad9", "Keypad0"};

constexpr Table MakeTable() {
    Table t{};
    // Letters run from A at 0x04 to Z at 0x1D.
    for (int i = 0; i < 26; ++i) t[0x04 + i] = kLetters[i];
    // Digits run from 1 at 0x1E to 9 at 0x26, with 0 last at 0x27, as the digits array orders
    // them.
    for (int i = 0; i < 10; ++i) t[0x1E + i] = kDigits[i];
    t[0x28] = "ReturnEnter";
    t[0x29] = "Escape";
    t[0x2A] = "DeleteBackspace";
    t[0x2B] = "Tab";
    t[0x2C] = "Spacebar";
    t[0x2D] = "HyphenMinus";
    t[0x2E] = "EqualSign";
    t[0x2F] = "LeftSquareBracket";
    t[0x30] = "RightSquareBracket";
    t[0x31] = "Backslash";
    // 0x32, the non-US hash key, has no name here.
    t[0x33] = "Semicolon";
    t[0x34] = "Apostrophe";
    t[0x35] = "GraveAccent";
    t[0x36] = "Comma";
    t[0x37] = "FullStop";
    t[0x38] = "Slash";
    t[0x39] = "CapsLock";
    // F1 to F12 fill 0x3A to 0x45.
    for (int i = 0; i < 12; ++i) t[0x3A + i] = kFunctionKeys[i];
    // 0x46 print screen and 0x47 scroll lock are unnamed as well.
    t[0x48] = "Pause";
    t[0x49] = "Insert";
    t[0x4A] = "Home";
    t[0x4B] = "PageUp";
    t[0x4C] = "DeleteForward";
    t[0x4D] = "End";
    t[0x4E] = "PageDown";
    t[0x4F] = "RightArrow";
    t[0x50] = "LeftArrow";
    t[0x51] = "DownArrow";
    t[0x52] = "UpArrow";
    t[0x53] = "KeypadNumLock";
    t[0x54] = "KeypadSlash";
    t[0x55] = "KeypadAsterisk";
    t[0x56] = "KeypadHyphenMinus";
    t[0x57] = "KeypadPlusSign";
    t[0x58] = "KeypadEnter";
    // Keypad 1 sits at 0x59 through Keypad 9 at 0x61, and Keypad 0 at 0x62.
    for (int i = 0; i < 10; ++i) t[0x59 + i] = kKeypadDigits[i];
    t[0x63] = "KeypadFullStop";
    t[0x65] = "Compose";
    t[0x67] = "KeypadEqualSign";
    // F13 to F24 take 0x68 to 0x73, continuing the same array from index 12.
    for (int i = 12; i < 24; ++i) t[0x68 + (i - 12)] = kFunctionKeys[i];
    t[0x75] = "Help";
    t[0x7F] = "Mute";
    t[0x80] = "VolumeUp";
    t[0x81] = "VolumeDown";
    // The eight modifiers end at 0xE7, the table's last slot.
    t[0xE0] = "LeftControl";
    t[0xE1] = "LeftShift";
    t[0xE2] = "LeftAlt";
    t[0xE3] = "LeftGUI";
    t[0xE4] = "RightControl";
    t[0xE5] = "RightShift";
    t[0xE6] = "RightAlt";
    t[0xE7] = "RightGUI";
    return t;
}

constexpr Table kNames = MakeTable();

}  // namespace

std::string_view KeyName(KeyCode code) {
    // Negative ids, ids from 0xE8 up and slots left unnamed all give "Unknown": 0x32 is never set,
    // so KeyName(0x32) is "Unknown".
    if (code < 0 || code >= static_cast<int>(kNames.size()) || kNames[code].empty()) return "Unknown";
    return kNames[code];
}

}  // namespace platform
