/*
 * Keeps the engine's window state in one lock-guarded record: the screen driver, the window
 * buffer, the window and the window rectangle. Each getter returns a copy taken under the lock.
 * drawLoopPublish takes its three values in a single locked step, so one frame never mixes a
 * buffer, window and rectangle from different updates. The upload and publish then run without the
 * lock.
 */
#include "zarn/window.h"

#include <mutex>
#include <utility>

#include "zarn/config.h"
#include "zarn/dlog/dlog.h"
#include "zarn/dlog/fatal.h"

namespace zarn {
namespace {

struct WindowHold {
    std::mutex mutex;
    platform::Driver* screen = nullptr;
    render::RGBA buffer;
    std::shared_ptr<platform::Window> window;
    render::Rect rect;
};

WindowHold& Hold() {
    // Never destroyed: it stays valid however late a task reaches it.
    static auto* hold = new WindowHold;
    return *hold;
}

}  // namespace

platform::Driver* ScreenControl() {
    std::lock_guard lock(Hold().mutex);
    return Hold().screen;
}

void SetScreenControl(platform::Driver* screen) {
    std::lock_guard lock(Hold().mutex);
    Hold().screen = screen;
}

render::RGBA WinBuffer() {
    std::lock_guard lock(Hold().mutex);
    return Hold().buffer;
}

void SetWinBuffer(render::RGBA buffer) {
    std::lock_guard lock(Hold().mutex);
    Hold().buffer = std::move(buffer);
}

std::shared_ptr<platform::Window> WindowControl() {
    std::lock_guard lock(Hold().mutex);
    return Hold().window;
}

render::Rect WindowRect() {
    std::lock_guard lock(Hold().mutex);
    return Hold().rect;
}

void SetWindowRect(int width, int height) {
    // The rectangle is built before locking, so the lock is held only for the store.
    const render::Rect rect = render::MakeRect(0, 0, width, height);
    std::lock_guard lock(Hold().mutex);
    Hold().rect = rect;
}

void changeWindow(int width, int height) {
    platform::Driver* screen = ScreenControl();
    // Fatal ends the process here, so NewWindow is never reached with a null screen.
    if (!screen) dlog::Fatal("a window was asked for before the window system started");
    auto window = screen->NewWindow({width, height, conf.Title});
    if (!window) {
        dlog::Error(window.error());
        // The full error is logged first, and only its message goes to Fatal.
        dlog::Fatal(window.error().Message());
    }
    // The lock is taken only after NewWindow returns, so the getters are not held up while the
    // window is created.
    std::lock_guard lock(Hold().mutex);
    Hold().window = std::move(*window);
    Hold().rect = render::MakeRect(0, 0, width, height);
}

void drawLoopPublish(platform::Texture& texture) {
    render::RGBA buffer;
    std::shared_ptr<platform::Window> window;
    render::Rect rect;
    {
        std::lock_guard lock(Hold().mutex);
        buffer = Hold().buffer;
        window = Hold().window;
        rect = Hold().rect;
    }
    // Before changeWindow there is no window, and the frame is dropped without a word.
    if (!window) return;
    // The whole buffer goes to the texture's origin, and those same bounds are the source area
    // scaled into rect.
    texture.Upload({0, 0}, buffer, buffer.Bounds());
    window->Scale(rect, texture, buffer.Bounds());
    window->Publish();
}

}  // namespace zarn
