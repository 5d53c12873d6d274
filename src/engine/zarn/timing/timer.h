#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "zarn/chan.h"
#include "zarn/epoch.h"
#include "zarn/go.h"
#include "zarn/timing/clock.h"

// The timer service: one thread keeps every pending delayed call in order of
// its due time on the engine clock (clock.h) and hands each due call to the
// task pool, so a thousand pending calls (shot tracers, timed undraws) wait
// on one thread, not on a thousand. It is the only thread of the engine that
// waits on time: sleeps, channel pauses and door closings are calls here.
namespace zarn::timing {

// Runs fn on a pool task once the duration has passed. A call bound to an
// epoch is dropped, never run, when that scene ends first; its function is
// destroyed on the timer's thread then or soon after.
void Schedule(Clock::duration duration, Task fn, std::optional<Epoch> epoch);

// A channel closed once the duration has passed, whatever the scene: the
// timeout case of a Select.
//
//   Select(RecvCase(*After(4s)), RecvCase(*ClearDelayCh(epoch)));
std::shared_ptr<Chan<bool>> After(Clock::duration duration);

// Calls waiting in the timer right now, dropped ones included until the
// timer lets go of them.
std::size_t PendingDelayedCalls();

// Calls scheduled since the process began. A harness that knows what else
// runs waits with WaitDelayedCallsMade for a task it started to be asleep,
// so that moving the clock then wakes it.
std::uint64_t DelayedCallsMade();
void WaitDelayedCallsMade(std::uint64_t n);

// The manual clock, for tests: time stands still until it is advanced, and
// the timer's thread waits without a deadline until then.
//
//   InstallManualClock();
//   GoAfter(2s, close);
//   AdvanceManualClock(2s);   // close has run when this returns
//
// It starts where the steady clock stands, so calls already pending keep
// their remaining time. Installing while one is installed only logs a WARN.
void InstallManualClock();
// Brings the steady clock back.
void RemoveManualClock();
// Moves the manual clock forward and returns once every call due by the new
// time (one due exactly then too) has been handed to the pool and has
// returned. The clock is at the new time while they run, so a call they
// schedule counts from there; one due at once runs in this advance too.
// Calls due later stay pending. Never call it from a timed call, which would
// wait for itself. Without a manual clock, or for a negative duration or
// one past the clock's range, it logs an ERROR and changes nothing.
void AdvanceManualClock(Clock::duration duration);

}  // namespace zarn::timing
