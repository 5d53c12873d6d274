#include "zarn/rng/rng.h"

#include <limits>
#include <mutex>

#include "zarn/dlog/dlog.h"

namespace zarn::rng {

namespace {

// Bad bounds are answered outside any lock: they never touch the engine.
[[gnu::noinline]] std::int64_t BadBound(std::int64_t n) {
    dlog::Warn("Random integer asked for with a bound of", n, "answering 0");
    return 0;
}

LockedGenerator& SharedLocked() {
    // Never destroyed: a task may still draw while the process ends.
    static auto* source = new LockedGenerator();
    return *source;
}

constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();

std::uint64_t DerivedSeed(Source& from) {
    return static_cast<std::uint64_t>(from.Intn(std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

Generator::Generator(std::uint64_t seed) : engine_(seed) {}

void Generator::Seed(std::uint64_t seed) { engine_.Seed(seed); }

std::uint64_t Generator::Uint64() { return engine_(); }

double Generator::Float64() {
    // The top 53 bits fill a double's mantissa exactly, so 1 is never reached.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int64_t Generator::Intn(std::int64_t n) {
    if (n <= 0) [[unlikely]] return BadBound(n);
    const auto bound = static_cast<std::uint64_t>(n);
    const std::uint64_t draw = engine_();
    // The rejected top sliver is narrower than bound, so a draw at most
    // top - bound is always kept: the common case needs no more divisions.
    if (draw <= kTop - bound) [[likely]] return static_cast<std::int64_t>(draw % bound);
    return static_cast<std::int64_t>(NearTheTop(draw, bound));
}

std::uint64_t Generator::NearTheTop(std::uint64_t draw, std::uint64_t bound) {
    // Reject the top sliver of the 64-bit range that would favour small values.
    const std::uint64_t skew = (kTop % bound + 1) % bound;
    const std::uint64_t limit = kTop - skew;
    while (draw > limit) draw = engine_();
    return draw % bound;
}

LockedGenerator::LockedGenerator(std::uint64_t seed) : generator_(seed) {}

void LockedGenerator::Seed(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    generator_.Seed(seed);
}

double LockedGenerator::Float64() {
    std::lock_guard lock(mutex_);
    return generator_.Float64();
}

std::int64_t LockedGenerator::Intn(std::int64_t n) {
    if (n <= 0) return BadBound(n);
    std::lock_guard lock(mutex_);
    return generator_.Intn(n);
}

std::uint64_t LockedGenerator::Uint64() {
    std::lock_guard lock(mutex_);
    return generator_.Uint64();
}

LockedGenerator& Shared() { return SharedLocked(); }

std::shared_ptr<Generator> Derive(Source& from) { return std::make_shared<Generator>(DerivedSeed(from)); }

std::shared_ptr<LockedGenerator> DeriveLocked(Source& from) {
    return std::make_shared<LockedGenerator>(DerivedSeed(from));
}

void Seed(std::uint64_t seed) { SharedLocked().Seed(seed); }

double Float64() { return SharedLocked().Float64(); }

std::int64_t Intn(std::int64_t n) { return SharedLocked().Intn(n); }

}  // namespace zarn::rng
