/*
 * Defines the generators' out-of-line parts and the process-wide source. Bad bounds are answered
 * before any lock or draw, so they never advance a generator. Derived generators are seeded by one
 * Intn draw, and the free functions all go through one shared LockedGenerator.
 */
#include "zarn/rng/rng.h"

#include <limits>
#include <mutex>

#include "zarn/dlog/dlog.h"

namespace zarn::rng {

namespace {

LockedGenerator& SharedLocked() {
    // Never destroyed: a task may still draw while the process ends.
    static auto* source = new LockedGenerator();
    return *source;
}

std::uint64_t DerivedSeed(Source& from) {
    // The draw lies in [0, INT64_MAX), so the seed's top bit is always clear.
    return static_cast<std::uint64_t>(from.Intn(std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

Generator::Generator(std::uint64_t seed) : engine_(seed) {}

void Generator::Seed(std::uint64_t seed) { engine_.Seed(seed); }

std::uint64_t Generator::Uint64() { return engine_(); }

// Bad bounds are answered outside any lock: they never touch the engine.
std::int64_t Generator::BadBound(std::int64_t n) {
    dlog::Warn("Random integer asked for with a bound of", n, "answering 0");
    return 0;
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
    // Checked before locking, so a bad bound neither waits for the mutex nor draws.
    if (n <= 0) return Generator::BadBound(n);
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
