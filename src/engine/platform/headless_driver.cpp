/*
 * Implements the in-memory driver: each texture and window guards its state with its own mutex, so
 * the engine's tasks and a test thread can use them together. A window builds into next_ through
 * Scale and swaps it into shown_ at Publish, counting publishes for tests to wait on. Events reach
 * the engine only through the window's queue, fed by Inject, Resize and Close. The driver records
 * its last window and hands out the one-shot failures that FailNext arms.
 */
#include "platform/headless_driver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/scale.h"

namespace platform {

using zarn::render::Color;
using zarn::render::Point;
using zarn::render::Rect;
using zarn::render::RGBA;

namespace {

constexpr Color kBlack{0, 0, 0, 255};

RGBA BlackImage(int w, int h) {
    // Negative sizes become 0 before the image is made.
    RGBA img(std::max(w, 0), std::max(h, 0));
    img.Fill(kBlack);
    return img;
}

}  // namespace

HeadlessTexture::HeadlessTexture(Size size) : pixels_(size.W, size.H) {}

Size HeadlessTexture::GetSize() const {
    std::lock_guard lock(mutex_);
    return {pixels_.Width(), pixels_.Height()};
}

void HeadlessTexture::Upload(Point dp, const RGBA& src, Rect sr) {
    std::lock_guard lock(mutex_);
    // Adding shift maps a source point to its texture point: dp (10,5) and sr.min (2,3) give shift
    // (8,2), so source (2,3) lands on (10,5).
    const Point shift{dp.x - sr.min.x, dp.y - sr.min.y};
    // The source pixels that have a place in the texture, copied row by row.
    const Rect into = pixels_.Bounds();
    // The texture's bounds, moved back by shift into source coordinates, clip sr together with the
    // source's own bounds, leaving only pixels that have both a source and a destination.
    const Rect from = sr.Intersect(src.Bounds()).Intersect(
        zarn::render::MakeRect(into.min.x - shift.x, into.min.y - shift.y, into.max.x - shift.x, into.max.y - shift.y));
    if (from.Empty()) return;
    const std::size_t rowBytes = static_cast<std::size_t>(from.Dx()) * 4;
    for (int y = from.min.y; y < from.max.y; ++y) {
        // Column offsets are counted from each image's left bound, as the row pointers are.
        const std::uint8_t* in = src.Row(y) + static_cast<std::ptrdiff_t>(from.min.x - src.Bounds().min.x) * 4;
        std::uint8_t* out =
            pixels_.Row(y + shift.y) + static_cast<std::ptrdiff_t>(from.min.x + shift.x - into.min.x) * 4;
        std::memcpy(out, in, rowBytes);
    }
}

RGBA HeadlessTexture::Pixels() const {
    std::lock_guard lock(mutex_);
    return pixels_.Clone();
}

HeadlessWindow::HeadlessWindow(WindowOptions options)
    : options_(std::move(options)),
      next_(BlackImage(options_.Width, options_.Height)),
      shown_(BlackImage(options_.Width, options_.Height)) {}

Event HeadlessWindow::NextEvent() { return events_.Pop(); }

void HeadlessWindow::Scale(Rect dr, Texture& src, Rect sr) {
    auto* texture = dynamic_cast<HeadlessTexture*>(&src);
    // A texture of another type is ignored.
    if (!texture) return;
    // scoped_lock takes both mutexes together, so it cannot deadlock with another thread locking
    // the same pair in the other order.
    std::scoped_lock lock(mutex_, texture->mutex_);
    ScaleNearest(next_, dr, texture->pixels_, sr);
}

void HeadlessWindow::Publish() {
    {
        std::lock_guard lock(mutex_);
        // Like a real back buffer, the next frame starts black.
        std::swap(shown_, next_);
        // LastFrame hands out copies, so the old frame's memory is reused.
        if (next_.Width() == options_.Width && next_.Height() == options_.Height) {
            next_.Fill(kBlack);
        } else {
            next_ = BlackImage(options_.Width, options_.Height);
        }
        ++publishes_;
    }
    // notify_all, since several waiters may each wait for a different count.
    published_.notify_all();
}

void HeadlessWindow::Inject(Event e) { events_.Push(std::move(e)); }

void HeadlessWindow::Resize(int width, int height) {
    {
        std::lock_guard lock(mutex_);
        options_.Width = width;
        options_.Height = height;
        // shown_ keeps the old size until the next Publish.
        next_ = BlackImage(width, height);
    }
    Inject(SizeEvent{width, height});
}

void HeadlessWindow::Close() { Inject(LifecycleEvent{Stage::Focused, Stage::Dead}); }

RGBA HeadlessWindow::LastFrame() const {
    std::lock_guard lock(mutex_);
    return shown_.Clone();
}

int HeadlessWindow::Publishes() const {
    std::lock_guard lock(mutex_);
    return publishes_;
}

bool HeadlessWindow::WaitForPublishes(int n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return published_.wait_for(lock, timeout, [&] { return publishes_ >= n; });
}

WindowOptions HeadlessWindow::Options() const {
    std::lock_guard lock(mutex_);
    return options_;
}

void HeadlessDriver::Main(Callback f) { f(*this); }

zarn::Result<RGBA> HeadlessDriver::NewBuffer(Size size) {
    // An armed failure is consumed before the size is checked, so it fires on the next call
    // whatever its arguments.
    if (auto err = TakeFailure(Make::Buffer)) return std::unexpected(*err);
    if (size.W <= 0 || size.H <= 0) return std::unexpected(zarn::Error("a buffer needs a positive size"));
    return zarn::render::NewRGBA(zarn::render::MakeRect(0, 0, size.W, size.H));
}

zarn::Result<std::shared_ptr<Texture>> HeadlessDriver::NewTexture(Size size) {
    if (auto err = TakeFailure(Make::Texture)) return std::unexpected(*err);
    return std::make_shared<HeadlessTexture>(size);
}

zarn::Result<std::shared_ptr<Window>> HeadlessDriver::NewWindow(const WindowOptions& options) {
    if (auto err = TakeFailure(Make::Window)) return std::unexpected(*err);
    auto window = std::make_shared<HeadlessWindow>(options);
    std::lock_guard lock(mutex_);
    lastWindow_ = window;
    ++windowsMade_;
    return window;
}

void HeadlessDriver::FailNext(Make what, zarn::Error err) {
    std::lock_guard lock(mutex_);
    failures_[static_cast<int>(what)] = std::move(err);
}

std::shared_ptr<HeadlessWindow> HeadlessDriver::LastWindow() const {
    std::lock_guard lock(mutex_);
    return lastWindow_;
}

int HeadlessDriver::WindowsMade() const {
    std::lock_guard lock(mutex_);
    return windowsMade_;
}

std::optional<zarn::Error> HeadlessDriver::TakeFailure(Make what) {
    std::lock_guard lock(mutex_);
    // exchange clears the slot as it reads it, so each FailNext fails one request.
    return std::exchange(failures_[static_cast<int>(what)], std::nullopt);
}

}  // namespace platform
