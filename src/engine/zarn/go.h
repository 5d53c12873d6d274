#pragma once

#include <functional>

namespace zarn {

using Task = std::move_only_function<void()>;

// Starts a short task. An idle pool worker takes it, or a new worker starts
// when none is idle, so a task that blocks (on a channel, a sleep, or handlers
// queued behind it) never holds up the others. Idle workers retire after a
// few seconds. An exception escaping the task is logged at ERROR.
void go(Task task);

// Workers alive right now (busy or idle); for tests and diagnostics.
int GoWorkerCount();
// Of those, the ones parked waiting for a task.
int GoIdleWorkerCount();

// Ends every idle worker and returns once their threads are gone, with what
// each thread's allocator cache held given back; later tasks start workers
// anew. The scene loop calls it between scenes.
void RetireIdleGoWorkers();

}  // namespace zarn
