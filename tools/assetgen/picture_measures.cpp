#include "assetgen/picture_measures.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace assetgen::measure {

namespace {

std::uint32_t Colour(std::span<const std::uint8_t> rgba, std::size_t pixel) {
    const std::uint8_t* p = &rgba[pixel * 4];
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

int Lightness(const std::uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

}  // namespace

double ShapeDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int width) {
    if (a.size() != b.size() || width <= 0 || a.size() % (static_cast<std::size_t>(width) * 4) != 0) return 1;
    // How often each colour of the first picture lies under each colour of
    // the second; clear counts as a colour of its own.
    std::map<std::uint32_t, std::map<std::uint32_t, int>> under;
    int opaque = 0;
    for (std::size_t i = 0; i < a.size() / 4; ++i) {
        const std::uint32_t first = Colour(a, i), second = Colour(b, i);
        if ((first & 0xff) == 0 && (second & 0xff) == 0) continue;
        ++opaque;
        ++under[(first & 0xff) == 0 ? 0 : first][(second & 0xff) == 0 ? 0 : second];
    }
    // The recolouring that fits best takes each colour to the one it most
    // often lies under; every other pixel differs in shape.
    int kept = 0;
    for (const auto& [colour, seconds] : under) {
        int most = 0;
        for (const auto& [second, count] : seconds) most = std::max(most, count);
        kept += most;
    }
    return opaque == 0 ? 0 : static_cast<double>(opaque - kept) / opaque;
}

Sparkles FindSparkles(std::span<const std::uint8_t> sheet, int width, int x, int y, int size, int above) {
    auto at = [&](int px, int py) { return &sheet[(static_cast<std::size_t>(y + py) * width + x + px) * 4]; };
    std::vector<int> light;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) light.push_back(Lightness(at(px, py)));
    }
    std::vector<int> sorted = light;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const int median = sorted[sorted.size() / 2];
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < size * size; ++i) {
        if (light[i] > median + above) found.emplace_back(i % size, i / size);
    }
    Sparkles s;
    s.count = static_cast<int>(found.size());
    std::map<std::pair<int, int>, int> spacings;
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            const auto [ax, ay] = found[i];
            const auto [bx, by] = found[j];
            if (ax == bx || ay == by) ++s.aligned;
            // The spacing on the repeated tile, the same whichever way round.
            std::pair<int, int> d{(bx - ax + size) % size, (by - ay + size) % size};
            const std::pair<int, int> back{(size - d.first) % size, (size - d.second) % size};
            ++spacings[std::min(d, back)];
        }
    }
    for (const auto& [spacing, pairs] : spacings) {
        if (pairs > 1) s.repeatedSpacings += pairs;
    }
    return s;
}

}  // namespace assetgen::measure
