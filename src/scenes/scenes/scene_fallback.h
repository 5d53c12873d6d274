#pragma once

#include <string>

// Every screen a scene leads to is registered by the part of the game that
// draws it; until one is, the way there comes back to the menu rather than
// ending the program on an unknown scene.
namespace scenes {

// next when it is registered; else "menu", with a WARN naming next.
std::string RegisteredOrMenu(std::string next);

}  // namespace scenes
