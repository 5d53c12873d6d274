/*
 * Builds a text report from pictures fetched through the caller's lookup: for three pairs, how far
 * the extinguisher's picture differs in shape from the oil's, and the sparkles of the forest
 * floor's first tile. Each canvas is flattened to RGBA bytes before it is measured.
 */
#include "assetgen/picture_report.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "assetgen/picture_measures.h"

namespace assetgen {

namespace {

// Row by row, four bytes a pixel in r, g, b, a order, which is the layout ShapeDifference and
// FindSparkles index.
std::vector<std::uint8_t> Bytes(const Canvas& c) {
    std::vector<std::uint8_t> out;
    out.reserve(c.Pixels().size() * 4);
    for (const Rgba& p : c.Pixels()) out.insert(out.end(), {p.r, p.g, p.b, p.a});
    return out;
}

}  // namespace

std::string PictureReport(const std::function<const Canvas&(std::string_view path)>& picture) {
    std::string out = "the extinguisher beside the oil: share of opaque pixels whose shape differs\n";
    char line[256];
    for (const auto& [water, oil] : {std::pair{"64x64/extinguish_ui.png", "64x64/oil_ui.png"},
                                     std::pair{"16x16/extinguish_pickup.png", "16x16/oil_pickup.png"},
                                     std::pair{"16x16/extinguisher_magazine.png", "16x16/oil_magazine.png"}}) {
        const Canvas& a = picture(water);
        // The width comes from the first picture of the pair; if the two pictures differ in size,
        // ShapeDifference returns 1, printed as 100.0 %.
        std::snprintf(line, sizeof line, "%-32s %-22s %5.1f %%\n", water, oil,
                      100 * measure::ShapeDifference(Bytes(a), Bytes(picture(oil)), a.Width()));
        out += line;
    }
    const Canvas& forest = picture("tiles/foresttiles.png");
    const measure::Sparkles s = measure::FindSparkles(Bytes(forest), forest.Width(), 0, 0, 16, measure::kSparkleLift);
    std::snprintf(line, sizeof line,
                  "\nforest floor, cell (0,0): %d sparkles, %d pairs at a spacing another pair repeats, %d pairs sharing a row or column\n",
                  s.count, s.repeatedSpacings, s.aligned);
    return out + line;
}

}  // namespace assetgen
