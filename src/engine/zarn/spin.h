#pragma once

#include <chrono>

// A brief busy wait before parking. Handing work between tasks through a
// condition variable costs tens of microseconds a round trip on a loaded
// machine; a waiter that polls for a few microseconds first catches the
// common case of a short task, and still parks when the wait runs long, so
// an idle engine uses no processor time.
namespace zarn {

// Long enough to span the gap between the handlers of one dispatch, short
// enough that a waiter gives its core back almost at once: on a machine
// with more work than cores, longer spins only delay the tasks waited for.
inline constexpr auto kSpinBeforePark = std::chrono::microseconds(5);

// Tells the processor this is a busy wait (cheaper for the sibling
// hyper-thread, and no memory-order mis-speculation on exit).
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Polls `ready` until it answers true (then true) or `limit` has passed
// (then false). The clock is read only every few polls.
template <class Ready>
bool SpinUntil(Ready&& ready, std::chrono::steady_clock::duration limit = kSpinBeforePark) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (unsigned polls = 1;; ++polls) {
        if (ready()) return true;
        if (polls % 32 == 0 && std::chrono::steady_clock::now() >= until) return false;
        CpuRelax();
    }
}

}  // namespace zarn
