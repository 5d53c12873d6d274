#include "brellix/env/f.h"

#include <algorithm>
#include <array>

#include "printutil/printutil.h"

namespace brellix::env {

void F::Randomize(const F& min, const F& max, zarn::rng::Source& source) {
    const std::size_t n = std::min({size(), min.size(), max.size()});
    for (std::size_t i = 0; i < n; ++i) cells_[i] = min[i] + (max[i] - min[i]) * source.Float64();
}

std::string F::String() const {
    std::string out = "[";
    for (std::size_t i = 0; i < size(); ++i) {
        const std::array<double, 1> value{cells_[i]};
        out += printutil::Stringf64(value) + " ";
    }
    return out + "]";
}

F F::Clone() const {
    F copy = NewF(size_, 0);
    for (std::size_t i = 0; i < size_; ++i) copy.cells_[i] = cells_[i];
    return copy;
}

F NewF(std::size_t size, double baseVal) { return F(std::make_shared<double[]>(size, baseVal), size); }

}  // namespace brellix::env
