/*
 * Done lowers the count and wakes waiters when it reaches zero; Wait spins first, then blocks on
 * the atomic until the count reads zero.
 */
#include "zarn/wait_group.h"

#include "zarn/spin.h"

namespace zarn {

void WaitGroup::Done() {
    if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) left_.notify_all();
}

void WaitGroup::Wait() {
    if (SpinUntil([this] { return left_.load(std::memory_order_acquire) == 0; })) return;
    for (int left = left_.load(std::memory_order_acquire); left != 0; left = left_.load(std::memory_order_acquire)) {
        left_.wait(left, std::memory_order_acquire);
    }
}

}  // namespace zarn
