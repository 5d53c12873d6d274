#pragma once

#include <cstdint>

#include "zarn/rng/mt64.h"

// Random numbers for the whole process. Everything that draws goes through a
// Source: the shared one behind a lock (seeded once by the engine, so one
// seed replays one game), or a Generator that a caller owns and injects, so
// that a hot loop avoids the lock and a test pins its own seed.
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
    double Float64() override;
    std::int64_t Intn(std::int64_t n) override;
    std::uint64_t Uint64();

private:
    // Intn's rare draw in the top sliver of the range, kept out of its
    // common path.
    [[gnu::noinline]] std::uint64_t NearTheTop(std::uint64_t draw, std::uint64_t bound);

    Mt64 engine_;
};

// The process-wide source; safe from any task. Seeded with 1 until Seed runs.
Source& Shared();

// Reseeds the process-wide source.
void Seed(std::uint64_t seed);
double Float64();
std::int64_t Intn(std::int64_t n);

}  // namespace zarn::rng
