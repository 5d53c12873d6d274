#include "zarn/wait_group.h"

#include "zarn/spin.h"

namespace zarn {

// A wake-up is a system call even with nobody parked, so Done only makes one
// when the waiter said it parks. Both sides are sequentially consistent:
// either Done sees the waiter parked, or the waiter sees the count at zero.
void WaitGroup::Done() {
    if (left_.fetch_sub(1, std::memory_order_seq_cst) == 1 && parked_.load(std::memory_order_seq_cst)) {
        left_.notify_all();
    }
}

void WaitGroup::Wait() {
    if (SpinUntil([this] { return left_.load(std::memory_order_acquire) == 0; })) return;
    parked_.store(true, std::memory_order_seq_cst);
    for (int left = left_.load(std::memory_order_seq_cst); left != 0; left = left_.load(std::memory_order_seq_cst)) {
        left_.wait(left, std::memory_order_seq_cst);
    }
    parked_.store(false, std::memory_order_relaxed);
}

}  // namespace zarn
