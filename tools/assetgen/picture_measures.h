#pragma once

#include <cstdint>
#include <span>

// Measures of pictures given as RGBA bytes, row by row, read the same way
// by the generator's report and by its tests.
namespace assetgen::measure {

// How far two pictures of one size differ in shape, whatever their
// colours: the share of the pixels opaque in either that the recolouring
// of the first which fits the second best leaves unlike it (a pixel
// opaque in one only differs). A picture and a recolouring of it read 0.
double ShapeDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int width);

// How much lighter than a floor tile's median a sparkle stands (lightness
// 0 to 255): over the grass's own light blades.
inline constexpr int kSparkleLift = 40;

// The sparkles of a floor tile of `size` x `size` pixels at (x, y) in a
// sheet `width` pixels wide: the pixels whose lightness stands more than
// `above` over the tile's median.
struct Sparkles {
    int count = 0;
    // Pairs of sparkles whose spacing, on the tile repeated across a room,
    // another pair repeats: a grid shows as many of them.
    int repeatedSpacings = 0;
    // Pairs that share a row or a column.
    int aligned = 0;
};
Sparkles FindSparkles(std::span<const std::uint8_t> sheet, int width, int x, int y, int size, int above);

}  // namespace assetgen::measure
