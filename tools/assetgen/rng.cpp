/*
 * Seeds the generator by hashing a name's bytes, an xor then a multiply for each. Each draw steps
 * the state by a fixed increment and mixes the result, and the floating and ranged draws are built
 * on Next.
 */
#include "assetgen/rng.h"

namespace assetgen {

Rng::Rng(std::string_view name) : state_(0xcbf29ce484222325ull) {
    for (const char c : name) state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
}

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Rng::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

int Rng::Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

}  // namespace assetgen
