/*
 * Now reads an override swapped atomically and falls back to Clock::now when none is set;
 * SetNowFunc returns the previous override.
 */
#include "zarn/render/clock.h"

#include <atomic>

namespace zarn::render {

namespace {
std::atomic<NowFunc> nowFunc{nullptr};
}  // namespace

TimePoint Now() {
    NowFunc fn = nowFunc.load(std::memory_order_acquire);
    return fn ? fn() : Clock::now();
}

NowFunc SetNowFunc(NowFunc fn) { return nowFunc.exchange(fn, std::memory_order_acq_rel); }

}  // namespace zarn::render
