#pragma once

#include <string>

#include "platform/driver.h"

// Starting the engine. The game, before Init: LoadConf, install the file
// hooks, SetLoadingR, SetDrawStack, AddScene for each scene and
// RegisterConsoleCommand for each debug command. Then:
//
//   platform::SdlDriver driver;
//   zarn::Init(driver, "setup");   // returns when the window has closed
//   zarn::dlog::Flush();
//   std::_Exit(0);                 // no task is left to race static destructors
namespace zarn {

// In this order: opens the log file, merges the configuration, sets the log
// level and filter, copies screen size and rates into the engine globals,
// sets the font defaults, makes the collision tree and mouse index, starts
// audio, SeedRNG(0), then starts the scene loop (with firstScene after
// "loading"), the asset loader and the console (standard input), and hands
// the calling thread to the driver with the lifecycle callback. Returns when
// the driver does: the window has closed, by the user or because a scene
// name was not registered. Once per process.
void Init(platform::Driver& driver, const std::string& firstScene);

}  // namespace zarn
