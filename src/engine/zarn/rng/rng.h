#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "zarn/rng/mt64.h"

// Random numbers. Everything that draws goes through a Source: a Generator
// that one task owns (no lock, and a test pins its own seed), a
// LockedGenerator that several tasks share, or the process-wide shared
// source. The shared source is drawn from by whatever happens to run (sound,
// particles), so what shapes a run draws from a generator passed down to it
// (zarn/run_random.h) and never from the shared one.
//
//   rng::Seed(42);
//   double u = rng::Float64();            // [0, 1)
//   rng::Generator g(7);
//   auto picks = alg::ChooseX(weights, 5, g);
namespace zarn::rng {

class Source {
public:
    virtual ~Source() = default;
    // Uniform in [0, 1).
    virtual double Float64() = 0;
    // Uniform in [0, n). A bound of 0 or less logs a WARN and answers 0, so
    // a bad bound never ends the process.
    virtual std::int64_t Intn(std::int64_t n) = 0;
};

// A seeded generator for one task at a time (no lock). The sequence depends
// only on the seed: the words are std::mt19937_64's, which the standard
// fixes, and the mapping to reals and bounded integers is our own.
class Generator final : public Source {
public:
    explicit Generator(std::uint64_t seed = 1);
    void Seed(std::uint64_t seed);
    // Both inline: hot loops (a stain's fade) draw once or twice a pixel,
    // and a constant bound then needs no division.
    double Float64() override {
        // The top 53 bits fill a double's mantissa exactly, so 1 is never reached.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }
    std::int64_t Intn(std::int64_t n) override {
        if (n <= 0) [[unlikely]] return BadBound(n);
        const auto bound = static_cast<std::uint64_t>(n);
        const std::uint64_t draw = engine_();
        // The rejected top sliver is narrower than bound, so a draw at most
        // top - bound is always kept: the common case needs no more divisions.
        if (draw <= kTop - bound) [[likely]] return static_cast<std::int64_t>(draw % bound);
        return static_cast<std::int64_t>(NearTheTop(draw, bound));
    }
    std::uint64_t Uint64();

private:
    friend class LockedGenerator;
    static constexpr std::uint64_t kTop = UINT64_MAX;

    // Logs the bad bound and answers 0, so a bad bound never ends the process.
    [[gnu::noinline]] static std::int64_t BadBound(std::int64_t n);
    // Intn's rare draw in the top sliver of the range, kept out of its
    // common path.
    [[gnu::noinline]] std::uint64_t NearTheTop(std::uint64_t draw, std::uint64_t bound);

    Mt64 engine_;
};

// A Generator that any task may draw from: each draw takes a lock, so the
// sequence is the seed's, and only who gets which draw depends on timing.
class LockedGenerator final : public Source {
public:
    explicit LockedGenerator(std::uint64_t seed = 1);
    void Seed(std::uint64_t seed);
    double Float64() override;
    std::int64_t Intn(std::int64_t n) override;
    std::uint64_t Uint64();

private:
    friend class HeldGenerator;
    std::mutex mutex_;
    Generator generator_;
};

// A LockedGenerator held for a run of draws, so that a loop too hot to take
// the lock for every draw takes it once: the draws are those the locked
// generator would give, with no other task's between them. Let it go
// (Release) around work that may draw from the same generator or wait for
// another lock, and take it again (Retake) after.
class HeldGenerator final : public Source {
public:
    explicit HeldGenerator(LockedGenerator& from) : lock_(from.mutex_), generator_(from.generator_) {}
    double Float64() override { return generator_.Float64(); }
    std::int64_t Intn(std::int64_t n) override { return generator_.Intn(n); }
    void Release() { lock_.unlock(); }
    void Retake() { lock_.lock(); }

private:
    std::unique_lock<std::mutex> lock_;
    Generator& generator_;
};

// A generator of its own for a record that draws apart from the others
// (an actor's statuses, an enemy's timers), seeded by one draw from `from`:
// the same source in the same state derives the same sequence.
std::shared_ptr<Generator> Derive(Source& from);
// The same for a record that more than one task draws from.
std::shared_ptr<LockedGenerator> DeriveLocked(Source& from);

// The process-wide source; safe from any task. Seeded with 1 until Seed runs.
LockedGenerator& Shared();

// Reseeds the process-wide source.
void Seed(std::uint64_t seed);
double Float64();
std::int64_t Intn(std::int64_t n);

}  // namespace zarn::rng
