/*
 * Defines the four stock shapes as function-local statics that wrap membership tests; the heart is
 * composed from curve tests.
 */
#include "zarn/shape/stock.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "zarn/shape/compose.h"

namespace zarn::shape {

namespace {

bool SquareIn(int, int, int) { return true; }

bool DiamondIn(int x, int y, int size) {
    const int c = size / 2;
    return c > std::abs(x - c) + std::abs(y - c);
}

bool CircleIn(int x, int y, int size) {
    const int c = size / 2;
    // The diamond check costs no multiplication and settles most pixels.
    if (c >= std::abs(x - c) + std::abs(y - c)) return true;
    const std::int64_t dx = x - c;
    const std::int64_t dy = y - c;
    const std::int64_t r = c;
    // 64-bit values keep the squares from overflowing int for large sizes. For size 10, c = 5: (8,
    // 8) fails the diamond (6 > 5) but 25 > 18 puts it inside; (8, 9) gives 25 > 25, false, so it
    // is outside.
    return r * r > dx * dx + dy * dy;
}

double hf1(double x) { return 1 - 2.2 * (x + 0.4) * (x + 0.4); }
double hf2(double x) { return hf1(-x); }
double hf3(double x) { return 0.2 - std::sqrt(x + 1); }
double hf4(double x) { return hf3(-x); }

In HeartIn() {
    // The left lobe takes x from 0 to size / 2, under hf1 and over hf3; hf2 and hf4 mirror those
    // curves in X for the right lobe.
    const In left = AndIn({XRange(0, 0.5), Eq(hf1).Below(), Eq(hf3).Above()});
    const In right = AndIn({XRange(0.5, 1), Eq(hf2).Below(), Eq(hf4).Above()});
    return OrIn({left, right});
}

}  // namespace

const JustIn& Square() {
    static const JustIn shape(SquareIn);
    return shape;
}

const JustIn& Diamond() {
    static const JustIn shape(DiamondIn);
    return shape;
}

const JustIn& Circle() {
    static const JustIn shape(CircleIn);
    return shape;
}

const JustIn& Heart() {
    // HeartIn() composes the test only once, on the first call.
    static const JustIn shape(HeartIn());
    return shape;
}

}  // namespace zarn::shape
