#pragma once

#include <cstddef>
#include <cstdint>

// "over" on a block of premultiplied RGBA pixels, rows of width pixels
// that start stride bytes apart: d' = d * (1 - sa) + s per channel, in the
// 16-bit precision BlitDraw has always used, capped at 255 where a source
// channel exceeds its alpha. Every kernel gives the same bytes as every
// other; only their speed differs.
namespace zarn::render {

struct BlitPlan;

struct OverBlock {
    std::uint8_t* d;
    std::ptrdiff_t dStride;
    const std::uint8_t* s;
    std::ptrdiff_t sStride;
    int width;
    int height;
};

// How many destination rows the kernels ask the memory for ahead of
// blending them: a sprite lands on buffer rows that are rarely cached, and
// waiting on each in turn costs more than blending it.
inline constexpr int kRowsAhead = 16;

// Asks the memory for the block's destination rows from `from` up to
// `to` (those inside the block), their first and last cache lines.
void PrefetchRows(OverBlock b, int from, int to);

// The kernel for this processor, chosen once.
void Over(const OverBlock& b);

// The same for a whole image through its plan (blit_plan.h): the block is
// the image, every row and column of it.
void OverPlan(const OverBlock& b, const BlitPlan& plan);
void OverPlanSse2(const OverBlock& b, const BlitPlan& plan);
void OverPlanAvx2(const OverBlock& b, const BlitPlan& plan);

// Four pixels at a time in SSE2, the x86-64 baseline.
void OverSse2(const OverBlock& b);
// Eight pixels at a time; only on processors for which HasAvx2() holds.
void OverAvx2(const OverBlock& b);
bool HasAvx2();

}  // namespace zarn::render
