#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

// Small deterministic generator (splitmix64). Each picture and sound seeds its
// own from its name, so adding or reordering one never changes another.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name);

    std::uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2 - 1; }
    // Uniform integer in [lo, hi].
    int Range(int lo, int hi);
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
