#include "intrange/intrange.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace intrange {

namespace {

// Products beyond int saturate rather than wrap, so a scaled range keeps its
// order and its sign.
int Times(int value, int i) {
    const std::int64_t product = static_cast<std::int64_t>(value) * i;
    return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

class linear final : public Range {
public:
    linear(int min, int max) : Min(min), Max(max) {}

    RangePtr Mult(int i) const override {
        // A negative factor swaps the ends; NewLinear puts them back in
        // order, so a poll never falls outside them.
        return NewLinear(Times(Min, i), Times(Max, i));
    }
    using Range::Poll;
    int Poll(zarn::rng::Source& source) const override {
        const std::int64_t span = static_cast<std::int64_t>(Max) - Min + 1;
        return static_cast<int>(Min + source.Intn(span));
    }

    const int Min;
    const int Max;
};

}  // namespace

RangePtr Constant::Mult(int i) const { return std::make_shared<Constant>(Times(value_, i)); }

RangePtr Infinite::Mult(int) const { return std::make_shared<Infinite>(); }

int Infinite::Poll(zarn::rng::Source&) const { return std::numeric_limits<std::int32_t>::max(); }

RangePtr NewLinear(int a, int b) {
    if (a == b) return std::make_shared<Constant>(a);
    return std::make_shared<linear>(std::min(a, b), std::max(a, b));
}

RangePtr NewInfinite() { return std::make_shared<Infinite>(); }

RangePtr NewConstant(int value) { return std::make_shared<Constant>(value); }

}  // namespace intrange
