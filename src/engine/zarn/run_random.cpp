#include "zarn/run_random.h"

#include <mutex>

namespace zarn {

namespace {

struct RunRandom {
    std::mutex mutex;
    rng::Generator run{1};
    std::shared_ptr<rng::Source> scene;

    // Under the mutex.
    std::shared_ptr<rng::Source> Derive() {
        scene = std::make_shared<rng::LockedGenerator>(run.Uint64());
        return scene;
    }
};

RunRandom& TheRun() {
    // Never destroyed: a task may still ask for its scene's generator while
    // the process ends. Seeded with 1 until SeedRun, as the shared source is.
    static auto* run = [] {
        auto* r = new RunRandom();
        r->Derive();
        return r;
    }();
    return *run;
}

}  // namespace

void SeedRun(std::uint64_t seed) {
    RunRandom& r = TheRun();
    std::lock_guard lock(r.mutex);
    r.run.Seed(seed);
    r.Derive();
}

std::shared_ptr<rng::Source> StartSceneRandom() {
    RunRandom& r = TheRun();
    std::lock_guard lock(r.mutex);
    return r.Derive();
}

std::shared_ptr<rng::Source> SceneRandom() {
    RunRandom& r = TheRun();
    std::lock_guard lock(r.mutex);
    return r.scene;
}

}  // namespace zarn
