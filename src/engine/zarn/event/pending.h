#pragma once

#include <string>
#include <vector>

#include "zarn/event/cid.h"
#include "zarn/event/options.h"

// Binding requests and the worker that applies them. Requesting takes only
// the queue lock, so handlers may bind, unbind and trigger freely. Requests
// for an identifier of an ended scene are dropped (logged at VERBOSE), both
// when made and when applied.
namespace zarn::event {

// Removes the caller's handlers of the name; an empty name means every name,
// the global caller every caller.
void UnbindAll(BindingOption option);

// Removes what `option` names and binds binds[k] to events[k] for callerID,
// in one worker step. Lists of different lengths are refused (logged at
// ERROR) and change nothing.
void UnbindAllAndRebind(BindingOption option, std::vector<Bindable> binds, CID callerID,
                        std::vector<std::string> events);

// The worker: waits for requests and applies them, for the life of the
// process. The window starts it on a thread of its own; a second call logs a
// WARN and returns.
void ResolvePending();

// One worker pass: under the bus's write lock, applies every waiting request
// to the current bus, in this order: unbind-all-and-rebinds, unbinds,
// unbind-alls, binds. So an unbind-all and a bind waiting together always end
// with the binding in place.
void ApplyPending();

// Blocks until every request made before the call has been applied (or
// dropped by ResetBus). Needs the worker running; never call it from a
// handler, whose dispatch keeps the worker out.
void AwaitApplied();

namespace detail {
void QueueBind(UnbindOption request);
void QueueUnbind(Binding request);
}  // namespace detail

}  // namespace zarn::event
