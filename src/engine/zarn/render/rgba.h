#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>

#include "zarn/zarnerr/zarnerr.h"

// The one pixel format of the engine: 8 bits a channel, red, green, blue,
// alpha, with the colour already multiplied by alpha. Sprites, sheets, the
// window buffer and every modification's result are RGBA images.
//
//   RGBA box(16, 8);                  // transparent, bounds (0,0)-(16,8)
//   box.Set(3, 2, Color{255, 0, 0, 255});
//   RGBA view = box;                  // same pixels, new record
//   RGBA mine = box.Clone();          // pixels of its own
namespace zarn::render {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Half-open: min is inside, max is not.
struct Rect {
    Point min;
    Point max;

    int Dx() const { return max.x - min.x; }
    int Dy() const { return max.y - min.y; }
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    bool Contains(int x, int y) const { return x >= min.x && x < max.x && y >= min.y && y < max.y; }
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// Orders each axis so min <= max: a negative width spans to the left of x0,
// which is how signed HUD bars grow leftwards.
Rect MakeRect(int x0, int y0, int x1, int y1);

struct Color16;

// Premultiplied: no colour channel exceeds a.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // Each channel widened to 16 bits (x * 257), as colour maths reads them.
    Color16 Wide() const;
    bool operator==(const Color&) const = default;
};

// 16-bit premultiplied components, 0 to 65535.
struct Color16 {
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
    std::uint32_t a = 0;

    // Keeps the high byte of each channel.
    Color Narrow() const;
    bool operator==(const Color16&) const = default;
};

// A colour given with straight (not premultiplied) alpha. Through 16 bits,
// so that converting a straight colour always gives the same bytes wherever
// it happens (loading a PNG, naming a colour, a stain's every pixel every
// frame, which is why it is inline).
inline Color NRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint32_t a16 = a * 257u;
    auto mul = [a16](std::uint8_t c) { return static_cast<std::uint8_t>(((c * 257u) * a16 / 65535u) >> 8); };
    return Color{mul(r), mul(g), mul(b), a};
}

// The largest image: a row's bytes must fit the int stride, and no image
// takes more than 4 GiB of pixels (the window buffer, the largest the engine
// makes, stays far below).
inline constexpr std::int64_t kMaxRGBAWidth = INT32_MAX / 4;
inline constexpr std::int64_t kMaxRGBAPixels = std::int64_t{1} << 30;

struct BlitPlan;

namespace detail {

// The pixel memory an image and its copies share, with what drawing has
// learnt of it: a plan of which pixels to skip, copy and blend (BlitPlan),
// which BlitDraw makes when it draws the same unchanged pixels a second
// time. Any write access drops it.
struct PixelStore {
    explicit PixelStore(std::size_t size);
    ~PixelStore();
    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

    // Called before pixels may change: forgets the plan.
    void Changing() {
        if (drawn.load(std::memory_order_relaxed)) Forget();
    }
    void Forget();

    std::unique_ptr<std::uint8_t[]> bytes;
    // Set by a draw; cleared by a change.
    std::atomic<bool> drawn{false};
    // The plan for the present pixels, or null. Never freed before the
    // store: a draw may still read a plan that a change has just dropped.
    std::atomic<const BlitPlan*> plan{nullptr};
    // Guards making plans and the list of those made.
    std::mutex making;
    std::unique_ptr<BlitPlan> made;  // newest first, each owning the one before
    std::atomic<int> makings{0};
};

}  // namespace detail

// An image record (bounds, stride, pixels). Copying the record shares the
// pixel memory, so a sprite's Copy can be drawn into and show in the source;
// Clone makes new pixels. Pixel writes need a non-const record.
class RGBA {
public:
    // No pixels and empty bounds.
    RGBA() = default;
    // Fully transparent pixels over the bounds; an empty rectangle gives an
    // empty image. Throws std::length_error beyond the limits above, and
    // std::bad_alloc; NewRGBA reports both as errors instead.
    explicit RGBA(Rect bounds);
    RGBA(int w, int h) : RGBA(MakeRect(0, 0, w, h)) {}

    const Rect& Bounds() const { return bounds_; }
    int Width() const { return bounds_.Dx(); }
    int Height() const { return bounds_.Dy(); }
    // Bytes from one row to the next.
    int Stride() const { return stride_; }
    bool Empty() const { return bounds_.Empty(); }

    // Transparent outside the bounds.
    Color At(int x, int y) const;
    Color16 At16(int x, int y) const { return At(x, y).Wide(); }
    // Ignored outside the bounds.
    void Set(int x, int y, Color c) {
        if (!bounds_.Contains(x, y)) return;
        std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x - bounds_.min.x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void Set16(int x, int y, Color16 c) { Set(x, y, c.Narrow()); }
    void Fill(Color c);

    // The first pixel of row y (x = Bounds().min.x); y must be inside. The
    // writable row is for writing now: once the image has been drawn, take
    // it again before writing more, so that the drawing sees the change.
    std::uint8_t* Row(int y) {
        if (store_) store_->Changing();
        return pix_ + static_cast<std::ptrdiff_t>(y - bounds_.min.y) * stride_;
    }
    const std::uint8_t* Row(int y) const { return pix_ + static_cast<std::ptrdiff_t>(y - bounds_.min.y) * stride_; }

    // Same bounds, new pixel memory holding the same values.
    RGBA Clone() const;
    // True when both records look at the same pixel memory.
    bool SharesPixels(const RGBA& other) const { return store_ && store_ == other.store_; }

    // Which pixels BlitDraw skips, copies and blends, row by row: null on
    // the first draw after a change (pixels drawn once are often drawn no
    // more: a rotated particle, a redrawn panel), made on the second, and
    // then kept until the pixels change. Null too when a plan would not pay.
    const BlitPlan* Plan() const;

private:
    std::shared_ptr<detail::PixelStore> store_;
    std::uint8_t* pix_ = nullptr;  // the pixel at bounds_.min
    int stride_ = 0;
    Rect bounds_;
};

// An image of the given bounds, or an error when it is beyond the limits or
// its memory cannot be had. For sizes that come from outside (the
// configuration's screen size).
zarn::Result<RGBA> NewRGBA(Rect bounds);

// "RGBA{(x0,y0)-(x1,y1)}", for log lines.
std::ostream& operator<<(std::ostream& os, const RGBA& img);
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace zarn::render
