#pragma once

#include <memory>

#include "zarn/rng/rng.h"

// Real value sources, polled for every random quantity: a constant, or a
// uniform range between two ends held in either order. Ranges never change
// once made, so one may be shared by any number of tasks.
//
//   auto speed = floatrange::NewLinear(1.9, 2.1);
//   double s = speed->Poll();
namespace floatrange {

class Range {
public:
    virtual ~Range() = default;
    // f when it is in range, otherwise the nearer end.
    virtual double EnforceRange(double f) const = 0;
    virtual bool InRange(double f) const = 0;
    virtual std::shared_ptr<const Range> Mult(double f) const = 0;
    double Poll() const { return Poll(zarn::rng::Shared()); }
    // With an injected generator, for callers that draw many values.
    virtual double Poll(zarn::rng::Source& source) const = 0;
};

using RangePtr = std::shared_ptr<const Range>;

class Constant final : public Range {
public:
    explicit Constant(double value) : value_(value) {}
    double EnforceRange(double) const override { return value_; }
    bool InRange(double f) const override { return f == value_; }
    RangePtr Mult(double f) const override;
    using Range::Poll;
    double Poll(zarn::rng::Source&) const override { return value_; }
    double Value() const { return value_; }

private:
    double value_;
};

// Polls u x (Max - Min) + Min for u in [0, 1): uniform between the two ends
// whichever is larger. InRange is (f > Min) == (f < Max): the open interval
// when Min < Max, the closed one when the ends are stored the other way.
class LinearFloatRange final : public Range {
public:
    LinearFloatRange(double max, double min) : Max(max), Min(min) {}
    double EnforceRange(double f) const override;
    bool InRange(double f) const override;
    RangePtr Mult(double f) const override;
    using Range::Poll;
    double Poll(zarn::rng::Source& source) const override;

    const double Max;
    const double Min;
};

RangePtr NewConstant(double value);
// Min a, Max b, kept in the order given.
RangePtr NewLinear(double min, double max);

}  // namespace floatrange
