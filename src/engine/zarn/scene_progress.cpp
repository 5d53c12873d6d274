#include "zarn/scene_progress.h"

#include <condition_variable>
#include <mutex>

namespace zarn {
namespace {

struct Progress {
    std::mutex mutex;
    std::condition_variable changed;
    SceneProgress counts;
};

// Never destroyed: the scene loop may report while the process ends.
Progress& TheProgress() {
    static auto* progress = new Progress;
    return *progress;
}

template <class Change>
void Update(Change change) {
    auto& p = TheProgress();
    {
        std::lock_guard lock(p.mutex);
        change(p.counts);
    }
    p.changed.notify_all();
}

}  // namespace

SceneProgress GetSceneProgress() {
    auto& p = TheProgress();
    std::lock_guard lock(p.mutex);
    return p.counts;
}

bool WaitSceneProgress(const std::function<bool(const SceneProgress&)>& pred, std::chrono::nanoseconds timeout) {
    auto& p = TheProgress();
    std::unique_lock lock(p.mutex);
    return p.changed.wait_for(lock, timeout, [&] { return pred(p.counts); });
}

namespace detail {

void NoteSceneStarted() {
    Update([](SceneProgress& c) { ++c.started; });
}

void NoteLoopCall(bool more) {
    // One update, so nobody sees the call counted while its scene still
    // looks alive.
    Update([more](SceneProgress& c) {
        ++c.loopCalls;
        if (!more) ++c.ended;
    });
}

void NoteSceneSkipped() {
    Update([](SceneProgress& c) { ++c.ended; });
}

}  // namespace detail
}  // namespace zarn
