#pragma once

#include <functional>
#include <vector>

#include "zarn/shape/shape.h"

// Building tests out of curves and other tests. Curve tests see the point in
// normalised form: with c = size / 2 (integer), X = (x - c) / c and
// Y = -(y - c) / c, so Y grows upward and both run over [-1, 1].
namespace zarn::shape {

// A curve Y = f(X) over the normalised square.
class Eq {
public:
    explicit Eq(std::function<double(double)> f) : f_(std::move(f)) {}
    double operator()(double x) const { return f_(x); }
    // Points strictly under the curve: eq(X) > Y.
    In Below() const;
    // Points strictly over the curve: eq(X) < Y.
    In Above() const;

private:
    std::function<double(double)> f_;
};

// Every test holds, asked in order until one fails (none: true).
In AndIn(std::vector<In> tests);
// Some test holds, asked in order until one does (none: false).
In OrIn(std::vector<In> tests);
// a x size <= x <= b x size, in reals.
In XRange(double a, double b);

}  // namespace zarn::shape
