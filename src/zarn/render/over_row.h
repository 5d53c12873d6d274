#pragma once

#include <cstdint>

// "over" along one row of premultiplied RGBA pixels: d' = d * (1 - sa) + s
// per channel, in the 16-bit precision BlitDraw has always used, capped at
// 255 where a source channel exceeds its alpha. Every kernel gives the same
// bytes as every other; only their speed differs.
namespace zarn::render {

// The kernel for this processor, chosen once.
void OverRow(std::uint8_t* d, const std::uint8_t* s, int width);

// Four pixels at a time in SSE2, the x86-64 baseline.
void OverRowSse2(std::uint8_t* d, const std::uint8_t* s, int width);
// Eight pixels at a time; only on processors for which HasAvx2() holds.
void OverRowAvx2(std::uint8_t* d, const std::uint8_t* s, int width);
bool HasAvx2();

}  // namespace zarn::render
