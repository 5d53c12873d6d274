#pragma once

#include <memory>

#include "zarn/rng/rng.h"

// Integer value sources, polled for every random quantity: a constant, a
// uniform range with both bounds included, or an unbounded one. Ranges never
// change once made, so one may be shared by any number of tasks.
//
//   auto width = intrange::NewLinear(2, 4);
//   int w = width->Poll();   // 2, 3 or 4
namespace intrange {

class Range {
public:
    virtual ~Range() = default;
    virtual std::shared_ptr<const Range> Mult(int i) const = 0;
    int Poll() const { return Poll(zarn::rng::Shared()); }
    // With an injected generator, for callers that draw many values.
    virtual int Poll(zarn::rng::Source& source) const = 0;
};

using RangePtr = std::shared_ptr<const Range>;

class Constant final : public Range {
public:
    explicit Constant(int value) : value_(value) {}
    RangePtr Mult(int i) const override;
    using Range::Poll;
    int Poll(zarn::rng::Source&) const override { return value_; }
    int Value() const { return value_; }

private:
    int value_;
};

// Stands for "no limit": polls the largest 32-bit integer.
class Infinite final : public Range {
public:
    RangePtr Mult(int i) const override;
    using Range::Poll;
    int Poll(zarn::rng::Source&) const override;
};

// a == b gives a Constant; otherwise a uniform range over [min, max].
RangePtr NewLinear(int a, int b);
RangePtr NewInfinite();
RangePtr NewConstant(int value);

}  // namespace intrange
