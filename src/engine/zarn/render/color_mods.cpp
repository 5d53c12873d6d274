#include "zarn/render/color_mods.h"

#include <algorithm>
#include <cstdint>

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

// Applies per-channel functions of straight colour in 0..1, keeping alpha.
template <class Fn>
Modification StraightFilter(Fn channel) {
    return [channel](const RGBA& in) {
        const Rect& b = in.Bounds();
        return MapPixels(in, b.Dx(), b.Dy(), [&](const RGBA& src, int x, int y) {
            const Color c = src.At(b.min.x + x, b.min.y + y);
            if (c.a == 0) return Color{};
            const float a = c.a / 255.0f;
            auto one = [&](std::uint8_t v, int index) {
                const float straight = std::clamp(channel(v / 255.0f / a, index), 0.0f, 1.0f);
                return static_cast<std::uint8_t>(straight * a * 255.0f + 0.5f);
            };
            return Color{one(c.r, 0), one(c.g, 1), one(c.b, 2), c.a};
        });
    };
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

Modification Brighten(float by) {
    const float shift = std::clamp(by, -100.0f, 100.0f) / 100.0f;
    return StraightFilter([shift](float v, int) { return v + shift; });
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
