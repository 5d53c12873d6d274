#pragma once

#include <memory>

#include "platform/driver.h"
#include "zarn/render/rgba.h"

// The engine's hold on the window system: the screen the lifecycle was
// given, the window buffer everything is drawn into, the window, and the
// rectangle of the window the buffer is scaled into. The draw task and the
// scene loop's transitions publish through drawLoopPublish.
namespace zarn {

// Null until the lifecycle keeps the screen it was given.
platform::Driver* ScreenControl();
void SetScreenControl(platform::Driver* screen);

// ScreenWidth x ScreenHeight pixels; empty until the lifecycle made it. The
// record shares its pixels, so drawing into the returned value draws into
// the buffer.
render::RGBA WinBuffer();
void SetWinBuffer(render::RGBA buffer);

// Null until changeWindow made one.
std::shared_ptr<platform::Window> WindowControl();

// The window's client area: published frames are scaled into it and mouse
// positions scaled back through it.
render::Rect WindowRect();
// (0, 0)-(width, height), a negative size spanning to the negative side of
// 0. The input task sets it when the window is resized; the game's "resize"
// command sets it to change the scaling without changing the window.
void SetWindowRect(int width, int height);

// Asks the screen for a new window of that size with the configured title
// and makes it the engine's window, with the window rectangle (0, 0)-(width,
// height). The process cannot go on without a window: an error is logged and
// ends it.
void changeWindow(int width, int height);

// Uploads the whole window buffer into the texture, scales it into the
// window rectangle and publishes the window.
void drawLoopPublish(platform::Texture& texture);

}  // namespace zarn
