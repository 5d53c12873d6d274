/*
 * Renders a weight grid into an RGBA picture with one pixel per cell, painting every cell equal to
 * the grid's maximum red and shading the rest from their value, while collecting a text line for
 * each non-maximum cell.
 */
#include "scenes/weight_image.h"

#include <algorithm>
#include <cstdint>

namespace scenes {
namespace {

constexpr std::int64_t kWhiteAbove = 255255255;

zarn::render::Color Shade(int w) {
    // Example: 1500 gives red 0, green 1 and blue 1500 & 0xff = 220.
    if (w > kWhiteAbove) return {255, 255, 255, 255};
    const auto low = [](std::int64_t v) { return static_cast<std::uint8_t>(v & 0xff); };
    return {low(w / 1000000), low(w / 1000), low(w), 255};
}

}  // namespace

WeightPicture DrawWeights(const structure::Grid& weights) {
    if (weights.empty() || weights.front().empty()) return {};
    const int width = static_cast<int>(weights.size());
    const int height = static_cast<int>(weights.front().size());
    WeightPicture out{zarn::render::RGBA(width, height), {}};
    // The maximum spans every cell, dropped ones included; an all-zero grid paints every kept cell
    // red and leaves the lines empty.
    int max = 0;
    for (const auto& column : weights) {
        for (int w : column) max = std::max(max, w);
    }
    for (int x = 0; x < width; ++x) {
        const auto& column = weights[static_cast<std::size_t>(x)];
        const int rows = std::min(height, static_cast<int>(column.size()));
        for (int y = 0; y < rows; ++y) {
            const int w = column[static_cast<std::size_t>(y)];
            if (w == max) {
                out.image.Set(x, y, {255, 0, 0, 255});
                continue;
            }
            out.lines += "Level Weight " + std::to_string(w) + "\n";
            out.image.Set(x, y, Shade(w));
        }
    }
    return out;
}

}  // namespace scenes
