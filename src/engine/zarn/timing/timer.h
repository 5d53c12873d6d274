#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

#include "zarn/chan.h"
#include "zarn/epoch.h"
#include "zarn/go.h"

// The timer service: one thread keeps every pending delayed call in order of
// its due time and hands each due call to the task pool, so a thousand
// pending calls (shot tracers, timed undraws) wait on one thread, not on a
// thousand.
namespace zarn::timing {

// Runs fn on a pool task once the duration has passed. A call bound to an
// epoch is dropped, never run, when that scene ends first; its function is
// destroyed on the timer's thread then or soon after.
void Schedule(std::chrono::steady_clock::duration duration, Task fn, std::optional<Epoch> epoch);

// A channel closed once the duration has passed, whatever the scene: the
// timeout case of a Select.
//
//   Select(RecvCase(*After(4s)), RecvCase(*ClearDelayCh(epoch)));
std::shared_ptr<Chan<bool>> After(std::chrono::steady_clock::duration duration);

// Calls waiting in the timer right now, dropped ones included until the
// timer lets go of them.
std::size_t PendingDelayedCalls();

}  // namespace zarn::timing
