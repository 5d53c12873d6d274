#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The scene loop: runs "loading" and then one scene after another, each as
//
//   viewport to (0, 0); start on a task of its own while the previous
//   scene's transition plays; the draw task shows the loading animation
//   until start returns, then draws; loop once per logic frame (or until
//   "skip scene"); stop the logic task; park the draw task; reset the
//   engine; end, which names the next scene.
//
// The draw task gets two signals when the loop starts and three per scene
// (loading animation, resume drawing, park).
namespace zarn {

// Runs on the calling task until a scene name turns out not to be
// registered (the first scene's or one an end returned): that is logged at
// ERROR, the window is asked to close, so Init returns and the program ends
// normally, and the loop returns.
void sceneLoop(const std::string& firstScene);

// Calls of a scene's loop function that have returned (or thrown), over
// every scene since the process began; waiters are notified of each.
extern std::atomic<std::int64_t> sceneLoopCalls;

// Returns once sceneLoopCalls is at least n. With WaitFramesElapsed a
// harness knows a whole frame, loop call included, has run.
void WaitSceneLoopCalls(std::int64_t n);

}  // namespace zarn
