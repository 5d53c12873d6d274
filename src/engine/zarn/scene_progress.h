#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// How far the scene loop has come, counted over the whole run, so that a
// harness stepping logic frames by hand knows when a frame has run through
// the scene's loop function, and whether a scene is running at all.
//
//   const auto before = GetSceneProgress();
//   LogicTicker()->C().Send(now);
//   WaitSceneProgress([&](auto& p) { return p.loopCalls > before.loopCalls || p.ended > before.ended; }, 10s);
namespace zarn {

struct SceneProgress {
    // Scenes whose logic task runs, "loading" included.
    std::uint64_t started = 0;
    // Scenes that ended: by their loop function, or by "skip scene".
    std::uint64_t ended = 0;
    // Calls of a scene's loop function that have returned.
    std::uint64_t loopCalls = 0;
};

SceneProgress GetSceneProgress();

// Waits until pred holds for the progress or the timeout passes; whether
// it held.
bool WaitSceneProgress(const std::function<bool(const SceneProgress&)>& pred, std::chrono::nanoseconds timeout);

// The scene loop's reports.
namespace detail {
void NoteSceneStarted();
// A loop call returned; false ended its scene.
void NoteLoopCall(bool more);
// The scene ended without a loop call ending it.
void NoteSceneSkipped();
}  // namespace detail

}  // namespace zarn
