/*
 * Turns curves into membership tests on the normalised square, and combines tests into
 * conjunctions, disjunctions and a horizontal band.
 */
#include "zarn/shape/compose.h"

namespace zarn::shape {

namespace {

struct Normalised {
    double x;
    double y;
};

// A size below 2 gives c = 0 and NaN coordinates, for which every curve
// comparison is false.
Normalised Normalise(int x, int y, int size) {
    // size / 2 is integer division before the conversion: size 5 gives c = 2, so x = 4 maps to X =
    // 1 and y = 0 to Y = 1.
    const double c = size / 2;
    return {(x - c) / c, -(y - c) / c};
}

}  // namespace

In Eq::Below() const {
    // The lambda holds its own copy of the function, so the test stays usable after the Eq is
    // gone.
    return [f = f_](int x, int y, int size) {
        const Normalised p = Normalise(x, y, size);
        return f(p.x) > p.y;
    };
}

In Eq::Above() const {
    return [f = f_](int x, int y, int size) {
        const Normalised p = Normalise(x, y, size);
        return f(p.x) < p.y;
    };
}

In AndIn(std::vector<In> tests) {
    return [tests = std::move(tests)](int x, int y, int size) {
        for (const In& test : tests) {
            if (!test(x, y, size)) return false;
        }
        return true;
    };
}

In OrIn(std::vector<In> tests) {
    return [tests = std::move(tests)](int x, int y, int size) {
        for (const In& test : tests) {
            if (test(x, y, size)) return true;
        }
        return false;
    };
}

// Works in pixels, not normalised units: for size 10, XRange(0, 0.5) admits x from 0 through 5.
In XRange(double a, double b) {
    return [a, b](int x, int, int size) {
        const double fx = x;
        return fx >= a * size && fx <= b * size;
    };
}

}  // namespace zarn::shape
