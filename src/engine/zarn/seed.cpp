/*
 * Seeds the shared random source and the run's generators from one seed while holding a lock,
 * prints a banner and writes the seed to the log file. The one-argument form prints to standard
 * output.
 */
#include "zarn/seed.h"

#include <chrono>
#include <iostream>
#include <mutex>

#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"
#include "zarn/run_random.h"
#include "zarn/state.h"

namespace zarn {

void SeedRNG(std::int64_t seed) { SeedRNG(seed, std::cout); }

void SeedRNG(std::int64_t seed, std::ostream& out) {
    // The check and the seeding go together, so two callers never both
    // announce a seed.
    static std::mutex seedMutex;
    std::lock_guard lock(seedMutex);
    if (currentSeed.load() != 0 && seed == 0) {
        out << "Zarn Seed was already set to : " << currentSeed.load() << '\n' << std::flush;
        return;
    }
    // The request is stored before the clock stands in for 0, so a clock seed leaves currentSeed
    // at 0 and a later SeedRNG(0) seeds from the clock again.
    currentSeed.store(seed);
    if (seed == 0) {
        seed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    }
    rng::Seed(static_cast<std::uint64_t>(seed));
    SeedRun(static_cast<std::uint64_t>(seed));
    out << "\n~~~~~~~~~~~~~~~\n"
        << "Zarn Seed: " << seed << '\n'
        << "\n~~~~~~~~~~~~~~~\n"
        << std::flush;
    dlog::FileWrite("Zarn seed:", seed);
}

}  // namespace zarn
