#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What drawing an image whole does with each of its pixels, worked out once
// from the pixels: clear ones are skipped, opaque ones copied, and the rest
// blended four at a time in windows that may take in clear or opaque
// neighbours ("over" gives those exactly as skipping or copying would). A
// sprite's row, clear at the corners, a soft rim on either side and opaque
// between, becomes one copy and one eight-pixel blend of both rims, where
// testing groups of eight in place blends the row's every group.
// Made by RGBA::Plan, used by BlitDraw.
namespace zarn::render {

struct BlitPlan {
    enum Kind : std::uint8_t {
        kPair,  // a window of four pixels at `at` and another at `n`
        kFour,  // one window of four pixels at `at`
        kFew,   // n < 4 pixels blended at `at`
        kCopy,  // n opaque pixels copied from `at`
    };
    // Columns count from the image's left edge. A row's windows never share
    // a pixel, so none is blended twice.
    struct Step {
        Kind kind;
        std::uint32_t at;
        std::uint32_t n;
    };

    // Row y's steps are steps[k] for rowStart[y] <= k < rowStart[y + 1].
    std::vector<Step> steps;
    std::vector<std::uint32_t> rowStart;

    // The same work for a small image as lists by kind over the whole
    // image, so that drawing it neither sets up each row nor picks each
    // step's kind: at a sprite's size that costs as much as the blending.
    // Each list's places are in row order; windows are paired across rows.
    struct Place {
        std::uint32_t src;  // the first pixel's byte offset in the image's pixels
        std::uint16_t row;
        std::uint16_t colByte;  // the first pixel's byte offset in its row
    };
    struct Spans {
        std::vector<Place> windowPairs;  // two windows of four blended as one
        std::vector<Place> fours;        // the window left over, if any
        std::vector<Place> copies8;      // eight pixels each; a run's last may overlap the one before
        std::vector<Place> copies4;      // four pixels each, likewise
    };
    // Set for images of at most kSpanRows rows and kSpanWidth columns whose
    // plan has no step under four pixels; followed where the processor has
    // AVX2, the baseline kernel going row by row.
    std::optional<Spans> spans;
    // False when following the plan would not beat blending groups in
    // place, as for an image of one translucent colour.
    bool pays = false;
    // The plan made before this one for the same pixel memory (see
    // detail::PixelStore).
    std::unique_ptr<BlitPlan> older;
};

// The largest image drawn by BlitPlan::spans: its destination rows are
// all asked for from the memory at once and go through L1 twice.
inline constexpr int kSpanRows = 32;
inline constexpr int kSpanWidth = 64;

// How many plans are made for one pixel memory: pixels that keep changing
// after being drawn twice are blended in place from then on.
inline constexpr int kMostPlanMakings = 4;

// The plan for the image whose row y starts at pix + y * stride.
BlitPlan MakeBlitPlan(const std::uint8_t* pix, int stride, int width, int height);

}  // namespace zarn::render
