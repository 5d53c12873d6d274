/*
 * Runs SDL's video on the thread that calls Main and the engine's callback on a second thread.
 * Windows and textures, used from the callback thread, hand their SDL work to Impl::Run (waits for
 * the result) or Impl::Post (does not wait); both queue a job under the mutex and push a
 * registered wake-up event. Main's loop wakes on that event or on input, routes every SDL event to
 * the matching WindowState's queue, and then runs the queued jobs. Each WindowState holds a
 * window's SDL handles, its lifecycle stage and the queue that SdlWindow::NextEvent drains. When
 * the callback returns, waiting jobs are answered false, every window and renderer is destroyed,
 * and video shuts down.
 */
#include "platform/sdl_driver.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/event_queue.h"
#include "platform/sdl_events.h"
#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"

namespace platform {

using zarn::Error;
using zarn::Result;
using zarn::render::Point;
using zarn::render::Rect;
using zarn::render::RGBA;

namespace {

// Everything but `events` is touched on the main thread only.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Stage changes only through Impl::SetStage, which never leaves Dead.
    Stage stage = Stage::Alive;
    // True from the black clear in BeginFrame until the next present, so a second Scale in the
    // same frame draws over the first instead of clearing it.
    bool frameBegun = false;
    EventQueue events;
};

SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.min.x, r.min.y, r.Dx(), r.Dy()}; }

// SDL's drivers that show nothing. When no window system answers, SDL
// falls back on one of them by itself, and a program on it runs unseen and
// never ends, so they serve only when named (tests and CI do).
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// SDL_VIDEODRIVER holds one driver or a comma-separated list to try.
bool Named(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = hint != nullptr ? hint : "";
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        // The length test makes the case-blind compare cover the whole name, so "dumm" does not
        // match "dummy".
        if (name.size() == driver.size() && SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0) return true;
        // Last name in the list: stop here, because remove_prefix(npos + 1) would not skip past
        // it.
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return false;
}

// Empty when SDL's video runs on a driver that can show a window.
std::string StartVideo() {
    // SDL's reason may quote SDL_VIDEODRIVER as the environment gave it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return "SDL video could not start: " + printutil::Printable(SDL_GetError());
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current != nullptr ? current : "";
    // A driver that shows something is always accepted; a driver that shows nothing is accepted
    // only when SDL_VIDEODRIVER names it.
    if (!ShowsNothing(driver) || Named(driver)) return {};
    // Video is shut down here because on this path Main returns without reaching its own
    // SDL_QuitSubSystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return "no display for a window: SDL found only its \"" + std::string(driver) +
           "\" driver, which shows nothing (set DISPLAY or WAYLAND_DISPLAY, or name the driver in SDL_VIDEODRIVER "
           "to run on it anyway)";
}

// The back buffer holds nothing defined after a present, so every frame
// starts black.
void BeginFrame(WindowState& w) {
    // Called before every draw and present, but it clears only once per frame.
    if (w.frameBegun) return;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    w.frameBegun = true;
}

}  // namespace

// Shared through shared_ptr by the driver, its windows and its textures, so a texture destroyed
// after the driver can still Post; the post is dropped because running is false.
struct SdlDriver::Impl {
    struct Job {
        std::function<void()> fn;
        // Set true once fn has run, or false when StopJobs drops the job.
        std::shared_ptr<std::promise<bool>> done;  // empty for jobs nobody waits on
    };

    // Guards jobs, running and videoError. wakeType is written before running turns true under
    // this lock, so any thread that sees running also sees wakeType.
    std::mutex mutex;
    std::deque<Job> jobs;
    bool running = false;
    std::string videoError;
    // Also SDL_RegisterEvents's failure value. While it holds, Wake pushes nothing, and jobs wait
    // for the loop's 100 ms timeout.
    std::uint32_t wakeType = static_cast<std::uint32_t>(-1);

    // Main thread only.
    std::map<std::uint32_t, std::shared_ptr<WindowState>> windows;
    // Window made last: NewTexture uses its renderer, and events SDL cannot place go to it.
    std::shared_ptr<WindowState> latest;

    // Runs fn on the main thread and waits for it; false, without running
    // it, when the loop is not running.
    bool Run(std::function<void()> fn) {
        // Must be called off the main thread: jobs run only in Main's loop there, so a wait on
        // that thread would never end.
        auto done = std::make_shared<std::promise<bool>>();
        auto finished = done->get_future();
        {
            std::lock_guard lock(mutex);
            // The check and the push share one lock with StopJobs. A job is therefore either
            // refused here or later swapped out and answered, never left waiting.
            if (!running) return false;
            jobs.push_back({std::move(fn), std::move(done)});
        }
        Wake();
        // true once the job ran, false if StopJobs dropped it.
        return finished.get();
    }

    // Queues fn for the main thread without waiting; dropped when the loop
    // is not running.
    void Post(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex);
            if (!running) return;
            jobs.push_back({std::move(fn), nullptr});
        }
        Wake();
    }

    void Wake() {
        if (wakeType == static_cast<std::uint32_t>(-1)) return;
        // The event only ends SDL_WaitEventTimeout; Handle ignores it.
        SDL_Event e{};
        e.type = wakeType;
        SDL_PushEvent(&e);
    }

    void RunJobs() {
        std::deque<Job> taken;
        {
            std::lock_guard lock(mutex);
            // The jobs are taken out under the lock and run without it, so a job can Post more
            // work without deadlocking; that work runs on the next pass.
            taken.swap(jobs);
        }
        for (auto& job : taken) {
            job.fn();
            if (job.done) job.done->set_value(true);
        }
    }

    // From here on no job runs; whoever waits on one is told so.
    void StopJobs() {
        std::deque<Job> dropped;
        {
            std::lock_guard lock(mutex);
            // running goes false in the same locked step that empties the queue, so every later
            // Run returns false at once.
            running = false;
            dropped.swap(jobs);
        }
        for (auto& job : dropped) {
            if (job.done) job.done->set_value(false);
        }
    }

    std::string VideoError() {
        std::lock_guard lock(mutex);
        // videoError is set only when StartVideo failed; otherwise the loop has already stopped.
        return videoError.empty() ? "the window system is not running" : videoError;
    }

    std::shared_ptr<WindowState> Find(std::uint32_t id) {
        auto it = windows.find(id);
        // Null for an ID no window has, such as 0 on events SDL could not place.
        return it == windows.end() ? nullptr : it->second;
    }

    static void SetStage(WindowState& w, Stage to) {
        // Dead is final, and a change to the current stage sends no event. For example, Focused
        // then FOCUS_LOST gives one event {Focused, Visible}.
        if (w.stage == Stage::Dead || w.stage == to) return;
        w.events.Push(LifecycleEvent{w.stage, to});
        w.stage = to;
    }

    void HandleWindowEvent(const SDL_WindowEvent& e) {
        auto w = Find(e.windowID);
        if (!w) return;
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // data1 and data2 are the new width and height.
                w->events.Push(SizeEvent{e.data1, e.data2});
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                w->events.Push(PaintEvent{});
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            // Losing focus goes back to Visible, not Alive, because the window is still shown.
            case SDL_WINDOWEVENT_FOCUS_LOST:
                SetStage(*w, Stage::Visible);
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                SetStage(*w, Stage::Alive);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                SetStage(*w, Stage::Focused);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                // A close only marks the window Dead; its SDL window stays until DestroyAll.
                SetStage(*w, Stage::Dead);
                break;
            default:
                break;
        }
    }

    void Handle(const SDL_Event& e) {
        if (e.type == wakeType) return;
        if (e.type == SDL_QUIT) {
            // SDL_QUIT ends every window at once.
            for (auto& [id, w] : windows) SetStage(*w, Stage::Dead);
            return;
        }
        if (e.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(e.window);
            return;
        }
        for (auto& routed : TranslateSdlEvent(e)) {
            auto w = Find(routed.WindowID);
            if (!w) w = latest;  // events SDL could not place go to the main window
            if (w) w->events.Push(std::move(routed.E));
        }
    }

    void DestroyAll() {
        for (auto& [id, w] : windows) {
            // The renderer goes before its window.
            SDL_DestroyRenderer(w->renderer);  // takes its textures with it
            SDL_DestroyWindow(w->window);
            // The handles are nulled because SdlWindow keeps the WindowState alive, and its jobs
            // and ReadPixels test renderer for null.
            w->renderer = nullptr;
            w->window = nullptr;
        }
        windows.clear();
        latest.reset();
    }
};

namespace {

// Tied to the renderer it was made on, which SdlWindow::Scale checks.
class SdlTexture : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlDriver::Impl> impl, SDL_Texture* texture, SDL_Renderer* renderer, Size size)
        : impl_(std::move(impl)), texture_(texture), renderer_(renderer), size_(size) {}
    ~SdlTexture() override {
        // The handle is captured by value because the texture is gone by the time the job runs.
        // After the loop stops the post is dropped, and DestroyRenderer has already freed the
        // texture.
        impl_->Post([texture = texture_] { SDL_DestroyTexture(texture); });
    }

    Size GetSize() const override { return size_; }

    void Upload(Point dp, const RGBA& src, Rect sr) override {
        // sr is clipped to src first, and the destination corner moves by what was cut. For
        // example, sr starting at x = -2 against src bounds starting at 0 gives from.min.x = 0 and
        // at.x = dp.x + 2.
        const Rect from = sr.Intersect(src.Bounds());
        const Point at{dp.x + from.min.x - sr.min.x, dp.y + from.min.y - sr.min.y};
        const Rect to = Rect{at, {at.x + from.Dx(), at.y + from.Dy()}}.Intersect(Rect{{0, 0}, {size_.W, size_.H}});
        if (to.Empty()) return;
        // sx and sy give the source pixel under to.min, after any further cut the texture's edge
        // made.
        const int sx = from.min.x + (to.min.x - at.x);
        const int sy = from.min.y + (to.min.y - at.y);
        // Four bytes per pixel, counted from the bounds' left edge, in SDL_PIXELFORMAT_RGBA32 byte
        // order.
        const std::uint8_t* pixels = src.Row(sy) + static_cast<std::ptrdiff_t>(sx - src.Bounds().min.x) * 4;
        const SDL_Rect rect = ToSdl(to);
        // The by-reference capture holds because Run waits. When the loop has stopped nothing is
        // uploaded, and a failed upload is only logged.
        impl_->Run([&] {
            if (SDL_UpdateTexture(texture_, &rect, pixels, src.Stride()) != 0) {
                zarn::dlog::Error("texture upload failed:", SDL_GetError());
            }
        });
    }

    SDL_Texture* Handle() const { return texture_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    std::shared_ptr<SdlDriver::Impl> impl_;
    SDL_Texture* texture_;
    SDL_Renderer* renderer_;
    Size size_;
};

class SdlWindow : public Window {
public:
    SdlWindow(std::shared_ptr<SdlDriver::Impl> impl, std::shared_ptr<WindowState> state)
        : impl_(std::move(impl)), state_(std::move(state)) {}

    Event NextEvent() override { return state_->events.Pop(); }

    void Scale(Rect dr, Texture& src, Rect sr) override {
        auto* texture = dynamic_cast<SdlTexture*>(&src);
        // Textures from another driver and empty rectangles are ignored without an error.
        if (!texture || dr.Empty() || sr.Empty()) return;
        impl_->Run([&] {
            if (!state_->renderer) return;
            if (texture->Renderer() != state_->renderer) {
                // The error is reported through the window's event queue, since Scale returns
                // nothing.
                state_->events.Push(ErrorEvent{Error("a texture was scaled into a window it was not made for")});
                return;
            }
            BeginFrame(*state_);
            // No blending: texture pixels, alpha included, replace what is in the window, as in
            // ScaleNearest.
            SDL_SetTextureBlendMode(texture->Handle(), SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture->Handle(), SDL_ScaleModeNearest);
            const SDL_Rect s = ToSdl(sr);
            const SDL_Rect d = ToSdl(dr);
            if (SDL_RenderCopy(state_->renderer, texture->Handle(), &s, &d) != 0) {
                state_->events.Push(ErrorEvent{Error(std::string("scaling into the window failed: ") + SDL_GetError())});
            }
        });
    }

    void Publish() override {
        impl_->Run([&] {
            if (!state_->renderer) return;
            BeginFrame(*state_);
            SDL_RenderPresent(state_->renderer);
            // The next draw clears again. A Publish with no Scale before it presents a black
            // frame.
            state_->frameBegun = false;
        });
    }

    // The window's state belongs to the main thread, so the close is
    // handed there; once the loop has stopped there is nothing to close.
    void Close() override {
        // Post, not Run, so Close does not wait. The Dead stage then reaches NextEvent as a
        // LifecycleEvent.
        impl_->Post([state = state_] { SdlDriver::Impl::SetStage(*state, Stage::Dead); });
    }

    const std::shared_ptr<WindowState>& State() const { return state_; }

private:
    std::shared_ptr<SdlDriver::Impl> impl_;
    std::shared_ptr<WindowState> state_;
};

}  // namespace

SdlDriver::SdlDriver() : impl_(std::make_shared<Impl>()) {}

SdlDriver::~SdlDriver() = default;

void SdlDriver::Main(Callback f) {
    Impl& impl = *impl_;
    // On failure f runs on this thread with running still false, so every Run returns false and
    // requests fail with videoError.
    if (std::string failure = StartVideo(); !failure.empty()) {
        {
            std::lock_guard lock(impl.mutex);
            impl.videoError = std::move(failure);
        }
        f(*this);
        return;
    }
    // Set before any renderer exists, because renderers read the hints when they are created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The engine paints every frame itself and only scales it into the
    // window, which the software renderer does well enough. Any other
    // renderer, and the window surface's default of a texture behind it,
    // would load an OpenGL stack first: hundreds of milliseconds of start-up
    // where that stack is itself software (a virtual X server). Both are
    // hints, so SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Registered before running turns true, so Wake never reads it before it is set.
    impl.wakeType = SDL_RegisterEvents(1);
    {
        std::lock_guard lock(impl.mutex);
        impl.running = true;
    }

    std::atomic<bool> done{false};
    std::thread callback([&] {
        f(*this);
        // done is set before the wake, so the loop sees it when it wakes. It is atomic because the
        // main thread reads it.
        done = true;
        impl.Wake();
    });
    // The loop ends only when the callback returns; SDL_QUIT just marks the windows Dead.
    while (!done) {
        SDL_Event e;
        // The timeout only matters if a wake-up event could not be queued.
        if (SDL_WaitEventTimeout(&e, 100)) {
            // One pass handles every queued event, then runs the jobs.
            do {
                impl.Handle(e);
            } while (SDL_PollEvent(&e));
        }
        impl.RunJobs();
    }
    // Jobs still queued, for instance from threads the callback started, are answered false so
    // their callers stop waiting.
    impl.StopJobs();
    callback.join();
    // Windows go only after the callback thread is joined, so no job or event handler can reach a
    // destroyed handle.
    impl.DestroyAll();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// No main-thread work, so this works even when video failed.
Result<RGBA> SdlDriver::NewBuffer(Size size) {
    if (size.W <= 0 || size.H <= 0) return std::unexpected(Error("a buffer needs a positive size"));
    return zarn::render::NewRGBA(zarn::render::MakeRect(0, 0, size.W, size.H));
}

Result<std::shared_ptr<Texture>> SdlDriver::NewTexture(Size size) {
    if (size.W <= 0 || size.H <= 0) return std::unexpected(Error("a texture needs a positive size"));
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string failure;
    const bool ran = impl_->Run([&] {
        if (!impl_->latest) {
            failure = "there is no window to make a texture for";
            return;
        }
        renderer = impl_->latest->renderer;
        // Streaming access lets Upload update the texture in place. RGBA32 is byte-ordered R, G,
        // B, A.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, size.W, size.H);
        if (!texture) failure = std::string("could not make a texture: ") + SDL_GetError();
    });
    if (!ran) return std::unexpected(Error(impl_->VideoError()));
    if (!texture) return std::unexpected(Error(failure));
    return std::make_shared<SdlTexture>(impl_, texture, renderer, size);
}

Result<std::shared_ptr<Window>> SdlDriver::NewWindow(const WindowOptions& options) {
    if (options.Width <= 0 || options.Height <= 0) return std::unexpected(Error("a window needs a positive size"));
    std::shared_ptr<WindowState> made;
    std::string failure;
    const bool ran = impl_->Run([&] {
        SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              options.Width, options.Height, SDL_WINDOW_RESIZABLE);
        if (!window) {
            failure = std::string("could not make a window: ") + SDL_GetError();
            return;
        }
        // -1 takes the first renderer SDL offers, which the software hint in Main steers.
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            failure = std::string("could not make a renderer: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            return;
        }
        made = std::make_shared<WindowState>();
        made->window = window;
        made->renderer = renderer;
        // A cleared frame is presented at once so the window does not first show undefined
        // contents.
        BeginFrame(*made);
        SDL_RenderPresent(renderer);
        made->frameBegun = false;
        // Every window's first lifecycle event is Dead to Alive.
        made->events.Push(LifecycleEvent{Stage::Dead, Stage::Alive});
        impl_->windows[SDL_GetWindowID(window)] = made;
        // A newer window replaces the old one as the target for NewTexture.
        impl_->latest = made;
    });
    if (!ran) return std::unexpected(Error(impl_->VideoError()));
    if (!made) return std::unexpected(Error(failure));
    return std::make_shared<SdlWindow>(impl_, made);
}

Result<RGBA> SdlDriver::ReadPixels(Window& window) {
    auto* sdlWindow = dynamic_cast<SdlWindow*>(&window);
    if (!sdlWindow) return std::unexpected(Error("not a window of this driver"));
    RGBA pixels;
    std::string failure;
    const bool ran = impl_->Run([&] {
        SDL_Renderer* renderer = sdlWindow->State()->renderer;
        int w = 0, h = 0;
        // A window whose renderer is gone, or that has no output area, gives an error instead of
        // an empty image.
        if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
            failure = "the window has nothing to read";
            return;
        }
        pixels = RGBA(w, h);
        // Reads the whole render target into rows of pixels.Stride() bytes.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Row(0), pixels.Stride()) != 0) {
            failure = std::string("could not read the window: ") + SDL_GetError();
        }
    });
    if (!ran) return std::unexpected(Error(impl_->VideoError()));
    if (!failure.empty()) return std::unexpected(Error(failure));
    return pixels;
}

}  // namespace platform
