#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events.h"
#include "zarn/render/rgba.h"
#include "zarn/zarnerr/zarnerr.h"

// The seam between the engine and a window system. The engine draws into a
// buffer in memory, uploads it into a texture and scales the texture into a
// window, which shows it at Publish; the window hands back lifecycle, key,
// mouse and size events. SdlDriver is the desktop implementation,
// HeadlessDriver the one tests use.
//
//   driver.Main([](platform::Driver& screen) {
//       auto buffer = screen.NewBuffer({640, 480});
//       auto window = screen.NewWindow({640, 480, "Zarn Window"});
//       auto texture = screen.NewTexture({640, 480});
//       (*texture)->Upload({0, 0}, *buffer, buffer->Bounds());
//       (*window)->Scale({{0, 0}, {1280, 960}}, **texture, buffer->Bounds());
//       (*window)->Publish();
//   });
namespace platform {

struct Size {
    int W = 0;
    int H = 0;
    bool operator==(const Size&) const = default;
};

struct WindowOptions {
    int Width = 0;
    int Height = 0;
    std::string Title;
};

// Pixels the window system can scale into a window. Any task may use it,
// one at a time.
class Texture {
public:
    virtual ~Texture() = default;
    virtual Size GetSize() const = 0;
    // Copies the part sr of src into the texture, sr's corner landing at dp.
    // Whatever falls outside the texture is dropped.
    virtual void Upload(zarn::render::Point dp, const zarn::render::RGBA& src, zarn::render::Rect sr) = 0;
};

class Window {
public:
    virtual ~Window() = default;
    // Blocks until the window has something to report. After the window
    // reached its dead stage there is nothing more; a call then blocks for
    // good, so callers stop at the dead stage.
    virtual Event NextEvent() = 0;
    // Scales the part sr of the texture into dr of the window's next frame,
    // nearest neighbour, replacing what was there (no blending).
    virtual void Scale(zarn::render::Rect dr, Texture& src, zarn::render::Rect sr) = 0;
    // Shows the frame built since the last publish.
    virtual void Publish() = 0;
    // Closes the window as the user would: it reaches its dead stage, which
    // its events then report. The engine uses it to end the program.
    virtual void Close() = 0;
};

class Driver {
public:
    using Callback = std::function<void(Driver&)>;

    virtual ~Driver() = default;

    // Runs the window system on the calling thread, which must be the main
    // thread for a desktop driver, with `f` running beside it; returns once
    // `f` has returned.
    virtual void Main(Callback f) = 0;

    // A buffer in memory: black and transparent. A size of 0 or less, or
    // beyond the image limits (rgba.h), is an error, as is a lack of memory.
    virtual zarn::Result<zarn::render::RGBA> NewBuffer(Size size) = 0;
    virtual zarn::Result<std::shared_ptr<Texture>> NewTexture(Size size) = 0;
    virtual zarn::Result<std::shared_ptr<Window>> NewWindow(const WindowOptions& options) = 0;
};

}  // namespace platform
