#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/driver.h"
#include "platform/event_queue.h"

// A window system in memory, for tests: windows keep their frames as
// images, and the test plays the user by injecting events.
//
//   platform::HeadlessDriver driver;
//   auto window = driver.LastWindow();     // after the engine made one
//   window->Inject(platform::KeyEvent{0x1A, platform::Direction::Press});
//   window->WaitForPublishes(3);
//   auto frame = window->LastFrame();
namespace platform {

class HeadlessTexture : public Texture {
public:
    explicit HeadlessTexture(Size size);

    Size GetSize() const override;
    void Upload(zarn::render::Point dp, const zarn::render::RGBA& src, zarn::render::Rect sr) override;

    // A copy of the pixels.
    zarn::render::RGBA Pixels() const;

private:
    friend class HeadlessWindow;
    mutable std::mutex mutex_;
    zarn::render::RGBA pixels_;
};

class HeadlessWindow : public Window {
public:
    explicit HeadlessWindow(WindowOptions options);

    Event NextEvent() override;
    void Scale(zarn::render::Rect dr, Texture& src, zarn::render::Rect sr) override;
    void Publish() override;

    // The user's side.
    void Inject(Event e);
    // The user resizes the window: its frames take the new size (black)
    // and a size event follows.
    void Resize(int width, int height);
    // The user (or the engine) closes the window: it reaches its dead stage.
    void Close() override;

    // What the window shows: a copy of the last published frame, opaque
    // black before the first publish.
    zarn::render::RGBA LastFrame() const;
    int Publishes() const;
    // Waits until at least n frames have been published; false when that
    // has not happened within the timeout, which only guards a broken test.
    bool WaitForPublishes(int n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    WindowOptions Options() const;

private:
    EventQueue events_;
    mutable std::mutex mutex_;
    mutable std::condition_variable published_;
    WindowOptions options_;
    zarn::render::RGBA next_;  // the frame being built
    zarn::render::RGBA shown_;
    int publishes_ = 0;
};

class HeadlessDriver : public Driver {
public:
    // There is no system loop to run: f runs on the calling thread.
    void Main(Callback f) override;
    zarn::Result<zarn::render::RGBA> NewBuffer(Size size) override;
    zarn::Result<std::shared_ptr<Texture>> NewTexture(Size size) override;
    zarn::Result<std::shared_ptr<Window>> NewWindow(const WindowOptions& options) override;

    enum class Make { Buffer, Texture, Window };
    // The next request to make that kind of thing fails with err.
    void FailNext(Make what, zarn::Error err);

    // The window made last; nothing before the first.
    std::shared_ptr<HeadlessWindow> LastWindow() const;
    int WindowsMade() const;

private:
    std::optional<zarn::Error> TakeFailure(Make what);

    mutable std::mutex mutex_;
    std::optional<zarn::Error> failures_[3];
    std::shared_ptr<HeadlessWindow> lastWindow_;
    int windowsMade_ = 0;
};

}  // namespace platform
