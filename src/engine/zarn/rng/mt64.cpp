#include "zarn/rng/mt64.h"

namespace zarn::rng {

namespace {

constexpr std::size_t kShift = 156;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLower = ~kUpper;

// The new word from the word it replaces (its upper bits), the word after it
// (its lower bits) and the word kShift places on.
std::uint64_t twist(std::uint64_t word, std::uint64_t after, std::uint64_t far) {
    const std::uint64_t y = (word & kUpper) | (after & kLower);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xb5026f5aa96619e9);
}

}  // namespace

void Mt64::Seed(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < kWords; ++i) {
        const std::uint64_t prev = state_[i - 1];
        state_[i] = 6364136223846793005 * (prev ^ (prev >> 62)) + i;
    }
    next_ = kWords;
}

void Mt64::Refill() {
    // Three runs without a wrap-around index each, so the compiler can
    // handle several words at once: the words kShift on are still old in
    // the first, already new in the second and third.
    std::uint64_t* const x = state_.data();
    for (std::size_t i = 0; i < kWords - kShift; ++i) x[i] = twist(x[i], x[i + 1], x[i + kShift]);
    for (std::size_t i = kWords - kShift; i < kWords - 1; ++i) x[i] = twist(x[i], x[i + 1], x[i + kShift - kWords]);
    x[kWords - 1] = twist(x[kWords - 1], x[0], x[kShift - 1]);
    next_ = 0;
}

}  // namespace zarn::rng
