#include "zarn/render/color_mods.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zarn::render {
namespace {

// A new image from (0, 0) of the input's size, each pixel mapped by fn.
template <class Fn>
RGBA MapPixels(const RGBA& in, int w, int h, Fn fn) {
    if (w <= 0 || h <= 0) return RGBA(Rect{{0, 0}, {std::max(w, 0), std::max(h, 0)}});
    RGBA out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out.Set(x, y, fn(in, x, y));
    }
    return out;
}

// Applies per-channel functions of straight colour in 0..1, keeping alpha,
// from `in` into `out` of the same size (which may be `in` itself: each
// pixel is read before it is written). A channel's result depends only on
// its value and its pixel's alpha, so each (alpha, channel, value) is
// worked out once per picture, the first time a pixel of that alpha comes,
// and looked up after: a frame-sized picture mostly holds one alpha.
template <class Fn>
void FilterStraight(const RGBA& in, RGBA& out, Fn channel) {
    const Rect& b = in.Bounds();
    constexpr std::size_t kChannels = 3;
    // Per alpha: the three channels' 256 results, and whether made.
    std::vector<std::uint8_t> results(256 * kChannels * 256);
    std::array<bool, 256> made{};
    const auto tableFor = [&](std::uint8_t alpha) {
        std::uint8_t* table = results.data() + static_cast<std::size_t>(alpha) * kChannels * 256;
        if (made[alpha]) return table;
        const float a = alpha / 255.0f;
        for (int index = 0; index < static_cast<int>(kChannels); ++index) {
            for (int v = 0; v < 256; ++v) {
                const float straight = std::clamp(channel(v / 255.0f / a, index), 0.0f, 1.0f);
                table[index * 256 + v] = static_cast<std::uint8_t>(straight * a * 255.0f + 0.5f);
            }
        }
        made[alpha] = true;
        return table;
    };
    const Rect& ob = out.Bounds();
    for (int y = 0; y < b.Dy(); ++y) {
        const std::uint8_t* p = in.Row(b.min.y + y);
        std::uint8_t* q = out.Row(ob.min.y + y);
        for (int x = 0; x < b.Dx(); ++x, p += 4, q += 4) {
            // A transparent pixel stays zero.
            if (p[3] == 0) {
                std::fill(q, q + 4, std::uint8_t{0});
                continue;
            }
            const std::uint8_t* table = tableFor(p[3]);
            q[0] = table[p[0]];
            q[1] = table[256 + p[1]];
            q[2] = table[512 + p[2]];
            q[3] = p[3];
        }
    }
}

template <class Fn>
Modification StraightFilter(Fn channel) {
    return [channel](const RGBA& in) {
        const Rect& b = in.Bounds();
        if (b.Dx() <= 0 || b.Dy() <= 0) return MapPixels(in, b.Dx(), b.Dy(), [](const RGBA&, int, int) { return Color{}; });
        RGBA out(b.Dx(), b.Dy());
        FilterStraight(in, out, channel);
        return out;
    };
}

// Brighten's channel function.
auto ShiftBy(float by) {
    const float shift = std::clamp(by, -100.0f, 100.0f) / 100.0f;
    return [shift](float v, int) { return v + shift; };
}

// Pixels read from (0, 0) up to the maximum corner, as the alpha maths of
// Fade and ApplyColor was always defined.
template <class Fn>
Modification CornerMap(Fn fn) {
    return [fn](const RGBA& in) {
        return MapPixels(in, in.Bounds().max.x, in.Bounds().max.y,
                         [&](const RGBA& src, int x, int y) { return fn(src.At16(x, y)); });
    };
}

}  // namespace

Modification Brighten(float by) { return StraightFilter(ShiftBy(by)); }

void BrightenInPlace(RGBA& image, float by) {
    if (image.Bounds().Dx() <= 0 || image.Bounds().Dy() <= 0) return;
    FilterStraight(image, image, ShiftBy(by));
}

Modification ColorBalance(float r, float g, float b) {
    const float factors[3] = {1 + std::clamp(r, -100.0f, 500.0f) / 100.0f, 1 + std::clamp(g, -100.0f, 500.0f) / 100.0f,
                              1 + std::clamp(b, -100.0f, 500.0f) / 100.0f};
    return StraightFilter([f0 = factors[0], f1 = factors[1], f2 = factors[2]](float v, int index) {
        return v * (index == 0 ? f0 : index == 1 ? f1 : f2);
    });
}

Modification Fade(int alpha) {
    const long long drop = static_cast<long long>(alpha) * 257;
    return CornerMap([drop](Color16 p) {
        const std::uint32_t a = static_cast<std::uint32_t>(std::clamp<long long>(p.a - drop, 0, 65535));
        // A straight 16-bit colour of the premultiplied channels and the new
        // alpha, stored premultiplied.
        auto mul = [a](std::uint32_t c) { return c * a / 65535; };
        return Color16{mul(p.r), mul(p.g), mul(p.b), a}.Narrow();
    });
}

Modification ApplyColor(Color c) {
    const Color16 tint = c.Wide();
    return CornerMap([tint](Color16 p) {
        if (p.a == 0) return Color{};
        const std::uint64_t total = static_cast<std::uint64_t>(tint.a) + p.a;
        auto mix = [&](std::uint32_t t, std::uint32_t v) {
            return static_cast<std::uint32_t>((static_cast<std::uint64_t>(t) * tint.a + static_cast<std::uint64_t>(v) * p.a) /
                                              total);
        };
        // A translucent pixel mixed with a brighter colour would come out
        // with more colour than alpha, which "over" cannot composite; such
        // channels stop at the alpha.
        auto capped = [&](std::uint32_t t, std::uint32_t v) { return std::min(mix(t, v), p.a); };
        return Color16{capped(tint.r, p.r), capped(tint.g, p.g), capped(tint.b, p.b), p.a}.Narrow();
    });
}

}  // namespace zarn::render
