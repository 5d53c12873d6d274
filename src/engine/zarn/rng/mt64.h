#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zarn::rng {

// The 64-bit Mersenne twister, word for word the sequence of
// std::mt19937_64 for a seed. The library's refill picks the twist's
// constant with a branch on each word's lowest bit, which the processor
// guesses wrong half the time; here it is a mask, and the refill of the 312
// words costs a fraction of the library's.
class Mt64 {
public:
    explicit Mt64(std::uint64_t seed = 5489) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t operator()() {
        if (next_ >= kWords) Refill();
        std::uint64_t y = state_[next_++];
        y ^= (y >> 29) & 0x5555555555555555;
        y ^= (y << 17) & 0x71d67fffeda60000;
        y ^= (y << 37) & 0xfff7eee000000000;
        return y ^ (y >> 43);
    }

private:
    static constexpr std::size_t kWords = 312;

    void Refill();

    std::array<std::uint64_t, kWords> state_{};
    std::size_t next_ = kWords;
};

}  // namespace zarn::rng
