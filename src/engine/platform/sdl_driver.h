#pragma once

#include <memory>

#include "platform/driver.h"

// The desktop window system, over SDL2. SDL wants every video call on the
// thread that started it, so Main keeps the main thread for SDL's event
// loop and runs the callback on a thread of its own; windows and textures
// hand their work to the main thread and wait for it. Frames are scaled
// nearest neighbour, keys are named from SDL scancodes (which are the USB
// HID usage ids), and mouse positions are reported in window pixels.
namespace platform {

class SdlDriver : public Driver {
public:
    SdlDriver();
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    // When SDL's video cannot start, or finds no display and would fall
    // back on a driver that shows nothing (offscreen, dummy) that
    // SDL_VIDEODRIVER does not name, f still runs (so the engine reports
    // what failed) and every window or texture request is an error.
    void Main(Callback f) override;
    zarn::Result<zarn::render::RGBA> NewBuffer(Size size) override;
    // A texture for the window made last: SDL textures belong to one
    // window's renderer. Before any window it is an error.
    zarn::Result<std::shared_ptr<Texture>> NewTexture(Size size) override;
    zarn::Result<std::shared_ptr<Window>> NewWindow(const WindowOptions& options) override;

    // What the window's renderer holds now, for checks. After a publish only
    // a software renderer (the one SDL's dummy and offscreen drivers use)
    // still holds the frame.
    zarn::Result<zarn::render::RGBA> ReadPixels(Window& window);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
