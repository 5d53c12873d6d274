#include "zarn/render/rgba.h"

#include "zarn/render/blit_plan.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zarn::render {

Rect Rect::Intersect(const Rect& other) const {
    Rect r{{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
           {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    if (r.Empty()) return Rect{};
    return r;
}

Rect MakeRect(int x0, int y0, int x1, int y1) {
    return Rect{{std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)}};
}

Color16 Color::Wide() const {
    return Color16{r * 257u, g * 257u, b * 257u, a * 257u};
}

Color Color16::Narrow() const {
    return Color{static_cast<std::uint8_t>(r >> 8), static_cast<std::uint8_t>(g >> 8),
                 static_cast<std::uint8_t>(b >> 8), static_cast<std::uint8_t>(a >> 8)};
}

namespace detail {

// Zeroed by new[]: make_shared's array form constructs and destroys byte by
// byte, which unoptimised builds pay for on every frame-sized image.
PixelStore::PixelStore(std::size_t size) : bytes(new std::uint8_t[size]()) {}

PixelStore::~PixelStore() {
    // Each plan owns the one made before it; free them from the newest
    // without recursing.
    while (made) made = std::move(made->older);
}

void PixelStore::Forget() {
    drawn.store(false, std::memory_order_relaxed);
    plan.store(nullptr, std::memory_order_relaxed);
}

}  // namespace detail

namespace {

// Widths, heights, strides and sizes in 64 bits: differences of two ints,
// and a width times four, overflow int.
struct Extent {
    std::int64_t w;
    std::int64_t h;
};

Extent ExtentOf(const Rect& bounds) {
    return {std::int64_t{bounds.max.x} - bounds.min.x, std::int64_t{bounds.max.y} - bounds.min.y};
}

// Why an image of these bounds cannot be made, if it cannot.
std::optional<std::string> TooLarge(const Rect& bounds) {
    const Extent e = ExtentOf(bounds);
    const std::string size = std::to_string(e.w) + "x" + std::to_string(e.h);
    if (e.w > kMaxRGBAWidth) return "an image " + size + " is wider than " + std::to_string(kMaxRGBAWidth) + " pixels";
    if (e.w * e.h > kMaxRGBAPixels) {
        return "an image " + size + " has more than " + std::to_string(kMaxRGBAPixels) + " pixels";
    }
    return std::nullopt;
}

}  // namespace

RGBA::RGBA(Rect bounds) : bounds_(bounds) {
    // An empty image keeps its corners: a zero-width box still reports its
    // height.
    if (bounds.Empty()) return;
    if (auto why = TooLarge(bounds)) throw std::length_error(*why);
    const Extent e = ExtentOf(bounds);
    stride_ = static_cast<int>(e.w * 4);
    store_ = std::make_shared<detail::PixelStore>(static_cast<std::size_t>(e.w * 4 * e.h));
    pix_ = store_->bytes.get();
}

Color RGBA::At(int x, int y) const {
    if (!bounds_.Contains(x, y)) return Color{};
    const std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x - bounds_.min.x) * 4;
    return Color{p[0], p[1], p[2], p[3]};
}

void RGBA::Fill(Color c) {
    if (Empty()) return;
    // One row is written pixel by pixel and copied into the others.
    std::uint8_t* first = Row(bounds_.min.y);
    for (int i = 0; i < Width(); ++i) {
        std::uint8_t* p = first + static_cast<std::ptrdiff_t>(i) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(Width()) * 4;
    for (int y = bounds_.min.y + 1; y < bounds_.max.y; ++y) std::memcpy(Row(y), first, rowBytes);
}

RGBA RGBA::Clone() const {
    RGBA out(bounds_);
    if (Empty()) return out;
    for (int y = bounds_.min.y; y < bounds_.max.y; ++y) {
        std::memcpy(out.Row(y), Row(y), static_cast<std::size_t>(Width()) * 4);
    }
    return out;
}

const BlitPlan* RGBA::Plan() const {
    if (!store_) return nullptr;
    detail::PixelStore& st = *store_;
    if (const BlitPlan* r = st.plan.load(std::memory_order_acquire)) return r->pays ? r : nullptr;
    if (!st.drawn.load(std::memory_order_relaxed)) {
        st.drawn.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    if (st.makings.load(std::memory_order_relaxed) >= kMostPlanMakings) return nullptr;
    // Another thread making them draws this time without.
    std::unique_lock lock(st.making, std::try_to_lock);
    if (!lock.owns_lock()) return nullptr;
    if (const BlitPlan* r = st.plan.load(std::memory_order_acquire)) return r->pays ? r : nullptr;
    auto fresh = std::make_unique<BlitPlan>(MakeBlitPlan(pix_, stride_, Width(), Height()));
    st.makings.fetch_add(1, std::memory_order_relaxed);
    fresh->older = std::move(st.made);
    st.made = std::move(fresh);
    st.plan.store(st.made.get(), std::memory_order_release);
    return st.made->pays ? st.made.get() : nullptr;
}

zarn::Result<RGBA> NewRGBA(Rect bounds) {
    if (bounds.Empty()) return RGBA(bounds);
    if (auto why = TooLarge(bounds)) return std::unexpected(zarn::Error(*why));
    try {
        return RGBA(bounds);
    } catch (const std::bad_alloc&) {
        const Extent e = ExtentOf(bounds);
        return std::unexpected(
            zarn::Error("no memory for an image " + std::to_string(e.w) + "x" + std::to_string(e.h)));
    }
}

std::ostream& operator<<(std::ostream& os, const RGBA& img) {
    const Rect& b = img.Bounds();
    return os << "RGBA{(" << b.min.x << ',' << b.min.y << ")-(" << b.max.x << ',' << b.max.y << ")}";
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "{" << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a) << '}';
}

}  // namespace zarn::render
