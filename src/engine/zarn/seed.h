#pragma once

#include <cstdint>
#include <iosfwd>

// The process-wide random seed, announced so a run can be replayed.
namespace zarn {

// Seeds the shared random source (zarn/rng) and the run (zarn/run_random.h)
// with one seed and prints it as a banner, unless a non-zero seed is
// already in force and this call asks for the clock (seed 0): then it only
// says so. 0 seeds from the clock in nanoseconds since 1970 and keeps
// currentSeed at 0. Init calls SeedRNG(0), so a seed set before Init wins.
void SeedRNG(std::int64_t seed);

// SeedRNG, printing to `out` instead of standard output.
void SeedRNG(std::int64_t seed, std::ostream& out);

}  // namespace zarn
